#pragma once

// The main window's tool panels, options sheet and menus, made and connected to the window
// and the list controller. Made once the window and the list controller exist and before the
// controls are loaded (the list controller's loadControls then loads the options and sets the
// panels' initial state).

#include "browser/options/OptionsAndPreferences.h"
#include "browser/tools/Menu.h"
#include "browser/tools/Panels.h"

#include <functional>

class MainWindow;
class TableController;

class ToolControllers {
public:
    ToolControllers(MainWindow& window, TableController& tableController);
    ~ToolControllers();
    ToolControllers(const ToolControllers&) = delete;
    ToolControllers& operator=(const ToolControllers&) = delete;

    Panels& panels() { return panels_; }
    OptionsAndPreferences& options() { return options_; }
    Menu& menu() { return menu_; }

private:
    Panels panels_;
    OptionsAndPreferences options_;
    Menu menu_;
    std::function<void()> previousLoadToolControls_;
};
