/*
 * Builds the context menu of the picture list and grid once, brings it up to date before each
 * opening and runs what is chosen. A right click goes through popUp to menuNeedsUpdate, which
 * adjusts the selection, collects preferences and globals into a ContextMenuInput and applies the
 * state that PrepareContextMenu returns. A chosen command item and a double click both end in
 * runCommand, which calls the handlers in BrowserActions. The submenus connect their own items;
 * the column submenu relies on clickedColumn_, remembered when the menu opened.
 */
#include "browser/window/ContextualMenu.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"
#include "browser/core/Sorting.h"
#include "browser/options/OptionsSheetModel.h"
#include "browser/prefs/Globals.h"
#include "browser/prefs/ViewSettings.h"
#include "browser/views/MainWindow.h"
#include "browser/views/PictureGridView.h"
#include "platform/appkit/AlertService.h"
#include "platform/appkit/MenuTitles.h"
#include "platform/launchservices/DefaultApplication.h"

#include <QMenu>
#include <QTableView>

namespace {

// One more than the highest index in contextMenuItem, Descending = 20. The titles and items_ use
// the same numbering, so a new item means changing all of them together.
constexpr qint64 kItemCount = 21;

// Titles of the items by index; an empty title is a separator. 11 to 13 are set when the
// menu opens.
const char* const kItemTitles[kItemCount] = {
    "Show in Document",
    "Reveal in Folder",
    "",
    "Open with Default Application",
    "Open With",
    "",
    "Update Selected Pictures",
    "Update All Modified Pictures",
    "",
    "Column Attribute",
    "",
    "Hide Master Page Pictures",
    "Hide Pasteboard Pictures",
    "Hide Duplicate Entries",
    "",
    "Read Additional TIFF Information",
    "Read Additional EPS Information",
    "",
    "Sort By",
    "Ascending",
    "Descending",
};

void beep()
{
    appkit::alertService().beep();
}

// A handler may be unset; it is tested before the call, and the user hears a beep instead.
void runOrBeep(const Action<void()>& action)
{
    if (action)
        action();
    else
        beep();
}

// The length comes from DisplayPictureListRecords(), not from the size of G_DISPLAYPICLIST. The
// span owns nothing and points into the list, so it must not be kept while the list can be
// resized.
std::span<picinfo> displayRecords()
{
    return { G_DISPLAYPICLIST.data(), DisplayPictureListRecords().size() };
}

} // namespace

ContextualMenu::ContextualMenu(MainWindow& window, const BrowserActions& actions)
    : actions_(actions)
{
    // The menu has to exist before the views are connected, because their signals lead to popUp,
    // which uses contextMenu_ and items_.
    buildMenu();
    connectViews(window);
}

ContextualMenu::~ContextualMenu()
{
    // The menu has no parent to delete it. The three submenus are its children and go with it.
    delete contextMenu_;
}

void ContextualMenu::registerActions(BrowserActions& actions)
{
    // The stored function captures this object, so it must not be called after the object is gone.
    actions.contextMenu.tableDoubleClickAction = [this] { tableDoubleClickAction(); };
}

void ContextualMenu::connectViews(MainWindow& window)
{
    QTableView* table = window.listTableView();
    PictureGridView* grid = window.gridTableView();
    connect(table, &QWidget::customContextMenuRequested, this, [this, table](const QPoint& at) {
        // The position is relative to the table's viewport, as indexAt expects, and is mapped to
        // the screen for the menu. Below the last row there is no valid index: the row becomes -1,
        // which clears the selection, but columnAt still finds the column, so its attribute can be
        // changed from the empty area.
        const QModelIndex index = table->indexAt(at);
        popUp(index.isValid() ? index.row() : -1,
            index.isValid() ? index.column() : table->columnAt(at.x()),
            table->viewport()->mapToGlobal(at));
    });
    connect(table, &QAbstractItemView::doubleClicked, this, [this] { tableDoubleClickAction(); });
    connect(grid, &PictureGridView::cellDoubleClicked, this, [this] { tableDoubleClickAction(); });
    // The grid has no columns, hence -1. Its position is passed on unchanged, so it has to be a
    // screen position already.
    connect(grid, &PictureGridView::contextMenuRequested, this,
        [this](qint64 pictureIndex, const QPoint& at) { popUp(pictureIndex, -1, at); });
}

