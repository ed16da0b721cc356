#pragma once

// Ordering the display list by a column option, the header-click decisions, and the select
// pop-up, as functions over the display records.

#include "browser/core/ColumnOptions.h"
#include "browser/core/picinfo.h"

#include <optional>
#include <span>

// "sortOrder" values.
inline constexpr qint64 kSortAscending = 1;
inline constexpr qint64 kSortDescending = 2;

// The quicksort of the display list: middle pivot, both scans inward, exchanges of whole
// records. It is not stable, and ties end in the order it leaves them, so the order of equal
// records is part of what users see. An option without a sort key exchanges without
// comparing. Ascending for kSortAscending, else descending. Keys are read once per sort.
void QuickSortRecords(std::span<picinfo> records, qint64 option, qint64 sortOrder);

// The display list sorted as the preferences say: nothing when the list is empty,
// sortAttribute is 0 or sortOrder is neither ascending nor descending.
void SortPictureRecords(std::span<picinfo> records, qint64 sortAttribute, qint64 sortOrder);

// As SortPictureRecords, for copies that were just made one for one from the originals
// (copies[i] from originals[i]: a display list built with no record left out) and differ from
// them at most in their selection and thumbnail marks, which stay with each copy. The same
// order, ties included; no record of a long list is moved along the order's cycles one by
// one: each position takes its original's members on one of several threads, sharing what the
// copy shared.
void SortPictureCopies(std::span<const picinfo> originals, std::span<picinfo> copies,
    qint64 sortAttribute, qint64 sortOrder);

// "sortColumn", "sortAttribute" and "sortOrder".
struct SortSettings {
    qint64 sortColumn = 0;
    qint64 sortAttribute = columnOption::Page;
    qint64 sortOrder = kSortAscending;

    bool operator==(const SortSettings&) const = default;
};

// The settings the preferences hold, and storing them there.
SortSettings CurrentSortSettings();
void StoreSortSettings(const SortSettings& settings);

// Ascending becomes descending; anything else ascending.
qint64 FlippedSortOrder(qint64 sortOrder);

// Sorting by a header (the load, a column's new option): its column becomes the sort column
// and that column's option the sort attribute; the order stays.
SortSettings SortSettingsForHeader(
    const SortSettings& current, qint64 headerItemID, const ListColumnOptions& options);

// The user's click on a header: the sort column clicked again flips the order, another
// column keeps it; then as SortSettingsForHeader.
SortSettings SortSettingsAfterHeaderClick(
    const SortSettings& current, qint64 headerItemID, const ListColumnOptions& options);

// Items of the select pop-up by index. 0, 4 and 5 carry no action; 6 to 25 select the
// pictures sharing the value of option item - 4 (Angle to Status), 26 of Volume.
namespace selectPopUpItem {
enum : qint64 {
    SelectAll = 1,
    SelectNone = 2,
    InvertSelection = 3,
    FirstSelectSame = 6,
    LastSelectSameByOption = 25,
    SelectSameVolume = 26,
};
} // namespace selectPopUpItem

// The option a select-same item compares; nothing for the other items.
std::optional<qint64> SelectSameOptionForItem(qint64 item);

// The select-same items need exactly one selected picture as their reference; the others
// are always enabled.
bool SelectPopUpItemEnabled(qint64 item, qint64 selectedCount);

// Carries out the item on the selected flags. Select-same adds every record sharing the first
// selected record's value to the selection; the Dimensions and Scaling items compare both
// sides, as their cells show them. True when the item acted on the selection (the caller
// shows and announces it); false for the items without action and for select-same without a
// selected record.
bool ApplySelectPopUpItem(std::span<picinfo> records, qint64 item);
