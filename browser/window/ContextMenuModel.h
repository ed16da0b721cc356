#pragma once

// The context menu of the picture list and grid: which items are enabled, checked and
// titled how, the three submenus built at run time, what each item does, and the
// double-click action.

#include "browser/core/ColumnOptions.h"
#include "browser/core/picinfo.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <span>
#include <vector>

// Item indexes of the context menu; the others are separators.
namespace contextMenuItem {
enum : qint64 {
    ShowInDocument = 0,
    RevealInFinder = 1,
    OpenWithDefaultApplication = 3,
    OpenWith = 4, // submenu
    UpdateSelected = 6,
    UpdateAllModified = 7,
    ColumnAttribute = 9, // submenu
    MasterPagePictures = 11,
    PasteboardPictures = 12,
    DuplicateEntries = 13,
    AdditionalTIFFInfo = 15,
    AdditionalEPSInfo = 16,
    SortBy = 18, // submenu
    Ascending = 19,
    Descending = 20,
};
} // namespace contextMenuItem

// A right click on a row that is not selected selects it alone; a click outside the rows
// (-1, or past the last) deselects everything; a click on a selected row keeps the
// selection.
void ApplyContextClickToSelection(std::span<picinfo> displayRecords, qint64 clickedRow);

// What the menu is prepared from.
struct ContextMenuInput {
    qint64 selectedCount = 0;
    bool gridView = false;
    bool updateSelectedOn = false; // G_UPDATESELECTED_ON
    bool showMasterPagePictures = true;
    bool showPasteboardPictures = true;
    bool showDuplicateEntries = true;
    bool readAdditionalTIFFInfo = true;
    bool readAdditionalEPSInfo = true;
    qint64 sortOrder = 1;
    qint64 sortColumn = 0;
    qint64 clickedColumn = -1; // the list column under the click; -1 none
    ListColumnOptions columnOptions {};
};

struct SortBySubmenuItem {
    QString title; // "n. Title", or "n. [None]" for a column without a title
    bool enabled;
    bool checked; // the sort column
    qint64 headerItemID; // choosing the item clicks this header

    bool operator==(const SortBySubmenuItem&) const = default;
};

struct ContextMenuState {
    bool showInDocumentEnabled = false;
    bool revealInFinderEnabled = false;
    bool openWithDefaultApplicationEnabled = false;
    bool openWithEnabled = false;
    bool updateSelectedEnabled = false;
    bool columnAttributeEnabled = false;
    QString masterPagePicturesTitle;
    QString pasteboardPicturesTitle;
    QString duplicateEntriesTitle;
    bool additionalTIFFInfoChecked = false;
    bool additionalEPSInfoChecked = false;
    bool ascendingChecked = false;
    bool descendingChecked = false;
    qint64 checkedColumnAttributeItem = -1; // the clicked column's option; -1 none
    std::vector<SortBySubmenuItem> sortByItems;
    bool rebuildOpenWithSubmenu = false; // only while a picture is selected
};

ContextMenuState PrepareContextMenu(const ContextMenuInput& input);

struct OpenWithSubmenuItem {
    enum class Kind { Application, Separator, Other };
    Kind kind;
    QString title;
    QString applicationPath;
    qint64 listRow = -1; // the application's entry in the open-with list

    bool operator==(const OpenWithSubmenuItem&) const = default;
};

// One item per entry of the open-with list whose application resolves to a display name
// (LSCopyDisplayNameForURL; empty: it does not), each keeping its entry's row, then a
// separator and "Other...". Every entry of the list is looked at, whatever "postAppCount"
// says.
std::vector<OpenWithSubmenuItem> OpenWithSubmenuItems(const QVariantList& openWithApps,
    const std::function<QString(const QString& applicationPath)>& displayName);

// What choosing a context-menu item or double-clicking a picture does.
enum class ContextCommand {
    None,
    Beep,
    ShowInDocument,
    RevealInFinder,
    OpenWithDefaultApplication,
    UpdateSelectedPictures,
    UpdateAllModifiedPictures,
    ToggleMasterPagePictures,
    TogglePasteboardPictures,
    ToggleDuplicateEntries,
    ToggleAdditionalTIFFInfo,
    ToggleAdditionalEPSInfo,
    ClickSortColumnHeader, // flips the order
};

// Ascending and descending act only when the list is sorted the other way.
ContextCommand ContextMenuCommand(qint64 item, qint64 sortOrder);

// "doubleClickAction": 2 show in document (exactly one picture selected), 3 reveal and
// 4 open with the default application (one or more), 5 update the selected pictures (the
// update switch on); a beep when the condition fails, nothing for any other action.
ContextCommand DoubleClickCommand(
    qint64 doubleClickAction, qint64 selectedCount, bool updateSelectedOn);
