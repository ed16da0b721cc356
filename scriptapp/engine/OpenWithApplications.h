#pragma once

// The window settings' list of applications the pictures were opened with: file
// specifications, oldest first, at most kOpenWithApplicationSlots of them.

#include "platform/carbon/FSSpec.h"
#include "scriptapp/engine/SettingsImage.h"

#include <vector>

namespace scriptapp {

// The listed applications in order (a stored count outside 0 to 50 read as the nearest).
std::vector<FSSpec> OpenWithApplications(SettingsImage& settings);

// Drops the entries whose files are gone, closing up the list in order, and stores the count.
void DropGoneOpenWithApplications(SettingsImage& settings);

// An entry whose name equals the application's (CompareString) is replaced by it; else it is
// appended, the oldest entry dropped when the list is full.
void AddPostApplicationToList(SettingsImage& settings, const FSSpec& application);

} // namespace scriptapp
