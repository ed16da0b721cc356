/*
 * Checks the picture lists at two levels: one list on its own, and the global full and display
 * lists through the engine calls that keep them in step. The first test drives a local list with
 * seeded random operations and repeats each on a plain vector, so lookups and stored rows can be
 * compared after every step. The other tests use the fixture, fill both global lists with
 * LoadLists (ids of the full list first, then those of the display list) and inspect them after
 * engine calls. Equal ids are allowed, and the lowest row with an id is the one that answers for
 * it.
 */
#include "EngineTestRecords.h"
#include "scriptapp/engine/PictureList.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <utility>

namespace scriptapp {
namespace {

using testing::EngineTest;
using testing::LoadLists;
using testing::RecordWithID;

// The reference answer: a scan of the first rows records in which the lowest match wins. No match
// gives -1, and so does rows = 0.
SInt32 linearFirstRow(const PictureList& list, SInt32 id, SInt32 rows)
{
    for (SInt32 row = 0; row < rows; ++row) {
        if (list.record(row).firstKeyID == id)
            return row;
    }
    return -1;
}

// Records and their selected flags read back as written and the index answers as a walk from the
// front, through stores (one by one and of many rows at once), changes, overwrites, reorders and
// equal ids, never-written (zero) rows included, in blocks that earlier lists wrote and let go.
TEST(PictureList, FirstRowWithIDAnswersAsAWalkFromTheFront)
{
    // A fixed seed, so a step reported as failing comes up again on the next run.
    std::mt19937 random(40);
    PictureList list;
    std::vector<picinfo> many(300, RecordWithID(0)); // what a store of many rows takes
    for (int round = 0; round < 3; ++round) {
        {
            PictureList earlier; // leaves a block of nonzero records behind
            ASSERT_TRUE(earlier.allocate(300));
            for (SInt32 row = 0; row < 300; ++row)
                earlier.store(row, RecordWithID(row + 1, row + 1));
        }
        // From the second round on, this list also holds 300 written rows of its own. The expected
        // rows start at zero each round, so allocate has to hand out cleared rows in either case.
        ASSERT_TRUE(list.allocate(300));
        std::vector<std::pair<SInt32, SInt32>> expected(300); // ids, never-written rows zero
        for (int step = 0; step < 2000; ++step) {
            const SInt32 row = SInt32(random() % 300);
            const SInt32 id = SInt32(random() % 40); // many equal ids, 0 among them
            switch (random() % 7) {
            case 0:
            case 1:
                list.store(row, RecordWithID(id, step));
                expected[std::size_t(row)] = { id, step };
                break;
            case 2:
            case 3:
                // The record is changed in place and secondKeyID keeps its old value, so only the
                // first half of the expected pair changes.
                list.modify(row, [id](picinfo& record) {
                    record.firstKeyID = id;
                    record.selected = UInt8(id % 2);
                });
                expected[std::size_t(row)].first = id;
                break;
            case 4:
                list.overwrite(row, [id, step](picinfo& record) {
                    record = RecordWithID(id, step);
                    record.selected = UInt8(step % 2);
                });
                expected[std::size_t(row)] = { id, step };
                break;
            case 5: {
                // Anything from 0 to 300 rows, so the store may be empty, partial or full; rows
                // past the count keep what they had.
                const SInt32 rows = SInt32(random() % 301);
                for (SInt32 at = 0; at < rows; ++at) {
                    picinfo& record = many[std::size_t(at)];
                    record.firstKeyID = SInt32(random() % 40);
                    record.secondKeyID = step + at;
                    record.selected = UInt8(random() % 2);
                    expected[std::size_t(at)] = { record.firstKeyID, record.secondKeyID };
                }
                list.storeAll(
                    rows, [&](SInt32 at) -> const picinfo& { return many[std::size_t(at)]; });
                break;
            }
            default: {
                const SInt32 rows = SInt32(random() % 301);
                std::vector<std::size_t> order(static_cast<std::size_t>(rows));
                std::iota(order.begin(), order.end(), std::size_t(0));
                std::shuffle(order.begin(), order.end(), random);
                std::vector<std::pair<SInt32, SInt32>> moved(expected);
                // order[at] names the row that moves to at: with { 2, 0, 1 }, row 0 takes the old
                // row 2. Reading from expected and writing to moved keeps a source row from being
                // overwritten before it is read, and rows past the order stay put.
                for (std::size_t at = 0; at < order.size(); ++at)
                    moved[at] = expected[order[at]];
                expected = moved;
                list.reorder(order, rows);
            }
            }
            // Stored ids end at 39, so asking for 40 tests the not-found answer. The row count may
            // also cut the search short, and a match beyond it must not be reported.
            const SInt32 asked = SInt32(random() % 41);
            const SInt32 rows = SInt32(random() % 301);
            ASSERT_EQ(list.firstRowWithID(asked, rows), linearFirstRow(list, asked, rows))
                << "step " << step << ", id " << asked << " in " << rows << " rows";
            const SInt32 read = SInt32(random() % 300);
            ASSERT_EQ(std::pair(list.record(read).firstKeyID, list.record(read).secondKeyID),
                expected[std::size_t(read)])
                << "step " << step << ", row " << read;
            ASSERT_EQ(list.isSelected(read), list.record(read).selected != 0) << "step " << step;
        }
    }
    // Allocating again with fewer rows must not leave old ids findable: both rows are zero, so id
    // 0 is at row 0 and id 7 is nowhere.
    ASSERT_TRUE(list.allocate(2));
    EXPECT_EQ(list.firstRowWithID(0, 2), 0);
    EXPECT_EQ(list.firstRowWithID(7, 2), -1);
}

TEST_F(EngineTest, AStoreIsMirroredOntoTheFirstRecordWithItsID)
{
    LoadLists({ 10, 20, 30 }, { 30, 20, 20 });
    picinfo changed = RecordWithID(20, 77);
    // Full row 1 has id 20, which the display list holds in rows 1 and 2. The copy goes to row 1,
    // and row 2 keeps its 102.
    SetPictureRowDataInFullList(1, changed);
    EXPECT_EQ(G_DISPLAYPICLIST.record(1).secondKeyID, 77);
    EXPECT_EQ(G_DISPLAYPICLIST.record(2).secondKeyID, 102) << "only the first of two equal ids";

    changed = RecordWithID(30, 88);
    SetPictureRowDataInDisplayList(0, changed);
    EXPECT_EQ(G_FULLPICLIST.record(2).secondKeyID, 88);

    // The row named in the call is marked itself, even though it is the second with id 20. That id
    // then leads to full row 1, while display row 1 stays unmarked.
    SetRefreshRowFlagInDisplayList(2);
    EXPECT_EQ(G_DISPLAYPICLIST.record(2).refreshMark, 1);
    EXPECT_EQ(G_FULLPICLIST.record(1).refreshMark, 1);
    EXPECT_EQ(G_DISPLAYPICLIST.record(1).refreshMark, 0);
}

TEST_F(EngineTest, RowsOutsideTheListsAreIgnored)
{
    LoadLists({ 10, 20 }, { 20 });
    G_FULLPICCOUNT = 500; // announced, never allocated
    G_DISPLAYPICCOUNT = 400;
    // Row 2 is the first past the allocated rows, and 499 lies within the announced 500, so a
    // check against the announced count alone would let it through.
    for (const SInt32 row : { -1, 2, 499, INT32_MIN, INT32_MAX }) {
        SetPictureRowDataInFullList(row, RecordWithID(99));
        SetRefreshRowFlagInFullList(row);
        SetRefreshRowFlagInDisplayList(row);
        // Starts with a nonzero id, so the check shows that a read outside the list clears the
        // caller's record.
        picinfo read = RecordWithID(5);
        GetPictureRowDataFromFullList(row, read);
        EXPECT_EQ(read.firstKeyID, 0) << row;
    }
    EXPECT_EQ(FullListRowCount(), 2);
    // One id was loaded here, yet the count is 2: the announced 400 is cut to the allocated rows,
    // not to the loaded ids.
    EXPECT_EQ(DisplayListRowCount(), 2);
    EXPECT_EQ(G_FULLPICLIST.firstRowWithID(99, FullListRowCount()), -1);
}

TEST_F(EngineTest, SetNewPictureIDRenumbersTheFirstMatchOfEachList)
{
    LoadLists({ 10, 20, 20 }, { 20, 10, 20 });
    // The saved highlight holds ids, not row numbers, so it has to follow a renumbering too, again
    // at its first match.
    G_SAVEDHILITEDROWS = { 20, 10, 20 };
    SetNewPictureID(20, 21);
    auto ids = [](const PictureList& list, SInt32 rows) {
        std::vector<SInt32> found;
        for (SInt32 row = 0; row < rows; ++row)
            found.push_back(list.record(row).firstKeyID);
        return found;
    };
    EXPECT_EQ(ids(G_FULLPICLIST, 3), (std::vector<SInt32> { 10, 21, 20 }));
    EXPECT_EQ(ids(G_DISPLAYPICLIST, 3), (std::vector<SInt32> { 21, 10, 20 }));
    EXPECT_EQ(G_SAVEDHILITEDROWS, (std::vector<SInt32> { 21, 10, 20 }));
    // Row 1 now answers to 21, so the lookup of 20 has to move on to row 2.
    EXPECT_EQ(G_FULLPICLIST.firstRowWithID(20, 3), 2);
    SetNewPictureID(99, 1); // no such id
    EXPECT_EQ(ids(G_FULLPICLIST, 3), (std::vector<SInt32> { 10, 21, 20 }));
}

TEST_F(EngineTest, ListsThatCannotBeAllocatedAreNotHeld)
{
    LoadLists({ 1, 2, 3 }, { 1 });
    // The limit is set on the class, not on one list, and stays in force until std::nullopt lifts
    // it below.
    PictureList::setAllocationLimitForTesting(10);
    EXPECT_EQ(InitializePictureListsInMemory(11), memFullErr);
    // The failed call also gives up the rows that LoadLists had filled, in both lists.
    EXPECT_FALSE(G_FULLPICLIST.allocated());
    EXPECT_FALSE(G_DISPLAYPICLIST.allocated());
    EXPECT_EQ(InitializePictureListsInMemory(10), noErr);
    PictureList::setAllocationLimitForTesting(std::nullopt);
    EXPECT_EQ(G_FULLPICLIST.capacity(), 10);
    EXPECT_EQ(G_FULLPICLIST.record(9).firstKeyID, 0) << "zero-filled";
    EXPECT_EQ(InitializePictureListsInMemory(-1), memFullErr);
}

} // namespace
} // namespace scriptapp
