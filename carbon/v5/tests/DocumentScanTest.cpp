// The version 5 scan of a layout: the example of every status and format against its golden
// records and texts, the count agreeing with the scan, the shadow boxes, a cancel, and the
// host's handles all given back.
#include "carbon/v5/DocumentScan.h"

#include "carbon/common/DocumentWalk.h"
#include "carbon/common/SettingsBits.h"
#include "carbon/common/tests/PictureFileFixtures.h"
#include "carbon/v5/tests/ScanFixture.h"
#include "sim/quarkxpress/model/Selection.h"
#include "tests/support/Printers.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonObject>
#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <limits>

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

// What is expected of one row: the header fields as numbers and the attributes as the texts shown.
// The texts are compared as a list, so each row needs one for each entry of kColumns, in the same
// order.
struct GoldenRow {
    boxid32 box;
    // 0 for a box on a page of the layout; the two master spreads of the example are 3 and 4.
    std::int16_t masterSpread;
    std::uint8_t selected;
    // 1 for a picture with a file of its own, 0 for the pasted one, box 513, whose name reads "No
    // Disk File".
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
    // Set before the scan, which reads the EPS files by it: the colour and font counts of box 516
    // and the DCS format of box 518 depend on it.
    SetSettingsBit(kReadAdditionalEPSInfoBit, true);
    EXPECT_EQ(ScanCurrentLayout(), 29); // the pasted shadow box is counted, then left out
    const PictureList<picinfo>& full = Lists().full;
    // Stops the test on a different count, because the loop runs by the list's length and would
    // read past the end of kGolden if the list were longer.
    ASSERT_EQ(full.count(), std::int32_t(std::size(kGolden)));
    for (std::int32_t row = 0; row < full.count(); ++row) {
        const GoldenRow& golden = kGolden[row];
        const picinfo& record = full[row];
        SCOPED_TRACE(golden.box);
        EXPECT_EQ(record.header.boxID, golden.box);
        EXPECT_EQ(record.header.masterSpread, golden.masterSpread);
        // Box 503 is the one selected in the example as it is opened.
        EXPECT_EQ(record.header.selected, golden.selected);
        // A row just read must not be waiting to be read again.
        EXPECT_EQ(record.header.refresh, 0);
        EXPECT_EQ(record[kDiskFile].value[0], golden.diskFile);
        // The texts are gathered first and compared once, so a failure prints the whole row beside
        // the expected one.
        QStringList texts;
        for (const std::int16_t attribute : kColumns)
            texts << AttributeText(record, attribute);
        EXPECT_EQ(texts, golden.texts);
    }
    // Box 514 is the pasted shadow picture, counted among the 29 but without a row. Box 515 is in
    // neither the count nor the rows and is still noted here.
    EXPECT_EQ(G_SHADOWPICLIST, (std::vector<boxid32> { 514, 515 }));
}

// A cancel pressed once rows are being made ends the scan at the next progress step (every 20
// rows), keeping the rows made.
TEST(DocumentScan5, ACancelKeepsTheRowsMade)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::formats);
    // An interval of 0 fires each time events are handled, so the timer gets its turn while the
    // scan is running, whenever the scan lets events through.
    QTimer pressing;
    pressing.setInterval(0);
    QObject::connect(&pressing, &QTimer::timeout, &pressing, [&pressing] {
        // Escape waits until the list holds a row; pressed earlier, it would test a cancel with
        // nothing to keep.
        if (Lists().full.count() == 0)
            return;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // sendEvent delivers at once and does not take the event over, so an event on the stack
        // will do. The receiver is the timer, not a window, so the key has to be noticed without
        // one having the focus.
        QCoreApplication::sendEvent(&pressing, &escape);
        // One press is enough; without the stop the timer would send Escape at every turn.
        pressing.stop();
    });
    // Started before the scan, since ScanCurrentLayout returns only when the scan has ended.
    pressing.start();
    ScanCurrentLayout();
    // Twenty rows made, through box 523; then the pasted shadow box 514 is left out.
    EXPECT_EQ(Lists().full.count(), 19);
    // Rows count from 0, so 18 is the last of the 19: box 523 was the twentieth made, and the
    // removal of box 514 moved it up by one.
    EXPECT_EQ(Lists().full[18].header.boxID, 523);
}

