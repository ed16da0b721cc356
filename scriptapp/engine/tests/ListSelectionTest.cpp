/*
 * Checks how selected rows of the display list are classified, counted, walked and saved. The
 * selection is a flag inside each display record, so lists must be loaded before rows are
 * selected: loading stores fresh records with the flag cleared.
 */
#include "scriptapp/engine/ListSelection.h"

#include "EngineTestRecords.h"

namespace scriptapp {
namespace {

using testing::EngineTest;
using testing::LoadLists;

void selectDisplayRows(const std::vector<SInt32>& rows)
{
    for (const SInt32 row : rows)
        G_DISPLAYPICLIST.modify(row, [](picinfo& record) { record.selected = 1; });
}

TEST_F(EngineTest, SelectionKindsAndWalks)
{
    // With the extended bit the flags alone decide the kind. Without it, row -1 means no selection
    // even with two rows flagged, and row 0 a single one with none flagged, while several flags
    // make row 4 multiple. The count follows the flags either way.
    const struct {
        std::vector<SInt32> selected;
        bool extended;
        SInt32 row; // given to GetListSelectionType
        SInt16 type;
        SInt32 count;
        SInt32 first; // -7: left as it was
        SInt32 afterFirst;
    } cases[] = {
        { {}, true, 3, kNoSelection, 0, -1, -1 },
        { { 2 }, true, -1, kSingleSelection, 1, 2, -1 },
        { { 1, 3 }, true, -1, kMultipleSelection, 2, 1, 3 },
        // Without the extended-selection bit the row speaks first and the walks do nothing.
        { { 1, 3 }, false, -1, kNoSelection, 2, -7, -7 },
        { {}, false, 0, kSingleSelection, 0, -7, -7 },
        { { 0, 1 }, false, 4, kMultipleSelection, 2, -7, -7 },
    };
    for (const auto& c : cases) {
        ResetScriptEngineState();
        LoadLists({ 1, 2, 3, 4 }, { 4, 3, 2, 1 });
        selectDisplayRows(c.selected);
        G_CURDLGSETTINGS.setFlags(c.extended ? kExtendedSelectionBit : 0);
        EXPECT_EQ(GetListSelectionType(c.row), c.type);
        EXPECT_EQ(CountSelectedRows(), c.count);
        EXPECT_EQ(IsMultipleSelection(), c.count > 1);
        SInt32 first = -7;
        GetListFirstSelectionExtended(first);
        EXPECT_EQ(first, c.first);
        SInt32 next = -7;
        // The walk goes on from the row just found: with rows 1 and 3 selected, 1 leads to 3, and
        // with only row 2 it ends at -1.
        GetListNextSelectionExtended(first, next);
        EXPECT_EQ(next, c.afterFirst);
    }
    SInt32 next = -7;
    G_CURDLGSETTINGS.setFlags(kExtendedSelectionBit);
    // Adding one to the largest row number would overflow, so the walk must end here without
    // stepping on.
    GetListNextSelectionExtended(INT32_MAX, next);
    EXPECT_EQ(next, -1);
}

TEST_F(EngineTest, SavedSelectionKeepsTheSelectedIDsInDisplayOrder)
{
    LoadLists({ 1, 2, 3, 4 }, { 4, 3, 2, 1 });
    SaveListViewHilites();
    EXPECT_TRUE(G_SAVEDHILITEDROWS.empty());
    EXPECT_EQ(G_HILITEDROWSCOUNTER, 0);
    // Selected last row first, yet saved from the top: display rows 0 and 3 hold ids 4 and 1.
    selectDisplayRows({ 3, 0 });
    SaveListViewHilites();
    EXPECT_EQ(G_SAVEDHILITEDROWS, (std::vector<SInt32> { 4, 1 }));
    EXPECT_EQ(G_HILITEDROWSCOUNTER, 2);
}

} // namespace
} // namespace scriptapp
