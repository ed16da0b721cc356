/*
 * Turns one cell of a picture record into the text shown for it. GetPictureAttributeString clears
 * the text, turns down an attribute outside the table, and then picks the wording by attribute.
 * Codes become indices into the strings list through the small tables and helpers here, and
 * attributes without a case of their own go to version 5's function. No state is kept between
 * calls.
 */
#include "carbon/v401/AttributeTexts.h"

#include "carbon/common/AttributeTexts.h"
#include "carbon/common/HostStrings.h"
#include "carbon/v5/AttributeTexts.h"
#include "platform/carbon/TextUtils.h"

namespace carbon::v401 {

namespace {

using namespace v5;

// The first size shown in megabytes, a little above ten of them (10485760).
constexpr std::uint32_t kMegabyteFrom = 10490881;
constexpr std::int16_t kMissingApplicationString = 18;
constexpr std::int16_t kMegabytesString = 29;
constexpr std::int16_t kKilobytesString = 30;
constexpr std::int16_t kDPIString = 39;
constexpr std::int16_t kPrintString = 67;
constexpr std::int16_t kSuppressedString = 68;
constexpr std::int16_t kUnknownModelString = 70;

// The strings of the formats 0 to 13 (14 is "PNG", 15 the file type).
constexpr std::int16_t kFormatStrings[] = { 13, 5, 9, 8, 14, 15, 16, 17, 10, 11, 12, 40, 7, 6 };
// The strings of the statuses 0 to 8; any other is string 27.
constexpr std::int16_t kStatusStrings[] = { 20, 18, 19, 23, 24, 25, 21, 22, 26 };
constexpr std::int16_t kOtherStatusString = 27;
constexpr std::int16_t kFirstModelString = 31; // models 0 to 7

// GETSTRING fills the local string from the list by index; the helpers need a QString so that they
// can join it with numbers.
QString string(std::int16_t index)
{
    LocalString text;
    GETSTRING(text, index);
    return text.toQString();
}

LocalString ofQString(const QString& text)
{
    return LocalString::fromQString(text);
}

// The negative codes are excluded before the cast to an unsigned index, which would make them
// huge. A code of kOtherFormat shows the four characters in the second value, and an unknown code
// gives an empty text.
QString format(const PictureCell& cell)
{
    const std::int32_t code = cell.value[0];
    if (code >= 0 && std::size_t(code) < std::size(kFormatStrings))
        return string(kFormatStrings[code]);
    if (code == kPNG)
        return QStringLiteral("PNG");
    return code == kOtherFormat ? FourCharacterText(cell.value[1]) : QString();
}

// The strings of the models lie one after another, so code 3 is string 34. A code that is neither
// in the range nor the unknown model gives an empty text.
QString model(std::int32_t code)
{
    if (code >= kBitmap && code <= kMultichannel)
        return string(std::int16_t(kFirstModelString + code));
    return code == kUnknownModel ? string(kUnknownModelString) : QString();
}

// Both divisions drop the remainder. 10490880 bytes still show as 10245 with the kilobyte string,
// while one byte more shows as 10 with the megabyte string; 1023 bytes show as 0.
QString size(std::uint32_t bytes)
{
    return bytes < kMegabyteFrom ? QString::number(bytes / 1024) + string(kKilobytesString)
                                 : QString::number(bytes / 1048576) + string(kMegabytesString);
}

} // namespace

void GetPictureAttributeString(std::int16_t attribute, const picinfo& record, LocalString& text)
{
    // Cleared first, so the early return and the cases that only break leave an empty text and not
    // the caller's old one.
    text = {};
    if (attribute < 0 || attribute >= kCellCount)
        return;
    const PictureCell& cell = record[attribute];
    switch (attribute) {
    case kApplication:
        // NotValidCellText is given the text as well as the cell. When it returns true the text is
        // left as it stands and the cell's values are not used; the cases below follow the same
        // rule.
        if (NotValidCellText(cell, text))
            break;
        // A first value of 1 means that the application is missing, and the second value holds its
        // four-character code, put in quotes after the string. With 0 the cell's own text is
        // shown.
        if (cell.value[0] == 1)
            text = ofQString(string(kMissingApplicationString) + QStringLiteral(": '")
                + FourCharacterText(cell.value[1]) + u'\'');
        else if (cell.value[0] == 0)
            text = cell.text.local();
        break;
    case kEffectiveResolution:
        if (!NotValidCellText(cell, text))
            text = ofQString(EffectiveResolutionText(record, string(kDPIString)));
        break;
    case kFormat:
        if (!NotValidCellText(cell, text))
            text = ofQString(format(cell));
        break;
    case kColorModel:
        if (!NotValidCellText(cell, text))
            text = ofQString(model(cell.value[0]));
        break;
    // This status is read without the validity check: zero prints, and every other value is
    // suppressed.
    case kPrintStatus:
        text = ofQString(string(cell.value[0] != 0 ? kSuppressedString : kPrintString));
        break;
    case kResolution:
        if (!NotValidCellText(cell, text))
            text = ofQString(QString::number(cell.value[0]) + string(kDPIString));
        break;
    case kFileSize:
        // Taken as unsigned, so a size of 2 gigabytes or more does not turn negative.
        if (!NotValidCellText(cell, text))
            text = ofQString(size(std::uint32_t(cell.value[0])));
        break;
    case kLinkStatus:
        // The lower bound is tested before the cast, as in format(), so a negative status also
        // ends at string 27 and does not index the table.
        text = ofQString(
            string(cell.value[0] >= 0 && std::size_t(cell.value[0]) < std::size(kStatusStrings)
                    ? kStatusStrings[cell.value[0]]
                    : kOtherStatusString));
        break;
    // Named here only to keep them from the default, where version 5's function would give them a
    // text.
    case kDiskFile:
    case kComment:
    case kCameraModel:
    case kFocalLength:
    case kISOSpeed:
    case kExposure:
    case kFinderLabel:
        break;
    default:
        v5::GetPictureAttributeString(attribute, record, text);
        break;
    }
}

// Zero from the comparison means equal. The null third argument leaves the choice of comparison
// rules to the system.
bool StringsAreEqual(ConstStr255Param a, ConstStr255Param b)
{
    return CompareString(a, b, nullptr) == 0;
}

} // namespace carbon::v401
