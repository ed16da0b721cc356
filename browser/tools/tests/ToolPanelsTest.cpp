/*
 * Checks how the four tool panels are opened, hidden and restored, from their buttons, the toolbar
 * item, the menu and the stored preferences. The ways of opening a panel lead to the same state:
 * the stored panel number, one flag per panel, the current tab and the button images have to
 * agree, and the opened panel's controls are refreshed once. Panels, the menu and the tests meet
 * in one BrowserActions object, where the fixture puts recorders in place of the refresh actions.
 * Preferences are shared by the process, so each test starts by emptying them.
 */
#include "browser/core/BrowserActions.h"
#include "browser/prefs/Globals.h"
#include "browser/tools/Menu.h"
#include "browser/tools/Panels.h"
#include "browser/views/MainWindow.h"
#include "browser/views/PictureGridView.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Indexed by the value of ToolPanel, so the order here has to be that of the enum: search 0, open
// with 1, relink 2, rename 3.
const QStringList kPanelFlags { "searchOn", "openWithOn", "linkOn", "renameOn" };

QVariant preference(const QString& key)
{
    return Globals::preferenceValue(key);
}

class ToolPanelsTest : public ::testing::Test {
protected:
    // Also called by hand for each case of the start-up test, so it has to undo whatever an
    // earlier round left in the preferences, the actions and the refresh list.
    void SetUp() override
    {
        Globals::setPreferencesValue({});
        Globals().loadPreferencesGlobals();
        actions = {};
        refreshed.clear();
        // Which panel's refresh ran, in order.
        actions.tools.search.updateFindButtons = [this] { refreshed << ToolPanel::Search; };
        actions.tools.openExport.updateOpenWithPanel = [this] { refreshed << ToolPanel::OpenWith; };
        actions.tools.links.updateLinkPanelControls = [this] { refreshed << ToolPanel::Relink; };
        actions.tools.rename.handleRenamePanelLoadControls
            = [this] { refreshed << ToolPanel::Rename; };
    }

    // Checks the places that store the open panel against each other: the number, the tab, the
    // four flags and the four images. A flag left on from the panel before fails here.
    void expectOnlyPanelOpen(const Panels& panels, ToolPanel panel)
    {
        const auto index = qint64(panel);
        EXPECT_EQ(preference("currentPanel").toLongLong(), index);
        EXPECT_EQ(panels.panelView()->currentIndex(), index);
        for (ToolPanel each : kToolPanels) {
            const auto i = qsizetype(each);
            // Compares with each == panel, so a wrong flag is caught in both directions: missing
            // on the open panel or still set on another.
            EXPECT_EQ(preference(kPanelFlags[i]).toBool(), each == panel)
                << kPanelFlags[i].toStdString();
            EXPECT_EQ(panels.toolButtonImageName(each).endsWith("_on"), each == panel);
        }
    }

    BrowserActions actions;
    // Refers to actions and so is declared after it, which also ends the installation before the
    // actions are destroyed.
    const InstalledActionsScope installed { actions };
    QList<ToolPanel> refreshed;
};

// The panels of the window, answering their actions.
struct PanelsOf {
    // Built on widgets of the window, so the tests declare it after the window and it is destroyed
    // first.
    PanelsOf(MainWindow& window, BrowserActions& actions)
        : panels(*window.toolsView(), *window.toolsToolbarItem(), actions)
    {
        // Without this the toolbar item and the menu commands would have no panels to act on.
        panels.registerActions(actions);
    }
    Panels panels;
};