// Shadow boxes are noted whether they hold a picture or not, beyond the slots counted for the
// pictures; only those without a disk file leave the list.
TEST(DocumentScan5, MoreShadowBoxesThanPictures)
{
    testsupport::FixtureTree tree;
    tree.addFolder("pictures");
    // A real picture file, so that box 1 has a disk file and keeps its row in both runs.
    QFile::copy(QStringLiteral(ORVELLA_EXAMPLES_DIR "/pictures/harbour.jpg"),
        tree.path("pictures/harbour.jpg"));
    QJsonArray boxes { test::PictureBox(tree, 1, 1, "pictures/harbour.jpg", "JPEG",
        QJsonObject { { "colorSpace", "RGB" }, { "resolution", 72 } }) };
    // Six text boxes with shadows, spread over the three pages: box 2 goes to page 1 + 2 % 3 = 3,
    // box 3 to page 1, box 4 to page 2, and so on.
    for (int id = 2; id <= 7; ++id) {
        boxes << QJsonObject { { "id", id }, { "kind", "text" }, { "shadowBox", true },
            { "placement", QJsonObject { { "page", 1 + id % 3 } } },
            { "bounds",
                QJsonObject { { "x", 10 }, { "y", 10 * id }, { "width", 50 }, { "height", 5 } } } };
    }
    // Box 8 gets no path: the picture inserted below is a pasted one. With its shadow it is the
    // only picture here that may leave the list.
    QJsonObject pasted = test::PictureBox(tree, 8, 2, {}, "PICT");
    QJsonObject picture { { "source", "pasted" }, { "type", "PICT" },
        { "size", QJsonObject { { "width", 10 }, { "height", 10 } } } };
    pasted.insert("picture", picture);
    pasted.insert("shadowBox", true);
    boxes << pasted;

    // The same boxes twice, with the drop shadow XTension and without it; the set given to the
    // host names the XTensions that are absent.
    for (const bool present : { true, false }) {
        SCOPED_TRACE(present);
        HostedOrvella5 hosted(HostedOrvella5::Example::closed, sim::quarkxpress::HostKit::carbon5,
            present ? QSet<sim::quarkxpress::OtherXTension> {}
                    : QSet { sim::quarkxpress::OtherXTension::dropShadow });
        test::OpenLayoutOfBoxes(hosted, tree, boxes);
        // The count is of pictures, boxes 1 and 8, and is the same in both runs, as it is made
        // whether or not a shadow box is left out later.
        EXPECT_EQ(ScanCurrentLayout(), 2);
        // Boxes 2 to 8 make seven shadows against two counted pictures, so the list of shadows has
        // to grow past that count. Without the XTension no shadow can be recognised.
        EXPECT_EQ(G_SHADOWPICLIST.size(), present ? 7u : 0u);
        // With the XTension box 8 is left out and box 1 remains; without it both stay.
        EXPECT_EQ(Lists().full.count(), present ? 1 : 2);
        EXPECT_EQ(Lists().full[0].header.boxID, 1);
    }
}

TEST(DocumentScan5, ALayoutWithoutPictures)
{
    testsupport::FixtureTree tree;
    HostedOrvella5 hosted(HostedOrvella5::Example::closed);
    const QJsonObject bounds { { "x", 10 }, { "y", 10 }, { "width", 50 }, { "height", 50 } };
    // A text box, and a second box that has no picture: neither may be counted.
    test::OpenLayoutOfBoxes(hosted, tree,
        { QJsonObject { { "id", 1 }, { "kind", "text" },
              { "placement", QJsonObject { { "page", 1 } } }, { "bounds", bounds } },
            QJsonObject { { "id", 2 }, { "placement", QJsonObject { { "page", 2 } } },
                { "bounds", bounds } } });
    EXPECT_EQ(ScanCurrentLayout(), 0);
    // A layout without pictures still gets its list: allocated with no room and no rows, which is
    // a different state from a list that was never made.
    EXPECT_TRUE(Lists().full.allocated());
    EXPECT_EQ(Lists().full.room(), 0u);
    EXPECT_EQ(Lists().full.count(), 0);
}

