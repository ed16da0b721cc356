/*
 * Drives the table controller against a real window and checks that the table's selection, the
 * selected flags in the picture lists and the count text agree. A test fills the full list, has
 * the display list built from it and the table reloaded, then changes the selection from one side,
 * such as table rows, flags or host ids, and reads it back from another. The lists, their counts,
 * the saved ids and the suppression flag are globals, so the order of writes and reloads matters.
 * Callbacks in the actions are replaced with counters to show whether a change was reported.
 */
#include "browser/window/TableController.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"
#include "browser/core/SelectionKeeping.h"
#include "browser/core/tests/PictureListFixture.h"
#include "browser/views/MainWindow.h"
#include "tests/support/Printers.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

using testsupport::makeRecord;

// The list controller alone, answering the list actions; the scan is the host's, so these
// tests fill the lists themselves.
class TableControllerTest : public testsupport::PictureListTest {
protected:
    // Runs after all members below are built, so the controller can enter its functions in actions
    // that are already installed.
    TableControllerTest() { controller.registerActions(actions); }

    // Full list of pictures with these ids, named "p<id>.jpg", each its own file; the display
    // list built from it.
    void load(const std::vector<qint64>& ids)
    {
        std::vector<picinfo> records;
        for (const qint64 id : ids) {
            picinfo record = makeRecord(id, 0, false, QStringLiteral("/pics/p%1.jpg").arg(id));
            record.name = QStringLiteral("p%1.jpg").arg(id);
            records.push_back(record);
        }
        fillLists(records);
        // The display list has to exist before the reload, because the table shows that list and
        // not the full one.
        controller.buildDisplayPictureList();
        controller.reloadPictureTable();
    }

    // Ids come back in display order, not in the order they were selected, and an id listed twice
    // appears twice.
    static std::vector<qint64> selectedDisplayIDs()
    {
        std::vector<qint64> ids;
        for (const picinfo& record : DisplayPictureListRecords()) {
            if (record.selected)
                ids.push_back(record.pictureID);
        }
        return ids;
    }

