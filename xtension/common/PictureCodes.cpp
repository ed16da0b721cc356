/*
 * Converts the host's raw picture codes and numbers into the texts and values a picture record
 * holds. The functions keep no state: type and colour codes are looked up in constant tables, and
 * the rest is arithmetic on fixed-point numbers, dates and scales.
 */
#include "xtension/common/PictureCodes.h"

#include "platform/carbon/MacTypes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace xtension {

namespace {

struct TypeFormat {
    FourCharCode type;
    const char* format;
};

// Codes match on all four characters, case included. A type missing here is shown as its quoted
// code.
constexpr TypeFormat kTypeFormats[] = {
    { FourCC("..CT"), "CT" },
    { FourCC("8BPS"), "Photoshop" },
    { FourCC("EPSF"), "EPS" },
    { FourCC("EPSP"), "EPS" },
    { FourCC("GIFf"), "GIF" },
    { FourCC("JPEG"), "JPEG" },
    { FourCC("PICT"), "PICT" },
    { FourCC("PNGf"), "PNG" },
    { FourCC("TIFF"), "TIFF" },
    { FourCC("pcd!"), "Photo CD" },
};

constexpr std::pair<std::uint32_t, const char*> kColorSpaces[] = {
    { 0x42475251, "RGB" },
    { 0x4B4D4351, "CMYK" },
    { 0x42414C51, "CIELAB D50" },
    { 0x42534851, "HSB" },
    { 0x59524751, "Grayscale" },
    { 0x4E564451, "DeviceN" },
    { 0x5A595851, "CIE XYZ" },
    { 0x78486E50, "Hexachrome" },
};

// Seconds from 1904-01-01 to 1970-01-01.
constexpr std::int64_t kSeconds1904To1970 = 2082844800;

} // namespace

PictureTypeFormat PictureFormatFromFileType(std::uint32_t fileType)
{
    const auto* found = std::find_if(std::begin(kTypeFormats), std::end(kTypeFormats),
        [fileType](const TypeFormat& entry) { return entry.type == fileType; });
    // Only the text is given, so isEPS and isTIFF keep their default of false.
    if (found == std::end(kTypeFormats))
        return { QLatin1Char('\'') + QString::fromStdString(FourCCToString(fileType))
            + QLatin1Char('\'') };
    return { QLatin1String(found->format), fileType == FourCC("EPSF") || fileType == FourCC("EPSP"),
        fileType == FourCC("TIFF") };
}

std::optional<QString> ColorSpaceFromCode(std::uint32_t code)
{
    for (const auto& [known, name] : kColorSpaces) {
        if (known == code)
            return QLatin1String(name);
    }
    return std::nullopt;
}

// The low 16 bits are the fraction: 98304 / 65536 is 1.5.
double FixedToFloat64(XTFixed value)
{
    return double(value) / 65536.0;
}

// Adding half (0x8000) before the shift, which rounds down, gives the nearest number: 2.5 is
// 163840, plus 32768 is 196608, shifted 3; -2.5 ends at -2. The 64-bit argument leaves room for
// the difference of two 32-bit values.
qint64 FixedToWholeNumber(qint64 value)
{
    return (value + 0x8000) >> 16;
}

// 2082844800 gives 1970-01-01 00:00 UTC; smaller values give earlier dates.
QDateTime DateFromSeconds1904(std::int64_t seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds - kSeconds1904To1970, Qt::UTC);
}

// Scales are percentages: 300 at 50 and 50 gives 300 / 0.5 = 600, and at 50 and -200 it gives 300
// / 2 = 150.
float EffectiveResolution(float resolution, float scaleX, float scaleY)
{
    const float largerScale = std::max(std::abs(scaleX), std::abs(scaleY)) / 100;
    if (resolution == 0 || largerScale == 0)
        return 0;
    return resolution / largerScale;
}

} // namespace xtension
