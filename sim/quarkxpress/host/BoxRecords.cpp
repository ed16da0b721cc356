/*
 * Converts a Box of the model into the plain records given to XTensions. Numbers become 16.16
 * fixed point, or whole 16-bit points for the Carbon picture bounds, and are clamped at the type's
 * limits instead of wrapping. Percent scales become factors. The records start zeroed, so a part
 * the box lacks, such as its picture, reads as 0.
 */
#include "sim/quarkxpress/host/BoxRecords.h"

#include "sim/quarkxpress/host/PictureFileRecords.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sim::quarkxpress {

namespace {

// A group leaves the switch for the shared return, which also gives a value outside the
// enumeration a defined code.
std::int16_t boxTypeCode(BoxKind kind)
{
    switch (kind) {
    case BoxKind::text:
        return XT_BOX_TEXT;
    case BoxKind::line:
        return XT_BOX_LINE;
    case BoxKind::picture:
        return XT_BOX_PICTURE;
    case BoxKind::group:
        break;
    }
    return XT_BOX_GROUP;
}

// Rounds to the nearest point and then clamps: 841.89 becomes 842, and 40000 becomes 32767.
std::int16_t coordinate(double points)
{
    return std::int16_t(
        std::clamp(std::lround(points), long(std::numeric_limits<std::int16_t>::min()),
            long(std::numeric_limits<std::int16_t>::max())));
}

void copyName(const QString& name, std::uint16_t (&buffer)[XT_CM_PROFILE_NAME_CAPACITY])
{
    // One place is kept for the closing zero, so a name as long as the buffer loses its last unit.
    const qsizetype length = std::min<qsizetype>(name.size(), XT_CM_PROFILE_NAME_CAPACITY - 1);
    std::copy_n(name.utf16(), length, buffer);
    buffer[length] = 0;
}

} // namespace

XTFixed fixedOf(double value)
{
    // 1.5 becomes 98304. A value of 40000 would need 2621440000, more than 32 bits hold with a
    // sign, and becomes INT32_MAX.
    return XTFixed(std::clamp(std::lround(value * 65536.0), long(INT32_MIN), long(INT32_MAX)));
}

xtboxrec boxRecord(const Box& box)
{
    xtboxrec record {};
    record.size = sizeof(xtboxrec);
    record.box = box.id;
    record.boxtype = boxTypeCode(box.kind);
    record.flags = box.suppressPrint ? XT_BOXFLAG_SUPPRESS_PRINTOUT : 0;
    // The order is top, left, bottom, right. The picture bounds below follow it from an origin of
    // 0, 0, so the height comes before the width.
    record.bounds = { fixedOf(box.bounds.top()), fixedOf(box.bounds.left()),
        fixedOf(box.bounds.bottom()), fixedOf(box.bounds.right()) };
    if (box.picture)
        record.picbounds
            = { 0, 0, fixedOf(box.picture->size.height()), fixedOf(box.picture->size.width()) };
    record.angle = fixedOf(box.angle);
    // 50 percent becomes 0.5 and is stored as 32768, the form boxRecordWrite reads back.
    record.scaleh = fixedOf(box.scaleX / 100);
    record.scalev = fixedOf(box.scaleY / 100);
    return record;
}

// The picture reference is the box id, as the picture group takes it.
xtcarbonboxrec carbonBoxRecord(const Box& box)
{
    xtcarbonboxrec record {};
    record.size = sizeof(xtcarbonboxrec);
    record.box = boxid32(box.id);
    record.contentkind = boxTypeCode(box.kind);
    const CarbonPlacement& placement = box.carbonPlacement;
    record.boxflags = placement.boxFlags;
    // The stored flags may carry an old suppression bit, so it is cleared and set again from
    // box.suppressPrint, the one value that boxRecordWrite changes.
    record.picflags = std::uint16_t((placement.pictureFlags & ~XT_PICFLAG_SUPPRESS_PRINTOUT)
        | (box.suppressPrint ? XT_PICFLAG_SUPPRESS_PRINTOUT : 0));
    record.picmode = placement.mode;
    record.picshade = placement.shade;
    record.geometry[XT_GEOMETRY_ANGLE] = fixedOf(box.angle);
    record.geometry[XT_GEOMETRY_SKEW] = placement.skew;
    record.geometry[XT_GEOMETRY_OFFSETH] = placement.offsetH;
    record.geometry[XT_GEOMETRY_OFFSETV] = placement.offsetV;
    record.geometry[XT_GEOMETRY_SCALEH] = fixedOf(box.scaleX / 100);
    record.geometry[XT_GEOMETRY_SCALEV] = fixedOf(box.scaleY / 100);
    if (const std::optional<Picture>& picture = box.picture) {
        record.picbounds
            = { 0, 0, coordinate(picture->size.height()), coordinate(picture->size.width()) };
        record.picture = reinterpret_cast<XTPictureRef>(quintptr(box.id));
        record.picdata[0] = std::int32_t(picture->fileType);
        // Shifted by one, so a source of 0 reads as 1 and stays distinct from the 0 of a box
        // without a picture.
        record.picdata[1] = std::int32_t(picture->source) + 1;
        record.picdata[2] = 1;
        record.onebit = picture->carbon.oneBit ? 1 : 0;
    }
    // Called for boxes without a picture too.
    fillPictureFileRecord(box, record);
    return record;
}

xtcmcolorinfo colorInfoRecord(const Box& box)
{
    // A box without colour settings is described by a default ColorProfile.
    const ColorProfile color = box.color.value_or(ColorProfile {});
    xtcmcolorinfo info {};
    info.flags = color.useEmbedded ? XT_CM_USES_SECOND_PROFILE : 0;
    copyName(color.profile, info.profile);
    copyName(color.embeddedProfile, info.secondprofile);
    return info;
}

} // namespace sim::quarkxpress
