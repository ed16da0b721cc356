/*
 * Connects ToolControllers straight to a window and a list controller, without a session, and
 * checks that stored preferences reach the panels and the options sheet through loadControls. The
 * menus are then triggered, and their effects read from the preferences and the views. The last
 * check comes after the controllers are destroyed and looks at the global hook they had used.
 */
#include "browser/session/ToolControllers.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/options/OptionsSheet.h"
#include "browser/prefs/Globals.h"
#include "browser/views/MainWindow.h"
#include "browser/window/TableController.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Replaces the scan with nothing, so that loading the controls and switching views read no
// pictures.
class NoScanTableController final : public TableController {
public:
    using TableController::TableController;
    void TraverseImages(qint64, qint64) override { }
};

QAction* menuItem(MainWindow& window, const QString& menuTitle, int item)
{
    for (QAction* menu : window.menuBar()->actions()) {
        if (menu->text() == menuTitle)
            return menu->menu()->actions().value(item);
    }
    return nullptr;
}

TEST(ToolControllers, LoadingTheControlsSetsUpTheToolsAndTheMenusReachThem)
{
    Globals::setPreferencesValue({});
    Globals().loadPreferencesGlobals();
    Globals::setPreferenceValue(kCurrentPanelKey, qint64(1));
    Globals::setPreferenceValue(WidthColumnKey(0), qint64(123));
    // Emptied beforehand, so that the check after the block can tell whether the hook was left
    // behind by the controllers made here.
    gToolHooks = {};
    {
        MainWindow window;
        NoScanTableController tableController(window);
        // Declared last and so destroyed first, while the window and the list controller it is
        // connected to still exist.
        ToolControllers tools(window, tableController);
        window.toolsView()->show();
        tableController.loadControls();

        EXPECT_TRUE(window.toolsView()->isHidden()); // "showTools" is off
        EXPECT_EQ(tools.panels().panelView()->currentIndex(), 1);
        EXPECT_TRUE(Globals::preferenceValue("openWithOn").toBool());
        EXPECT_EQ(tools.options().preferencesWindow().columnWidthTextField(0)->text(), "123");

        menuItem(window, "&View", 1)->trigger();
        EXPECT_EQ(Globals::preferenceValue("viewType").toLongLong(), 1);
        menuItem(window, "&Tools", 3)->trigger();
        EXPECT_FALSE(window.toolsView()->isHidden());
        EXPECT_EQ(tools.panels().panelView()->currentIndex(), 3);

        menuItem(window, "&Edit", 0)->trigger();
        EXPECT_TRUE(tools.options().preferencesWindow().isVisible());

        window.resize(600, 400);
        window.resetWindowSizeButton()->click();
        EXPECT_EQ(window.size(), QSize(kResetWindowWidth, kResetWindowHeight));
    }
    EXPECT_FALSE(gToolHooks.loadToolControls);
}

} // namespace
