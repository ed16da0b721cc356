/*
 * Covers how the global picture lists are allocated, freed, read by row, searched by id and kept
 * in step. Allocation is tried both directly and through lists prepared ahead, and both ways must
 * give the same results and errors. The tests rely on a list's size and its count being separate:
 * rows at or beyond either one are out of reach.
 */
#include "browser/core/PictureLists.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureListsAhead.h"
#include "browser/core/tests/PictureListFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using testsupport::makeRecord;
using PictureLists = testsupport::PictureListTest;

// The lists made at once, and made on a thread of their own ahead of being taken.
OSErr (*const kListMakings[])(qint64) = {
    [](qint64 count) { return InitializePictureListsInMemory(count); },
    [](qint64 count) { return PictureListsAhead(count).initializeLists(); },
};

TEST_F(PictureLists, AllocatesTheFullAndDisplayListsZeroFilledAndFreesTheRenameLists)
{
    for (const auto makeLists : kListMakings) {
        // Refills the lists on each round, so that old records are there to be replaced and
        // zero-filled slots cannot be left over from the round before.
        fillLists({ makeRecord(10) });
        G_RENAMEPICLIST.resize(2, testsupport::makeRecord(7));
        G_RENAMEPICCOUNT = 2;
        G_FULLPICLIST_FOR_RENAME.resize(2, testsupport::makeRecord(7));
        G_FULLPICCOUNT_FOR_RENAME = 2;
        ASSERT_EQ(makeLists(3), noErr);
        for (const auto* list : { &G_FULLPICLIST, &G_DISPLAYPICLIST }) {
            ASSERT_EQ(list->size(), 3u);
            for (const picinfo& record : *list)
                EXPECT_EQ(record, picinfo {});
        }
        // The rename tool makes its own lists when it builds its preview.
        EXPECT_TRUE(G_RENAMEPICLIST.empty());
        EXPECT_TRUE(G_FULLPICLIST_FOR_RENAME.empty());
        EXPECT_EQ(G_RENAMEPICCOUNT, 0);
        EXPECT_EQ(G_FULLPICCOUNT_FOR_RENAME, 0);
        // Zero is a valid count: it succeeds and leaves the lists empty, whereas a negative count
        // is refused as a parameter error.
        EXPECT_EQ(makeLists(0), noErr);
        EXPECT_TRUE(G_FULLPICLIST.empty());
    }
}

// A failed call must change nothing, so new lists may replace the old ones only once all the
// memory has been obtained. The rename lists, which a successful call empties, must survive as
// well.
TEST_F(PictureLists, FailedAllocationKeepsTheListsHeldBefore)
{
    for (const auto makeLists : kListMakings) {
        fillLists({ makeRecord(10), makeRecord(20) });
        G_RENAMEPICLIST.resize(2);
        G_FULLPICLIST_FOR_RENAME.resize(2);
        EXPECT_EQ(makeLists(std::numeric_limits<qint64>::max()), memFullErr);
        EXPECT_EQ(makeLists(-1), paramErr);
        for (const auto* list :
            { &G_FULLPICLIST, &G_DISPLAYPICLIST, &G_RENAMEPICLIST, &G_FULLPICLIST_FOR_RENAME })
            EXPECT_EQ(list->size(), 2u);
        // The contents are still there too, not just the sizes: picture 20 is found in row 1.
        EXPECT_EQ(GetIndexInFullPictureListByPictureID(20), 1);
    }
}

TEST_F(PictureLists, DisposeFreesListsCountsAndPageTables)
{
    fillLists({ makeRecord(10), makeRecord(20) });
    G_RENAMEPICLIST.resize(2);
    G_RENAMEPICCOUNT = 2;
    G_FULLPICLIST_FOR_RENAME.resize(2);
    G_FULLPICCOUNT_FOR_RENAME = 2;
    G_PAGEINFOREC.append({ 1, 10, "1", "" });
    G_SPREADINFOREC.append({ 1, 20, 1 });
    G_MASTERSPREADINFOREC.append({ 1, 30, "A-Master" });
    // Puts a failed allocation before the disposal, which must still free the lists kept from
    // before it.
    ASSERT_EQ(InitializePictureListsInMemory(std::numeric_limits<qint64>::max()), memFullErr);

    DisposePictureListsInMemory();
    for (const auto* list :
        { &G_FULLPICLIST, &G_DISPLAYPICLIST, &G_RENAMEPICLIST, &G_FULLPICLIST_FOR_RENAME })
        EXPECT_TRUE(list->empty());
    for (const qint64 count :
        { G_FULLPICCOUNT, G_DISPLAYPICCOUNT, G_RENAMEPICCOUNT, G_FULLPICCOUNT_FOR_RENAME })
        EXPECT_EQ(count, 0);
    EXPECT_EQ(G_PAGEINFOREC.size(), 0);
    EXPECT_EQ(G_SPREADINFOREC.size(), 0);
    EXPECT_EQ(G_MASTERSPREADINFOREC.size(), 0);

    picinfo record = makeRecord(99);
    // With the lists gone even row 0 is invalid, and the record passed in keeps its id 99.
    EXPECT_FALSE(GetPictureRowDataFromFullList(0, &record));
    EXPECT_EQ(record.pictureID, 99);
    // Disposing again with nothing left must do no harm.
    DisposePictureListsInMemory();
}