// Gives null for an index out of range. menuNeedsUpdate uses the result unchecked, which holds
// because it passes only contextMenuItem constants.
QAction* ContextualMenu::item(qint64 index) const
{
    return index >= 0 && index < kItemCount ? items_[std::size_t(index)] : nullptr;
}

void ContextualMenu::buildMenu()
{
    contextMenu_ = new QMenu;
    columnAttributeSubmenu_ = new QMenu(contextMenu_);
    openWithSubmenu_ = new QMenu(contextMenu_);
    sortBySubmenu_ = new QMenu(contextMenu_);
    for (qint64 index = 0; index < kItemCount; ++index) {
        const QString title = tr(kItemTitles[index]);
        QAction* action
            = title.isEmpty() ? contextMenu_->addSeparator() : contextMenu_->addAction(title);
        // Separators are stored too, so that the position in items_ stays equal to the item index.
        items_[std::size_t(index)] = action;
        if (title.isEmpty())
            continue;
        // Items that open a submenu are not connected to contextMenuAction; their submenu's own
        // items do the work.
        switch (index) {
        case contextMenuItem::OpenWith:
            action->setMenu(openWithSubmenu_);
            break;
        case contextMenuItem::ColumnAttribute:
            action->setMenu(columnAttributeSubmenu_);
            break;
        case contextMenuItem::SortBy:
            action->setMenu(sortBySubmenu_);
            break;
        default:
            connect(action, &QAction::triggered, this, [this, index] { contextMenuAction(index); });
        }
    }
    // Qt flips the tick of a checkable item by itself when it is chosen. menuNeedsUpdate sets it
    // again from the stored settings at each opening, so the tick cannot drift away from them.
    for (qint64 index : { contextMenuItem::AdditionalTIFFInfo, contextMenuItem::AdditionalEPSInfo,
             contextMenuItem::Ascending, contextMenuItem::Descending })
        items_[std::size_t(index)]->setCheckable(true);

    // The same items as a column's pop-up in the options: the item index is the option.
    for (qint64 option = 0; option <= columnOption::Volume; ++option) {
        // The separator takes up a place in actions() as well. Without it the later options would
        // move up by one, and menuNeedsUpdate would tick the wrong item.
        if (option == columnOption::Separator) {
            columnAttributeSubmenu_->addSeparator();
            continue;
        }
        const QString title
            = option == columnOption::None ? tr("None") : ColumnTitleForOption(option);
        QAction* action = columnAttributeSubmenu_->addAction(title);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this,
            [this, option] { columnAttributeContextSubmenuAction(option); });
    }
    connect(contextMenu_, &QMenu::aboutToHide, this, [] { gIsContextMenu = false; });
}

void ContextualMenu::menuNeedsUpdate(qint64 clickedRow, qint64 clickedColumn)
{
    clickedColumn_ = clickedColumn;
    // The selection is settled first, because CountSelectedRows() below decides which items are
    // enabled.
    ApplyContextClickToSelection(displayRecords(), clickedRow);
    actions_.list.selectionFlagsChanged();

    ContextMenuInput input;
    input.selectedCount = CountSelectedRows();
    input.gridView = GridViewShown();
    input.updateSelectedOn = G_UPDATESELECTED_ON;
    input.showMasterPagePictures = BooleanPreference(QStringLiteral("showMasterPagePictures"));
    input.showPasteboardPictures = BooleanPreference(QStringLiteral("showPasteboardPictures"));
    input.showDuplicateEntries = BooleanPreference(QStringLiteral("showDuplicateEntries"));
    input.readAdditionalTIFFInfo = BooleanPreference(QStringLiteral("readAdditionalTIFFInfo"));
    input.readAdditionalEPSInfo = BooleanPreference(QStringLiteral("readAdditionalEPSInfo"));
    const SortSettings sort = CurrentSortSettings();
    input.sortOrder = sort.sortOrder;
    input.sortColumn = sort.sortColumn;
    input.clickedColumn = clickedColumn;
    input.columnOptions = CurrentColumnOptions();
    const ContextMenuState state = PrepareContextMenu(input);

    using namespace contextMenuItem;
    item(ShowInDocument)->setEnabled(state.showInDocumentEnabled);
    item(RevealInFinder)->setEnabled(state.revealInFinderEnabled);
    item(OpenWithDefaultApplication)->setEnabled(state.openWithDefaultApplicationEnabled);
    item(OpenWith)->setEnabled(state.openWithEnabled);
    item(UpdateSelected)->setEnabled(state.updateSelectedEnabled);
    item(ColumnAttribute)->setEnabled(state.columnAttributeEnabled);
    item(MasterPagePictures)->setText(state.masterPagePicturesTitle);
    item(PasteboardPictures)->setText(state.pasteboardPicturesTitle);
    item(DuplicateEntries)->setText(state.duplicateEntriesTitle);
    item(AdditionalTIFFInfo)->setChecked(state.additionalTIFFInfoChecked);
    item(AdditionalEPSInfo)->setChecked(state.additionalEPSInfoChecked);
    item(Ascending)->setChecked(state.ascendingChecked);
    item(Descending)->setChecked(state.descendingChecked);
    // The position in the submenu is compared with the option number. A checked item of -1 clears
    // every tick.
    const QList<QAction*> attributes = columnAttributeSubmenu_->actions();
    for (qsizetype option = 0; option < attributes.size(); ++option)
        attributes[option]->setChecked(option == state.checkedColumnAttributeItem);
    rebuildSortBySubmenu(state.sortByItems);
    // With nothing selected the Open With item is disabled, so the entries from an earlier opening
    // can stay where they are.
    if (state.rebuildOpenWithSubmenu)
        rebuildOpenWithSubmenu();
}

