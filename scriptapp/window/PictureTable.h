#pragma once

// The picture table "imainwap_list" of window "Main": filled from the display list, one row
// per record, and sorted by a click on a column header. Its columns 0 to 7 have the header
// item ids 504 to 511.

#include "platform/carbon/MacTypes.h"

namespace scriptapp {

inline constexpr SInt32 kFirstColumnHeaderItemID = 504;

// 504 to 511 give 0 to 7, any other id gives id - 504; and back: 0 to 7 give 504 to 511, other
// values are returned unchanged.
SInt32 GetColumnIndexByColumnHeaderItemID(SInt32 headerItemID);
SInt32 GetColumnHeaderItemIDByColumnIndex(SInt32 columnIndex);

// One row per display record, in display order, while the extended-selection bit is set:
// page, name, size, format, colour space, resolution, the custom column and status.
void FillWapList();
// Every row deleted, then the table filled.
void ForceRebuildOfWapList();
void ForceWapListRedraw();

// The display list rebuilt from the full list, sorted by the header's column and the table
// refilled. An id that names no column (outside 504 to 511) changes nothing.
void HandleClickOnColumnHeader(SInt32 headerItemID);
// The user clicked a header: the sort column clicked again flips the order (ascending to
// descending, anything else to ascending), another column becomes the sort column in the same
// order; then the re-sort with the selection kept, the lowest selected row scrolled into view,
// and the forced selection report. A click on an id that names no column is ignored.
void UserAction_HandleClickOnColumnHeader(SInt32 headerItemID);
// Titles the custom column after the option (0 to 10).
void SetCustomColumnTitle(SInt32 option);
// Stores the custom column's option, titles the column after it and re-sorts; an option
// outside 0 to 10 is ignored.
void HandleCustomColumnPopUpSelection(SInt32 option);

} // namespace scriptapp
