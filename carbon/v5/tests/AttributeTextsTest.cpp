// The attribute texts of version 5 records made by the tests, through the host's value-to-text
// conversion of a layout in millimetres.
#include "carbon/common/AttributeTexts.h"

#include "carbon/common/Preferences.h"
#include "carbon/v5/tests/ScanFixture.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace carbon::v5 {
namespace {

using test::AttributeText;
using test::HostedOrvella5;

// One in 16.16 fixed point, the form of scales, angles and dimensions in the cells.
constexpr std::int32_t kOne = 0x10000;

// A record in which one cell is set and the rest stay at their defaults, so that a case shows what
// the text takes from that cell alone.
picinfo recordWith(
    int attribute, std::int32_t value, std::int32_t second = 0, std::int16_t state = kCellValid)
{
    picinfo record;
    record[attribute] = { { value, second }, {}, state };
    return record;
}

TEST(AttributeTexts5, SizesScalesStatusesAndFormats)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::formats);
    // The sizes stand at the edge between the units: 10490880 is 10245 * 1024 and still shows in
    // K, while one byte more shows as "10M ". A state other than valid wins over the value: format
    // 2 in a cell not read gives "Unknown".
    const struct {
        picinfo record;
        // The attribute asked for, which need not be the cell that was set: the EPS fonts text is
        // asked of a record with only the host's font cell filled.
        std::int16_t attribute;
        QString text;
    } cases[] = {
        { recordWith(kFileSize, 10485760), kFileSize, "10240K " },
        { recordWith(kFileSize, 10490880), kFileSize, "10245K " },
        { recordWith(kFileSize, 10490881), kFileSize, "10M " },
        { recordWith(kFileSize, 0, 0, kCellUnknown), kFileSize, "? " },
        { recordWith(kScaling, kOne / 2, kOne / 2), kScaling, "50%" },
        { recordWith(kScaling, kOne, kOne * 3 / 4), kScaling, "100% x 75%" },
        { recordWith(kAngle, -kOne * 45 / 2), kAngle, "-22.5°" },
        { recordWith(kLinkStatus, 5), kLinkStatus, "Can't open" },
        { recordWith(kLinkStatus, 8), kLinkStatus, "XT Missing" },
        { recordWith(kLinkStatus, 9), kLinkStatus, "Error" },
        { recordWith(kFormat, kOtherFormat, std::int32_t(FourCC("PDF "))), kFormat, "PDF " },
        { recordWith(kFormat, 13), kFormat, "EPS JPEG" },
        { recordWith(kFormat, 16), kFormat, "" },
        { recordWith(kFormat, 2, 0, kCellNotRead), kFormat, "Unknown" },
        { recordWith(kColorModel, 2), kColorModel, "Duotone" },
        { recordWith(kColorModel, 9), kColorModel, "" },
        { recordWith(kResolution, 300), kResolution, "300 dpi " },
        { recordWith(kPrintStatus, 1), kPrintStatus, "Suppress Printout" },
        { recordWith(kPrintStatus, 0), kPrintStatus, "Print" },
        { recordWith(kApplication, 1, std::int32_t(FourCC("TIFF"))), kApplication,
            "Missing: 'TIFF'" },
        { recordWith(kApplication, 0, 0, kCellUnknown), kApplication, "? " },
        { recordWith(kApplication, 2), kApplication, "" },
        { recordWith(kEPSColors, 3), kEPSColors, "3" },
        { recordWith(kHostEPSFonts, 0, 0, kCellNotApplicable), kEPSFonts, "-" },
        { recordWith(kKind, 0, 0, kCellNotApplicable), kKind, "-" },
        { recordWith(kComment, 0), kComment, "" },
        { recordWith(kDiskFile, 1), kDiskFile, "" },
        { picinfo {}, -1, "" },
        { picinfo {}, 32, "" },
    };
    // The last two cases ask for attributes -1 and 32, outside the table: they must give an empty
    // text.
    for (const auto& c : cases)
        EXPECT_EQ(AttributeText(c.record, c.attribute), c.text) << c.attribute;

    // The fonts text adds two cells, the host's count and the file's: 2 + 3 gives 5.
    picinfo fonts = recordWith(kHostEPSFonts, 2);
    fonts[kFileEPSFonts] = { { 3, 0 }, {}, kCellValid };
    EXPECT_EQ(AttributeText(fonts, kEPSFonts), "5");
    // With the value 0 the application's text is the name held in the cell; the value 1 in the
    // table above gives "Missing" with the four-character code from the second value.
    picinfo application = recordWith(kApplication, 0);
    application[kApplication].text = LocalString::fromQString("Picture Viewer");
    EXPECT_EQ(AttributeText(application, kApplication), "Picture Viewer");
}

