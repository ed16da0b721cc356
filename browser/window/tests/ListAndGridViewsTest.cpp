// The list and grid views through their widgets: grid clicks, header clicks, column widths,
// the context menu's enabling, the view switch and the row-size slider.
#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/BrowserProfile.h"
#include "browser/core/PictureLists.h"
#include "browser/core/tests/PictureListFixture.h"
#include "browser/options/OptionsAndPreferences.h"
#include "browser/options/OptionsSheet.h"
#include "browser/prefs/Globals.h"
#include "browser/prefs/PreferenceSchema.h"
#include "browser/views/ListHeader.h"
#include "browser/views/MainWindow.h"
#include "browser/views/PictureGridView.h"
#include "browser/window/ContextualMenu.h"
#include "browser/window/SortingController.h"
#include "browser/window/TableController.h"
#include "platform/appkit/AlertService.h"
#include "platform/quicklook/tests/FakeGhostscript.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/RecordingApplications.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSlider>
#include <QTableView>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using testsupport::makeRecord;

// Counts beeps and answers alerts and panels at once, with 0 and an empty list, so that no test
// stops at a dialog waiting for a user.
class CountingAlerts final : public appkit::AlertService {
public:
    int beeps = 0;
    void beep() override { ++beeps; }
    int runAlert(const appkit::AlertRequest&) override { return 0; }
    QStringList runPanel(const appkit::PanelRequest&) override { return {}; }
};

// Preferences at their defaults, then the window and its list controller, sorting, context
// menu and options, connected through one table of actions as the session connects them.
struct CleanStart {
    // A member with this constructor, rather than statements in the fixture's constructor, because
    // it must run before the window and controllers are built.
    CleanStart()
    {
        ResetBrowserState();
        Globals::setPreferencesValue(PreferenceSchema::application().defaults());
    }
};

// Runs the real window and controllers against the global picture lists and preferences. A test
// loads pictures, acts through the widgets as a user would, and then reads the lists, the
// preferences and the widgets, which must agree. The globals outlive a fixture, so they are reset
// both before the members are built and when the fixture goes.
class ListAndGridViewsTest : public ::testing::Test {
protected:
    ListAndGridViewsTest()
    {
        // The members are already built when this body runs; the service is a pointer to one of
        // them, so the destructor has to take it out again.
        appkit::setAlertService(&alerts);
        controller.registerActions(actions);
        sorting.registerActions(actions);
        contextualMenu.registerActions(actions);
        options.registerActions(actions);
        // Set after the controllers have registered their actions, so that none of them replaces
        // the counter.
        actions.thumbnails.createThumbnailsIfNeeded = [this] { ++thumbnailRequests; };
        // A fixed size, since the number of grid columns depends on the window's width.
        window.resize(1200, 800);
        window.show();
        controller.loadControls();
    }
    ~ListAndGridViewsTest() override
    {
        // This body runs before the members are destroyed, so no pointer to the alerts is left
        // behind once they are gone.
        appkit::setAlertService(nullptr);
        ResetBrowserState();
    }