void ContextualMenu::rebuildSortBySubmenu(const std::vector<SortBySubmenuItem>& items)
{
    // Clearing deletes the old actions, which the submenu owns, and their connections with them,
    // so repeated openings do not pile up items or handlers.
    sortBySubmenu_->clear();
    for (const SortBySubmenuItem& entry : items) {
        QAction* action = sortBySubmenu_->addAction(entry.title);
        action->setEnabled(entry.enabled);
        action->setCheckable(true);
        action->setChecked(entry.checked);
        if (!entry.enabled)
            continue;
        // Copied for the lambda, since the entries belong to a state that ends with
        // menuNeedsUpdate, before the user chooses anything.
        const qint64 headerItemID = entry.headerItemID;
        connect(action, &QAction::triggered, this,
            [this, headerItemID] { actions_.sorting.userClickOnColumnHeader(headerItemID); });
    }
}

void ContextualMenu::rebuildOpenWithSubmenu()
{
    openWithSubmenu_->clear();
    // The list is read again each time, so a change to the stored applications shows at the next
    // opening with a selection.
    for (const OpenWithSubmenuItem& entry :
        OpenWithSubmenuItems(Globals::getOpenWithAppListValue(), LSCopyDisplayNameForURL)) {
        switch (entry.kind) {
        case OpenWithSubmenuItem::Kind::Separator:
            openWithSubmenu_->addSeparator();
            break;
        case OpenWithSubmenuItem::Kind::Other:
            connect(openWithSubmenu_->addAction(entry.title), &QAction::triggered, this,
                [this] { runOrBeep(actions_.tools.openExport.openWithOther); });
            break;
        case OpenWithSubmenuItem::Kind::Application: {
            QAction* action
                = openWithSubmenu_->addAction(launchservices::iconForFile(entry.applicationPath),
                    appkit::literalTitle(entry.title));
            // This is the row in the open-with list, not the position in the submenu; the two
            // differ once an entry has been skipped. It is copied because the entries are gone
            // after the loop.
            const qint64 row = entry.listRow;
            connect(action, &QAction::triggered, this, [this, row] {
                if (actions_.tools.openExport.openWithApplication)
                    actions_.tools.openExport.openWithApplication(row);
                else
                    beep();
            });
            break;
        }
        }
    }
}

void ContextualMenu::popUp(qint64 clickedRow, qint64 clickedColumn, const QPoint& globalPosition)
{
    menuNeedsUpdate(clickedRow, clickedColumn);
    // The flag is true only while the menu is open over the grid. exec() waits until the menu
    // closes, so the state must be ready before it and the flag is cleared after it.
    gIsContextMenu = GridViewShown();
    contextMenu_->exec(globalPosition);
    gIsContextMenu = false;
}

