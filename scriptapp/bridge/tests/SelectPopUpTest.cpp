// The select pop-down: every row, none, or the rows sharing an attribute's text with the first
// selected one, each run of them selected in one step with the table's reports held back.

#include "scriptapp/bridge/SelectPopUp.h"

#include "scriptapp/engine/ListSelection.h"
#include "scriptapp/window/tests/MainWindowFixture.h"

#include <algorithm>

namespace scriptapp {
namespace {

class SelectPopUp : public MainWindowTest {
protected:
    // Six pictures, pages 1 to 6, named by page as the texts say; sorted by the column.
    void load(SInt32 sortColumn)
    {
        const char* names[] = { "a.tif", "b.tif", "a.tif", "a.tif", "b.tif", "a.tif" };
        G_FULLPICCOUNT = 6;
        ASSERT_EQ(InitializePictureListsInMemory(6), noErr);
        for (SInt32 row = 0; row < 6; ++row) {
            picinfo r = record(row + 1, kStatusOK);
            SetPascalBytes(r.cells[kCellName].text, names[row]);
            r.cells[kCellPage].value = float(row + 1);
            SetPascalBytes(r.cells[kCellPage].text, std::to_string(row + 1));
            SetPascalBytes(r.cells[kCellSize].text, "1K");
            SetPictureRowDataInFullList(row, r);
        }
        G_CURDLGSETTINGS.setSortColumn(sortColumn);
        HandleActivate();
        windows.pictureList().handlers().selectionChanged
            = [this](osa::TableView&, const std::vector<int>&) {
                  steps.push_back(G_SUPPRESSMAINLISTEVENTS);
              };
    }

    std::vector<SInt32> selectedIDs()
    {
        std::vector<SInt32> ids;
        for (const int row : windows.pictureList().selection())
            ids.push_back(G_DISPLAYPICLIST.record(row).firstKeyID);
        std::ranges::sort(ids);
        return ids;
    }

    size_t forcedReports() const
    {
        return size_t(std::ranges::count_if(triggers.firings,
            [](const auto& f) { return f.button == QLatin1String("Trigger5-ForceListUpdate"); }));
    }

    std::vector<bool> steps; // the table's reports, each with whether reports were held back
};

TEST_F(SelectPopUp, SelectsTheRowsSharingTheFirstSelectedRowsText)
{
    const struct {
        SInt32 sortColumn;
        int selectedRow; // a display row named "a.tif"
        SInt32 parameter;
        std::vector<SInt32> ids;
        size_t steps; // the table's selection changes: one per run of matching rows added
    } cases[] = {
        // By name the "a.tif" rows are one block: one step.
        { 1, 1, 5, { 1, 3, 4, 6 }, 1 },
        // By page they are three runs: each is a step.
        { 0, 2, 5, { 1, 3, 4, 6 }, 3 },
        // Every size reads "1K": all rows, one step.
        { 0, 2, 6, { 1, 2, 3, 4, 5, 6 }, 1 },
        // No attribute 30: every text is empty, so every row.
        { 0, 2, 34, { 1, 2, 3, 4, 5, 6 }, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameter);
        load(c.sortColumn);
        selectRows({ c.selectedRow });
        steps.clear();
        triggers.firings.clear();

        HandleSelectPopUpMenuSelection(c.parameter);

        EXPECT_EQ(selectedIDs(), c.ids);
        EXPECT_EQ(steps, std::vector<bool>(c.steps, true)) << "each step held back";
        EXPECT_FALSE(G_SUPPRESSMAINLISTEVENTS);
        EXPECT_EQ(forcedReports(), 1u);
    }
}

TEST_F(SelectPopUp, AllNoneAndNothingToStartFrom)
{
    load(1);
    HandleSelectPopUpMenuSelection(5);
    EXPECT_TRUE(windows.pictureList().selection().empty()) << "no selected row: nothing";
    EXPECT_TRUE(triggers.firings.empty());

    HandleSelectPopUpMenuSelection(0);
    EXPECT_EQ(selectedIDs(), (std::vector<SInt32> { 1, 2, 3, 4, 5, 6 }));
    HandleSelectPopUpMenuSelection(3);
    EXPECT_EQ(windows.pictureList().selection().size(), 6u) << "3 does nothing";
    HandleSelectPopUpMenuSelection(1);
    EXPECT_TRUE(windows.pictureList().selection().empty());
    EXPECT_EQ(CountSelectedRows(), 0);

    G_FULLPICCOUNT = 0;
    ASSERT_EQ(InitializePictureListsInMemory(0), noErr);
    HandleActivate();
    steps.clear();
    HandleSelectPopUpMenuSelection(0);
    EXPECT_TRUE(steps.empty()) << "an empty list: nothing";
}

} // namespace
} // namespace scriptapp