    // Pictures "p<id>.jpg" with these ids and sizes, the display list sorted as stored.
    void load(const std::vector<qint64>& ids, const std::vector<qint64>& sizes = {})
    {
        // In a helper a failed ASSERT only leaves the helper; the test that called it goes on and
        // is already marked as failed.
        ASSERT_EQ(InitializePictureListsInMemory(qint64(ids.size())), noErr);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            picinfo record
                = makeRecord(ids[i], 0, false, QStringLiteral("/pics/p%1.jpg").arg(ids[i]));
            record.name = QStringLiteral("p%1.jpg").arg(ids[i]);
            // Pictures without a size given get 0, so sizes may be left out where a test does not
            // sort by them.
            record.fileSize = i < sizes.size() ? sizes[i] : 0;
            G_FULLPICLIST[i] = record;
        }
        // The count goes in after the records and before the display list is built from them; the
        // table is reloaded last, to show the new list.
        G_FULLPICCOUNT = qint64(ids.size());
        controller.buildDisplayPictureList();
        controller.reloadPictureTable();
    }

    // Pictures of these files, ids from 1.
    void loadFiles(const QStringList& paths)
    {
        ASSERT_EQ(InitializePictureListsInMemory(qint64(paths.size())), noErr);
        // Takes the paths as given, because these tests draw the real files; unlike the loader
        // above it sets neither name nor size.
        for (qsizetype i = 0; i < paths.size(); ++i)
            G_FULLPICLIST[std::size_t(i)] = makeRecord(qint64(i + 1), 0, false, paths[i]);
        G_FULLPICCOUNT = qint64(paths.size());
        controller.buildDisplayPictureList();
        controller.reloadPictureTable();
    }

    // The ids in display order, so that one comparison covers both which pictures are there and
    // how they are sorted.
    static std::vector<qint64> displayedIDs(bool selectedOnly = false)
    {
        std::vector<qint64> ids;
        for (const picinfo& record : DisplayPictureListRecords()) {
            if (!selectedOnly || record.selected)
                ids.push_back(record.pictureID);
        }
        return ids;
    }

    // Clicks the button itself, 0 for the list and 1 for the grid, so that the button group
    // changes its checked button as it does for a user.
    void switchView(int cell) { window.viewMatrix()->button(cell)->click(); }

    // A left click in the middle of a grid cell, as the user makes it.
    void clickGridCell(qint64 row, qint64 column, Qt::KeyboardModifiers modifiers = {})
    {
        // The cell's frame comes from the grid, so the click hits whatever the column count is.
        // The press goes to the viewport, where a scroll area gets its mouse events, and no
        // release follows.
        PictureGridView* grid = window.gridTableView();
        const QPointF at = grid->cellFrame(row, column).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at),
            Qt::LeftButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(grid->viewport(), &press);
    }

    // The order of the members matters, as they are built from first to last: the reset comes
    // before anything that reads the globals, and the actions and window before the controllers
    // that take references to them. Destruction runs the other way, so the controllers go first.
    CleanStart cleanStart;
    CountingAlerts alerts;
    BrowserActions actions;
    const InstalledActionsScope installed { actions };
    MainWindow window;
    TableController controller { window, actions };
    Sorting sorting { *window.selectPopUp(), actions };
    ContextualMenu contextualMenu { window, actions };
    BrowserProfile profile;
    OptionsAndPreferences options { window, actions, profile };
    int thumbnailRequests = 0;
};

TEST_F(ListAndGridViewsTest, GridClicksSelectAsTheModifiersSay)
{
    load({ 10, 11, 12, 13, 14, 15, 16, 17, 18 });
    switchView(1);
    // Read from the layout instead of written down, so the expectations below hold for any column
    // count from 3 up.
    const qint64 perRow = window.gridTableView()->gridLayout().thumbnailsPerRow;
    ASSERT_GE(perRow, 3); // 240-point rows in a window 1200 wide
    // Nine pictures rounded up to full rows: with 4 columns, (9 + 3) / 4 = 3.
    ASSERT_EQ(window.gridTableView()->gridLayout().numberOfRows, (9 + perRow - 1) / perRow);

    clickGridCell(0, 2);
    EXPECT_EQ(displayedIDs(true), (std::vector<qint64> { 12 }));
    // The selection has to reach the full list as well as the display list; id 12 is at index 2 in
    // both.
    EXPECT_TRUE(G_FULLPICLIST[2].selected);
    // On macOS Qt reports the Command key as ControlModifier.
    clickGridCell(0, 0, Qt::ControlModifier);
    EXPECT_EQ(displayedIDs(true), (std::vector<qint64> { 10, 12 }));
    clickGridCell(0, 2, Qt::ControlModifier); // a Command-click on a selected picture drops it
    EXPECT_EQ(displayedIDs(true), (std::vector<qint64> { 10 }));
    EXPECT_FALSE(G_FULLPICLIST[2].selected);

    // Shift below the first selected runs from it to the click, above it from the click to the
    // last selected.
    clickGridCell(1, 0, Qt::ShiftModifier);
    std::vector<qint64> expected;
    // The cell at row 1, column 0 has index perRow, and both ends count: with 4 columns the ids
    // are 10 to 14, five pictures.
    for (qint64 i = 0; i <= perRow; ++i)
        expected.push_back(10 + i);
    EXPECT_EQ(displayedIDs(true), expected);
    // The list is hidden now, yet its selection must follow the grid's.
    EXPECT_EQ(
        window.listTableView()->selectionModel()->selectedRows().size(), qsizetype(perRow + 1));

    // Past the last picture of the last row: nothing selected.
    const qint64 lastRow = window.gridTableView()->gridLayout().numberOfRows - 1;
    // Only a last row that is not full has an empty cell. With 4 columns it holds one picture and
    // column 3 is empty; with 3 columns nine pictures fill it and there is nothing to click.
    if (9 % perRow != 0) {
        clickGridCell(lastRow, perRow - 1);
        EXPECT_TRUE(displayedIDs(true).empty());
        EXPECT_FALSE(G_FULLPICLIST[0].selected);
    }
    // Ignored while search results are being relinked.
    clickGridCell(0, 0);
    gRelinkingSearchResultsInProgress = true;
    clickGridCell(0, 1);
    // Had the second click been taken, id 11 would be selected instead.
    EXPECT_EQ(displayedIDs(true), (std::vector<qint64> { 10 }));
}

