#pragma once

// The display list's order: each row's sort key for the current sort column (and, for the
// custom column, the custom option), and the sort by it in the settings' order.

#include "platform/carbon/MacTypes.h"
#include "platform/carbon/PascalString.h"

namespace scriptapp {

// The table's columns: page, name, size, format, colour space, resolution, custom, status.
inline constexpr SInt32 kTableColumnCount = 8;
inline constexpr SInt32 kCustomColumn = 6;
// Sort orders.
inline constexpr SInt32 kSortAscending = 1;
inline constexpr SInt32 kSortDescending = 2;

// The display row's key: a number (isNumber set, only the number written) or a text (isNumber
// cleared, only the text written); for a column or option outside the tables only the cleared
// flag. A cell whose state s is not 0 gives the number s - 100, so those rows come first.
void GetSortString(SInt32 row, StringPtr text, SInt32& number, bool& isNumber);

// Sorts the display rows by the sort column, ascending for order 1 and descending otherwise;
// each row's key is made once, and records move whole.
void SortPictureList();
// The display list built from the full list and sorted as SortPictureList sorts it, with each
// record copied once, straight to its sorted row. By a column whose keys need no file's facts,
// the rows of a load are sorted while its files are still being read.
void BuildSortedDisplayPictureList();
// The column's keys read something of a picture's file (not only what the script side
// reported); the custom column's are taken to.
bool SortKeysReadTheFiles(SInt32 column);

} // namespace scriptapp
