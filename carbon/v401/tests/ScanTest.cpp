// Version 4.01's catalogue over version 5's record: the Carbon-era formats layout read with its
// scan form and shown in its texts, the shadow rows its display list leaves out, its sort
// keys, lists of more than 32767 rows and version 5's mended TIFF faults with XResolution.
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/DialogRecords.h"
#include "carbon/common/tests/PictureFileFixtures.h"
#include "carbon/v401/AttributeTexts.h"
#include "carbon/v401/PictureScan.h"
#include "carbon/v401/SortKeys.h"
#include "carbon/v401/tests/HostedOrvella401.h"
#include "carbon/v5/SortKeys.h"
#include "carbon/v5/tests/ScanFixture.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace carbon::v401 {
namespace {

using carbon::test::HostedOrvella401;
using namespace v5;

std::int32_t scan()
{
    const std::int32_t count = GetNumberOfDocPictures();
    EXPECT_EQ(InitializePictureListsInMemory<picinfo>(count), noErr);
    BuildFullPictureList();
    return count;
}

QString text(const picinfo& record, std::int16_t attribute)
{
    LocalString value;
    GetPictureAttributeString(attribute, record, value);
    return value.toQString();
}

QStringList texts(const picinfo& record, std::initializer_list<std::int16_t> attributes)
{
    QStringList all;
    for (const std::int16_t attribute : attributes)
        all << text(record, attribute);
    return all;
}

// Formats.qxp where version 4.01 reads it otherwise than version 5: the profile from the
// file, EPS files always read, JPEG and Photoshop values only with an application, 'pcd!' for
// PhotoCD, the no-disk name and every word from the strings list.
TEST(Scan401, TheFormatsLayoutInItsOwnTexts)
{
    HostedOrvella401 hosted(HostedOrvella401::Example::formats);
    const std::int32_t counted = scan();
    EXPECT_EQ(Lists().full.count(), counted);
    const struct {
        boxid32 box;
        QStringList texts; // name, format, model, resolution, effective, status, application,
                           // version, print, size, profile, EPS colours, EPS fonts
    } cases[] = {
        // clang-format off
        { 503, { "harbour.jpg", "JPEG", "RGB", "72 dpi ", "144 dpi ", "OK", "Picture Viewer", "2.4", "Print", "3K ", "-", "-", "-" } },
        { 504, { "forest.jpg", "JPEG", "RGB", "72 dpi ", "72 dpi ", "Modified", "Picture Viewer", "2.4", "Print", "4K ", "Orvella Example RGB", "-", "-" } },
        { 505, { "boats.jpg", "JPEG", "? ", "? ", "? ", "Missing", "? ", "? ", "Print", "? ", "-", "? ", "? " } },
        { 513, { "No Disk File", "PICT", "RGB", "72 dpi ", "72 dpi ", "OK", "-", "-", "Print", "-", "-", "-", "-" } },
        { 516, { "badge.eps", "EPS", "-", "-", "-", "OK", "Missing: 'EPSF'", "? ", "Print", "0K ", "-", "2", "2" } },
        { 517, { "photo.eps", "EPS", "RGB", "150 dpi ", "75 dpi ", "OK", "Missing: 'EPSF'", "? ", "Print", "36K ", "-", "-", "-" } },
        { 518, { "dcs.eps", "EPS DCS", "CMYK", "144 dpi ", "144 dpi ", "OK", "Missing: 'EPSF'", "? ", "Print", "0K ", "-", "-", "-" } },
        { 519, { "preview.eps", "EPS TIFF preview", "-", "-", "-", "OK", "Missing: 'EPSF'", "? ", "Print", "0K ", "-", "0", "2" } },
        { 520, { "jpeg.eps", "EPS JPEG", "RGB", "144 dpi ", "144 dpi ", "OK", "Missing: 'EPSF'", "? ", "Print", "0K ", "-", "-", "-" } },
        { 521, { "texture.psd", "Photoshop", "Unknown", "Unknown", "Unknown", "OK", "Missing: '8BPS'", "? ", "Suppress Printout", "36K ", "-", "-", "-" } },
        { 525, { "photo-cd.pcd", "pcd ", "-", "-", "-", "OK", "Missing: 'pcd!'", "? ", "Print", "3K ", "-", "-", "-" } },
        { 531, { "texture.psd", "Photoshop", "Unknown", "Unknown", "Unknown", "XT Missing", "Missing: '8BPS'", "? ", "Print", "36K ", "-", "-", "-" } },
        // clang-format on
    };
    for (const auto& c : cases) {
        EXPECT_EQ(texts(v5::test::RowOfBox(c.box),
                      { kName, kFormat, kColorModel, kResolution, kEffectiveResolution, kLinkStatus,
                          kApplication, kApplicationVersion, kPrintStatus, kFileSize, kProfile,
                          kEPSColors, kEPSFonts }),
            c.texts)
            << c.box;
    }
}

TEST(Scan401, TheProgressBarMovesAfterEveryRecordWhereVersion5sMovesAfterTwenty)
{
    const auto moves = [](const carbon::test::QuarkXPressHost& host) {
        return carbon::test::callsFrom(host).count("xtxdcontrols 16 set value");
    };
    std::int32_t rows = 0;
    {
        HostedOrvella401 hosted(HostedOrvella401::Example::formats);
        hosted.host->callLog().clear();
        scan();
        rows = Lists().full.count();
        EXPECT_EQ(moves(*hosted.host), rows);
    }
    carbon::test::HostedOrvella5 hosted(carbon::test::HostedOrvella5::Example::formats);
    hosted.host->callLog().clear();
    v5::test::ScanCurrentLayout();
    EXPECT_EQ(moves(*hosted.host), Lists().full.count() / 20);
    EXPECT_GT(rows, 20);
}

// Version 5 leaves the shadow rows without a disk file out of the scan; 4.01 keeps them in
// the full list and leaves them out of the display list only.
TEST(Scan401, ShadowBoxesWithoutADiskFileAreLeftOutOfTheDisplayListOnly)
{
    testsupport::FixtureTree tree;
    QJsonObject pasted = v5::test::PictureBox(tree, 2, 1, {}, "PICT");
    pasted.insert("picture",
        QJsonObject { { "source", "pasted" }, { "type", "PICT" },
            { "size", QJsonObject { { "width", 10 }, { "height", 10 } } } });
    QJsonObject shadow = pasted;
    shadow.insert("id", 3);
    shadow.insert("shadowBox", true);
    const QJsonArray boxes { pasted, shadow };
    for (const bool present : { true, false }) {
        SCOPED_TRACE(present);
        HostedOrvella401 hosted(HostedOrvella401::Example::closed,
            sim::quarkxpress::HostKit::carbon401,
            present ? QSet<sim::quarkxpress::OtherXTension> {}
                    : QSet { sim::quarkxpress::OtherXTension::dropShadow });
        v5::test::OpenLayoutOfBoxes(*hosted.host, tree, boxes);
        EXPECT_EQ(scan(), 2);
        EXPECT_EQ(Lists().full.count(), 2);
        BuildDisplayPictureList(true, true);
        ASSERT_EQ(Lists().display.count(), present ? 1 : 2);
        EXPECT_EQ(Lists().display[0].header.boxID, 2);
        EXPECT_EQ(text(Lists().display[0], kName), "No Disk File");
    }
}

TEST(Scan401, TextKeysKeepCaseAndAccentsAsTheSystemsComparisonSeesThem)
{
    HostedOrvella401 hosted(HostedOrvella401::Example::closed);
    const auto named = [](const char* name) {
        picinfo record;
        record[kName].text = CellText(LocalString::fromMacRoman(name));
        record[kName].state = kCellValid;
        return record;
    };
    const char* const names[] = { "Apple", "apple", "Äpple", "banana" };
    constexpr std::int16_t kNameOption = 12;
    for (const char* a : names) {
        for (const char* b : names) {
            SCOPED_TRACE(std::string(a) + " / " + b);
            const ListSortKey keyA = GetSortString(named(a), kNameOption);
            const ListSortKey keyB = GetSortString(named(b), kNameOption);
            ASSERT_TRUE(keyA.textual && keyB.textual);
            const LocalString pa = LocalString::fromMacRoman(a);
            const LocalString pb = LocalString::fromMacRoman(b);
            const int expected = CompareString(pa.text, pb.text, nullptr);
            const int compared = keyA.textual->compare(*keyB.textual);
            EXPECT_EQ((compared > 0) - (compared < 0), expected);
        }
    }
    // Version 5's keys fold the case away.
    const ListSortKey folded = v5::GetSortKey(named("Apple"), kNameOption);
    EXPECT_EQ(folded.textual->compare(*v5::GetSortKey(named("apple"), kNameOption).textual), 0);
    EXPECT_NE(GetSortString(named("Apple"), kNameOption)
                  .textual->compare(*GetSortString(named("apple"), kNameOption).textual),
        0);
}

TEST(Scan401, ListsOfMoreThan32767PicturesHaveRoomForEveryOne)
{
    HostedOrvella401 hosted(HostedOrvella401::Example::closed);
    DialogRecords& records = Version().dialogRecords();
    ASSERT_EQ(records.allocate(40000), noErr);
    EXPECT_EQ(Lists().full.room(), 40000u);
    EXPECT_EQ(Lists().display.room(), 40000u);
    records.dispose();
}

// The fixture's YResolution made its XResolution (tag 283 made 282).
QByteArray horizontalTIFF(const carbon::test::TIFFFixture& fixture)
{
    QByteArray bytes = carbon::test::TIFFBytes(fixture);
    const QByteArray tag
        = fixture.bigEndian ? QByteArray("\x01\x1B\x00\x05", 4) : QByteArray("\x1B\x01\x05\x00", 4);
    const qsizetype at = bytes.indexOf(tag);
    if (at >= 0)
        bytes[at + (fixture.bigEndian ? 1 : 0)] = 0x1A;
    return bytes;
}

// The resolution of a TIFF is its XResolution over the unit; a zero denominator or scale gives
// none rather than a division by zero.
TEST(Scan401, TIFFResolutionsAreTheHorizontalOnes)
{
    testsupport::FixtureTree tree;
    const struct {
        const char* name;
        QByteArray bytes;
        double scale;
        QStringList texts; // resolution, effective resolution
    } cases[] = {
        { "inch.tif", horizontalTIFF({ true, 1, 2, 2, { { 300, 1 } }, {} }), 100,
            { "300 dpi ", "300 dpi " } },
        { "centimetre.tif", horizontalTIFF({ false, 5, 5, 3, { { 11811, 100 } }, {} }), 50,
            { "300 dpi ", "600 dpi " } },
        { "zero.tif", horizontalTIFF({ false, 7, 1, 2, { { 300, 0 } }, {} }), 100, { "-", "-" } },
        { "vertical only.tif", carbon::test::TIFFBytes({ true, 1, 2, 2, { { 300, 1 } }, {} }), 100,
            { "Unknown", "Unknown" } },
        { "unscaled.tif", horizontalTIFF({ true, 1, 4, 2, { { 150, 1 } }, {} }), 0,
            { "150 dpi ", "-" } },
    };
    QJsonArray boxes;
    std::int64_t id = 0;
    for (const auto& c : cases) {
        tree.add(QString::fromLatin1(c.name), c.bytes);
        QJsonObject box = v5::test::PictureBox(tree, ++id, 1, QString::fromLatin1(c.name), "TIFF");
        box.insert("scale",
            QJsonObject {
                { "x", c.scale == 0 ? 100 : c.scale }, { "y", c.scale == 0 ? 100 : c.scale } });
        boxes << box;
    }
    HostedOrvella401 hosted(HostedOrvella401::Example::closed);
    v5::test::OpenLayoutOfBoxes(*hosted.host, tree, boxes);
    // The project format refuses a scale of 0: the host's record is given one.
    hosted.host->documents().currentLayout()->findBox(5)->scaleX = 0;
    hosted.host->documents().currentLayout()->findBox(5)->scaleY = 0;
    scan();
    id = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(texts(v5::test::RowOfBox(boxid32(++id)), { kResolution, kEffectiveResolution }),
            c.texts)
            << c.name;
    }
}

} // namespace
} // namespace carbon::v401
