#pragma once

// A document's full list is filled row by row from the staging record. Each row's file is read
// in the background, once per distinct file and on several threads, and what was read goes
// into the rows in row order the first time the lists are used afterwards
// (CompleteFullListRows, which every list routine calls first), so no reader ever sees a row
// without its file's details. Releasing or allocating the lists drops the reads under way.

#include "platform/carbon/MacTypes.h"

namespace scriptapp {

// Builds the row's record from the staging record and stores it; its file is read meanwhile.
// The staging record is emptied. A row outside the full list is ignored.
void GetAndFillOneFullListEntry(SInt32 row);

} // namespace scriptapp
