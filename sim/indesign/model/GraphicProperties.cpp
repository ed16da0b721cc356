/*
 * Gathers a graphic's stored values and, for a linked one, what its file shows now. One stamp
 * serves both the link status and the pixel size lookup, so the two rest on the same reading of
 * the file.
 */
#include "sim/indesign/model/GraphicProperties.h"

namespace sim::indesign {

GraphicProperties graphicProperties(const Graphic& graphic, PixelSizeCache& pixelSizes)
{
    GraphicProperties properties;
    properties.id = graphic.id;
    properties.kind = graphic.kind;
    properties.name = graphic.name;
    properties.colorSpace = graphic.colorSpace;
    properties.rotation = graphic.rotation;
    properties.scaleX = graphic.scaleX;
    properties.scaleY = graphic.scaleY;
    properties.nonprinting = graphic.nonprinting;
    properties.frameNonprinting = graphic.frameNonprinting;
    properties.layer = graphic.placement.layer;
    properties.profile = graphic.profile;
    // The link, pixel size and resolutions stay unset.
    if (!graphic.link)
        return properties;

    const Link& link = *graphic.link;
    const std::optional<FileStamp> stamp = fileStamp(link.path);
    properties.link = LinkProperties { link.path, linkStatus(link, stamp), link.size, link.type,
        link.modified };
    properties.pixelSize = pixelSizes.pixelSize(link.path, stamp);
    // A file whose size cannot be told leaves both resolutions unset, while the link status is
    // still reported.
    if (properties.pixelSize) {
        properties.actualPpi
            = actualPpi(*properties.pixelSize, graphic.placedSize, graphic.scaleX, graphic.scaleY);
        properties.effectivePpi = effectivePpi(*properties.pixelSize, graphic.placedSize);
    }
    return properties;
}

} // namespace sim::indesign
