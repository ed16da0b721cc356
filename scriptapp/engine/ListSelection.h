#pragma once

// The table's selection as the display records' selected flags: counting it, its kind, walking
// it, and saving it by first key id so that it survives a rebuild of the table.

#include "platform/carbon/MacTypes.h"

namespace scriptapp {

enum : SInt16 {
    kNoSelection = 0,
    kMultipleSelection = 1,
    kSingleSelection = 2,
};

// Saves the first key ids of the selected display records, in display order.
void SaveListViewHilites();
SInt32 CountSelectedRows();
bool IsMultipleSelection();
// With the extended-selection bit set the row is ignored and the flags answer; otherwise a
// row of -1 is no selection and any other answers from the count of flags.
SInt16 GetListSelectionType(SInt32 row);
// With the extended-selection bit set: the lowest selected display row (after the given one),
// or -1; with the bit clear the out row is left as it is.
void GetListFirstSelectionExtended(SInt32& row);
void GetListNextSelectionExtended(SInt32 after, SInt32& row);

} // namespace scriptapp
