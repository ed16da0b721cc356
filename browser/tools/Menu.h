#pragma once

// The menu commands for the list and grid views and for each tool panel.

#include "browser/tools/Panels.h"

#include <QObject>

#include <array>

struct BrowserActions;
class QAction;
class QMenu;
class QMenuBar;

class Menu : public QObject {
    Q_OBJECT

public:
    // The view commands select cell 0 (list) or 1 (grid) of the list controller's view switch
    // and run its action; the tool commands run the panels' buttons.
    explicit Menu(const BrowserActions& actions, QObject* parent = nullptr);

    void listViewMenuSelection();
    void gridViewMenuSelection();
    // The panel's menu command as the deliverable's panels take it (the tools area shown
    // first when it is hidden, or the panel area's cell).
    void toolPanelMenuSelection(ToolPanel panel);

    // Adds the "View" menu (as list, as grid) and the "Tools" menu (one item per panel).
    void addMenus(QMenuBar& menuBar);
    QAction* viewAction(qint64 cell) const { return viewActions_[std::size_t(cell)]; }
    QAction* toolPanelAction(ToolPanel panel) const
    {
        return toolPanelActions_[std::size_t(panel)];
    }

private:
    const BrowserActions& actions_;
    std::array<QAction*, 2> viewActions_ {};
    std::array<QAction*, kToolPanelCount> toolPanelActions_ {};
};
