#pragma once

// The link panel (dialog 25212, page 2 of the main dialog's panel area): the selected
// pictures' links updated, every modified picture re-imported, one picture replaced, the
// selection swapped for files of a folder, or its files moved, copied or collected there.

#include "platform/carbon/MacTypes.h"
#include "platform/xtkit/xtcarbon.h"

#include <cstdint>

namespace carbon::v5 {

struct picinfo;

XTError LinkWap(void* cbparam);

// The summary, the buttons and the path text, while the panel is open.
void UpdateLinkPanelControls();
// The close item kept to the panel's right edge after the main dialog resized.
void RepositionLinkPanelControls();
void HandleUpdateSelectedLinks();
// 0, the chooser's result (userCanceledErr when nothing was chosen) or the relink's error.
OSErr HandleUpdateLink(std::int32_t row, const picinfo& record);
void HandleUpdateAllModified();
// The other missing pictures whose files lie in the folder of the record's file.
void CheckForMissingPicturesInSameFolder(const picinfo& record);

} // namespace carbon::v5