TEST_F(ListAndGridViewsTest, HeaderClicksSortByTheColumnsOptionAndFlipOnTheSortColumn)
{
    // By size the ids run 2 (100), 4 (200), 1 (300), 3 (400), an order that differs from both the
    // ids and the names.
    load({ 1, 2, 3, 4 }, { 300, 100, 400, 200 });
    const qint64 sizeColumn = 3; // the default options show Size in column 3
    ASSERT_EQ(controller.headerTextForColumn(sizeColumn), "Size");
    G_DISPLAYPICLIST[1].selected = true; // id 2 stays selected across the sorts
    controller.reloadPictureTable();

    // Qt's signals are public functions, so this call emits the signal as a click on that header
    // section would.
    window.listHeader()->sectionClicked(int(sizeColumn));
    EXPECT_EQ(displayedIDs(), (std::vector<qint64> { 2, 4, 1, 3 }));
    EXPECT_EQ(Globals::preferenceValue("sortColumn").toLongLong(), sizeColumn);
    EXPECT_EQ(Globals::preferenceValue("sortAttribute").toLongLong(), columnOption::Size);
    EXPECT_EQ(window.listHeader()->sortIndicatorSection(), int(sizeColumn));
    EXPECT_EQ(displayedIDs(true), (std::vector<qint64> { 2 }));
    // The table's selection must follow the picture, not the row: id 2 is the smallest and moves
    // to row 0, then to row 3 when the order is turned round.
    EXPECT_EQ(window.listTableView()->selectionModel()->selectedRows().front().row(), 0);

    window.listHeader()->sectionClicked(int(sizeColumn));
    EXPECT_EQ(displayedIDs(), (std::vector<qint64> { 3, 1, 4, 2 }));
    EXPECT_EQ(Globals::preferenceValue("sortOrder").toLongLong(), kSortDescending);
    EXPECT_EQ(window.listTableView()->selectionModel()->selectedRows().front().row(), 3);

    // Another column keeps the direction: Name descending.
    window.listHeader()->sectionClicked(2);
    EXPECT_EQ(displayedIDs(), (std::vector<qint64> { 4, 3, 2, 1 }));
    EXPECT_EQ(Globals::preferenceValue("sortOrder").toLongLong(), kSortDescending);
    EXPECT_EQ(window.listHeader()->sortIndicatorSection(), 2);
}

TEST_F(ListAndGridViewsTest, ColumnWidthsAreStoredOnlyAfterTheFirstLoad)
{
    load({ 1 });
    QHeaderView* header = window.listHeader();
    gInitializationProcessFinish = false;
    // Until the initialization flag is set a width change must not be stored, so the preference
    // keeps its default of 150.
    header->resizeSection(2, 222);
    EXPECT_EQ(Globals::preferenceValue("widthColumn3").toLongLong(), 150);

    gInitializationProcessFinish = true;
    header->resizeSection(0, 77);
    // The preference names count from 1 and the header's sections from 0, so section 0 is
    // "widthColumn1".
    EXPECT_EQ(Globals::preferenceValue("widthColumn1").toLongLong(), 77);
    EXPECT_EQ(Globals::preferenceValue("widthColumn3").toLongLong(), 222); // all 14 at once
    // The options' width fields follow.
    EXPECT_EQ(options.preferencesWindow().columnWidthTextField(0)->text(), "77");
    EXPECT_EQ(options.preferencesWindow().columnWidthTextField(2)->text(), "222");

    // Applying the stored widths is no resize by the user; a width of 0 hides the column.
    Globals::setPreferenceValue("widthColumn5", qint64(0));
    Globals::setPreferenceValue("widthColumn1", qint64(40));
    // The new widths go straight into the preferences and reach the header only through this call,
    // which tests the direction opposite to the resizes above.
    controller.setListViewColumnWidths();
    EXPECT_TRUE(header->isSectionHidden(4));
    EXPECT_EQ(header->sectionSize(0), 40);
    // Still 0 after the column was hidden: applying the widths wrote nothing back.
    EXPECT_EQ(Globals::preferenceValue("widthColumn5").toLongLong(), 0);
}

