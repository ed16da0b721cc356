#pragma once

// The missing-picture search panel (dialog 25211, page 1 of the main dialog's panel area):
// a name to find, where to look, the files found, and the relink of the selected picture to
// the chosen one.

#include "platform/carbon/FSSpec.h"
#include "platform/xtkit/xtcarbon.h"

#include <cstdint>

namespace carbon::v5 {

XTError SearchWap(void* cbparam);

void UpdateFindButtons();
void HandleClickOnFindButton();

// Opens the files with their applications, the first failure ending it: noErr, paramErr for
// no files, fnfErr for a file gone, or the failure of the open.
OSErr FinderLaunch(std::int32_t count, const FSSpec* files);

} // namespace carbon::v5
