#pragma once

// The rename window (dialog 25215, modal): the preview of every picture with its old name,
// new name and status, and the batch that renames the rows at OK on request, relinks their
// occurrences and saves the project.

#include "platform/xtkit/xtcarbon.h"

#include <cstdint>

namespace carbon::v5 {

extern std::int32_t G_RENAMELISTDIALOGID; // 0 while the window is closed
extern XTWindowRef G_RENAMELISTWINDOWPTR;

XTError RenameWindow(void* cbparam);

} // namespace carbon::v5
