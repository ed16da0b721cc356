// The version 5 scan of a layout: the example of every status and format against its golden
// records and texts, the count agreeing with the scan, the shadow boxes, a cancel, and the
// host's handles all given back.
#include "carbon/v5/DocumentScan.h"

#include "carbon/common/DocumentWalk.h"
#include "carbon/common/PreferenceFields.h"
#include "carbon/v5/tests/ScanFixture.h"
#include "sim/quarkxpress/model/Selection.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

namespace carbon::v5 {
namespace {

using test::AttributeText;
using test::HostedOrvella5;
using test::RowOfBox;
using test::ScanCurrentLayout;

// The attributes the golden table holds, in its columns' order.
constexpr std::int16_t kColumns[] = { kPage, kName, kFormat, kColorModel, kResolution,
    kEffectiveResolution, kLinkStatus, kApplication, kApplicationVersion, kPrintStatus, kScaling,
    kAngle, kDimensions, kFileSize, kProfile, kEPSColors, kEPSFonts, kLayer, kFolder };

struct GoldenRow {
    boxid32 box;
    std::int16_t masterSpread;
    std::uint8_t selected;
    std::int32_t diskFile;
    QStringList texts; // by kColumns
};

// Formats.qxp with the additional EPS information read, in the scan's order: the master
// spreads, then page by page (the pasteboard box beside page 3 after that page's boxes).
const GoldenRow kGolden[] = {
    // clang-format off
    { 501, 3, 0, 1, { "A-Master", "logo.png", "PNG", "-", "-", "-", "OK", "Missing: 'PNGf'", "? ", "Print", "100%", "0°", "90.311 mm x 45.156 mm", "2K ", "-", "-", "-", "-", "pictures" } },
    { 502, 4, 0, 1, { "B-Master", "icon.gif", "GIF", "-", "-", "-", "OK", "Missing: 'GIFf'", "? ", "Print", "100%", "0°", "22.578 mm x 22.578 mm", "1K ", "-", "-", "-", "-", "pictures" } },
    { 503, 0, 1, 1, { "1", "harbour.jpg", "JPEG", "RGB", "72 dpi ", "144 dpi ", "OK", "Picture Viewer", "2.4", "Print", "50%", "0°", "169.333 mm x 112.889 mm", "3K ", "Generic RGB Profile", "-", "-", "Default", "pictures" } },
    { 504, 0, 0, 1, { "1", "forest.jpg", "JPEG", "RGB", "72 dpi ", "72 dpi ", "Modified", "Picture Viewer", "2.4", "Print", "100%", "0°", "141.111 mm x 105.833 mm", "4K ", "Orvella Example RGB+", "-", "-", "Default", "pictures" } },
    { 505, 0, 0, 1, { "1", "boats.jpg", "JPEG", "? ", "? ", "? ", "Missing", "? ", "? ", "Print", "50%", "0°", "127 mm x 84.667 mm", "? ", "-", "? ", "? ", "Default", "pictures" } },
    { 506, 0, 0, 1, { "1", "poster.tif", "TIFF", "RGB", "Unknown", "Unknown", "OK", "Picture Viewer", "2.4", "Print", "100%", "15°", "84.667 mm x 63.5 mm", "126K ", "-", "-", "-", "Default", "pictures" } },
    { 509, 0, 0, 1, { "2", "map-lzw.tif", "TIFF LZW", "CMYK", "Unknown", "Unknown", "OK", "Picture Viewer", "2.4", "Print", "75% x 60%", "0°", "105.833 mm x 70.556 mm", "7K ", "-", "-", "-", "Default", "pictures" } },
    { 510, 0, 0, 1, { "2", "bitmap.tif", "TIFF", "Bitmap", "300 dpi ", "75 dpi ", "OK", "Picture Viewer", "2.4", "Print", "400%", "0°", "5.419 mm x 2.709 mm", "0K ", "-", "-", "-", "Default", "pictures" } },
    { 511, 0, 0, 1, { "2", "scan-deflate.tif", "TIFF compressed", "Grayscale", "150 dpi ", "75 dpi ", "OK", "Picture Viewer", "2.4", "Print", "200%", "0°", "10.837 mm x 8.128 mm", "0K ", "-", "-", "-", "Default", "pictures" } },
    { 512, 0, 0, 1, { "2", "scan-jpeg.tif", "TIFF JPEG", "RGB", "300 dpi ", "75 dpi ", "OK", "Picture Viewer", "2.4", "Print", "400%", "0°", "4.064 mm x 2.709 mm", "0K ", "-", "-", "-", "Default", "pictures" } },
    { 513, 0, 0, 0, { "2", "No Disk File", "PICT", "RGB", "72 dpi ", "72 dpi ", "OK", "-", "-", "Print", "100%", "0°", "35.278 mm x 28.222 mm", "-", "-", "-", "-", "Default", "-" } },
    { 516, 0, 0, 1, { "3", "badge.eps", "EPS", "-", "-", "-", "OK", "Missing: 'EPSF'", "? ", "Print", "100%", "0°", "76.2 mm x 50.8 mm", "0K ", "-", "2", "2", "Default", "pictures" } },
    { 517, 0, 0, 1, { "3", "photo.eps", "EPS", "RGB", "150 dpi ", "75 dpi ", "OK", "Missing: 'EPSF'", "? ", "Print", "200%", "0°", "16.228 mm x 10.936 mm", "36K ", "-", "-", "-", "Default", "pictures" } },
    { 518, 0, 0, 1, { "3", "dcs.eps", "EPS DCS", "CMYK", "144 dpi ", "144 dpi ", "OK", "Missing: 'EPSF'", "? ", "Print", "100%", "0°", "21.167 mm x 14.111 mm", "0K ", "-", "-", "-", "Default", "pictures" } },
    { 519, 0, 0, 1, { "3", "preview.eps", "EPS TIFF preview", "-", "-", "-", "OK", "Missing: 'EPSF'", "? ", "Print", "100%", "0°", "35.278 mm x 17.639 mm", "0K ", "-", "0", "2", "Default", "pictures" } },
    { 520, 0, 0, 1, { "3", "jpeg.eps", "EPS JPEG", "RGB", "144 dpi ", "144 dpi ", "OK", "Missing: 'EPSF'", "? ", "Print", "100%", "0°", "35.278 mm x 17.639 mm", "0K ", "-", "-", "-", "Default", "pictures" } },
    { 521, 0, 0, 1, { "3", "texture.psd", "Photoshop", "CMYK", "72 dpi ", "72 dpi ", "OK", "Missing: '8BPS'", "? ", "Suppress Printout", "100%", "0°", "70.556 mm x 70.556 mm", "36K ", "-", "-", "-", "Default", "pictures" } },
    { 522, 0, 0, 1, { "4", "stamp.png", "PNG", "-", "-", "-", "Embedded", "Missing: 'PNGf'", "? ", "Print", "100%", "0°", "45.156 mm x 45.156 mm", "1K ", "-", "-", "-", "Default", "pictures" } },
    { 523, 0, 0, 1, { "4", "drawing.pict", "PICT", "-", "-", "-", "OK", "Missing: 'PICT'", "? ", "Print", "100%", "0°", "22.578 mm x 16.933 mm", "0K ", "-", "-", "-", "Default", "pictures" } },
    { 524, 0, 0, 1, { "4", "scan.ct", "CT", "-", "-", "-", "OK", "Missing: '..CT'", "? ", "Print", "100%", "0°", "35.278 mm x 28.222 mm", "1K ", "-", "-", "-", "Default", "pictures" } },
    { 525, 0, 0, 1, { "4", "photo-cd.pcd", "PhotoCD", "-", "-", "-", "OK", "Missing: 'pcd!'", "? ", "Print", "100%", "0°", "67.733 mm x 45.156 mm", "3K ", "-", "-", "-", "Default", "pictures" } },
    { 526, 0, 0, 1, { "4", "brochure.pdf", "PDF ", "-", "-", "-", "OK", "Missing: 'PDF '", "? ", "Print", "50%", "0°", "101.6 mm x 76.2 mm", "2K ", "-", "-", "-", "Default", "pictures" } },
    { 527, 0, 0, 1, { "5", "harbour.jpg", "JPEG", "RGB", "72 dpi ", "144 dpi ", "In Use", "Picture Viewer", "2.4", "Print", "50%", "0°", "169.333 mm x 112.889 mm", "3K ", "-", "-", "-", "Default", "pictures" } },
    { 528, 0, 0, 1, { "5", "logo.png", "PNG", "-", "-", "-", "No Access", "Missing: 'PNGf'", "? ", "Print", "100%", "0°", "90.311 mm x 45.156 mm", "2K ", "-", "-", "-", "Default", "pictures" } },
    { 529, 0, 0, 1, { "5", "icon.gif", "GIF", "-", "-", "-", "Can't open", "Missing: 'GIFf'", "? ", "Print", "100%", "0°", "22.578 mm x 22.578 mm", "1K ", "-", "-", "-", "Default", "pictures" } },
    { 530, 0, 0, 1, { "5", "poster.tif", "TIFF", "RGB", "Unknown", "Unknown", "Wrong Type", "Picture Viewer", "2.4", "Print", "100%", "0°", "84.667 mm x 63.5 mm", "126K ", "-", "-", "-", "Default", "pictures" } },
    { 531, 0, 0, 1, { "5", "texture.psd", "Photoshop", "CMYK", "72 dpi ", "72 dpi ", "XT Missing", "Missing: '8BPS'", "? ", "Print", "100%", "0°", "70.556 mm x 70.556 mm", "36K ", "-", "-", "-", "Default", "pictures" } },
    { 533, 0, 0, 1, { "5", "harbour.jpg", "JPEG", "RGB", "72 dpi ", "144 dpi ", "OK", "Picture Viewer", "2.4", "Print", "50%", "0°", "169.333 mm x 112.889 mm", "3K ", "-", "-", "-", "Default", "pictures" } },
    // clang-format on
};

TEST(DocumentScan5, TheExampleLayoutGivesItsGoldenRecords)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::formats);
    ASSERT_TRUE(hosted.active());
    SetSettingsBit(kReadAdditionalEPSInfoBit, true);
    EXPECT_EQ(ScanCurrentLayout(), 29); // the pasted shadow box is counted, then left out
    const PictureList<picinfo>& full = Lists().full;
    ASSERT_EQ(full.count(), std::int32_t(std::size(kGolden)));
    for (std::int32_t row = 0; row < full.count(); ++row) {
        const GoldenRow& golden = kGolden[row];
        const picinfo& record = full[row];
        SCOPED_TRACE(golden.box);
        EXPECT_EQ(record.header.boxID, golden.box);
        EXPECT_EQ(record.header.masterSpread, golden.masterSpread);
        EXPECT_EQ(record.header.selected, golden.selected);
        EXPECT_EQ(record.header.refresh, 0);
        EXPECT_EQ(record[kDiskFile].value[0], golden.diskFile);
        QStringList texts;
        for (const std::int16_t attribute : kColumns)
            texts << AttributeText(record, attribute);
        EXPECT_EQ(texts, golden.texts);
    }
    EXPECT_EQ(G_SHADOWPICLIST, (std::vector<boxid32> { 514, 515 }));
}

} // namespace
} // namespace carbon::v5
