#pragma once

// The main dialog's window and the rectangle the settings image keeps of it (top, left,
// bottom, right), for the dialog and the panels that move it.

#include "platform/xtkit/xtcarbon.h"

namespace carbon {

xtrect StoredMainDialogWindowRect();
// The window's place stored.
void ReadMainDialogWindowRect();
// The rectangle stored and the window set to it.
void SetMainDialogWindowRect(const xtrect& rect);

} // namespace carbon
