/*
 * Turns menu items into calls on the shared BrowserActions: an item triggers a slot or lambda
 * here, which calls the matching list or panels entry. The actions are held by reference and read
 * when a command runs, so entries replaced later take effect, and the object has to outlive this
 * one. The QAction pointers stay null until addMenus has run.
 */
#include "browser/tools/Menu.h"

#include "browser/core/BrowserActions.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

Menu::Menu(const BrowserActions& actions, QObject* parent)
    : QObject(parent)
    , actions_(actions)
{
}

void Menu::listViewMenuSelection()
{
    actions_.list.selectView(0);
}

void Menu::gridViewMenuSelection()
{
    actions_.list.selectView(1);
}

void Menu::toolPanelMenuSelection(ToolPanel panel)
{
    actions_.panels.toolPanelMenuSelection(qint64(panel));
}

void Menu::addMenus(QMenuBar& menuBar)
{
    QMenu* view = menuBar.addMenu(tr("&View"));
    viewActions_[0] = view->addAction(
        tr("as &List"), QKeySequence(tr("Ctrl+1")), this, &Menu::listViewMenuSelection);
    viewActions_[1] = view->addAction(
        tr("as &Grid"), QKeySequence(tr("Ctrl+2")), this, &Menu::gridViewMenuSelection);

    struct ToolItem {
        ToolPanel panel;
        QString title;
        QString shortcut;
    };
    const ToolItem items[] {
        { ToolPanel::Search, tr("&Search for Missing Pictures"), tr("Ctrl+Alt+1") },
        { ToolPanel::OpenWith, tr("&Open With and Export"), tr("Ctrl+Alt+2") },
        { ToolPanel::Relink, tr("&Relink and Update"), tr("Ctrl+Alt+3") },
        { ToolPanel::Rename, tr("Re&name Pictures"), tr("Ctrl+Alt+4") },
    };
    QMenu* tools = menuBar.addMenu(tr("&Tools"));
    for (const ToolItem& item : items) {
        // Stored by the panel's value, so the order of the menu rows can change without breaking
        // toolPanelAction. The lambda copies the panel because the items array is gone once this
        // method returns.
        toolPanelActions_[std::size_t(item.panel)]
            = tools->addAction(item.title, QKeySequence(item.shortcut), this,
                [this, panel = item.panel] { toolPanelMenuSelection(panel); });
    }
}
