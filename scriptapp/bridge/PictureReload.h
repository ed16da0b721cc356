#pragma once

// Rows that an action changed in InDesign, read again through the script side.

namespace scriptapp {

// For each full-list row marked for refresh, in order: names the picture to the script side
// (its master-page flag and keys, the row) and fires "Trigger2-ReloadPic", whose handler
// reports the graphic into the staging record; the row's record is built from it anew,
// unmarked, and stored in both lists. A report of another graphic (or none) keeps the row's
// old record, its size shown as unreadable.
void RefreshMarkedRowsDataInFullList();

} // namespace scriptapp
