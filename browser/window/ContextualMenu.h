#pragma once

// The context menu of the picture list and grid, and the double-click action. The menu is
// prepared from the selection and the preferences each time it opens; the picture actions it
// reaches belong to the tools, which install them in gContextMenuHooks (until one is
// installed its items beep).

#include "browser/prefs/GlobalsAccess.h"
#include "browser/window/ContextMenuModel.h"

#include <QObject>
#include <QPoint>

#include <array>
#include <functional>

class QAction;
class QMenu;
class Sorting;
class TableController;

// The tools' operations the menu and the double click reach.
struct ContextMenuHooks {
    std::function<void()> showInDocument; // the information panel's show in document
    std::function<void()> revealInFinder; // and its reveal in folder
    std::function<void()> openWithDefaultApplication;
    // Row of the open-with tool's application list: opens the selected pictures with it.
    std::function<void(qint64 listRow)> openWithApplication;
    std::function<void()> openWithOther; // the user picks another application
    std::function<void()> updateSelectedPictures;
    std::function<void()> updateAllModifiedPictures;
};
extern ContextMenuHooks gContextMenuHooks;

class ContextualMenu final : public QObject, public GlobalsAccess {
    Q_OBJECT

public:
    ContextualMenu(TableController& tableController, Sorting& sorting);
    ~ContextualMenu() override;

    static ContextualMenu* sharedContextualMenuInstance();

    QMenu* contextMenu() const { return contextMenu_; }
    // The item at an index of the context menu (separators included).
    QAction* item(qint64 index) const;
    QMenu* columnAttributeContextSubmenu() const { return columnAttributeSubmenu_; }
    QMenu* openWithContextSubmenu() const { return openWithSubmenu_; }
    QMenu* sortByContextSubmenu() const { return sortBySubmenu_; }

    // Prepares the menu for a right click on a display row (in the grid: the picture under
    // the click) and a list column (-1: none), as it is about to open. The click's row
    // becomes the selection as a right click does.
    void menuNeedsUpdate(qint64 clickedRow, qint64 clickedColumn);
    // Prepares and shows the menu at the point; returns when it has closed.
    void popUp(qint64 clickedRow, qint64 clickedColumn, const QPoint& globalPosition);

    void contextMenuAction(qint64 item);
    void tableDoubleClickAction();

private:
    void buildMenu();
    void runCommand(ContextCommand command);
    void toggleSwitch(int optionsSwitch);
    void columnAttributeContextSubmenuAction(qint64 option);
    void rebuildSortBySubmenu(const std::vector<SortBySubmenuItem>& items);
    void rebuildOpenWithSubmenu();

    TableController& tableController_;
    Sorting& sorting_;
    QMenu* contextMenu_ = nullptr;
    QMenu* columnAttributeSubmenu_ = nullptr;
    QMenu* openWithSubmenu_ = nullptr;
    QMenu* sortBySubmenu_ = nullptr;
    std::array<QAction*, 21> items_ {};
    qint64 clickedColumn_ = -1;
};

// The shared instance's double-click action; nothing while none is installed.
void HandleTableDoubleClickAction();