// The resolution over the larger scale by magnitude (a flipped picture's is negative); none
// for a scale of 0.
TEST(AttributeTexts5, EffectiveResolution)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::formats);
    // 300 dpi throughout: over 0.5 it is 600, over a magnitude of 1 it stays 300, over 3 it is
    // 100.
    const struct {
        std::int32_t horizontal;
        std::int32_t vertical;
        QString text;
    } cases[] = {
        { kOne / 2, kOne / 4, "600 dpi " },
        { -kOne, kOne / 2, "300 dpi " },
        { kOne * 3, kOne * 3, "100 dpi " },
        { 0, 0, "-" },
    };
    for (const auto& c : cases) {
        picinfo record = recordWith(kResolution, 300);
        record[kScaling] = { { c.horizontal, c.vertical }, {}, kCellValid };
        // Only the state is set and the value stays 0, so the expected numbers can come from
        // nowhere but the resolution and scaling cells.
        record[kEffectiveResolution].state = kCellValid;
        EXPECT_EQ(AttributeText(record, kEffectiveResolution), c.text) << c.horizontal;
    }
    // An unknown state must show as such before any calculation, since this record has neither a
    // resolution nor a scale.
    EXPECT_EQ(
        AttributeText(recordWith(kEffectiveResolution, 0, 0, kCellUnknown), kEffectiveResolution),
        "? ");
}

// Each unit of the dimensions preference with the host's conversion codes; the width loses the
// three characters of its unit for millimetres, centimetres and points.
TEST(AttributeTexts5, DimensionsInEveryUnit)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::formats);
    // A page of 612 by 792 points: 8.5 by 11 inches at 72 points to the inch, 215.9 by 279.4 mm,
    // or 51 by 66 picas of 12 points.
    const picinfo record = recordWith(kDimensions, 612 * kOne, 792 * kOne);
    // The place in the array is the value of the preference, so the order must not change; three
    // of the values show inches.
    const QString texts[] = { "215.9 mm x 279.4 mm", "8.5\" x 11\"", "8.5\" x 11\"",
        "215.9 x 279.4 mm", "21.59 x 27.94 cm", "612 x 792 pt", "51p x 66p", "8.5\" x 11\"" };
    for (std::uint32_t unit = 0; unit < std::size(texts); ++unit) {
        UserPrefs().setInteger(PrefItem::dimensionsUnit, unit);
        EXPECT_EQ(AttributeText(record, kDimensions), texts[unit]) << unit;
    }
}

