#include "carbon/common/Preferences.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/KeyboardShortcut.h"

#include <cstring>

namespace carbon {

namespace {

constexpr std::size_t kShortcutOffset = 2;

} // namespace

std::vector<std::uint8_t> G_USERPREFS;

keyinforec StoredShortcut()
{
    keyinforec key {};
    if (G_USERPREFS.size() >= kShortcutOffset + sizeof key)
        std::memcpy(&key, G_USERPREFS.data() + kShortcutOffset, sizeof key);
    return key;
}

void SetStoredShortcut(const keyinforec& key)
{
    if (G_USERPREFS.size() >= kShortcutOffset + sizeof key)
        std::memcpy(G_USERPREFS.data() + kShortcutOffset, &key, sizeof key);
}

void GetPreferences()
{
    G_USERPREFS.assign(Version().preferenceRecordSize, 0);
    SetStoredShortcut(GetOrvellaDefaultKeyInfo());
}

} // namespace carbon