TEST_F(ListAndGridViewsTest, ContextMenuEnablingFollowsSelectionViewAndUpdateSwitch)
{
    load({ 1, 2, 3 });
    // The status is set in the full list only, so the display list must be built again to carry
    // it.
    G_FULLPICLIST[1].status = 2; // modified: selecting it turns the update switch on
    controller.buildDisplayPictureList();
    ContextualMenu& menu = contextualMenu;
    // Each case gives the selection before the click and what must hold after it. Clicking a
    // selected row keeps the whole selection, clicking another row selects that one alone, and
    // clicking empty space clears it. Updating is expected just where picture 2, the modified one,
    // is selected afterwards, and showing in the document just where one picture is.
    const struct {
        int view;
        std::vector<int> selectedBefore;
        qint64 clickedRow; // list row, or picture index in the grid
        std::vector<qint64> selectedAfter;
        bool showInDocument, picturesItems, update, columnAttribute;
    } cases[] = {
        { 0, {}, -1, {}, false, false, false, true },
        { 0, {}, 1, { 2 }, true, true, true, true },
        { 0, { 0, 2 }, 2, { 1, 3 }, false, true, false, true },
        { 0, { 0, 2 }, 1, { 2 }, true, true, true, true },
        { 1, {}, -1, {}, false, false, false, false },
        { 1, {}, 2, { 3 }, true, true, false, false },
        { 1, { 0, 1 }, 0, { 1, 2 }, false, true, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << " row " << c.clickedRow);
        switchView(c.view);
        // Clears what the case before left selected; the reload below then gives the table the new
        // flags.
        for (std::size_t i = 0; i < 3; ++i)
            G_DISPLAYPICLIST[i].selected = false;
        for (const int row : c.selectedBefore)
            G_DISPLAYPICLIST[std::size_t(row)].selected = true;
        controller.reloadPictureTable();

        // The second argument is the clicked column, which the grid does not have, hence -1.
        menu.menuNeedsUpdate(c.clickedRow, c.view == 0 ? 2 : -1);

        EXPECT_EQ(displayedIDs(true), c.selectedAfter);
        EXPECT_EQ(menu.item(contextMenuItem::ShowInDocument)->isEnabled(), c.showInDocument);
        EXPECT_EQ(menu.item(contextMenuItem::RevealInFinder)->isEnabled(), c.picturesItems);
        EXPECT_EQ(menu.item(contextMenuItem::OpenWith)->isEnabled(), c.picturesItems);
        EXPECT_EQ(menu.item(contextMenuItem::UpdateSelected)->isEnabled(), c.update);
        EXPECT_EQ(menu.item(contextMenuItem::ColumnAttribute)->isEnabled(), c.columnAttribute);
    }
    // The clicked column's option is checked; the sort-by submenu lists every column.
    switchView(0);
    menu.menuNeedsUpdate(0, 2);
    // The submenu's actions are looked up by option number, so their order must stay that of the
    // options.
    EXPECT_TRUE(menu.columnAttributeContextSubmenu()->actions()[columnOption::Name]->isChecked());
    EXPECT_EQ(menu.sortByContextSubmenu()->actions().size(), 14);
    EXPECT_EQ(menu.sortByContextSubmenu()->actions()[2]->text(), "3. Name");

    // The applications' names are shown as they are: "&" is no mnemonic mark.
    testsupport::FixtureTree applications;
    // A bundle on disk, so that the name is read from its Info.plist as for an installed
    // application.
    applications.add("Tom & Jerry.app/Contents/Info.plist",
        testsupport::infoPlist({ { "CFBundleName", "Tom & Jerry" } }));
    Globals::setOpenWithAppListValue({ QVariantMap {
        { "path", applications.path("Tom & Jerry.app") }, { "isSelected", false } } });
    menu.menuNeedsUpdate(0, 2);
    const QList<QAction*> openWith = menu.openWithContextSubmenu()->actions();
    ASSERT_FALSE(openWith.isEmpty());
    // Without an icon text of its own, an action answers its text with the mnemonic marks removed.
    // An "&" that had not been doubled would be missing here.
    EXPECT_EQ(openWith.first()->iconText(), "Tom & Jerry");

    // Picture actions without their tool beep.
    const int beeps = alerts.beeps;
    // No reveal action is set yet. The beeps are compared with the count before, as earlier steps
    // may have added some.
    menu.item(contextMenuItem::RevealInFinder)->trigger();
    EXPECT_EQ(alerts.beeps, beeps + 1);
    int reveals = 0;
    actions.tools.info.revealInFinder = [&] { ++reveals; };
    // The same item now runs the action set a moment ago, so the menu looks it up when triggered
    // and not when it was built.
    menu.item(contextMenuItem::RevealInFinder)->trigger();
    EXPECT_EQ(reveals, 1);
}

