#pragma once

// The volume table of the search and its pop-up ("All", a separator, one row per volume).

#include "platform/carbon/MacTypes.h"

#include <vector>

namespace scriptapp {

// Refills the settings' volume table with the mounted volumes, at most 31, and keeps their
// mount points for the search.
void GetMountedVolumes();
// Fills the volumes pop-up from the table and selects the stored row; a row that names no
// volume (the separator, below 0, past the last) becomes 0, all volumes.
void LoadVolumesPopUp();
void HandleVolumePopUpSelection(SInt32 row);
// When the window's controls are loaded: the volumes read, the pop-up filled, the result
// list's buttons set.
void LoadSearchControls();

// The table's slots a pop-up row searches, in order: row 0, and any row naming no volume, all
// of them; row r from 2 the slot r - 2.
std::vector<int> VolumeSlotsOfRow(SInt32 row, int volumeCount);

} // namespace scriptapp
