/*
 * Works out the state of the context menu and the meaning of a choice as plain values, without
 * touching a menu or running an action. PrepareContextMenu turns a snapshot of the selection,
 * switches and sort settings into enabled flags, titles and check marks. ContextMenuCommand and
 * DoubleClickCommand translate an item index or an action number into a ContextCommand for the
 * caller to run. ApplyContextClickToSelection changes the records it is given, and has to run
 * before the selected pictures are counted for PrepareContextMenu.
 */
#include "browser/window/ContextMenuModel.h"

#include "browser/core/ListRoutines.h"
#include "browser/core/Sorting.h"

#include <QVariantMap>

namespace {

// The title names what a click will do, not the present state: entries that are shown now get
// "Hide Duplicate Entries".
QString showOrHideTitle(bool shown, const char* what)
{
    return QString::fromLatin1(shown ? "Hide %1" : "Show %1").arg(QLatin1String(what));
}

// Columns count from 0 but titles from 1: a first column titled Name gives "1. Name". A column
// without a title keeps its place as a disabled "2. [None]", so the numbers still match the list's
// columns.
std::vector<SortBySubmenuItem> sortByItems(const ListColumnOptions& options, qint64 sortColumn)
{
    std::vector<SortBySubmenuItem> items;
    for (qint64 column = 0; column < kListColumnCount; ++column) {
        const QString title = ColumnTitleForOption(options[std::size_t(column)]);
        const qint64 n = column + 1;
        items.push_back({
            title.isEmpty() ? QStringLiteral("%1. [None]").arg(n)
                            : QStringLiteral("%1. %2").arg(n).arg(title),
            !title.isEmpty(),
            column == sortColumn,
            GetColumnHeaderItemIDByColumnIndex(column),
        });
    }
    return items;
}

} // namespace

void ApplyContextClickToSelection(std::span<picinfo> displayRecords, qint64 clickedRow)
{
    // The range check comes first because the row is used as an index below; -1 and a row past the
    // end both count as a click on no row.
    const bool onRow = clickedRow >= 0 && clickedRow < qint64(displayRecords.size());
    // Returning here keeps a selection of several pictures whole, so that the chosen command can
    // act on all of them.
    if (onRow && displayRecords[std::size_t(clickedRow)].selected)
        return;
    for (picinfo& r : displayRecords)
        r.selected = false;
    if (onRow)
        displayRecords[std::size_t(clickedRow)].selected = true;
}

ContextMenuState PrepareContextMenu(const ContextMenuInput& input)
{
    ContextMenuState state;
    const bool any = input.selectedCount > 0;
    state.showInDocumentEnabled = input.selectedCount == 1;
    state.revealInFinderEnabled = any;
    state.openWithDefaultApplicationEnabled = any;
    state.openWithEnabled = any;
    state.updateSelectedEnabled = any && input.updateSelectedOn;
    state.columnAttributeEnabled = !input.gridView;

    state.masterPagePicturesTitle
        = showOrHideTitle(input.showMasterPagePictures, "Master Page Pictures");
    state.pasteboardPicturesTitle
        = showOrHideTitle(input.showPasteboardPictures, "Pasteboard Pictures");
    state.duplicateEntriesTitle = showOrHideTitle(input.showDuplicateEntries, "Duplicate Entries");
    state.additionalTIFFInfoChecked = input.readAdditionalTIFFInfo;
    state.additionalEPSInfoChecked = input.readAdditionalEPSInfo;
    state.ascendingChecked = input.sortOrder == kSortAscending;
    // Derived from the ascending mark, so exactly one of the two is ticked whatever value the sort
    // order has.
    state.descendingChecked = !state.ascendingChecked;

    // The option number serves directly as the index of the item to tick. Without a clicked column
    // it stays -1, which matches no item.
    if (input.clickedColumn >= 0 && input.clickedColumn < kListColumnCount)
        state.checkedColumnAttributeItem = input.columnOptions[std::size_t(input.clickedColumn)];
    state.sortByItems = sortByItems(input.columnOptions, input.sortColumn);
    state.rebuildOpenWithSubmenu = any;
    return state;
}

std::vector<OpenWithSubmenuItem> OpenWithSubmenuItems(const QVariantList& openWithApps,
    const std::function<QString(const QString& applicationPath)>& displayName)
{
    std::vector<OpenWithSubmenuItem> items;
    for (qsizetype row = 0; row < openWithApps.size(); ++row) {
        const QString path = openWithApps[row].toMap().value(QStringLiteral("path")).toString();
        // Skipped entries still advance the row: if entry 1 of three has no path, the items carry
        // the list rows 0 and 2, not 0 and 1.
        if (path.isEmpty())
            continue;
        const QString title = displayName(path);
        if (!title.isEmpty())
            items.push_back({ OpenWithSubmenuItem::Kind::Application, title, path, row });
    }
    // These two follow even when the list is empty. Their -1 marks them as belonging to no entry.
    items.push_back({ OpenWithSubmenuItem::Kind::Separator, {}, {}, -1 });
    items.push_back({ OpenWithSubmenuItem::Kind::Other, QStringLiteral("Other..."), {}, -1 });
    return items;
}

ContextCommand ContextMenuCommand(qint64 item, qint64 sortOrder)
{
    switch (item) {
    case contextMenuItem::ShowInDocument:
        return ContextCommand::ShowInDocument;
    case contextMenuItem::RevealInFinder:
        return ContextCommand::RevealInFinder;
    case contextMenuItem::OpenWithDefaultApplication:
        return ContextCommand::OpenWithDefaultApplication;
    case contextMenuItem::UpdateSelected:
        return ContextCommand::UpdateSelectedPictures;
    case contextMenuItem::UpdateAllModified:
        return ContextCommand::UpdateAllModifiedPictures;
    case contextMenuItem::MasterPagePictures:
        return ContextCommand::ToggleMasterPagePictures;
    case contextMenuItem::PasteboardPictures:
        return ContextCommand::TogglePasteboardPictures;
    case contextMenuItem::DuplicateEntries:
        return ContextCommand::ToggleDuplicateEntries;
    case contextMenuItem::AdditionalTIFFInfo:
        return ContextCommand::ToggleAdditionalTIFFInfo;
    case contextMenuItem::AdditionalEPSInfo:
        return ContextCommand::ToggleAdditionalEPSInfo;
    case contextMenuItem::Ascending:
        // A click on the sort column's header reverses the order, so it is asked for only when the
        // present order is the opposite one. Choosing Ascending in an ascending list would
        // otherwise turn it round.
        return sortOrder == kSortDescending ? ContextCommand::ClickSortColumnHeader
                                            : ContextCommand::None;
    case contextMenuItem::Descending:
        return sortOrder == kSortAscending ? ContextCommand::ClickSortColumnHeader
                                           : ContextCommand::None;
    // Separators and the items that only open a submenu end up here.
    default:
        return ContextCommand::None;
    }
}

ContextCommand DoubleClickCommand(
    qint64 doubleClickAction, qint64 selectedCount, bool updateSelectedOn)
{
    const auto when = [](bool allowed, ContextCommand command) {
        return allowed ? command : ContextCommand::Beep;
    };
    switch (doubleClickAction) {
    case 2:
        return when(selectedCount == 1, ContextCommand::ShowInDocument);
    case 3:
        return when(selectedCount > 0, ContextCommand::RevealInFinder);
    case 4:
        return when(selectedCount > 0, ContextCommand::OpenWithDefaultApplication);
    case 5:
        return when(updateSelectedOn, ContextCommand::UpdateSelectedPictures);
    default:
        return ContextCommand::None;
    }
}