TEST_F(ListAndGridViewsTest, ContextMenuSwitchesAndSortOrderItems)
{
    // Ascending by size gives ids 2, 3, 1 and descending 1, 3, 2, so each direction can be told
    // from the other and from the loaded order.
    load({ 1, 2, 3 }, { 30, 10, 20 });
    ContextualMenu& menu = contextualMenu;
    window.listHeader()->sectionClicked(3); // Size, ascending
    menu.menuNeedsUpdate(0, 3);
    EXPECT_TRUE(menu.item(contextMenuItem::Ascending)->isChecked());
    // A direction is chosen through a header click, which flips the order, so the item already
    // checked must not pass it on.
    menu.item(contextMenuItem::Ascending)->trigger(); // already ascending: nothing
    EXPECT_EQ(displayedIDs(), (std::vector<qint64> { 2, 3, 1 }));
    menu.item(contextMenuItem::Descending)->trigger();
    EXPECT_EQ(displayedIDs(), (std::vector<qint64> { 1, 3, 2 }));
    EXPECT_EQ(window.listHeader()->sortIndicatorSection(), 3);

    // Choosing Name for the sort column re-sorts by names.
    menu.menuNeedsUpdate(0, 3);
    menu.columnAttributeContextSubmenu()->actions()[columnOption::Name]->trigger();
    EXPECT_EQ(controller.headerTextForColumn(3), "Name");
    // Names in descending order: the direction chosen before is kept when the column gets another
    // option.
    EXPECT_EQ(displayedIDs(), (std::vector<qint64> { 3, 2, 1 }));

    EXPECT_EQ(menu.item(contextMenuItem::DuplicateEntries)->text(), "Hide Duplicate Entries");
    // Loaded while duplicates are still shown, so that the check box starts checked and its change
    // below proves a second load.
    options.optionsPanelLoadControls();
    const QCheckBox* duplicates
        = options.preferencesWindow().switchButton(OptionsSwitch::ShowDuplicateEntries);
    ASSERT_TRUE(duplicates->isChecked());
    // Loading and sorting may have asked for thumbnails already; from here only the menu item's
    // request counts.
    thumbnailRequests = 0;
    menu.item(contextMenuItem::DuplicateEntries)->trigger();
    EXPECT_FALSE(Globals::preferenceValue("showDuplicateEntries").toBool());
    EXPECT_FALSE(duplicates->isChecked()); // the options' controls are loaded again
    EXPECT_EQ(thumbnailRequests, 1); // as the options' own switch asks for thumbnails
    // The title is worked out when the menu is about to open, so it changes only with this call;
    // -1 and -1 stand for no row and no column.
    menu.menuNeedsUpdate(-1, -1);
    EXPECT_EQ(menu.item(contextMenuItem::DuplicateEntries)->text(), "Show Duplicate Entries");
}

