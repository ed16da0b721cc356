#pragma once

// The main dialog (resource 25300): its procedure, run by the host from the menu item or the
// keyboard shortcut. It shows the Done button, the status text and, in its place while long
// work runs, the progress bar; closing it saves the preferences.

#include "platform/xtkit/xtkit.h"

namespace carbon {

XTError Wap_Orvella(void* cbparam);

// Version 5's layout of the items for the window's size.
void RepositionControls();

// The procedure of a dialog this XTension does not show: it handles no message.
XTError UnhandledWap(void* cbparam);

} // namespace carbon
