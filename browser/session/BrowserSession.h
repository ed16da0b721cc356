#pragma once

// One browser: its main window and every controller on it. The session makes them all, then,
// in one phase, has each register its group of the actions table, adds the deliverable's scan
// and the system's defaults, installs the table, the controllers as the shared instances and
// the profile's status codes and preference schema as the process's, and builds the menus.
// They stay installed while the session lives; the deliverable then starts the window
// (window().awakeFromNib()).
//
// A picture tool is a controller the session owns like the others: made with the window's
// outlets, the actions and the profile, it registers its tool group of the actions in
// registerActions below.

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserProfile.h"
#include "browser/tools/links/LinkRequests.h"
#include "browser/window/ListForms.h"

#include <functional>
#include <memory>

class ContextualMenu;
class InfoPanelHost;
class LeftPanel;
class MainWindow;
class Menu;
class OpenAndExport;
class OptionsAndPreferences;
class Panels;
class RelinkAndUpdate;
class RenameHost;
class RenameTable;
class ScanProgress;
class SearchTable;
class Sorting;
class TableController;
class ThumbnailExports;
class ThumbnailView;
class Window;

// What the deliverable's host layer gives the session.
struct BrowserHost {
    // Its form of the window controller.
    std::function<std::unique_ptr<Window>(
        MainWindow& mainWindow, const BrowserActions& actions, const BrowserProfile& profile)>
        makeWindow;
    // Its scan, which shows its progress in the list controller.
    std::function<void(qint64 pictureID, qint64 transferType, ScanProgress& progress)>
        traverseImages;
    // Its exports of the thumbnails and previews Quick Look cannot make.
    ThumbnailExports& thumbnailExports;
    // Its relinks and updates of one picture, for the link tool.
    LinkRequests linkRequests = {};
    // Its relinks and save for the rename tool; without them the browser has no rename tool.
    std::shared_ptr<RenameHost> renameHost = nullptr;
    // The information panel's print setting and show in document; without one they do
    // nothing.
    std::shared_ptr<InfoPanelHost> infoPanel = nullptr;
    // Its forms of the list and grid controller's routines; the browser's own where empty.
    ListForms listForms = {};
};

class BrowserSession {
public:
    // Installs itself unless a session is installed already (then it only owns its parts).
    BrowserSession(BrowserProfile profile, BrowserHost host);
    ~BrowserSession();
    BrowserSession(const BrowserSession&) = delete;
    BrowserSession& operator=(const BrowserSession&) = delete;

    const BrowserProfile& profile() const { return profile_; }
    // The deliverable (or a test) may add what the browser's own controllers do not answer,
    // such as a stand-in for a tool.
    BrowserActions& actions() { return actions_; }
    MainWindow& mainWindow() { return *mainWindow_; }
    TableController& tableController() { return *tableController_; }
    Sorting& sorting() { return *sorting_; }
    ContextualMenu& contextualMenu() { return *contextualMenu_; }
    Panels& panels() { return *panels_; }
    OptionsAndPreferences& options() { return *options_; }
    Menu& menu() { return *menu_; }
    SearchTable& searchTable() { return *searchTable_; }
    ThumbnailView& thumbnails() { return *thumbnails_; }
    LeftPanel& leftPanel() { return *leftPanel_; }
    RelinkAndUpdate& relinkAndUpdate() { return *relinkAndUpdate_; }
    RenameTable* renameTable() { return renameTable_.get(); } // nullptr without a rename host
    Window& window() { return *window_; }
    OpenAndExport& openAndExport() { return *openAndExport_; }

private:
    void registerActions(BrowserHost& host);
    void install(bool installed);
    void buildMenus();

    const BrowserProfile profile_;
    BrowserActions actions_;
    // The controllers refer to the window, the actions and the profile: they are made after
    // them and go first.
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<TableController> tableController_;
    std::unique_ptr<Sorting> sorting_;
    std::unique_ptr<ContextualMenu> contextualMenu_;
    std::unique_ptr<Panels> panels_;
    std::unique_ptr<OptionsAndPreferences> options_;
    std::unique_ptr<Menu> menu_;
    std::unique_ptr<SearchTable> searchTable_;
    std::unique_ptr<ThumbnailView> thumbnails_;
    std::unique_ptr<LeftPanel> leftPanel_;
    std::unique_ptr<RelinkAndUpdate> relinkAndUpdate_;
    std::unique_ptr<RenameTable> renameTable_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<OpenAndExport> openAndExport_;
};
