// The value properties of each kind of object.
#include "sim/indesign/events/DescValues.h"
#include "sim/indesign/events/ObjectModel.h"
#include "sim/indesign/events/Vocabulary.h"
#include "sim/indesign/model/Errors.h"
#include "sim/indesign/model/LinkStatus.h"
#include "sim/indesign/model/Resolution.h"

namespace sim::indesign {

using namespace vocabulary;

namespace {

// The placeholder is a descriptor of its own, so a get over many graphics still answers one item
// for each and positions keep matching the graphics.
AEDesc missingValue()
{
    return AEDesc::typeCode(kMissingValue);
}

AEDesc textOrMissing(const std::optional<QString>& text)
{
    return text ? AEDesc::text(*text) : missingValue();
}

// The order carries the meaning: the horizontal figure is first, the vertical second, with no
// labels in the list.
AEDesc ppiOrMissing(const std::optional<Ppi>& ppi)
{
    if (!ppi)
        return missingValue();
    return AEDesc::list({ AEDesc::real(ppi->horizontal), AEDesc::real(ppi->vertical) });
}

// A frame has no class of its own; it follows the kind of the graphic inside it. typeNull is left
// for "nothing", which value() keeps from getting here.
DescType classOf(const ModelObject& object)
{
    switch (object.kind) {
    case ObjectKind::application:
        return cApplication;
    case ObjectKind::document:
        return cDocument;
    case ObjectKind::graphic:
        return cGraphic;
    case ObjectKind::frame:
        return object.graphicData().kind == GraphicKind::movie ? cMovie : cRectangle;
    case ObjectKind::link:
        return cLink;
    case ObjectKind::layer:
        return cLayer;
    case ObjectKind::nothing:
        break;
    }
    return typeNull;
}

} // namespace

// Both value() and the choice of files to read ahead depend on this answer, so a new property
// computed from the disk needs its case here. The pointer is into the document and holds only
// while the graphic's link is left as it is.
const QString* fileOfValue(const ModelObject& object, DescType property)
{
    // The embedded flag is not asked about: the pixels of an embedded graphic are still looked up
    // at its link's path.
    if (object.kind == ObjectKind::graphic && (property == pActualPpi || property == pEffectivePpi)
        && object.graphicData().link)
        return &object.graphicData().link->path;
    // The link is dereferenced without a test, so an object of kind link must come from a graphic
    // that has one. An embedded link's status needs no file.
    if (object.kind == ObjectKind::link && property == pStatus
        && !object.graphicData().link->embedded)
        return &object.graphicData().link->path;
    return nullptr;
}

Result<AEDesc> ObjectModel::value(const ModelObject& object, DescType property)
{
    // Answered ahead of the switch for each real kind; "nothing" goes on to its own error below.
    if (property == pClass && object.kind != ObjectKind::nothing)
        return AEDesc::typeCode(classOf(object));
    switch (object.kind) {
    case ObjectKind::application:
        if (property == pName)
            return AEDesc::text(identity_.name);
        if (property == pVersion)
            return AEDesc::text(identity_.version);
        if (property == pModalState)
            return AEDesc::boolean(app_.isModalDialogOpen());
        break;
    case ObjectKind::document:
        if (property == pName)
            return AEDesc::text(object.document->document.name);
        if (property == pFilePath)
            return AEDesc::text(object.document->document.path);
        break;
    case ObjectKind::graphic: {
        const Graphic& graphic = object.graphicData();
        switch (property) {
        case pID:
            return integerDesc(graphic.id);
        case pSpace:
            return textOrMissing(graphic.colorSpace);
        case pProfile:
            return textOrMissing(graphic.profile);
        case pRotationAngle:
            return AEDesc::real(graphic.rotation);
        case pHorizontalScale:
            return AEDesc::real(graphic.scaleX);
        case pVerticalScale:
            return AEDesc::real(graphic.scaleY);
        case pNonprinting:
            return AEDesc::boolean(graphic.nonprinting);
        case pActualPpi:
        case pEffectivePpi: {
            const QString* file = fileOfValue(object, property);
            // Empty when the graphic has no link, its file is gone or its size cannot be read; all
            // three answer the missing value rather than an error, so one bad file does not fail a
            // bulk get.
            const auto pixels = file ? pixelSizeOf(*file) : std::nullopt;
            if (!pixels)
                return missingValue();
            // Only the actual ppi is given the scales; the effective one depends on the pixels and
            // the placed size alone.
            return ppiOrMissing(property == pActualPpi
                    ? actualPpi(*pixels, graphic.placedSize, graphic.scaleX, graphic.scaleY)
                    : effectivePpi(*pixels, graphic.placedSize));
        }
        default:
            break;
        }
        break;
    }
    case ObjectKind::frame:
        if (property == pNonprinting)
            return AEDesc::boolean(object.graphicData().frameNonprinting);
        break;
    case ObjectKind::link: {
        const Link& link = *object.graphicData().link;
        switch (property) {
        case pFilePath:
            return AEDesc::text(link.path);
        case pStatus: {
            const QString* file = fileOfValue(object, property);
            // No file can only mean embedded here, and the disk is then not touched. The cast
            // sends the enumerator's own value, so LinkStatus has to keep the vocabulary's codes
            // as its values.
            return AEDesc::enumerated(
                FourCharCode(file ? linkStatus(link, stampOf(*file)) : LinkStatus::embedded));
        }
        case pSize:
            // The size and the date below are those recorded in the document, which can differ
            // from the file's present ones when the link is out of date.
            return integerDesc(link.size);
        case pLinkType:
            return AEDesc::text(link.type);
        case pDate:
            return AEDesc::date(link.modified);
        default:
            break;
        }
        break;
    }
    case ObjectKind::layer:
        if (property == pName)
            return AEDesc::text(object.graphicData().placement.layer);
        break;
    case ObjectKind::nothing:
        return Error { kNoSuchObjectErr,
            QStringLiteral("Cannot get %1 of nothing.").arg(codeText(property)) };
    }
    // Reached by each kind whose cases did not match; an unknown property gets the same error
    // number as a missing object, and only the message tells them apart.
    return Error { kNoSuchObjectErr,
        QStringLiteral("%1 has no property %2.").arg(describe(object), codeText(property)) };
}

} // namespace sim::indesign