void ContextualMenu::contextMenuAction(qint64 index)
{
    // The sort order is read at the moment of the choice, since Ascending and Descending do
    // something only against the present order.
    runCommand(ContextMenuCommand(index, CurrentSortSettings().sortOrder));
}

void ContextualMenu::tableDoubleClickAction()
{
    // Takes the selection as it stands: unlike a right click, a double click changes no selection
    // flags here.
    runCommand(DoubleClickCommand(
        IntegerPreference(kDoubleClickActionKey), CountSelectedRows(), G_UPDATESELECTED_ON));
}

void ContextualMenu::runCommand(ContextCommand command)
{
    // Every command has its own case and there is no default, so a compiler can warn when a new
    // ContextCommand is not handled.
    switch (command) {
    case ContextCommand::None:
        return;
    case ContextCommand::Beep:
        beep();
        return;
    case ContextCommand::ShowInDocument:
        runOrBeep(actions_.tools.info.showInDocument);
        return;
    case ContextCommand::RevealInFinder:
        runOrBeep(actions_.tools.info.revealInFinder);
        return;
    case ContextCommand::OpenWithDefaultApplication:
        runOrBeep(actions_.tools.openExport.openWithDefaultApplication);
        return;
    case ContextCommand::UpdateSelectedPictures:
        runOrBeep(actions_.tools.links.updateSelectedPictures);
        return;
    case ContextCommand::UpdateAllModifiedPictures:
        runOrBeep(actions_.tools.links.updateAllModifiedPictures);
        return;
    case ContextCommand::ToggleMasterPagePictures:
        toggleSwitch(int(OptionsSwitch::ShowMasterPagePictures));
        return;
    case ContextCommand::TogglePasteboardPictures:
        toggleSwitch(int(OptionsSwitch::ShowPasteboardPictures));
        return;
    case ContextCommand::ToggleDuplicateEntries:
        toggleSwitch(int(OptionsSwitch::ShowDuplicateEntries));
        return;
    case ContextCommand::ToggleAdditionalTIFFInfo:
        toggleSwitch(int(OptionsSwitch::ReadAdditionalTIFFInfo));
        return;
    case ContextCommand::ToggleAdditionalEPSInfo:
        toggleSwitch(int(OptionsSwitch::ReadAdditionalEPSInfo));
        return;
    case ContextCommand::ClickSortColumnHeader:
        // Clicking the header of the column that is already sorted reverses the order, which is
        // how both Ascending and Descending are carried out.
        actions_.sorting.userClickOnColumnHeader(
            GetColumnHeaderItemIDByColumnIndex(CurrentSortSettings().sortColumn));
        return;
    }
}

// Takes an OptionsSwitch value as an int. The menu's own title or tick is not touched here; it
// follows at the next opening.
void ContextualMenu::toggleSwitch(int optionsSwitch)
{
    // The options' own switch, then its controls show what it stored.
    actions_.options.switchButtonAction(optionsSwitch);
    actions_.options.optionsPanelLoadControls();
}

void ContextualMenu::columnAttributeContextSubmenuAction(qint64 option)
{
    // clickedColumn_ is -1 after a click in the grid or beside the columns, and it indexes the
    // options and widths below.
    if (clickedColumn_ < 0 || clickedColumn_ >= kListColumnCount)
        return;
    const qint64 column = clickedColumn_;
    // The choice is worked out from the column's present option, the new one and the present
    // width. What follows uses choice.option, the result, rather than the option that was clicked.
    const ColumnChoice choice = ChooseColumnOption(CurrentColumnOptions()[std::size_t(column)],
        option, CurrentColumnWidths()[std::size_t(column)]);
    // The new settings are stored before the title, widths and rows are refreshed. Note that
    // setGlobal takes the value first and the key second.
    const QVariantMap preferences = ColumnChoicePreferences(column, choice);
    for (auto entry = preferences.begin(); entry != preferences.end(); ++entry)
        setGlobal(entry.value(), entry.key());
    actions_.list.setListColumnTitle(column, choice.option);
    actions_.list.setListViewColumnWidths();
    // The order of the rows depends on the sort column, so new content there has to go through
    // sorting. For another column it is enough to load the table again.
    if (column == CurrentSortSettings().sortColumn)
        actions_.sorting.handleClickOnColumnHeader(GetColumnHeaderItemIDByColumnIndex(column));
    else
        actions_.list.reloadPictureTable();
}