TEST(DocumentScan5, ListsThatCannotBeHadAnswerOutOfMemory)
{
    // Room for 2147483647 records is more than can be had, and the failure must come back as an
    // error code instead of ending the program.
    EXPECT_EQ(InitializePictureListsInMemory<picinfo>(std::numeric_limits<std::int32_t>::max()),
        memFullErr);
    // The lists are shared by all the tests, so they are disposed of even after a failed start.
    DisposePictureListsInMemory<picinfo>();
}

// A box of a selected group, or of several boxes selected together, is selected.
TEST(DocumentScan5, BoxesOfTheSelection)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::formats);
    // The layout belongs to the host; the reference holds while `hosted` does and the layout stays
    // open.
    sim::quarkxpress::Layout& layout = *hosted.host->documents().currentLayout();
    // Box 532 is the group and 533 the picture in it: the group's number is selected, but the row
    // marked is the picture's. The expected boxes stand in the order of the scan, as the vectors
    // are compared in order.
    const struct {
        QList<sim::quarkxpress::BoxId> selection;
        std::vector<boxid32> selected;
    } cases[] = {
        { { 532 }, { 533 } },
        { { 503, 504 }, { 503, 504 } },
        { {}, {} },
    };
    for (const auto& c : cases) {
        // Set before each scan, because the rows take their selected byte when they are made; the
        // empty selection last shows that no mark is carried over from the scan before.
        layout.selection = c.selection;
        ScanCurrentLayout();
        std::vector<boxid32> selected;
        for (std::int32_t row = 0; row < Lists().full.count(); ++row) {
            if (Lists().full[row].header.selected)
                selected.push_back(Lists().full[row].header.boxID);
        }
        EXPECT_EQ(selected, c.selected);
    }
}

// Every box record, file object and EPS information block goes back to the host; each record
// holds a host string of its own, a copy too, released with it.
TEST(DocumentScan5, EveryHostHandleIsGivenBack)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::formats);
    // Turned on so that the scan also takes EPS information blocks from the host, which must be
    // among the handles given back.
    SetSettingsBit(kReadAdditionalEPSInfoBit, true);
    // Taken after the layout is opened, so that handles the host holds for itself are not laid to
    // the scan.
    const sim::quarkxpress::LiveHandles before = hosted.host->handles().live();
    ScanCurrentLayout();
    const std::int32_t withPaths = Lists().full.count() - 1; // the pasted picture has none
    // The strings are the one kind allowed to grow, by one for each row with a path; a box record
    // or file object left over makes the comparison fail.
    sim::quarkxpress::LiveHandles expected = before;
    expected.strings += withPaths;
    EXPECT_EQ(hosted.host->handles().live(), expected);
    {
        // The block sets the life of the copy: its string is released at the closing brace, before
        // the last check.
        picinfo copy;
        GetPictureRowDataFromFullList(0, copy);
        // Stops here if the copy has no string, as the lines below read it.
        ASSERT_TRUE(copy.pathReference);
        // Another handle with the same text: were the handle shared, disposing of the lists would
        // leave the copy with a released string.
        EXPECT_NE(copy.pathReference.get(), Lists().full[0].pathReference.get());
        EXPECT_EQ(copy.pathReference.text(), Lists().full[0].pathReference.text());
        // The lists go while the copy is still alive, which leaves one string above the starting
        // count.
        DisposePictureListsInMemory<picinfo>();
        // The copy's string is its own: it outlives the lists.
        expected.strings = before.strings + 1;
        EXPECT_EQ(hosted.host->handles().live(), expected);
        EXPECT_TRUE(copy.pathReference.text().endsWith(":work:pictures:logo.png"));
    }
    // With the copy gone as well, the host is back at the counts taken before the scan.
    EXPECT_EQ(hosted.host->handles().live(), before);
}