TEST_F(ToolPanelsTest, EachButtonOpensItsPanelAndClearsTheOthers)
{
    const QStringList onImages { "search_on", "export_on", "relink_on", "rename_on" };
    MainWindow window;
    PanelsOf shown(window, actions);
    Panels& panels = shown.panels;
    // Neither starts with the first panel nor follows the enum's order, so each click has to
    // change the tab and clear the flag of the panel before.
    for (ToolPanel panel :
        { ToolPanel::Rename, ToolPanel::Search, ToolPanel::Relink, ToolPanel::OpenWith }) {
        SCOPED_TRACE(int(panel));
        refreshed.clear();
        panels.toolButton(panel)->click();
        expectOnlyPanelOpen(panels, panel);
        EXPECT_EQ(panels.toolButtonImageName(panel), onImages[qsizetype(panel)]);
        // Exactly one refresh, and of the panel just opened: panels that close are not refreshed.
        EXPECT_EQ(refreshed, QList<ToolPanel> { panel });
    }
    // Open with was the last one clicked, so the panels opened earlier must be back to their off
    // images.
    EXPECT_EQ(panels.toolButtonImageName(ToolPanel::Search), "search_off");
    EXPECT_EQ(panels.toolButtonImageName(ToolPanel::Rename), "rename_off");
    // The "&" of "Open & Export" is shown, not taken for a mnemonic.
    EXPECT_TRUE(QKeySequence::mnemonic(panels.toolButton(ToolPanel::OpenWith)->text()).isEmpty());
}

TEST_F(ToolPanelsTest, HidingAndShowingTheToolsRestoresEveryFrame)
{
    // Set before the panels read it, so that the window starts with its tools shown.
    Globals::setPreferenceValue(kShowToolsKey, true);
    MainWindow window;
    window.resize(1200, 800);
    PanelsOf shown(window, actions);
    Panels& panels = shown.panels;
    panels.setInitialPanelStatus();
    window.show();
    // Showing only queues the layout work; the widths below are right once the events have been
    // handled.
    QApplication::processEvents();
    ASSERT_TRUE(window.toolsView()->isVisible());
    EXPECT_EQ(window.toolsView()->width(), kToolsAreaWidth);
    EXPECT_EQ(panels.toolsToolbarImageName(), "toolbox_selected");

    // The list and the grid take the same place; each is checked while it is the one shown.
    for (QWidget* view : { static_cast<QWidget*>(window.listTableView()),
             static_cast<QWidget*>(window.gridTableView()) }) {
        window.listTableView()->setVisible(view == window.listTableView());
        window.gridTableView()->setVisible(view != window.listTableView());
        QApplication::processEvents();
        // Taken with the tools shown, as the frame that must come back after hiding and showing
        // them.
        const QRect shownFrame = view->geometry();

        window.toolsToolbarItem()->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(preference(kShowToolsKey).toBool());
        EXPECT_FALSE(window.toolsView()->isVisible());
        EXPECT_EQ(panels.toolsToolbarImageName(), "toolbox");
        // The view takes over at least the width of the tools area and grows to the right only;
        // its left edge stays.
        EXPECT_GE(view->width(), shownFrame.width() + kToolsAreaWidth);
        EXPECT_EQ(view->x(), shownFrame.x());

        window.toolsToolbarItem()->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(preference(kShowToolsKey).toBool());
        EXPECT_EQ(panels.toolsToolbarImageName(), "toolbox_selected");
        // Compared with the whole frame and not just the width, so that no pixel is lost each time
        // the tools are toggled.
        EXPECT_EQ(view->geometry(), shownFrame);
    }
}