TEST(AttributeTexts5, VolumeFolderAndPath)
{
    // Parts are split at the colons. A file at the top of a disk has the volume as its folder, and
    // a name without a colon is taken as the volume and has no folder.
    const struct {
        const char* path;
        const char* volume;
        const char* folder;
    } cases[] = {
        { "Disk:Pictures:Shoot:photo.tif", "Disk", "Shoot" },
        { "Disk:photo.tif", "Disk", "Disk" },
        { "photo.tif", "photo.tif", "-" },
        { "", "", "-" },
    };
    for (const auto& c : cases) {
        LocalString volume;
        LocalString folder;
        GetVolumeNameFromFullPath(LocalString::fromMacRoman(c.path), volume);
        GetEnclosingFolderFromFullPath(LocalString::fromMacRoman(c.path), folder);
        EXPECT_EQ(volume.toQString(), c.volume) << c.path;
        EXPECT_EQ(folder.toQString(), c.folder) << c.path;
    }
    // A name Mac OS Roman cannot hold keeps its encoding through the parts.
    LocalString folder;
    GetEnclosingFolderFromFullPath(LocalString::fromQString("Disk:Фото:снимок.tif"), folder);
    EXPECT_EQ(folder.toQString(), "Фото");

    picinfo record;
    // The path is held by the record itself, while its state is in the path cell; the volume and
    // the folder are cut from the same path.
    record.path = LocalString::fromMacRoman("Disk:Pictures:photo.tif");
    record[kPath].state = kCellValid;
    EXPECT_EQ(AttributeText(record, kPath), "Disk:Pictures:photo.tif");
    EXPECT_EQ(AttributeText(record, kVolume), "Disk");
    EXPECT_EQ(AttributeText(record, kFolder), "Pictures");
    // The path is still there, yet this one state must turn all three texts to "-".
    record[kPath].state = kCellNotApplicable;
    for (const std::int16_t attribute : { kPath, kVolume, kFolder })
        EXPECT_EQ(AttributeText(record, attribute), "-") << attribute;

    // States 1 to 3 replace the text; 0 and 7 must leave it as it was.
    const struct {
        std::int16_t state;
        const char* text;
    } states[] = { { 1, "-" }, { 2, "? " }, { 3, "Unknown" }, { 0, "kept" }, { 7, "kept" } };
    for (const auto& s : states) {
        // The text starts out filled, so that one left alone can be told from one emptied.
        LocalString text = LocalString::fromMacRoman("kept");
        GetNotOKStatusPictureAttributeString(s.state, text);
        EXPECT_EQ(text.toQString(), s.text) << s.state;
    }
}

// The layer's name from the Layers XTension; "-" on a master spread, "?" when it cannot tell.
TEST(AttributeTexts5, Layers)
{
    picinfo record;
    record.header.boxID = 506;
    {
        // The block ends this host before the next one is built without the Layers XTension.
        HostedOrvella5 hosted(HostedOrvella5::Example::formats);
        EXPECT_EQ(AttributeText(record, kLayer), "Default");
        // The same box, which had a layer name a moment ago: the master spread decides first.
        record.header.masterSpread = 3;
        EXPECT_EQ(AttributeText(record, kLayer), "-");
        record.header.masterSpread = 0;
        // No box of the layout has this number, so no layer can be found for it.
        record.header.boxID = 9999;
        EXPECT_EQ(AttributeText(record, kLayer), "?");
    }
    HostedOrvella5 withoutLayers(HostedOrvella5::Example::formats,
        sim::quarkxpress::HostKit::carbon5, { sim::quarkxpress::OtherXTension::layers });
    record.header.boxID = 506;
    EXPECT_EQ(AttributeText(record, kLayer), "?");
}

TEST(AttributeTexts5, ModifiedDateWithoutSeconds)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::formats);
    // 2024-03-11 08:15:27 UTC in seconds since 1904 (the tests run in UTC).
    const picinfo record = recordWith(kModified, std::int32_t(std::uint32_t(3792989727u)));
    const QString text = AttributeText(record, kModified);
    // Parts are looked for and not the whole text, so the order and separators of the date are
    // left open.
    EXPECT_TRUE(text.contains("08:15")) << text.toStdString();
    EXPECT_FALSE(text.contains(":27")) << text.toStdString();
    EXPECT_TRUE(text.contains("2024")) << text.toStdString();
}

} // namespace
} // namespace carbon::v5
