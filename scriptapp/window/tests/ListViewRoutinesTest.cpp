// The table "imainwap_list" kept in step with the display records' selected flags.

#include "scriptapp/window/ListViewRoutines.h"

#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/scriptside/fakes/ScriptSideTestWindows.h"

#include <gtest/gtest.h>

#include <cstring>

namespace scriptapp {
namespace {

using scriptside::ScriptSideTestWindows;

// The display list runs against the full list: display row r holds full row 11 - r, whose id is
// 111 - r. A routine that mixes up the two numberings therefore hits the wrong picture.
class ListViewRoutines : public ::testing::Test {
protected:
    // Twelve pictures, ids 100 to 111, shown in reverse order, the table filled alike.
    void SetUp() override
    {
        // The engine's state is global, so it is reset both before and after a case; otherwise
        // flags and lists would leak into the next one.
        ResetScriptEngineState();
        G_CURDLGSETTINGS.setFlags(kExtendedSelectionBit);
        G_FULLPICCOUNT = 12;
        ASSERT_EQ(InitializePictureListsInMemory(12), noErr);
        for (SInt32 row = 0; row < 12; ++row) {
            picinfo record;
            // Zeroing the record also leaves its selected flag at 0, so a case starts with no
            // picture selected.
            std::memset(&record, 0, sizeof record);
            record.firstKeyID = 100 + row;
            SetPictureRowDataInFullList(row, record);
        }
        G_DISPLAYPICCOUNT = 12;
        for (SInt32 row = 0; row < 12; ++row)
            G_DISPLAYPICLIST.store(row, G_FULLPICLIST.record(11 - row));
        for (int row = 0; row < 12; ++row)
            windows.pictureList().appendRow();
    }
    void TearDown() override { ResetScriptEngineState(); }

    // Reads the records' flags, not the table's selection; the cases compare the two separately.
    std::vector<SInt32> selectedDisplayRows()
    {
        std::vector<SInt32> rows;
        for (SInt32 row = 0; row < G_DISPLAYPICCOUNT; ++row) {
            if (G_DISPLAYPICLIST.record(row).selected)
                rows.push_back(row);
        }
        return rows;
    }
    // Sets flags only and leaves the table untouched, so a case can start with the two out of
    // step.
    void flagDisplayRows(std::initializer_list<SInt32> rows)
    {
        for (const SInt32 row : rows)
            G_DISPLAYPICLIST.modify(row, [](picinfo& r) { r.selected = 1; });
    }
    SInt32 displayID(SInt32 row) { return G_DISPLAYPICLIST.record(row).firstKeyID; }

    ScriptSideTestWindows windows;
};

TEST_F(ListViewRoutines, ReselectingSelectsExactlyTheSavedRows)
{
    // These are ids 107, 999 and 102. No picture has 999, so it must be passed over without
    // stopping the search for 102.
    G_SAVEDHILITEDROWS = { displayID(4), 999, displayID(9) };
    for (const UInt8 flags : { UInt8(kExtendedSelectionBit), UInt8(0) }) {
        // Set anew in each turn, since the first turn leaves rows 4 and 9 selected.
        flagDisplayRows({ 0, 1, 2 });
        // Full row 3 is display row 8, which is flagged in the full list alone: a routine that
        // clears only the display list would leave it set.
        G_FULLPICLIST.modify(3, [](picinfo& r) { r.selected = 1; });
        windows.pictureList().select({ 0, 1, 2 }, false);
        G_CURDLGSETTINGS.setFlags(flags);
        SetListViewRowHilites();
        EXPECT_EQ(windows.pictureList().selection(), std::vector<int>({ 4, 9 }));
        EXPECT_EQ(selectedDisplayRows(), std::vector<SInt32>({ 4, 9 }));
        for (SInt32 row = 0; row < 12; ++row)
            EXPECT_EQ(G_FULLPICLIST.record(row).selected, 0) << row;
    }
}

TEST_F(ListViewRoutines, SelectionRoutinesFollowTheExtendedSelectionBit)
{
    flagDisplayRows({ 3, 6 });
    SetInitialListRowSelection();
    // Rows 3 and 6 are flagged, but only the first is selected and scrolled to.
    EXPECT_EQ(windows.pictureList().selection(), std::vector<int>({ 3 }));
    EXPECT_EQ(windows.pictureList().scrolledRow(), 3);

    // Takes a row number from 1, so 8 selects index 7. The range call below takes an index from 0
    // and a count: 2 and 3 add rows 2, 3 and 4.
    SetListSelectionExtended(8);
    EXPECT_EQ(windows.pictureList().selection(), std::vector<int>({ 7 }));
    SetListMultiSelectionExtended(2, 3);
    EXPECT_EQ(windows.pictureList().selection(), std::vector<int>({ 2, 3, 4, 7 }));
    // -1 stands for no row and clears the table and the flags alike.
    SetListSelectionExtended(-1);
    EXPECT_TRUE(windows.pictureList().selection().empty());
    EXPECT_TRUE(selectedDisplayRows().empty());

    // With the bit off, the four calls below must change nothing: the table keeps row 1 and the
    // flags keep row 5, which differ on purpose so that a copy either way would show.
    G_CURDLGSETTINGS.setFlags(0);
    windows.pictureList().select({ 1 }, false);
    flagDisplayRows({ 5 });
    SetInitialListRowSelection();
    SetListSelectionExtended(8);
    SetListMultiSelectionExtended(2, 3);
    SetListSelectionExtended(-1);
    EXPECT_EQ(windows.pictureList().selection(), std::vector<int>({ 1 }));
    EXPECT_EQ(selectedDisplayRows(), std::vector<SInt32>({ 5 }));
    DeselectAllListRows();
    EXPECT_TRUE(selectedDisplayRows().empty()) << "the flags are cleared whatever the bit";
    EXPECT_EQ(windows.pictureList().selection(), std::vector<int>({ 1 }));
}

} // namespace
} // namespace scriptapp
