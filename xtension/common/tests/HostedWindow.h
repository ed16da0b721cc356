#pragma once

// The XTension's window inside the hosted QuarkXPress: chosen from its menu item and worked
// on while it runs modally, as a user would.

#include "xtension/common/OrvellaNib.h"

#include <functional>

namespace xtension::test {

// The window the XTension made when the host added its menus.
OrvellaNib& hostedNib();

// Chooses the menu item and runs `during` inside the window's modal run; the window is closed
// by Done afterwards if `during` left it open. Returns once the modal run has ended.
void runWindow(const std::function<void(OrvellaNib&)>& during);

// The stored preference dictionary of the XTension, as read back from disk.
QVariantMap storedPreferences();

} // namespace xtension::test
