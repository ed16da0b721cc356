#pragma once

// A document's full list is filled row by row from the staging record. Each row's file is read
// in the background, once per distinct file and on several threads, and what was read goes
// into the rows in row order the first time the lists are used afterwards
// (CompleteFullListRows, which every list routine calls first), so no reader ever sees a row
// without its file's details.

#include "platform/carbon/MacTypes.h"

namespace scriptapp {

// Builds the row's record from the staging record and stores it; its file is read meanwhile.
// The staging record is emptied. A row outside the full list is ignored.
void GetAndFillOneFullListEntry(SInt32 row);

// Waits for the files still being read and completes their rows.
void CompleteFullListRows();
// Forgets the reads under way (the lists are released or allocated anew).
void DropFullListRowReads();

} // namespace scriptapp