// With the additional EPS information off, an EPS takes its colour space and resolution from
// the host, and no file is read for it.
TEST(DocumentScan5, EPSWithoutTheAdditionalInformation)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::formats);
    // Written out and not left to the default, as the other tests here turn it on.
    SetSettingsBit(kReadAdditionalEPSInfoBit, false);
    ScanCurrentLayout();
    // The same boxes as in the golden table, with less known of them: 518 shows "EPS" and no
    // resolution instead of "EPS DCS" and 144 dpi, and 520 loses both its JPEG format and its RGB.
    const struct {
        boxid32 box;
        QStringList texts; // format, model, resolution, EPS colours, EPS fonts
    } cases[] = {
        { 516, { "EPS", "-", "-", "-", "-" } },
        { 518, { "EPS", "CMYK", "-", "-", "-" } },
        { 520, { "EPS", "-", "-", "-", "-" } },
    };
    for (const auto& c : cases) {
        QStringList texts;
        for (const std::int16_t attribute :
            { kFormat, kColorModel, kResolution, kEPSColors, kEPSFonts })
            texts << AttributeText(RowOfBox(c.box), attribute);
        EXPECT_EQ(texts, c.texts) << c.box;
    }
    // The text must be exactly the one the host logs for this call: a different wording would
    // count 0 as well and prove nothing.
    EXPECT_EQ(carbon::test::callsFrom(*hosted.host).count("xtpicture 130 picture information"), 0);
}

// The resolution of a TIFF is its YResolution over the unit; a zero denominator or scale gives
// none rather than a division by zero.
TEST(DocumentScan5, TIFFResolutions)
{
    testsupport::FixtureTree tree;
    // 11811 / 100 is 118.11 to the centimetre, times 2.54 about 300 to the inch, and a scale of
    // 50% doubles it to 600. A zero denominator shows "-", as a value that does not apply, while
    // the cut file shows "Unknown".
    const struct {
        const char* name;
        carbon::test::TIFFFixture file;
        // In percent, the same for both axes.
        double scale;
        QStringList texts; // format, model, resolution, effective resolution
    } cases[] = {
        { "inch.tif", { true, 1, 2, 2, { { 300, 1 } }, {} }, 100,
            { "TIFF", "RGB", "300 dpi ", "300 dpi " } },
        { "centimetre.tif", { true, 5, 5, 3, { { 11811, 100 } }, {} }, 50,
            { "TIFF LZW", "CMYK", "300 dpi ", "600 dpi " } },
        { "zero.tif", { false, 7, 1, 2, { { 300, 0 } }, {} }, 100,
            { "TIFF compressed", "Grayscale", "-", "-" } },
        { "cut.tif", { true, 6, 3, 2, { { 300, 1 } }, 4 }, 100,
            { "TIFF JPEG", "Indexed", "Unknown", "Unknown" } },
        { "unscaled.tif", { true, 1, 4, 2, { { 150, 1 } }, {} }, 0,
            { "TIFF", "Unknown", "150 dpi ", "-" } },
    };
    QJsonArray boxes;
    // Boxes are numbered from 1 in the order of the cases, and the numbers are used again below:
    // box 5 is "unscaled.tif". A case put in before it would move that number.
    std::int64_t id = 0;
    for (const auto& c : cases) {
        tree.add(QString::fromLatin1(c.name), carbon::test::TIFFBytes(c.file));
        QJsonObject box = test::PictureBox(tree, ++id, 1, QString::fromLatin1(c.name), "TIFF");
        // The case with a scale of 0 is written as 100 here and changed once the layout is open.
        box.insert("scale",
            QJsonObject {
                { "x", c.scale == 0 ? 100 : c.scale }, { "y", c.scale == 0 ? 100 : c.scale } });
        boxes << box;
    }
    HostedOrvella5 hosted(HostedOrvella5::Example::closed);
    test::OpenLayoutOfBoxes(hosted, tree, boxes);
    // The project format refuses a scale of 0: the host's record is given one.
    hosted.host->documents().currentLayout()->findBox(5)->scaleX = 0;
    // Both axes have to be 0: the resolution is divided by the larger scale, so one axis left at
    // 100% would still give 150 dpi.
    hosted.host->documents().currentLayout()->findBox(5)->scaleY = 0;
    ScanCurrentLayout();
    // Counted from the start again, so that each case finds the box made for it; the order of the
    // cases is the only tie between them.
    id = 0;
    for (const auto& c : cases) {
        const picinfo& record = RowOfBox(boxid32(++id));
        QStringList texts;
        for (const std::int16_t attribute :
            { kFormat, kColorModel, kResolution, kEffectiveResolution })
            texts << AttributeText(record, attribute);
        EXPECT_EQ(texts, c.texts) << c.name;
    }
}

} // namespace
} // namespace carbon::v5
