// What the host's codes and numbers become in a picture record.
#include "xtension/common/PictureCodes.h"

#include "platform/carbon/MacTypes.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace xtension {
namespace {

// Each row goes from a four-character code to a whole PictureTypeFormat, so a flag set on the
// wrong code fails as surely as a wrong name. Both EPS codes carry the second value and TIFF alone
// the third.
TEST(PictureCodes, FileTypesAsFormats)
{
    const struct {
        const char* type;
        PictureTypeFormat format;
    } cases[] = {
        { "..CT", { "CT" } },
        { "8BPS", { "Photoshop" } },
        { "EPSF", { "EPS", true } },
        { "EPSP", { "EPS", true } },
        { "GIFf", { "GIF" } },
        { "JPEG", { "JPEG" } },
        { "PICT", { "PICT" } },
        { "PNGf", { "PNG" } },
        { "TIFF", { "TIFF", false, true } },
        { "pcd!", { "Photo CD" } },
        // Any other code as the system writes it.
        { "PDF ", { "'PDF '" } },
        { "WEBP", { "'WEBP'" } },
    };
    for (const auto& c : cases) {
        // The conversion's result is dereferenced at once, so each type in the table must be one
        // FourCCFromString accepts; a new row needs exactly four characters, with blanks counted,
        // as in "PDF ".
        EXPECT_EQ(PictureFormatFromFileType(*FourCCFromString(c.type)), c.format) << c.type;
    }
}

TEST(PictureCodes, ColorSpacesTheXTensionNames)
{
    const std::pair<std::uint32_t, const char*> known[] = {
        { 0x42475251, "RGB" },
        { 0x4B4D4351, "CMYK" },
        { 0x42414C51, "CIELAB D50" },
        { 0x42534851, "HSB" },
        { 0x59524751, "Grayscale" },
        { 0x4E564451, "DeviceN" },
        { 0x5A595851, "CIE XYZ" },
        { 0x78486E50, "Hexachrome" },
    };
    for (const auto& [code, name] : known)
        EXPECT_EQ(ColorSpaceFromCode(code), QString(name)) << name;
    EXPECT_EQ(ColorSpaceFromCode(0x58444E51), std::nullopt); // the host's indexed colour
    // Zero gives no value at all, which differs from an empty name.
    EXPECT_EQ(ColorSpaceFromCode(0), std::nullopt);
}

TEST(PictureCodes, EffectiveResolution)
{
    // The expected figure is resolution × 100 / the larger absolute scale: 72 dpi at 75 × 60 gives
    // 7200 / 75 = 96. One zero scale leaves the other to count, so 300 dpi at 0 × 25 gives 1200.
    const struct {
        float resolution;
        float scaleX;
        float scaleY;
        float effective;
    } cases[] = {
        { 300, 50, 50, 600 },
        { 72, 75, 60, 96 }, // the larger scale counts
        { 72, 200, 200, 36 },
        { 300, -50, 50, 600 }, // mirrored
        { 300, 0, 0, 0 }, // no scale: nothing to divide by
        { 300, 0, 25, 1200 },
        { 0, 50, 50, 0 },
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(EffectiveResolution(c.resolution, c.scaleX, c.scaleY), c.effective)
            << c.resolution << " dpi at " << c.scaleX << " × " << c.scaleY;
    }
}

TEST(PictureCodes, FixedPointAndDates)
{
    EXPECT_EQ(FixedToWholeNumber(100 << 16), 100);
    // The low 16 bits are the fraction, so 0x8000 is exactly a half and rounds up, while 0x7FFF is
    // just under it and rounds down.
    EXPECT_EQ(FixedToWholeNumber((100 << 16) + 0x8000), 101);
    EXPECT_EQ(FixedToWholeNumber((100 << 16) + 0x7FFF), 100);
    EXPECT_EQ(FixedToWholeNumber(-(3 << 16)), -3);
    // The difference is 4294967295, which needs 64 bits; divided by 65536 it is just under 65536
    // and rounds up to it.
    EXPECT_EQ(FixedToWholeNumber(qint64(INT32_MAX) - INT32_MIN), 65536); // a span of two numbers
    // Here the fraction is kept: 0x8000 / 65536 is 0.5.
    EXPECT_DOUBLE_EQ(FixedToFloat64(0x8000), 0.5);
    EXPECT_DOUBLE_EQ(FixedToFloat64(15 << 16), 15.0);

    EXPECT_EQ(DateFromSeconds1904(0), QDateTime(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC));
    // 2001-01-01, the reference date the host's seconds are turned into.
    EXPECT_EQ(DateFromSeconds1904(3061152000), QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC));
}

} // namespace
} // namespace xtension
