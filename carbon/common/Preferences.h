#pragma once

// The binary preference record G_USERPREFS, of the version's size; the keyboard shortcut is
// its keyinforec at byte 2.

#include "carbon/common/KeyInfo.h"

#include <cstdint>
#include <vector>

namespace carbon {

extern std::vector<std::uint8_t> G_USERPREFS;

keyinforec StoredShortcut();
void SetStoredShortcut(const keyinforec& key);

// Loads the record: the default shortcut (F13 with Control) in a record of zeros.
void GetPreferences();

} // namespace carbon
