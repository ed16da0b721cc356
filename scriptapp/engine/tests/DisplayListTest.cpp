#include "scriptapp/engine/DisplayList.h"

#include "scriptapp/engine/SortKeys.h"
#include "scriptapp/engine/tests/EngineTestRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace scriptapp {
namespace {

using testing::EngineTest;
using testing::RecordWithID;

// Two names that share their first 63 bytes, and so their stored specifications.
const std::string kFolder = "/pictures/";
const std::string kLongA = kFolder + std::string(63, 'n') + "-a.tif";
const std::string kLongB = kFolder + std::string(63, 'n') + "-b.tif";

picinfo placed(SInt32 id, const std::string& path, SInt32 status, bool masterPage = false)
{
    picinfo record = RecordWithID(id);
    std::memcpy(record.posixPath, path.c_str(), path.size() + 1);
    record.cells[kCellStatus].value = float(status);
    record.cells[kCellLinksAFile].value
        = status == kStatusEmbedded || status == kStatusNoDiskFile ? 0 : 1;
    record.masterPage = masterPage;
    if (!path.empty())
        SetPascalBytes(record.fileSpec.name, path.substr(kFolder.size(), 63), 63);
    return record;
}

void loadFullList(const std::vector<picinfo>& records)
{
    G_FULLPICCOUNT = SInt32(records.size());
    ASSERT_EQ(InitializePictureListsInMemory(G_FULLPICCOUNT), noErr);
    for (std::size_t row = 0; row < records.size(); ++row)
        SetPictureRowDataInFullList(SInt32(row), records[row]);
}

std::vector<SInt32> displayIDs()
{
    std::vector<SInt32> ids;
    for (SInt32 row = 0; row < G_DISPLAYPICCOUNT; ++row)
        ids.push_back(G_DISPLAYPICLIST.record(row).firstKeyID);
    return ids;
}

class DisplayListTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        loadFullList({
            placed(1, kLongA, kStatusOK, true), // on a master page
            placed(2, kLongA, kStatusModified), // a second placing of the same file
            placed(3, kLongB, kStatusOK), // another file, its stored name the same
            placed(4, kLongA, kStatusEmbedded), // embedded: never a duplicate
            placed(5, kLongA, kStatusNoDiskFile),
            placed(6, kLongB, kStatusMissing),
            placed(7, "", kStatusOK), // a path too long to keep: no file
            placed(8, "", kStatusOK),
        });
    }
};

TEST_F(DisplayListTest, FiltersByTheSettingsFlags)
{
    const struct {
        UInt8 flags;
        std::vector<SInt32> shown;
    } cases[] = {
        { kShowMasterPagesBit | kShowDuplicatesBit, { 1, 2, 3, 4, 5, 6, 7, 8 } },
        { kShowDuplicatesBit, { 2, 3, 4, 5, 6, 7, 8 } },
        { kShowMasterPagesBit, { 1, 3, 4, 5, 7, 8 } },
        // The master page's record is left out, so the second placing is the first shown.
        { 0, { 2, 3, 4, 5, 7, 8 } },
    };
    for (const auto& c : cases) {
        G_CURDLGSETTINGS.setFlags(kExtendedSelectionBit | c.flags);
        BuildDisplayPictureList();
        EXPECT_EQ(displayIDs(), c.shown) << int(c.flags);
    }
}

TEST_F(DisplayListTest, FilesAreKnownByTheirWholePath)
{
    G_CURDLGSETTINGS.setFlags(0);
    BuildDisplayPictureList();
    picinfo first;
    GetPictureRowDataFromFullList(0, first);
    picinfo other;
    GetPictureRowDataFromFullList(2, other);
    picinfo noFile;
    GetPictureRowDataFromFullList(6, noFile);
    EXPECT_TRUE(PictureHasOccurrences(first)) << "placed on rows 0 and 1";
    EXPECT_TRUE(PictureHasOccurrences(other)) << "placed on rows 2 and 5 (missing)";
    EXPECT_FALSE(PictureHasOccurrences(noFile));
    EXPECT_TRUE(FileExistsInDisplayPictureList(first));
    EXPECT_TRUE(FileExistsInDisplayPictureList(other));
    EXPECT_FALSE(FileExistsInDisplayPictureList(noFile));

    G_DISPLAYPICCOUNT = 1; // only the first placing of kLongA shown
    EXPECT_FALSE(FileExistsInDisplayPictureList(other));
}

// Building and sorting in one step copies each record once, straight to its row: the rows,
// their order with ties and the id index are those of a build followed by a sort.
TEST_F(DisplayListTest, SortedBuildMatchesABuildThenASort)
{
    for (SInt32 row = 0; row < G_FULLPICCOUNT; ++row)
        ChangeLoadingRowInFullList(row, [row](picinfo& record) {
            record.cells[kCellPage].value = float(row % 3);
            SetPascalBytes(record.cells[kCellName].text, row % 2 ? "b" : "a");
        });
    for (const UInt8 flags : { UInt8(kShowMasterPagesBit | kShowDuplicatesBit), UInt8(0) })
        for (const SInt32 column : { 0, 1, 7 })
            for (const SInt32 order : { kSortAscending, kSortDescending }) {
                G_CURDLGSETTINGS.setFlags(kExtendedSelectionBit | flags);
                G_CURDLGSETTINGS.setSortColumn(column);
                G_CURDLGSETTINGS.setSortOrder(order);
                BuildDisplayPictureList();
                SortPictureList();
                const std::vector<SInt32> expected = displayIDs();
                BuildDisplayPictureList(); // back to the full list's order
                BuildSortedDisplayPictureList();
                EXPECT_EQ(displayIDs(), expected)
                    << int(flags) << " column " << column << " order " << order;
                for (SInt32 row = 0; row < G_DISPLAYPICCOUNT; ++row)
                    EXPECT_EQ(G_DISPLAYPICLIST.firstRowWithID(
                                  expected[std::size_t(row)], G_DISPLAYPICCOUNT),
                        row);
            }
}

} // namespace
} // namespace scriptapp