TEST_F(ToolPanelsTest, StartUpOpensOnlyAStoredPanelOfZeroToThree)
{
    struct Case {
        QVariant stored;
        std::optional<ToolPanel> opened;
    };
    // Values from 0 to 3 open a panel; 4, 17 and -1 lie outside on both sides and open none.
    const Case cases[] {
        { qint64(3), ToolPanel::Rename },
        { qint64(0), ToolPanel::Search },
        { qint64(4), std::nullopt },
        { qint64(17), std::nullopt },
        { qint64(-1), std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        SetUp();
        // Stored after SetUp, which empties the preferences, and before setInitialPanelStatus,
        // which reads them.
        Globals::setPreferenceValue(kCurrentPanelKey, c.stored);
        Globals::setPreferenceValue("linkOn", true); // left as stored when no panel opens
        MainWindow window;
        PanelsOf shown(window, actions);
        Panels& panels = shown.panels;
        panels.setInitialPanelStatus();
        if (c.opened) {
            expectOnlyPanelOpen(panels, *c.opened);
            EXPECT_EQ(refreshed, QList<ToolPanel> { *c.opened });
        } else {
            // A number out of range is neither corrected nor replaced by a default panel: it stays
            // stored, nothing is refreshed, and every button shows its off image.
            EXPECT_TRUE(refreshed.isEmpty());
            EXPECT_EQ(preference(kCurrentPanelKey), c.stored);
            EXPECT_TRUE(preference("linkOn").toBool());
            for (ToolPanel each : kToolPanels)
                EXPECT_TRUE(panels.toolButtonImageName(each).endsWith("_off"));
        }
    }
}

TEST_F(ToolPanelsTest, StartUpWithToolsOffHidesTheArea)
{
    MainWindow window;
    // Shown explicitly first, so that the area can only be hidden afterwards because start-up hid
    // it.
    window.toolsView()->show();
    PanelsOf shown(window, actions);
    Panels& panels = shown.panels;
    panels.setInitialPanelStatus();
    // isHidden tells whether the widget itself was hidden. The window is never shown here, so
    // isVisible would be false in either case.
    EXPECT_TRUE(window.toolsView()->isHidden());
    EXPECT_EQ(panels.toolsToolbarImageName(), "toolbox");
}

TEST_F(ToolPanelsTest, MenuToolCommandShowsHiddenToolsAndThatPanel)
{
    MainWindow window;
    PanelsOf shown(window, actions);
    Panels& panels = shown.panels;
    panels.setInitialPanelStatus(); // opens the stored search panel
    ASSERT_TRUE(window.toolsView()->isHidden());
    // Start-up has refreshed the search panel already; the list is emptied so that it holds only
    // what the command does.
    refreshed.clear();
    Menu menu(actions);
    QMenuBar bar;
    menu.addMenus(bar);

    // One command does two things here: it turns the hidden tools on, with preference and toolbar
    // image, and opens its own panel instead of the stored one.
    menu.toolPanelAction(ToolPanel::Relink)->trigger();
    EXPECT_TRUE(preference(kShowToolsKey).toBool());
    EXPECT_FALSE(window.toolsView()->isHidden());
    EXPECT_EQ(panels.toolsToolbarImageName(), "toolbox_selected");
    expectOnlyPanelOpen(panels, ToolPanel::Relink);
    EXPECT_EQ(refreshed, QList<ToolPanel> { ToolPanel::Relink });

    // With the tools shown a command only changes the panel.
    menu.toolPanelAction(ToolPanel::Search)->trigger();
    // The command must not work as a toggle: a second one leaves the tools shown.
    EXPECT_TRUE(preference(kShowToolsKey).toBool());
    EXPECT_FALSE(window.toolsView()->isHidden());
    expectOnlyPanelOpen(panels, ToolPanel::Search);
}

TEST_F(ToolPanelsTest, MenuViewCommandsSelectTheViewSwitchCell)
{
    QList<qint64> cells;
    // Takes the place of the real view switch and records which cell the menu asks for.
    actions.list.selectView = [&cells](qint64 cell) { cells << cell; };
    Menu menu(actions);
    QMenuBar bar;
    menu.addMenus(bar);
    // The number of the view command is passed on as the cell. Asking for 1 before 0 shows that
    // the cell comes from the command and not from a count of the calls.
    menu.viewAction(1)->trigger();
    menu.viewAction(0)->trigger();
    EXPECT_EQ(cells, (QList<qint64> { 1, 0 }));
}

} // namespace
