#pragma once

// Opens the main dialog as the menu command and the keyboard shortcut do: the host told the
// command is done (not by version 3.01), then the dialog of gXtwapcbcode run.

namespace carbon {

void OpenMainDialog();

} // namespace carbon