TEST_F(ListAndGridViewsTest, ViewSwitchKeepsTheSelectionAndIsRefusedDuringASearch)
{
    load({ 1, 2, 3, 4, 5 });
    // Index 3 is picture 4; the flag is set in the list itself, and the reload hands it to the
    // table.
    G_DISPLAYPICLIST[3].selected = true;
    controller.reloadPictureTable();

    switchView(1);
    EXPECT_EQ(Globals::preferenceValue("viewType").toLongLong(), 1);
    EXPECT_FALSE(window.gridTableView()->isHidden());
    EXPECT_TRUE(window.listTableView()->isHidden());
    EXPECT_EQ(displayedIDs(true), (std::vector<qint64> { 4 }));
    // One slider serves both views, so its range and value must change with the view: from 120 up
    // and at 240 for the grid, up to 96 and at 32 for the list.
    EXPECT_EQ(window.rowSizeSlider()->minimum(), 120);
    EXPECT_EQ(window.rowSizeSlider()->value(), 240);

    gSearchInProgress = true;
    switchView(0);
    EXPECT_EQ(alerts.beeps, 1);
    // The click has already checked the list's button by the time the switch is refused, so the
    // grid's button has to be checked again.
    EXPECT_EQ(window.viewMatrix()->checkedId(), 1);
    EXPECT_EQ(Globals::preferenceValue("viewType").toLongLong(), 1);
    gSearchInProgress = false;

    switchView(0);
    EXPECT_FALSE(window.listTableView()->isHidden());
    EXPECT_EQ(window.rowSizeSlider()->maximum(), 96);
    EXPECT_EQ(window.rowSizeSlider()->value(), 32);
    // The selection has survived both switches: picture 4 is still at row 3 of the list.
    EXPECT_EQ(window.listTableView()->selectionModel()->selectedRows().front().row(), 3);
}

TEST_F(ListAndGridViewsTest, RowSizeSliderSizesRowsThumbnailColumnsAndGrid)
{
    load({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 });
    ThumbnailDrawing& thumbnails = controller.thumbnailDrawing();
    // Puts a rendered size in the cache, so that its being empty after the slider moves shows that
    // it was cleared and not that it never held anything.
    thumbnails.addCachedImageEntry({ 1, { 32, 32 } });
    thumbnails.setLastCachedImageEntry(QImage(32, 32, QImage::Format_RGB32));

    window.rowSizeSlider()->setValue(60);
    EXPECT_EQ(Globals::preferenceValue("listViewRowSize").toLongLong(), 60);
    EXPECT_EQ(window.listTableView()->rowHeight(0), 60);
    // Column index 1 shows the thumbnails and follows the row height; its width is stored too, as
    // "widthColumn2".
    EXPECT_EQ(window.listHeader()->sectionSize(1), 64); // the Thumbnail column: row size + 4
    EXPECT_EQ(Globals::preferenceValue("widthColumn2").toLongLong(), 64);
    EXPECT_TRUE(gPauseThumbnailGeneration);
    EXPECT_EQ(thumbnails.imageCache().entryCount(), 0u); // the rendered sizes are gone
    const auto font
        = window.listTableView()->model()->index(0, 2).data(Qt::FontRole).value<QFont>();
    EXPECT_EQ(font.pointSize(), 11);

    switchView(1);
    // Kept for comparison: wider cells in the same window must give fewer columns.
    const qint64 perRowAt240 = window.gridTableView()->gridLayout().thumbnailsPerRow;
    window.rowSizeSlider()->setValue(400);
    EXPECT_EQ(Globals::preferenceValue("gridViewRowSize").toLongLong(), 400);
    EXPECT_EQ(window.gridTableView()->gridLayout().rowSize, 400);
    EXPECT_LT(window.gridTableView()->gridLayout().thumbnailsPerRow, perRowAt240);
    // The global counts must match the new layout: ten pictures rounded up to full rows, so 3
    // columns would give (10 + 2) / 3 = 4 rows.
    EXPECT_EQ(
        G_GRIDVIEW_NUMBEROFROWS, (10 + G_GRIDVIEW_THUMBSPERROW - 1) / G_GRIDVIEW_THUMBSPERROW);
    // Each view has its own row size; moving the slider in the grid leaves the list's 60 alone.
    EXPECT_EQ(Globals::preferenceValue("listViewRowSize").toLongLong(), 60);
}

// A small but complete EPS file with a 200 by 200 point bounding box.
const QByteArray kEPS = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 200 200\n%%EndComments\n"
                        "showpage\n%%EOF\n";

