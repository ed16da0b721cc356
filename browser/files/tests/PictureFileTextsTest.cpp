/*
 * Checks the texts made for a picture file: its format, a TIFF's compression, exposure time, focal
 * length and ISO speed. The first three are driven by tables whose rows pair an input with the
 * result it must give, so a new case is a new row. EXPECT_EQ lets a loop go on after a failing
 * row, and the streamed input tells which row it was.
 */
#include "browser/files/PictureFileTexts.h"

#include "platform/imageio/TIFFHeader.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The order matters: a type name equal to the first entry sets the first flag of the expected
// format, one equal to the second sets the second flag.
const LinkTypeNames kEnglishNames { "EPS", "TIFF" };

TEST(PictureFileDetails, FormatFromTheHostsTypeName)
{
    const LinkTypeNames german { "EPS-Datei", "TIFF-Bild" };
    // The path decides the Illustrator rows: .ai and .ait override the PDF type name, and .ai also
    // stands in for a missing one. The extension is matched by case, so A.AI stays PDF.
    const struct {
        std::optional<QString> typeName;
        QString posixPath;
        LinkTypeNames names;
        PictureFormat expected;
    } cases[] = {
        { std::nullopt, "/p/a.jpg", kEnglishNames, { "", false, false } },
        { "JPEG", "/p/a.jpg", kEnglishNames, { "JPEG", false, false } },
        { "Portable Document Format (PDF)", "/p/a.pdf", kEnglishNames, { "PDF", false, false } },
        { "PICT Format", "/p/a.pct", kEnglishNames, { "PICT", false, false } },
        { "PICT", "", kEnglishNames, { "PICT", false, false } },
        { "CompuServe GIF", "/p/a.gif", kEnglishNames, { "GIF", false, false } },
        { "InDesign Document", "/p/a.indd", kEnglishNames, { "InDesign", false, false } },
        { "Portable Network Graphics (PNG)", "/p/a.png", kEnglishNames, { "PNG", false, false } },
        { "EPS", "/p/a.eps", kEnglishNames, { "EPS", true, false } },
        { "TIFF", "/p/a.tif", kEnglishNames, { "TIFF", false, true } },
        // The flags follow InDesign's localized names, not the English ones.
        { "TIFF", "/p/a.tif", german, { "TIFF", false, false } },
        { "TIFF-Bild", "/p/a.tif", german, { "TIFF-Bild", false, true } },
        { "Portable Document Format (PDF)", "/p/a.ai", kEnglishNames,
            { "Illustrator", false, false } },
        { "Portable Document Format (PDF)", "/p/a.ait", kEnglishNames,
            { "Illustrator Template", false, false } },
        { std::nullopt, "/p/a.ai", kEnglishNames, { "Illustrator", false, false } },
        { "Portable Document Format (PDF)", "/p/A.AI", kEnglishNames, { "PDF", false, false } },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PictureFormatFromTypeName(c.typeName, c.posixPath, c.names), c.expected)
            << c.typeName.value_or("(none)").toStdString() << " " << c.posixPath.toStdString();
    }
}

TEST(PictureFileDetails, TIFFCompressionNames)
{
    // Code 1 leaves the name as it is, while 6 and 7 share one text.
    const struct {
        quint16 compression;
        const char* expected;
    } cases[] = {
        { 1, "TIFF" },
        { 5, "TIFF LZW" },
        { 6, "TIFF JPEG Compressed" },
        { 7, "TIFF JPEG Compressed" },
        { 8, "TIFF Compressed" },
        { 32773, "TIFF Compressed" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TIFFFormatText("TIFF", c.compression), c.expected) << c.compression;
}

TEST(PictureFileDetails, CameraTexts)
{
    // Below one second the text is a fraction, 1 / 0.004 = 250 giving 1/250; from one second on it
    // is in seconds. Zero, negative and non-finite times give a dash.
    const struct {
        double seconds;
        const char* expected;
    } exposures[] = {
        { 0.004, "1/250" },
        { 1.0 / 60, "1/60" },
        { 0.5, "1/2" },
        { 1, "1 s" },
        { 2, "2 s" },
        { 30, "30 s" },
        { 0, "-" },
        { -0.01, "-" },
        { std::numeric_limits<double>::quiet_NaN(), "-" },
        { std::numeric_limits<double>::infinity(), "-" },
    };
    for (const auto& c : exposures)
        EXPECT_EQ(ExposureTimeText(c.seconds), c.expected) << c.seconds;
    EXPECT_EQ(FocalLengthText(35), "35 mm");
    EXPECT_EQ(ISOSpeedText(200), "200");
}

} // namespace
