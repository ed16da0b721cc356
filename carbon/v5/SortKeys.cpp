/*
 * Turns one column of a picture record into the key the list sorts by: a number held to 32 bits,
 * or a text in Mac OS Roman. GetSortKey chooses the cells from the column option and the helpers
 * above it scale, combine or replace their values. Where a cell's state matters, a state other
 * than valid becomes a small negative number, which keeps such rows together.
 */
#include "carbon/v5/SortKeys.h"

#include "carbon/common/ListColumns.h"
#include "carbon/v5/AttributeTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace carbon::v5 {

namespace {

// 1 January 1980, 00:00, in seconds since 1904.
constexpr std::int64_t kSeconds1904To1980 = 2398377600;
// Takes the unsigned range 0 to 2^32 - 1 onto the signed 32-bit range without changing the order.
constexpr std::int64_t kDateShift = std::int64_t(1) << 31;
constexpr std::int64_t kMasterPageOffset = 100;
constexpr std::int64_t kNotValidOffset = 100;

// The lists compare numbers as signed 32-bit values.
ListSortKey number(std::int64_t value)
{
    // Clamped and not cut off: 3000000000 becomes 2147483647 and stays at the top, where a plain
    // cast would make it negative. Values beyond the limit compare as equal.
    return ListSortKey::number(SInt32(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)));
}

// This list ignores case.
ListSortKey text(const LocalString& value)
{
    return TextSortKey(value);
}

std::int64_t whole(XTFixed value)
{
    // 16.16 fixed point to the nearest whole, halves away from zero: 98304 is 1.5 and gives 2.
    return std::llround(value / 65536.0);
}

std::int64_t percent(XTFixed value)
{
    return std::llround(value * 100.0 / 65536.0);
}

// The cell's value, or its state - 100 when it is not valid.
ListSortKey valueOrState(const PictureCell& cell, std::int64_t value)
{
    // A cell in state 2, for example, gets 2 - 100 = -98, whatever value it holds.
    return number(cell.state == kCellValid ? value : cell.state - kNotValidOffset);
}

ListSortKey attributeText(const picinfo& record, std::int16_t attribute)
{
    LocalString value;
    GetPictureAttributeString(attribute, record, value);
    return text(value);
}

// The resolution over the larger scale; without a scale the value is not applicable.
ListSortKey effectiveResolution(const picinfo& record)
{
    const PictureCell& cell = record[kEffectiveResolution];
    if (cell.state != kCellValid)
        return valueOrState(cell, 0);
    // Magnitudes, since a flipped picture has a negative scale.
    const double scale = std::max(
        std::abs(double(record[kScaling].value[0])), std::abs(double(record[kScaling].value[1])));
    if (scale == 0)
        return number(kCellNotApplicable - kNotValidOffset);
    // 300 dpi at a scale of 32768 (50%) gives 300 * 65536 / 32768 = 600.
    return number(std::llround(record[kResolution].value[0] * 65536.0 / scale));
}

} // namespace

ListSortKey GetSortKey(const picinfo& record, std::int16_t option)
{
    switch (option) {
    case 2:
        return number(whole(record[kAngle].value[0]));
    case 3:
    case 4:
    case 9:
    case 10:
    case 11:
    case 13:
    case 16:
    case 17:
    case 21:
    case 23:
        // The result is dereferenced unchecked: each option listed above must have an attribute in
        // AttributeOfColumnOption.
        return attributeText(record, *AttributeOfColumnOption(option));
    case columnOption::Name:
    case columnOption::Thumb:
        return text(record[kName].text.local());
    case 5:
        // Dimensions sort by area in whole units: 612 by 792 gives 484704.
        return number(whole(record[kDimensions].value[0]) * whole(record[kDimensions].value[1]));
    case 6:
        return effectiveResolution(record);
    case 7:
        return valueOrState(record[kEPSColors], record[kEPSColors].value[0]);
    case columnOption::EPSFonts:
        // The host's cell alone decides whether the sum counts; the file's count is added without
        // a look at its state.
        return valueOrState(record[kHostEPSFonts],
            std::int64_t(record[kHostEPSFonts].value[0]) + record[kFileEPSFonts].value[0]);
    case 14:
        // Seconds since 1904 run past 2^31 (1972): shifted down by it, every date keeps its place.
        return number((record[kModified].state == kCellValid
                              ? std::int64_t(std::uint32_t(record[kModified].value[0]))
                              : kSeconds1904To1980)
            - kDateShift);
    case columnOption::Page:
        return number(
            record[kPage].value[0] - (record.header.masterSpread > 0 ? kMasterPageOffset : 0));
    case 18:
        return valueOrState(record[kResolution], record[kResolution].value[0]);
    case 19:
        // Scales sort by the product of both percentages: 100% x 75% gives 7500. A picture flipped
        // on one axis gets a negative key.
        return number(percent(record[kScaling].value[1]) * percent(record[kScaling].value[0]));
    case 20:
        // Read as unsigned, so a size from 2^31 up is not taken for a negative one; number() then
        // holds it at the maximum.
        return valueOrState(
            record[kFileSize], std::int64_t(std::uint32_t(record[kFileSize].value[0])));
    default:
        return text(LocalString());
    }
}

ListSortKey TextSortKey(const LocalString& value, bool caseFolded)
{
    const QString folded = caseFolded ? value.toQString().toCaseFolded() : value.toQString();
    const LocalString roman = LocalString::fromQString(folded);
    if (roman.encoding == TextEncoding::MacRoman)
        return ListSortKey::text(roman.text);
    // The text does not fit Mac OS Roman as a whole, so it is tested character by character and
    // the others are dropped: "Фото 1.tif" sorts as " 1.tif".
    QString letters;
    for (const QChar c : folded) {
        if (LocalString::fromQString(QString(c)).encoding == TextEncoding::MacRoman)
            letters += c;
    }
    return ListSortKey::text(LocalString::fromQString(letters).text);
}

} // namespace carbon::v5