// Two EPS files Ghostscript never finishes with (it would be stopped at its 10-second limit):
// drawing the list's thumbnails and switching to the grid do not wait for them, and no cell
// goes on to the host's export while its render is under way.
TEST_F(ListAndGridViewsTest, ARendererThatNeverFinishesHoldsUpNoDrawing)
{
    quicklooktest::GhostscriptSettingsGuard guard;
    testsupport::FixtureTree tree;
    // The script sleeps for 60 seconds, far past the limit of 10, so any drawing that waited for
    // it would show in the time measured.
    quicklook::setGhostscriptSettings(
        { quicklooktest::executableScript(tree, "hanging-gs", "exec sleep 60\n"),
            std::chrono::seconds(10) });
    // The list view's thumbnails are switched on, so that the list's drawing asks for renders as
    // well as the grid's.
    Globals::setPreferenceValue("thumbsForListView", true);
    window.grab(); // the window's first drawing, without pictures
    loadFiles({ tree.add("first.eps", kEPS), tree.add("second.eps", kEPS) });

    QElapsedTimer timer;
    timer.start();
    window.grab();
    switchView(1);
    window.grab();
    // Well under the renderer's limit: nothing waited for it.
    EXPECT_LT(timer.elapsed(), 2000);
    // Neither cached nor exported: a render under way must leave the picture's state as it was.
    for (const picinfo& record : DisplayPictureListRecords())
        EXPECT_EQ(record.thumbnailState, kThumbnailNone);
    EXPECT_FALSE(gMustCallCreateThumbnailsIfNeeded);
    // Ends the hanging renders before the script's tree and the settings guard are destroyed.
    controller.thumbnailDrawing().cancelRenders();
}

// Counts the paint events of the widget it is installed on. The comparison adds 1 for a paint and
// 0 for anything else, and answering false lets the event go on, so the widget still draws itself.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

TEST_F(ListAndGridViewsTest, AThumbnailMadeOffTheMainThreadIsShownOnceItArrives)
{
    quicklooktest::GhostscriptSettingsGuard guard;
    testsupport::FixtureTree tree;
    QImage page(400, 400, QImage::Format_RGB32);
    // One flat colour saved as PNG, which loses nothing, so a single pixel can be compared exactly
    // at the end.
    page.fill(QColor(0, 160, 0));
    const QString pagePath = tree.path("page.png");
    ASSERT_TRUE(page.save(pagePath));
    // Writes the page where it is told to.
    quicklook::setGhostscriptSettings({ quicklooktest::executableScript(tree, "gs",
                                            "for a in \"$@\"; do case \"$a\" in -sOutputFile=*) "
                                            "out=\"${a#-sOutputFile=}\";; esac; done\ncp '"
                                                + pagePath.toUtf8() + "' \"$out\"\n"),
        std::chrono::seconds(10) });
    loadFiles({ tree.add("art.eps", kEPS) });
    switchView(1);
    PictureGridView* grid = window.gridTableView();
    // The first drawing starts the render and does not wait for it.
    window.grab();
    // Made on another thread, it is handed over by the event loop.
    EXPECT_EQ(G_DISPLAYPICLIST[0].thumbnailState, kThumbnailNone);
    PaintCounter counter;
    // Installed after that drawing, so only later paints are counted.
    grid->viewport()->installEventFilter(&counter);

    // Waiting lets the event loop run, and only then can the finished image be handed over. The 20
    // seconds are twice the renderer's limit, so a slow render fails by its own limit first.
    ASSERT_TRUE(testsupport::waitUntil(
        [] { return G_DISPLAYPICLIST[0].thumbnailState == kThumbnailCached; }, 20000));
    // The test asks for no drawing here, so this paint comes from the thumbnail's arrival.
    EXPECT_TRUE(testsupport::waitUntil([&] { return counter.paints > 0; }));
    const QImage shown = grid->viewport()->grab().toImage();
    // The centre of the thumbnail's rectangle, clear of the frame and name drawn around it.
    const QPointF middle
        = GridCellLayoutFor(grid->cellFrame(0, 0), grid->gridLayout().rowSize).thumbnail.center();
    EXPECT_EQ(shown.pixelColor(middle.toPoint()), QColor(0, 160, 0));
    // The render succeeded, so no cell may have asked for the host's export.
    EXPECT_FALSE(gMustCallCreateThumbnailsIfNeeded);
}

} // namespace
