#pragma once

// Rows that an action changed in InDesign, read again through the script side.

#include "platform/carbon/MacTypes.h"

#include <vector>

namespace scriptapp {

// For each full-list row marked for refresh, in order: names the picture to the script side
// (its master-page flag and keys, the row) and fires "Trigger2-ReloadPic", whose handler
// reports the graphic into the staging record; the row's record is built from it anew,
// unmarked, and stored in both lists. A report of another graphic (or none) keeps the row's
// old record, its size shown as unreadable.
void RefreshMarkedRowsDataInFullList();
// The same for the given full-list rows only, in the order given: a batch that knows the rows
// it marked need not walk the whole list for them.
void RefreshMarkedFullListRows(const std::vector<SInt32>& rows);

} // namespace scriptapp