TEST_F(PictureLists, RowAccessCopiesOnlyValidRows)
{
    fillLists({ makeRecord(10), makeRecord(20), makeRecord(30) });
    G_DISPLAYPICCOUNT = 2; // the third display slot is allocated but not in use

    picinfo record;
    ASSERT_TRUE(GetPictureRowDataFromFullList(2, &record));
    EXPECT_EQ(record.pictureID, 30);
    ASSERT_TRUE(GetPictureRowDataFromDisplayList(1, &record));
    EXPECT_EQ(record.pictureID, 20);

    const picinfo untouched = makeRecord(77, 2, true, "/keep.tif");
    // Below the range, allocated but not in use, past the allocation, and far beyond. The low 32
    // bits of the last are all zero, so an index narrowed to 32 bits would wrongly read row 0.
    for (const qint64 index : { qint64(-1), qint64(2), qint64(3), qint64(1) << 40 }) {
        record = untouched;
        EXPECT_FALSE(GetPictureRowDataFromDisplayList(index, &record)) << index;
        EXPECT_EQ(record, untouched);
    }
    EXPECT_FALSE(GetPictureRowDataFromFullList(3, &record));
    EXPECT_FALSE(GetPictureRowDataFromFullList(0, nullptr));

    // A count beyond the allocation never reaches past it.
    G_FULLPICCOUNT = 100;
    EXPECT_FALSE(GetPictureRowDataFromFullList(3, &record));
    EXPECT_EQ(FullPictureListRecords().size(), 3u);
}

// A lookup goes through the rows in use only and answers the lowest one, so picture 10 is found in
// row 0 although row 2 has it too. Picture 40 is in row 3 of both lists, but a display count of 3
// hides it there.
TEST_F(PictureLists, LookupByIDFindsFirstMatchOrAnswersMinusOne)
{
    EXPECT_EQ(GetIndexInFullPictureListByPictureID(10), -1);
    EXPECT_EQ(GetIndexInDisplayPictureListByPictureID(0), -1);

    fillLists({ makeRecord(10), makeRecord(20), makeRecord(10), makeRecord(40) });
    G_DISPLAYPICCOUNT = 3;
    EXPECT_EQ(GetIndexInFullPictureListByPictureID(10), 0);
    EXPECT_EQ(GetIndexInFullPictureListByPictureID(40), 3);
    EXPECT_EQ(GetIndexInFullPictureListByPictureID(99), -1);
    EXPECT_EQ(GetIndexInDisplayPictureListByPictureID(20), 1);
    EXPECT_EQ(GetIndexInDisplayPictureListByPictureID(40), -1); // beyond the display count
    EXPECT_EQ(GetIndexInDisplayPictureListByPictureID(0), -1);
}

// Copies of a record share its details until one changes them; records compare by value.
TEST_F(PictureLists, CopiedRecordsKeepDetailsOfTheirOwn)
{
    picinfo camera = makeRecord(10);
    camera.details.edit().cameraModel = "K-20";
    fillLists({ camera, makeRecord(20) });

    picinfo copy;
    ASSERT_TRUE(GetPictureRowDataFromFullList(0, &copy));
    // Compares addresses, not values: copying a record only shares its details.
    EXPECT_EQ(&*copy.details, &*G_FULLPICLIST[0].details);
    // Asking to edit gives the copy details of its own first. It keeps the camera model it shared
    // until then, and the new name does not reach either list.
    copy.details.edit().renameNewName = "b.jpg";
    EXPECT_EQ(copy.details->cameraModel, "K-20");
    EXPECT_EQ(G_FULLPICLIST[0].details->renameNewName, "");
    EXPECT_EQ(G_DISPLAYPICLIST[0].details->renameNewName, "");
    EXPECT_NE(copy, G_FULLPICLIST[0]);

    // Equal values held apart, or as the default without any, are equal.
    copy.details.edit().renameNewName.clear();
    EXPECT_EQ(copy, G_FULLPICLIST[0]);
    picinfo changedBack = makeRecord(20);
    // The first edit gives the record its own details and the second empties the text again. It
    // must then equal a record whose details were never touched.
    changedBack.details.edit().cameraModel = "K-20";
    changedBack.details.edit().cameraModel.clear();
    EXPECT_EQ(changedBack, G_FULLPICLIST[1]);
}

TEST_F(PictureLists, SynchronizeReplacesOnlyTheFirstMatchingDisplayRecord)
{
    fillLists({ makeRecord(10, 0, true), makeRecord(20), makeRecord(10, 0, true) });
    const std::vector<picinfo> before = G_DISPLAYPICLIST;

    // An id that no display record has leaves the list as it was; the record is not appended.
    SyncronizeOneDisplayEntry(99, makeRecord(99, 2));
    EXPECT_EQ(G_DISPLAYPICLIST, before);

    picinfo reread = makeRecord(10, 2);
    reread.name = "a.tif";
    SyncronizeOneDisplayEntry(10, reread);
    EXPECT_EQ(G_DISPLAYPICLIST[0], reread);
    // The whole record is replaced, its selection flag included. A caller that wants the row to
    // stay selected has to set the flag in the record it passes.
    EXPECT_FALSE(G_DISPLAYPICLIST[0].selected);
    EXPECT_EQ(G_DISPLAYPICLIST[1], before[1]);
    // Row 2 also has id 10 but keeps its old record, and the full list is not touched at all.
    EXPECT_EQ(G_DISPLAYPICLIST[2], before[2]);
    EXPECT_EQ(G_FULLPICLIST[0], before[0]);
}

} // namespace
