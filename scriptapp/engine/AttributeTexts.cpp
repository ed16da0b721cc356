/*
 * Turns one attribute of a picture record into the text shown for it, as a Pascal string in Mac OS
 * Roman. GetPictureAttributeString empties the caller's string, turns away attributes outside the
 * range, and writes a state text where the attribute's cell is not valid; otherwise valueText
 * picks the formatter. Dimensions also depend on G_USERPREFS and, when the preference follows the
 * document, on G_DOCSTATUS, so one record can give different texts. The records are only read, and
 * what is kept between calls is one time format per thread.
 */
#include "scriptapp/engine/AttributeTexts.h"

#include "carbon/common/AttributeStates.h"
#include "platform/carbon/DateTimeUtils.h"
#include "platform/carbon/TextUtils.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/NumberFormat.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace scriptapp {
namespace {

// In Mac OS Roman: the en dash is 0xD0.
constexpr carbon::AttributeStateTexts kStateTexts { " \xD0 ", " ? ", "Unknown" };
constexpr std::string_view kNoResolutionText = "\xD0";

// The last size shown in K: 10245 x 1024 bytes gives "10245K", and one byte more gives "10M".
constexpr SInt64 kLargestSizeInKilobytes = 10490880;
// The length a path is cut to when it fills its whole 255-byte field.
constexpr std::size_t kFullPathCut = 250;

// The dimensions unit of the preferences.
enum : SInt32 {
    kDimensionsInDocumentUnits = 0,
    kDimensionsInInches = 2,
    kDimensionsInMillimetres = 3,
    kDimensionsInCentimetres = 4,
    kDimensionsInPoints = 5,
    kDimensionsInPicas = 6,
};

// A unit of val2strbufEX and the factor that turns pixels (points) into it.
struct Conversion {
    SInt16 unit;
    double factor;
};
constexpr Conversion kPoints { kUnitPoints, 1.0 };

// Pixels count as points, 72 to the inch: the factors are 1/72 for inches, 25.4/72 for
// millimetres, 1/12 for picas and 2.54/72 for centimetres. So 144 pixels are 2 inches or 12 picas.
Conversion documentUnitConversion(SInt16 code)
{
    switch (code) {
    case kUnitInches:
        return { kUnitInches, 0.0138888889 };
    case kUnitMillimetres:
        return { kUnitMillimetres, 0.352777778 };
    case kUnitPicas:
        return { kUnitPicas, 0.0833333333 };
    case kUnitCentimetres:
        return { kUnitCentimetres, 0.0352777778 };
    default:
        return kPoints; // points, and the codes no conversion is known for
    }
}

Conversion preferenceConversion(SInt32 dimensionsUnit)
{
    switch (dimensionsUnit) {
    case kDimensionsInInches:
        return documentUnitConversion(kUnitInches);
    case kDimensionsInMillimetres:
        return documentUnitConversion(kUnitMillimetres);
    case kDimensionsInCentimetres:
        return documentUnitConversion(kUnitCentimetres);
    case kDimensionsInPicas:
        return documentUnitConversion(kUnitPicas);
    // Points, and any value without a case here, keep the pixel number as it is.
    default:
        return kPoints;
    }
}

std::string formatted(Conversion conversion, float pixels)
{
    Str255 text;
    // Multiplied in double and narrowed to float once, so the factor does not lose digits first.
    val2strbufEX(conversion.unit, float(double(pixels) * conversion.factor), text);
    return std::string(PascalBytes(text));
}

std::string number(SInt32 value)
{
    Str255 text;
    NumToString(value, text);
    return std::string(PascalBytes(text));
}

std::string sizeText(float value)
{
    // A negative size counts as 0 and shows as "0K". The divisions below drop the remainder, so
    // 2047 bytes show as "1K".
    const SInt64 bytes = std::max<SInt64>(WholePart(value), 0);
    if (bytes <= kLargestSizeInKilobytes)
        return number(SInt32(bytes / 1024)) + "K";
    return number(SInt32(bytes / 1048576)) + "M";
}

std::string resolutionText(float value)
{
    const SInt16 whole = SInt16(WholePart(value));
    // A whole part of 0 shows as a dash, not as "0 dpi".
    return whole == 0 ? std::string(kNoResolutionText) : number(whole) + " dpi";
}

std::string dimensionsText(const AttributeCell& cell)
{
    // A document can have different horizontal and vertical units, so width and height are
    // converted separately; a preference unit applies to both.
    const SInt32 unit = G_USERPREFS.dimensionsUnit();
    const bool inDocumentUnits = unit == kDimensionsInDocumentUnits;
    std::string width
        = formatted(inDocumentUnits ? documentUnitConversion(G_DOCSTATUS.horizontalUnits)
                                    : preferenceConversion(unit),
            cell.value);
    const std::string height
        = formatted(inDocumentUnits ? documentUnitConversion(G_DOCSTATUS.verticalUnits)
                                    : preferenceConversion(unit),
            cell.secondValue);
    // Their suffix is three bytes: it shows once, after the height.
    const bool suffixOnce = unit == kDimensionsInMillimetres || unit == kDimensionsInCentimetres
        || unit == kDimensionsInPoints;
    // Size is unsigned, so the check on the length keeps the subtraction from wrapping. In
    // document units both suffixes stay, since the two units may differ.
    if (suffixOnce && width.size() > 2)
        width.resize(width.size() - 3);
    return width + " x " + height;
}

// The format without its seconds: each run of one or two 's', with a ':' or '.' just before
// it. A scan, not a pattern: the first row's date would otherwise pay for compiling one.
QString withoutSeconds(const QString& format)
{
    QString result;
    result.reserve(format.size());
    for (qsizetype i = 0; i < format.size();) {
        // A separator goes only when an "s" follows it. In "h:mm:ss AP" the first colon stays, the
        // second is skipped with both "s", and "h:mm AP" is left.
        const bool separated = (format[i] == u':' || format[i] == u'.') && i + 1 < format.size()
            && format[i + 1] == u's';
        if (separated || format[i] == u's') {
            i += separated ? 2 : 1;
            if (i < format.size() && format[i] == u's')
                ++i;
            continue;
        }
        result += format[i++];
    }
    return result;
}

// The locale's short time form without its seconds, kept per thread for the locale it was
// made for: the table's row texts are made on several threads at once, each row asking.
QString shortTimeFormat(const QLocale& locale)
{
    static thread_local std::optional<QLocale> madeFor;
    static thread_local QString format;
    // The optional starts empty and so differs from any locale, which makes a thread's first call
    // build the format. A change of locale later builds it again.
    if (madeFor != locale) {
        format = withoutSeconds(locale.timeFormat(QLocale::ShortFormat));
        madeFor = locale;
    }
    return format;
}

std::string modifiedText(UInt32 seconds)
{
    DateTimeRec date;
    SecondsToDate(seconds, &date);
    // Takes the default locale at each call, so the cached time format is checked against the
    // current one.
    const QLocale locale;
    const QString text
        = locale.toString(QDate(date.year, date.month, date.day), QLocale::ShortFormat)
        + QLatin1Char(' ')
        + locale.toString(QTime(date.hour, date.minute), shortTimeFormat(locale));
    return MacRomanOfLocaleText(text);
}

std::string scalingText(const AttributeCell& cell)
{
    Str255 horizontal;
    Str255 vertical;
    val2strbufEX(kUnitPercent, cell.value, horizontal);
    val2strbufEX(kUnitPercent, cell.secondValue, vertical);
    std::string text(PascalBytes(horizontal));
    // The formatted texts are compared, not the numbers: scales that differ by less than the text
    // shows appear as one value.
    if (PascalBytes(vertical) != text)
        text += " x " + std::string(PascalBytes(vertical));
    return text;
}

std::string statusText(float value)
{
    switch (SInt32(value)) {
    case kStatusMissing:
        return "Missing";
    case kStatusModified:
        return "Modified";
    case kStatusEmbedded:
        return "Embedded";
    // Any status without a case of its own reads as OK.
    default:
        return "OK";
    }
}

std::string applicationText(const AttributeCell& cell)
{
    // Value 0 means that the cell's text holds the name; 1 shows "Unknown", and other values show
    // nothing.
    if (cell.value == 0)
        return std::string(PascalBytes(cell.text));
    return cell.value == 1 ? "Unknown" : "";
}

std::string fullPathText(const picinfo& record)
{
    const std::string_view path = PascalBytes(record.hfsPath);
    // A length of 255 means that the field is full, and such a path is cut to 250 bytes; one of
    // 254 bytes is shown whole.
    return std::string(path.size() == 255 ? path.substr(0, kFullPathCut) : path);
}

// The attributes whose text comes from a cell that has a state, and that cell.
bool checksState(SInt16 attribute)
{
    switch (attribute) {
    case kAttributeSize:
    case kAttributeFormat:
    case kAttributeColorSpace:
    case kAttributeResolution:
    case kAttributeEffectiveResolution:
    case kAttributeApplication:
    case kAttributeModified:
    case kAttributeDimensions:
    case kAttributeEPSFonts:
    case kAttributeEPSColors:
        return true;
    default:
        return false;
    }
}

// Attributes 0 to 17: attribute n reads cell n.
std::string valueText(SInt16 attribute, const picinfo& record)
{
    const auto& cells = record.cells;
    // The attribute is used as an index without a check, so the caller must have tested its range.
    const AttributeCell& cell = cells[std::size_t(attribute)];
    switch (attribute) {
    case kAttributePage:
    case kAttributeName:
    case kAttributeFormat:
    case kAttributeColorSpace:
    case kAttributeColorProfile:
        return std::string(PascalBytes(cell.text));
    case kAttributeSize:
        return sizeText(cell.value);
    case kAttributeResolution:
    case kAttributeEffectiveResolution:
        return resolutionText(cell.value);
    case kAttributeApplication:
        return applicationText(cell);
    case kAttributeModified:
        return modifiedText(record.modificationSeconds);
    case kAttributeDimensions:
        return dimensionsText(cell);
    case kAttributeAngle:
        return formatted({ kUnitDegrees, 1.0 }, cell.value);
    case kAttributeScaling:
        return scalingText(cell);
    case kAttributePrintStatus:
        return cell.value == 0 ? "Print" : "Suppress Printout";
    case kAttributeEPSFonts:
    case kAttributeEPSColors:
        return number(WholePart(cell.value));
    case kAttributeFullPath:
        return fullPathText(record);
    default:
        // Within the range the caller lets through, the status is what is left for this case.
        return statusText(cell.value);
    }
}

} // namespace

void GetPictureAttributeString(SInt16 attribute, const picinfo& record, StringPtr text)
{
    // Emptied before the range check, so an attribute outside it gives an empty text and not what
    // the string held before. The string needs room for a full Str255.
    SetPascalBytes(text, {});
    if (attribute < kAttributePage || attribute > kAttributeStatus)
        return;
    // The state comes first: in a cell that is not valid, the value is not used for the text.
    // Attributes that checksState does not list ignore their cell's state.
    if (checksState(attribute)) {
        const SInt16 state = record.cells[std::size_t(attribute)].state;
        if (state != kAttributeValid) {
            carbon::GetNotOKStatusPictureAttributeString(state, text, kStateTexts);
            return;
        }
    }
    SetPascalBytes(text, valueText(attribute, record));
}

bool IsCustomColumnOption(SInt32 option)
{
    // Options count from 0, so the count itself is already out of range.
    return option >= 0 && option < kCustomColumnOptionCount;
}

} // namespace scriptapp
