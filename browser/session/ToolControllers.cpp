/*
 * Sets up the panels, options and menus on an existing main window and connects them to the list
 * controller. Menus and the reset button call the options controller directly, while the loading
 * of tool controls goes through a global hook. The constructor wraps the hook it finds there and
 * the destructor puts that one back, so several of these objects must be destroyed in the reverse
 * order of their creation.
 */
#include "browser/session/ToolControllers.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/views/MainWindow.h"
#include "browser/window/TableController.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

namespace {

// Starts from the application's actions and replaces the three that touch the list. The redisplay
// action keeps a reference to the window, which must therefore outlive it.
OptionsActions optionsActions(MainWindow& window)
{
    OptionsActions actions = OptionsActions::application();
    actions.setListViewColumnWidths = SetListViewColumnWidths;
    actions.setListColumnTitle = SetListColumnTitle;
    // The viewport is updated because a table view paints its cells there, not on its own surface.
    actions.redisplayList = [&window] { window.listTableView()->viewport()->update(); };
    return actions;
}

} // namespace

ToolControllers::ToolControllers(MainWindow& window, TableController& tableController)
    : panels_(*window.toolsView(), *window.toolsToolbarItem())
    , options_(window, optionsActions(window))
    , menu_(panels_,
          [&tableController](qint64 cell) {
              // The selection is set first because a choice from the menu has not changed it,
              // unlike a click on the control itself.
              tableController.setViewMatrixSelection(cell);
              tableController.viewMatrixAction();
          })
    , previousLoadToolControls_(gToolHooks.loadToolControls)
{
    QMenuBar& bar = *window.menuBar();
    QMenu* edit = bar.addMenu(QObject::tr("&Edit"));
    edit->addAction(QObject::tr("&Preferences…"), QKeySequence(QObject::tr("Ctrl+,")), &options_,
        &OptionsAndPreferences::preferencesMenuAction);
    menu_.addMenus(bar);
    QMenu* help = bar.addMenu(QObject::tr("&Help"));
    help->addAction(
        QObject::tr("Orvella7ID &User Guide"), &options_, &OptionsAndPreferences::launchUserGuide);
    help->addAction(
        QObject::tr("&About Orvella7ID"), &options_, &OptionsAndPreferences::aboutButtonAction);

    QObject::connect(window.resetWindowSizeButton(), &QPushButton::clicked, &options_,
        &OptionsAndPreferences::resetWindowSizeButtonAction);

    // The other tools load first, then the options, then the panels' initial state.
    gToolHooks.loadToolControls = [previous = previousLoadToolControls_] {
        if (previous)
            previous();
        HandleOptionsPanelLoadControls();
        SetInitialPanelStatus();
    };
}

ToolControllers::~ToolControllers()
{
    gToolHooks.loadToolControls = previousLoadToolControls_;
}
