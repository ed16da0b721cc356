// The display list's filters over a scanned layout, the sort keys of the numeric columns, and
// the display list sorted both ways.
#include "carbon/common/DisplayListSort.h"
#include "carbon/common/DisplayPictureList.h"
#include "carbon/v5/DocumentScan.h"
#include "carbon/v5/SortKeys.h"
#include "carbon/v5/tests/ScanFixture.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace carbon::v5 {
namespace {

using test::HostedOrvella5;

QJsonObject pasted(std::int64_t id, int page)
{
    // There is no path in the picture, unlike in a box from PictureBox, so nothing ties two pasted
    // pictures to the same file.
    return { { "id", QJsonValue(qint64(id)) }, { "placement", QJsonObject { { "page", page } } },
        { "bounds", QJsonObject { { "x", 10 }, { "y", 10 }, { "width", 50 }, { "height", 50 } } },
        { "picture",
            QJsonObject { { "source", "pasted" }, { "type", "PICT" },
                { "size", QJsonObject { { "width", 50 }, { "height", 50 } } } } } };
}

std::vector<boxid32> displayBoxes()
{
    // Boxes are collected in row order, so comparing the result checks the order of the display
    // list as well as its contents.
    std::vector<boxid32> boxes;
    for (std::int32_t row = 0; row < Lists().display.count(); ++row)
        boxes.push_back(Lists().display[row].header.boxID);
    return boxes;
}

TEST(DisplayList5, MastersDuplicatesAndPastedPictures)
{
    testsupport::FixtureTree tree;
    // The contents are not images; the cases need only two existing files with different paths.
    tree.add("a.jpg", "not really a JPEG");
    tree.add("b.jpg", "nor this");
    HostedOrvella5 hosted(HostedOrvella5::Example::closed);
    QJsonObject onMaster = test::PictureBox(tree, 3, 1, "b.jpg", "JPEG");
    // Assigning the whole object drops the page that PictureBox put there, leaving the master
    // spread as the only placement.
    onMaster["placement"] = QJsonObject { { "masterSpread", "A-Master" } };
    test::OpenLayoutOfBoxes(hosted, tree,
        { test::PictureBox(tree, 1, 1, "a.jpg", "JPEG"),
            test::PictureBox(tree, 2, 2, "a.jpg", "JPEG"), onMaster, pasted(4, 3), pasted(5, 3),
            test::PictureBox(tree, 6, 3, "b.jpg", "JPEG") });
    test::ScanCurrentLayout();

    struct Case {
        bool masters, duplicates;
        std::vector<boxid32> shown; // in the full list's order: the master spread first
    };
    // Boxes 1 and 2 share a.jpg, boxes 3 and 6 share b.jpg. Without duplicates but with masters, 3
    // comes first and hides 6, and 1 hides 2, giving 3, 1, 4, 5. With masters left out too, 3 no
    // longer counts as the first row of b.jpg, so 6 is shown.
    const Case cases[] = {
        { true, true, { 3, 1, 2, 4, 5, 6 } },
        { false, true, { 1, 2, 4, 5, 6 } },
        // The first row of a file is the one shown; pictures without a file are never twins.
        { true, false, { 3, 1, 4, 5 } },
        { false, false, { 1, 4, 5, 6 } },
    };
    for (const Case& c : cases) {
        // Each call builds the display list anew from the same full list, so the cases do not
        // depend on one another.
        BuildDisplayPictureList(Lists(), c.masters, c.duplicates);
        EXPECT_EQ(displayBoxes(), c.shown)
            << "masters " << c.masters << ", duplicates " << c.duplicates;
    }
    // The lists are shared through Lists() and were allocated by the scan, so they are released
    // here.
    DisposePictureListsInMemory<picinfo>();
}

picinfo cellRecord(std::int16_t attribute, std::int32_t value, std::int16_t state)
{
    // Only the one cell is set; a case that needs more cells or a master spread adds them to the
    // returned record.
    picinfo record;
    record[attribute].value[0] = value;
    record[attribute].state = state;
    return record;
}

TEST(SortKeys5, NumericKeysAndWhatIsNotKnown)
{
    struct Case {
        const char* what;
        picinfo record;
        std::int16_t option;
        std::int64_t key;
    };
    // Dates are kept in a signed 32-bit cell but read as unsigned: 3000000000 is stored as
    // -1294967296, and its key is 3000000000 - 2147483648 = 852516352. An unknown date sorts as
    // 2398377600, between the other two date cases.
    constexpr std::int64_t kShift = std::int64_t(1) << 31; // dates run past 2^31 seconds
    picinfo master = cellRecord(kPage, 2, kCellValid);
    master.header.masterSpread = 3;
    picinfo scaled = cellRecord(kResolution, 300, kCellValid);
    scaled[kEffectiveResolution].state = kCellValid;
    // Scales are fractions of 65536, so 32768 is 0.5 and -16384 is -0.25. The sign is ignored in
    // choosing the larger scale, and 300 / 0.5 gives the key 600. The scaling column keeps it: 50
    // times -25 is -1250.
    scaled[kScaling].value[0] = 32768; // 50 %
    scaled[kScaling].value[1] = -16384; // flipped, 25 %
    // Copied once scaled is complete, so only the scales differ. With both at zero there is
    // nothing to divide by, and the key is the one for not applicable.
    picinfo unscaled = scaled;
    unscaled[kScaling].value[0] = unscaled[kScaling].value[1] = 0;
    // The key adds the fonts of both cells, 2 + 3 = 5, but is -98 when the first cell is unknown,
    // whatever its value.
    picinfo fonts = cellRecord(kHostEPSFonts, 2, kCellValid);
    fonts[kFileEPSFonts].value[0] = 3;
    const Case cases[] = {
        { "modified unknown", cellRecord(kModified, 0, kCellUnknown), 14, 2398377600 - kShift },
        { "modified", cellRecord(kModified, std::int32_t(3000000000u), kCellValid), 14,
            3000000000 - kShift },
        { "modified before 1972", cellRecord(kModified, 1000, kCellValid), 14, 1000 - kShift },
        { "page", cellRecord(kPage, 2, kCellValid), 15, 2 },
        { "page on a master", master, 15, -98 },
        { "eff resol not applicable", cellRecord(kEffectiveResolution, 0, kCellNotApplicable), 6,
            -99 },
        { "eff resol unknown", cellRecord(kEffectiveResolution, 0, kCellUnknown), 6, -98 },
        { "eff resol not read", cellRecord(kEffectiveResolution, 0, kCellNotRead), 6, -97 },
        { "eff resol over the larger scale", scaled, 6, 600 },
        { "eff resol without a scale", unscaled, 6, -99 },
        { "EPS fonts", fonts, 8, 5 },
        { "EPS fonts unknown", cellRecord(kHostEPSFonts, 2, kCellUnknown), 8, -98 },
        { "size not read", cellRecord(kFileSize, 10, kCellNotRead), 20, -97 },
        { "scaling", scaled, 19, -1250 },
    };
    for (const Case& c : cases) {
        const ListSortKey key = GetSortKey(c.record, c.option);
        EXPECT_FALSE(key.textual) << c.what;
        EXPECT_EQ(key.numeric, c.key) << c.what;
    }
}

picinfo named(const char* name, std::int32_t page, std::int16_t masterSpread = 0)
{
    picinfo record;
    // The names are UTF-8 in the source, which matters for the accented one.
    record[kName].text = LocalString::fromQString(QString::fromUtf8(name));
    record[kPage].value[0] = page;
    record[kPage].state = kCellValid;
    record.header.masterSpread = masterSpread;
    return record;
}

std::vector<QString> names(const PictureList<picinfo>& list)
{
    std::vector<QString> out;
    for (std::int32_t row = 0; row < list.count(); ++row)
        out.push_back(list[row][kName].text.toQString());
    return out;
}

TEST(ListSorting5, BothOrdersByNameAndPage)
{
    PictureList<picinfo> list;
    list.allocate(5);
    // Name order and page order differ, so sorting by the wrong key would show. Bravo and charlie
    // both have page 1, but charlie is on a master spread.
    for (const picinfo& record : { named("delta", 3), named("Bravo", 1), named("écho", 2),
             named("alpha", 4), named("charlie", 1, 3) })
        list.append(record);
    const auto byName = [](const picinfo& r) { return GetSortKey(r, 12); };
    // Order 1 is ascending and 2 descending. Compared by character code, "Bravo" would come before
    // "alpha", so this result needs case to be ignored.
    SortPictureList(list, 1, byName);
    EXPECT_EQ(names(list), (std::vector<QString> { "alpha", "Bravo", "charlie", "delta", "écho" }))
        << "case ignored";
    SortPictureList(list, 2, byName);
    EXPECT_EQ(names(list), (std::vector<QString> { "écho", "delta", "charlie", "Bravo", "alpha" }));
    SortPictureList(list, 1, [](const picinfo& r) { return GetSortKey(r, 15); });
    EXPECT_EQ(names(list).front(), "charlie") << "a master page's picture before the pages";
    EXPECT_EQ(names(list).back(), "alpha");
}

} // namespace
} // namespace carbon::v5
