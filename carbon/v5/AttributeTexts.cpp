/*
 * Turns one cell of a picture record into the text shown for it. GetPictureAttributeString clears
 * the text and branches on the attribute; several branches first let NotValidCellText claim the
 * cell and format a value only when it returns false. The helpers then work from the record's raw
 * numbers, from name tables indexed by the stored code, or from the host, which converts measures
 * and supplies the layer's name. Nothing is cached, so a changed record or unit preference shows
 * in the next call.
 */
#include "carbon/v5/AttributeTexts.h"

#include "carbon/common/AttributeTexts.h"
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/Preferences.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>
#include <cstdlib>

namespace carbon::v5 {

namespace {

using xtkit::XTOp;

// The first size shown in megabytes. Both divisions drop the remainder, so 10490880 bytes read
// "10245K " and one byte more reads "10M ".
constexpr std::uint32_t kMegabyteFrom = 10490881;
constexpr std::int64_t kSeconds1904To1970 = 2082844800;

// A name's position is its stored code, from 0 for PICT to 14 for PNG, so an entry inserted in the
// middle would rename the formats after it.
const char* const kFormatNames[]
    = { "PICT", "EPS", "TIFF", "JPEG", "CT", "PhotoCD", "GIF", "Photoshop", "TIFF LZW", "TIFF JPEG",
          "TIFF compressed", "EPS DCS", "EPS TIFF preview", "EPS JPEG", "PNG" };
const char* const kModelNames[] = { "Bitmap", "Grayscale", "Duotone", "Lab Color", "RGB", "Indexed",
    "CMYK", "Multichannel", "Unknown" };
const char* const kStatusNames[] = { "OK", "Missing", "Modified", "In Use", "No Access",
    "Can't open", "Wrong Type", "Embedded", "XT Missing" };

// The host's conversion codes of the width and the height for each unit of the dimensions,
// and whether the width loses its unit's three characters.
struct DimensionCodes {
    std::int16_t width;
    std::int16_t height;
    bool cutWidth;
};
// Indexed by the unit preference: the first entry has separate codes for width and height, the
// others use one code for both.
constexpr DimensionCodes kDimensionCodes[]
    = { { XT_VALUETEXT_HORIZONTAL, XT_VALUETEXT_VERTICAL, false }, { 0, 0, false }, { 0, 0, false },
          { 1, 1, true }, { 7, 7, true }, { 4, 4, true }, { 3, 3, false } };

LocalString roman(const char* text)
{
    return LocalString::fromMacRoman(text);
}

LocalString ofQString(const QString& text)
{
    return LocalString::fromQString(text);
}

QString hostValue(XTFixed value, std::int16_t code)
{
    LocalString text;
    GetHostValueText(value, code, text);
    return text.toQString();
}

QString dimensions(const picinfo& record)
{
    // The unsigned cast turns a negative preference into a huge number, so the one comparison
    // below sends negative and too large units alike to the fallback codes.
    const auto unit = std::uint64_t(UserPrefs().integer(PrefItem::dimensionsUnit));
    const DimensionCodes codes = unit < std::size(kDimensionCodes) ? kDimensionCodes[unit]
                                                                   : DimensionCodes { 0, 0, false };
    QString width = hostValue(record[kDimensions].value[0], codes.width);
    // Only the width is cut, so the unit is written once: "10 mm" and "20 mm" from the host would
    // give "10 x 20 mm". A text shorter than three characters is kept whole.
    if (codes.cutWidth && width.size() >= 3)
        width.chop(3);
    return width + QStringLiteral(" x ") + hostValue(record[kDimensions].value[1], codes.height);
}

QString modified(const picinfo& record)
{
    // The stored seconds count from 1904 and are read as unsigned, because times from January 1972
    // on pass 2^31 and would be negative as signed 32-bit numbers. A stored 2082844800 is the
    // start of 1970 in UTC, which is then shown in local time.
    const QDateTime time = QDateTime::fromSecsSinceEpoch(
        qint64(std::uint32_t(record[kModified].value[0])) - kSeconds1904To1970, QTimeZone::utc())
                               .toLocalTime();
    const QLocale locale = QLocale::system();
    // The system's time format without its seconds.
    static const QRegularExpression seconds(QStringLiteral("[.:]?s+"));
    // The separator goes with the seconds, so "h:mm:ss AP" becomes "h:mm AP".
    const QString timeFormat = locale.timeFormat(QLocale::ShortFormat).remove(seconds);
    return locale.toString(time.date(), QLocale::ShortFormat) + u' '
        + locale.toString(time.time(), timeFormat);
}

QString size(const picinfo& record)
{
    const auto bytes = std::uint32_t(record[kFileSize].value[0]);
    return bytes < kMegabyteFrom ? QString::number(bytes / 1024) + QStringLiteral("K ")
                                 : QString::number(bytes / 1048576) + QStringLiteral("M ");
}

QString scaling(const picinfo& record)
{
    const QString horizontal = hostValue(record[kScaling].value[0], XT_VALUETEXT_PERCENT);
    const QString vertical = hostValue(record[kScaling].value[1], XT_VALUETEXT_PERCENT);
    // The texts are compared, not the raw scales, so two scales that the host writes alike are
    // shown once.
    return horizontal == vertical ? horizontal : horizontal + QStringLiteral(" x ") + vertical;
}

// The layer's name from the Layers XTension; "?" when it cannot tell.
LocalString layer(const picinfo& record)
{
    if (record.header.masterSpread > 0)
        return roman("-");
    // Each call needs what the one before it found, and the chain stops at the first failure, so a
    // name is asked for only with a valid document and layer.
    std::int16_t document = -1;
    XTLayerID id = 0;
    QXStringRef name = nullptr;
    if (Host<XTOp::docCurrentID16>(&document) != XT_NOERR
        || Host<XTOp::layerOfBox32>(record.header.boxID, &id) != XT_NOERR
        || Host<XTOp::layerName>(XTDocID(document), id, &name) != XT_NOERR)
        return roman("?");
    LocalString text;
    TakeLocalString(name, text);
    return text;
}

LocalString named(const char* const* names, std::size_t count, std::int32_t code)
{
    // The sign is tested before the cast to an unsigned index; a code outside the table gives an
    // empty text.
    return code >= 0 && std::size_t(code) < count ? roman(names[code]) : LocalString {};
}

LocalString pathPart(const picinfo& record, void (*part)(const LocalString&, LocalString&))
{
    // The path cell decides for the folder, the volume and the path alike, whichever of them is
    // asked for.
    if (record[kPath].state == kCellNotApplicable)
        return roman("-");
    LocalString text;
    part(record.path.local(), text);
    return text;
}

void wholePath(const LocalString& path, LocalString& text)
{
    // Lets the full path go through pathPart and share its "-" with the folder and the volume.
    text = path;
}

} // namespace

QString EffectiveResolutionText(const picinfo& record, const QString& unit)
{
    // Converted to double before abs, since the magnitude of the lowest integer does not fit its
    // own type.
    const double scale = std::max(
        std::abs(double(record[kScaling].value[0])), std::abs(double(record[kScaling].value[1])));
    if (scale == 0)
        return QStringLiteral("-");
    // Scales are fixed-point with 65536 for 100%, so 300 dpi at scales of -32768 and 16384 gives
    // 300 * 65536 / 32768 = 600.
    const double resolution = std::round(record[kResolution].value[0] * 65536.0 / scale);
    return QString::number(qint64(resolution)) + unit;
}

void GetPictureAttributeString(std::int16_t attribute, const picinfo& record, LocalString& text)
{
    text = {};
    // The range check has to come before the cell is looked up, as the attribute is the index into
    // the record.
    if (attribute < 0 || attribute >= kCellCount)
        return;
    const PictureCell& cell = record[attribute];
    switch (attribute) {
    case kAngle:
        text = ofQString(hostValue(cell.value[0], XT_VALUETEXT_ANGLE));
        break;
    case kProfile:
    case kName:
    case kPage:
        text = cell.text.local();
        break;
    case kApplication:
        // When the cell is claimed, the text NotValidCellText left is the answer. Otherwise 1
        // marks a missing application, named by its four-character code, and 0 one whose name is
        // in the cell.
        if (NotValidCellText(cell, text))
            break;
        if (cell.value[0] == 1)
            text = ofQString(
                QStringLiteral("Missing: '") + FourCharacterText(cell.value[1]) + u'\'');
        else if (cell.value[0] == 0)
            text = cell.text.local();
        break;
    case kDimensions:
        text = ofQString(dimensions(record));
        break;
    case kEffectiveResolution:
        if (!NotValidCellText(cell, text))
            text = ofQString(EffectiveResolutionText(record, QStringLiteral(" dpi ")));
        break;
    case kEPSColors:
    case kHostEPSFonts:
    case kFileEPSFonts:
        if (!NotValidCellText(cell, text))
            text = ofQString(QString::number(std::int16_t(cell.value[0])));
        break;
    case kEPSFonts:
        // The total has no validity of its own here: the host's font cell decides. The sum is
        // widened to 64 bits so that two large counts cannot overflow.
        if (!NotValidCellText(record[kHostEPSFonts], text))
            text = ofQString(QString::number(
                std::int64_t(record[kHostEPSFonts].value[0]) + record[kFileEPSFonts].value[0]));
        break;
    case kFolder:
        text = pathPart(record, &GetEnclosingFolderFromFullPath);
        break;
    case kFormat:
        if (NotValidCellText(cell, text))
            break;
        // This one code stands outside the name table; its text comes from the four-character code
        // in the second value.
        text = cell.value[0] == kOtherFormat
            ? ofQString(FourCharacterText(cell.value[1]))
            : named(kFormatNames, std::size(kFormatNames), cell.value[0]);
        break;
    case kLayer:
        text = layer(record);
        break;
    case kColorModel:
        if (!NotValidCellText(cell, text))
            text = named(kModelNames, std::size(kModelNames), cell.value[0]);
        break;
    case kModified:
        if (!NotValidCellText(cell, text))
            text = ofQString(modified(record));
        break;
    case kPrintStatus:
        text = roman(cell.value[0] == 1 ? "Suppress Printout" : "Print");
        break;
    case kResolution:
        if (!NotValidCellText(cell, text))
            text = ofQString(QString::number(cell.value[0]) + QStringLiteral(" dpi "));
        break;
    case kScaling:
        text = ofQString(scaling(record));
        break;
    case kFileSize:
        if (!NotValidCellText(cell, text))
            text = ofQString(size(record));
        break;
    case kLinkStatus:
        // Codes 0 to 8 have names; others read "Error", where named() would leave the text empty.
        text = cell.value[0] >= 0 && std::size_t(cell.value[0]) < std::size(kStatusNames)
            ? roman(kStatusNames[cell.value[0]])
            : roman("Error");
        break;
    case kVolume:
        text = pathPart(record, &GetVolumeNameFromFullPath);
        break;
    case kPath:
        text = pathPart(record, &wholePath);
        break;
    case kKind:
    case kApplicationVersion:
        text = cell.state == kCellNotApplicable ? roman("-") : cell.text.local();
        break;
    default:
        break;
    }
}

} // namespace carbon::v5
