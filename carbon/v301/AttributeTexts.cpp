/*
 * Turns one cell of a picture record into the text shown for it. GetPictureAttributeString sorts
 * out attributes outside the record and cells that hold no valid value, then hands the rest to
 * validText. That words the attributes with their own strings here, mostly by using the cell's
 * code as an index into a table of string numbers, and leaves the others to the 4.01 code.
 */
#include "carbon/v301/AttributeTexts.h"

#include "carbon/common/AttributeTexts.h"
#include "carbon/common/HostStrings.h"
#include "carbon/v401/AttributeTexts.h"
#include "carbon/v5/AttributeTexts.h"

#include <array>
#include <optional>

namespace carbon::v301 {

namespace {

using namespace v5;

// The first size shown in megabytes. One byte less, 10490880, still reads as 10245 kilobytes,
// while this one reads as 10 megabytes.
constexpr std::uint32_t kMegabyteFrom = 10490881;
constexpr std::int16_t kMissingApplicationString = 27;
constexpr std::int16_t kMegabytesString = 38;
constexpr std::int16_t kKilobytesString = 39;
constexpr std::int16_t kDPIString = 48;
constexpr std::int16_t kPrintString = 91;
constexpr std::int16_t kSuppressedString = 92;
constexpr std::int16_t kUnknownString = 94;
constexpr std::int16_t kFirstColourString = 40; // colours 0 to 7

// The strings of the formats 0 to 13; a file of another type shows its type.
constexpr std::array<std::int16_t, 14> kFormatStrings
    = { 22, 14, 18, 17, 23, 24, 25, 26, 19, 20, 21, 49, 16, 15 };
// The strings of the statuses 0 to 8; any other is string 36.
constexpr std::array<std::int16_t, 9> kStatusStrings = { 29, 27, 28, 32, 33, 34, 30, 31, 35 };
constexpr std::int16_t kOtherStatusString = 36;

QString string(std::int16_t index)
{
    LocalString text;
    GETSTRING(text, index);
    return text.toQString();
}

// Looks a code up in a table of string numbers. A code outside the table gives no value, so each
// caller picks its own fallback; the negative test must come before the cast, which would turn -1
// into a huge index.
template <std::size_t N>
std::optional<std::int16_t> stringOfCode(
    const std::array<std::int16_t, N>& strings, std::int32_t code)
{
    if (code < 0 || std::size_t(code) >= N)
        return std::nullopt;
    return strings[std::size_t(code)];
}

QString format(const PictureCell& cell)
{
    if (const auto index = stringOfCode(kFormatStrings, cell.value[0]))
        return string(*index);
    // Version 3.01 knows no PNG format: the scan's PNG shows its file type, as any other.
    if (cell.value[0] == kPNG)
        return QStringLiteral("PNGf");
    // The second value is read as a four-character file type for this one code; any other unknown
    // format shows nothing.
    return cell.value[0] == kOtherFormat ? FourCharacterText(cell.value[1]) : QString();
}

// One bit to multichannel; any other model shows nothing.
QString colour(std::int32_t code)
{
    // The range test keeps a wrong code from borrowing a neighbouring string: code 8 would
    // otherwise give 48, the resolution unit.
    return code >= kBitmap && code <= kMultichannel
        ? string(std::int16_t(kFirstColourString + code))
        : QString();
}

QString size(std::uint32_t bytes)
{
    // Both divisions drop the remainder, so a file under 1024 bytes shows 0 kilobytes.
    return bytes < kMegabyteFrom ? QString::number(bytes / 1024) + string(kKilobytesString)
                                 : QString::number(bytes / 1048576) + string(kMegabytesString);
}

QString validText(std::int16_t attribute, const picinfo& record)
{
    const PictureCell& cell = record[attribute];
    switch (attribute) {
    case kApplication:
        // With 1 the cell holds the four-character code of an application that is missing, shown
        // in quotes after the string; with 0 it holds the application's name as text.
        if (cell.value[0] == 1)
            return string(kMissingApplicationString) + QStringLiteral(": '")
                + FourCharacterText(cell.value[1]) + u'\'';
        return cell.value[0] == 0 ? cell.text.toQString() : QString();
    case kEffectiveResolution:
        return EffectiveResolutionText(record, string(kDPIString));
    case kFormat:
        return format(cell);
    case kColorModel:
        return colour(cell.value[0]);
    case kPrintStatus:
        return string(cell.value[0] != 0 ? kSuppressedString : kPrintString);
    case kResolution:
        return QString::number(cell.value[0]) + string(kDPIString);
    case kFileSize:
        // Read as unsigned, so a size from 2 GB up, negative as a signed value, still shows
        // correctly.
        return size(std::uint32_t(cell.value[0]));
    case kLinkStatus:
        return string(stringOfCode(kStatusStrings, cell.value[0]).value_or(kOtherStatusString));
    default: {
        LocalString earlier;
        v401::GetPictureAttributeString(attribute, record, earlier);
        return earlier.toQString();
    }
    }
}

} // namespace

void GetNotOKStatusPictureAttributeString(std::int16_t state, LocalString& text)
{
    switch (state) {
    case 1:
        text = LocalString::fromQString(QStringLiteral(" \u2013 "));
        break;
    case 2:
        text = LocalString::fromQString(QStringLiteral(" ? "));
        break;
    case 3:
        text = LocalString::fromQString(string(kUnknownString));
        break;
    default:
        text = {};
        break;
    }
}

void GetPictureAttributeString(std::int16_t attribute, const picinfo& record, LocalString& text)
{
    // Cleared first, so the early return leaves an empty text and not what the caller had in it.
    text = {};
    if (attribute < 0 || attribute >= kCellCount)
        return;
    // Must come before validText, which reads the cell's values without looking at its state.
    if (record[attribute].state != kCellValid) {
        GetNotOKStatusPictureAttributeString(record[attribute].state, text);
        return;
    }
    text = LocalString::fromQString(validText(attribute, record));
}

} // namespace carbon::v301
