#pragma once

// The context menu of the picture list and grid, and the double-click action. The menu is
// prepared from the selection and the preferences each time it opens; the picture actions it
// reaches belong to the tools (their groups of the actions; until a tool registers one its
// items beep).

#include "browser/core/SharedInstance.h"
#include "browser/prefs/GlobalsAccess.h"
#include "browser/window/ContextMenuModel.h"

#include <QObject>
#include <QPoint>

#include <array>

struct BrowserActions;
class MainWindow;
class QAction;
class QMenu;

class ContextualMenu final : public QObject, public GlobalsAccess {
    Q_OBJECT

public:
    // Opens on right clicks in the window's list table and grid and answers their double
    // clicks.
    ContextualMenu(MainWindow& window, const BrowserActions& actions);
    ~ContextualMenu() override;

    // The one the session installed; nullptr while there is none.
    static ContextualMenu* sharedContextualMenuInstance()
    {
        return SharedInstance<ContextualMenu>::get();
    }

    void registerActions(BrowserActions& actions);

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
    void connectViews(MainWindow& window);
    void runCommand(ContextCommand command);
    void toggleSwitch(int optionsSwitch);
    void columnAttributeContextSubmenuAction(qint64 option);
    void rebuildSortBySubmenu(const std::vector<SortBySubmenuItem>& items);
    void rebuildOpenWithSubmenu();

    const BrowserActions& actions_;
    QMenu* contextMenu_ = nullptr;
    QMenu* columnAttributeSubmenu_ = nullptr;
    QMenu* openWithSubmenu_ = nullptr;
    QMenu* sortBySubmenu_ = nullptr;
    std::array<QAction*, 21> items_ {};
    qint64 clickedColumn_ = -1;
};