    std::vector<int> selectedTableRows() const
    {
        std::vector<int> rows;
        for (const QModelIndex& index : window.listTableView()->selectionModel()->selectedRows())
            rows.push_back(index.row());
        // Qt does not promise an order for selectedRows(), so the rows are sorted to make
        // comparisons stable.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    void selectTableRows(std::initializer_list<int> rows)
    {
        QItemSelectionModel* selection = window.listTableView()->selectionModel();
        // The clear and each select below can signal a change of their own. One call may therefore
        // run a callback several times, which is why tests compare such counters with zero and not
        // with an exact number.
        selection->clearSelection();
        for (const int row : rows)
            selection->select(window.listTableView()->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    BrowserActions actions;
    // Members are built in this order and destroyed in reverse, so actions outlives both its
    // installation and the controller, and the window outlives the controller that works on it.
    const InstalledActionsScope installed { actions };
    MainWindow window;
    TableController controller { window, actions };
};

TEST_F(TableControllerTest, TableSelectionBecomesTheFlagsAndIsRefreshed)
{
    load({ 5, 6, 7, 6 }); // the same graphic twice: only its first full record follows
    int relinkListUpdates = 0;
    actions.tools.links.updateRelinkListIfApplicable = [&] { ++relinkListUpdates; };

    selectTableRows({ 1, 3 });

    // Rows 1 and 3 both carry id 6, so both display records are flagged. In the full list only
    // index 1, the first record with that id, takes the flag, and index 3 stays clear.
    EXPECT_EQ(selectedDisplayIDs(), (std::vector<qint64> { 6, 6 }));
    EXPECT_TRUE(G_FULLPICLIST[1].selected);
    EXPECT_FALSE(G_FULLPICLIST[3].selected);
    EXPECT_FALSE(G_FULLPICLIST[0].selected);
    EXPECT_EQ(window.pictureCountTextField()->text(), "4 pictures; 2 selected");
    EXPECT_GT(relinkListUpdates, 0);
}

TEST_F(TableControllerTest, SuppressedSelectionEventChangesNothing)
{
    load({ 1, 2, 3 });
    int relinkListUpdates = 0;
    actions.tools.links.updateRelinkListIfApplicable = [&] { ++relinkListUpdates; };
    // Set after load(), so that only the selection made below is suppressed: the table may change
    // its rows, but flags and callbacks must not follow.
    G_SUPPRESSMAINLISTEVENTS = true;

    selectTableRows({ 0, 2 });

    EXPECT_TRUE(selectedDisplayIDs().empty());
    EXPECT_EQ(relinkListUpdates, 0);
}

TEST_F(TableControllerTest, SelectionIsKeptByIdAcrossARebuild)
{
    load({ 1, 2, 3, 4, 5 });
    selectTableRows({ 1, 3 }); // ids 2 and 4
    int refreshes = 0;
    actions.tools.info.displaySelectedRowInLeftPlacard = [&] { ++refreshes; };

    KeepSelectionAround(ListRefresh::Resort, [] {
        // The change reorders the pictures and drops one of the selected.
        std::reverse(G_FULLPICLIST.begin(), G_FULLPICLIST.end());
        G_FULLPICLIST[1].name = "renamed.tif"; // id 4, hidden by the find text below
    });
    // Reversing gives 5, 4, 3, 2, 1, so id 4 is now in row 1 and id 2 in row 3. The row numbers
    // equal those selected before, and only the id order 4, 2 shows that the selection followed
    // the pictures.
    EXPECT_EQ(selectedDisplayIDs(), (std::vector<qint64> { 4, 2 }));
    EXPECT_EQ(selectedTableRows(), (std::vector<int> { 1, 3 }));
    // Were the flag left on, later selection changes in the table would no longer reach the lists.
    EXPECT_FALSE(G_SUPPRESSMAINLISTEVENTS);
    EXPECT_GT(refreshes, 0);

    // A picture the filters hide loses its selection.
    window.findInListTextField()->setText("P"); // deselects all, like the find field does
    selectTableRows({ 0, 1, 2, 3 });
    KeepSelectionAround(ListRefresh::Resort, {});
    EXPECT_EQ(selectedDisplayIDs(), (std::vector<qint64> { 5, 3, 2, 1 }));
    EXPECT_EQ(window.pictureCountTextField()->text(), "4 pictures; 4 selected");
}

TEST_F(TableControllerTest, KeepingUsesTheSortingWhenThereIsOne)
{
    load({ 1, 2, 3 });
    selectTableRows({ 0 });
    actions.sorting.forceResortOfPictureList = [this] {
        controller.buildDisplayPictureList();
        // Only the first G_DISPLAYPICCOUNT entries count as the list, so the reversal stops there
        // and not at the container's end. The order becomes 3, 2, 1, which moves the selected id 1
        // from row 0 to row 2.
        std::reverse(G_DISPLAYPICLIST.begin(), G_DISPLAYPICLIST.begin() + G_DISPLAYPICCOUNT);
    };
    KeepSelectionAround(ListRefresh::Resort, {});
    EXPECT_EQ(DisplayPictureListRecords().front().pictureID, 3);
    EXPECT_EQ(selectedTableRows(), (std::vector<int> { 2 }));
}

TEST_F(TableControllerTest, FindTextDeselectsAndFilters)
{
    load({ 1, 12, 3 });
    selectTableRows({ 0 });
    // "1" is found in "p1.jpg" and "p12.jpg" but not in "p3.jpg", which leaves two rows.
    window.findInListTextField()->setText("1");
    EXPECT_EQ(G_DISPLAYPICCOUNT, 2);
    EXPECT_TRUE(selectedDisplayIDs().empty());
    // The full list is checked separately, since a flag left on a record there would not show in
    // the display ids.
    EXPECT_FALSE(std::any_of(FullPictureListRecords().begin(), FullPictureListRecords().end(),
        [](const picinfo& r) { return r.selected; }));
    EXPECT_EQ(window.listTableView()->model()->rowCount(), 2);
    EXPECT_EQ(window.pictureCountTextField()->text(), "2 pictures; 0 selected");
}

TEST_F(TableControllerTest, HostSelectionKeepsAtMost999Ids)
{
    std::vector<qint64> ids(1200);
    std::iota(ids.begin(), ids.end(), 1);
    load(ids);
    QVariantList selected;
    for (const qint64 id : ids)
        selected.append(id);

    // Ids are taken in the order given until 999 are stored, so ids 1 to 999 select rows 0 to 998
    // and the last 201 are dropped.
    TableController::StoreSelectedImagesAndSetSelection(selected);

    EXPECT_EQ(G_HILITEDROWSCOUNTER, 999);
    EXPECT_EQ(CountSelectedRows(), 999);
    EXPECT_TRUE(G_DISPLAYPICLIST[998].selected);
    EXPECT_FALSE(G_DISPLAYPICLIST[999].selected);
    EXPECT_EQ(selectedTableRows().size(), 999u);
    EXPECT_EQ(window.pictureCountTextField()->text(), "1200 pictures; 999 selected");
}

TEST_F(TableControllerTest, HostSelectionSkipsIdsNotDisplayed)
{
    load({ 10, 20, 30 });
    // Id 99 is in no row and is passed over without ending the search for 10. The host's order
    // does not matter to the flags, which read back in display order.
    TableController::StoreSelectedImagesAndSetSelection({ 30, 99, 10 });
    EXPECT_EQ(selectedDisplayIDs(), (std::vector<qint64> { 10, 30 }));
    EXPECT_EQ(selectedTableRows(), (std::vector<int> { 0, 2 }));

    // A graphic listed twice is selected where it comes first.
    load({ 20, 10, 10, 30 });
    // Both ids lead to row 1, so row 2 stays unselected although it has the same id. Selecting
    // rows in the table itself can flag both.
    TableController::StoreSelectedImagesAndSetSelection({ 10, 10 });
    EXPECT_EQ(selectedTableRows(), (std::vector<int> { 1 }));
}

TEST_F(TableControllerTest, NewPictureIdReplacesTheFirstOccurrences)
{
    load({ 7, 8, 7 });
    G_SAVEDHILITEDROWS = { 8, 7, 7 };
    // The ids are written directly above, so their counter must be set to match.
    G_HILITEDROWSCOUNTER = 3;
    G_PAGEINFOREC.append({ 1, 7, "1", "" });
    G_PAGEINFOREC.append({ 2, 7, "2", "" });
    G_SPREADINFOREC.append({ 1, 7, 1 });
    G_MASTERSPREADINFOREC.append({ 1, 8, "A-Master" });
    G_MASTERSPREADINFOREC.append({ 1, 7, "A-Master" });

    // The two picture lists and the saved ids change only at their first 7, so the saved 8, 7, 7
    // becomes 8, 70, 7. Page records differ: both that hold 7 get the new id.
    TableController::SetNewPictureID(7, 70);

    const auto ids = [](std::span<const picinfo> records) {
        std::vector<qint64> result;
        for (const picinfo& r : records)
            result.push_back(r.pictureID);
        return result;
    };
    EXPECT_EQ(ids(FullPictureListRecords()), (std::vector<qint64> { 70, 8, 7 }));
    EXPECT_EQ(ids(DisplayPictureListRecords()), (std::vector<qint64> { 70, 8, 7 }));
    EXPECT_EQ(G_SAVEDHILITEDROWS, (std::vector<qint64> { 8, 70, 7 }));
    EXPECT_EQ(G_PAGEINFOREC[0].graphicID, 70);
    EXPECT_EQ(G_PAGEINFOREC[1].graphicID, 70);
    EXPECT_EQ(G_SPREADINFOREC[0].graphicID, 70);
    EXPECT_EQ(G_MASTERSPREADINFOREC[0].graphicID, 8);
    EXPECT_EQ(G_MASTERSPREADINFOREC[1].graphicID, 70);

    // An id nobody has changes nothing, and two ids of -1 are no change at all.
    G_FULLPICLIST[1].pictureID = -1;
    TableController::SetNewPictureID(-1, -1);
    TableController::SetNewPictureID(12345, 1);
    EXPECT_EQ(ids(FullPictureListRecords()), (std::vector<qint64> { 70, -1, 7 }));
    EXPECT_EQ(G_SAVEDHILITEDROWS, (std::vector<qint64> { 8, 70, 7 }));
}

TEST_F(TableControllerTest, ReloadShowsTheFlagsWithoutReportingAChange)
{
    load({ 1, 2, 3 });
    int refreshes = 0;
    actions.tools.info.displaySelectedRowInLeftPlacard = [&] { ++refreshes; };
    G_DISPLAYPICLIST[2].selected = true;

    controller.reloadPictureTable();

    EXPECT_EQ(selectedTableRows(), (std::vector<int> { 2 }));
    // Putting the flags into the table changes its selection from code, which must not be reported
    // as if the user had selected something.
    EXPECT_EQ(refreshes, 0);
}

TEST_F(TableControllerTest, SelectionOperationsKeepTableAndFlagsTogether)
{
    load({ 1, 2, 3, 4, 5 });
    controller.setListSelectionExtended(2);
    EXPECT_EQ(selectedDisplayIDs(), (std::vector<qint64> { 3 }));
    // Adds to the selection instead of replacing it: row 2 stays from the call before, rows 3 and
    // 4 join it, and the part beyond row 4 is ignored.
    controller.setListMultiSelectionExtended(3, 5); // runs past the end
    EXPECT_EQ(selectedDisplayIDs(), (std::vector<qint64> { 3, 4, 5 }));
    EXPECT_EQ(selectedTableRows(), (std::vector<int> { 2, 3, 4 }));
    SaveListViewHilites();
    EXPECT_EQ(G_SAVEDHILITEDROWS, (std::vector<qint64> { 3, 4, 5 }));
    // A row of -1 clears both flags and table but leaves the saved ids, from which
    // setListViewRowHilites() then brings rows 2 to 4 back.
    controller.setListSelectionExtended(-1);
    EXPECT_TRUE(selectedDisplayIDs().empty());
    EXPECT_TRUE(selectedTableRows().empty());
    controller.setListViewRowHilites();
    EXPECT_EQ(selectedTableRows(), (std::vector<int> { 2, 3, 4 }));
    controller.deselectAllListRows();
    EXPECT_TRUE(selectedTableRows().empty());
    EXPECT_EQ(window.pictureCountTextField()->text(), "5 pictures; 0 selected");
}

// The scan's redraws as the records come in: the table learns of the new rows, shows their
// selection and keeps the rows it had, with their selection; a list that started again is
// shown afresh.
TEST_F(TableControllerTest, ScanRedrawsShowTheNewRows)
{
    // Six slots are enough for the largest scan below, which writes five records by index.
    ASSERT_EQ(InitializePictureListsInMemory(6), noErr);
    const auto scanned = [](qint64 count, std::initializer_list<qint64> selectedIDs) {
        // Continues from the current count, so earlier records keep their flags. The counts are
        // raised only once the new records are in place.
        for (qint64 i = G_DISPLAYPICCOUNT; i < count; ++i) {
            G_FULLPICLIST[std::size_t(i)] = makeRecord(i + 1);
            G_DISPLAYPICLIST[std::size_t(i)] = makeRecord(i + 1, 0,
                std::find(selectedIDs.begin(), selectedIDs.end(), i + 1) != selectedIDs.end());
        }
        G_FULLPICCOUNT = count;
        G_DISPLAYPICCOUNT = count;
    };
    QTableView* table = window.listTableView();
    controller.reloadCurrentTableAndRedisplay();
    // The header keeps its own section count, updated by the model's signals, so it shows that the
    // view was told of the rows and not merely that the model has them.
    EXPECT_EQ(table->verticalHeader()->count(), 0);

    scanned(2, { 2 });
    controller.reloadCurrentTableAndRedisplay();
    EXPECT_EQ(table->verticalHeader()->count(), 2);
    EXPECT_EQ(selectedTableRows(), (std::vector<int> { 1 }));

    scanned(5, { 4, 5 });
    controller.reloadCurrentTableAndRedisplay();
    EXPECT_EQ(table->verticalHeader()->count(), 5);
    EXPECT_EQ(selectedTableRows(), (std::vector<int> { 1, 3, 4 }));

    // A new scan over fewer records.
    G_DISPLAYPICCOUNT = 0;
    scanned(1, {});
    controller.reloadCurrentTableAndRedisplay();
    EXPECT_EQ(table->verticalHeader()->count(), 1);
    EXPECT_TRUE(selectedTableRows().empty());
}

TEST_F(TableControllerTest, ScanProgressShowsOnTheWindow)
{
    controller.showProgressBar(0, 99, 10);
    controller.startSpinner();
    controller.setCountText("Loading image 1 of 100");
    // isHidden() gives the widget's own state, whereas isVisible() would also be false whenever
    // the window is not on screen.
    EXPECT_FALSE(window.progressBar()->isHidden());
    EXPECT_EQ(window.progressBar()->maximum(), 99);
    EXPECT_EQ(window.progressBar()->value(), 10);
    EXPECT_FALSE(window.spinningIndicator()->isHidden());
    EXPECT_EQ(window.pictureCountTextField()->text(), "Loading image 1 of 100");
    controller.thumbnailDrawing().addCachedImageEntry({ 1, { 32, 32 } });
    // The image goes to the entry added last, so the entry has to come first.
    controller.thumbnailDrawing().setLastCachedImageEntry(QImage(32, 32, QImage::Format_RGB32));
    controller.clearCachedList();
    EXPECT_EQ(controller.thumbnailDrawing().imageCache().entryCount(), 0u);

    // A value set during a scan is on the bar at the scan's next redisplay, or once the event
    // loop has had a turn.
    controller.setProgressValue(42);
    // Replaces 42 before any redisplay, so only the latest value has to reach the bar.
    controller.setProgressValue(45);
    controller.reloadCurrentTableAndRedisplay();
    EXPECT_EQ(window.progressBar()->value(), 45);
    controller.setProgressValue(48);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.progressBar()->value(), 48);

    controller.loadControls();
    EXPECT_TRUE(window.progressBar()->isHidden());
    EXPECT_TRUE(window.spinningIndicator()->isHidden());
}

} // namespace
