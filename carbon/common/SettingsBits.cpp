/*
 * Picks the store anew on each call, then shifts or masks a single bit of its settings word.
 */
#include "carbon/common/SettingsBits.h"

#include "carbon/common/Preferences.h"

namespace carbon {

namespace {

PrefBytes settings()
{
    return G_CURDLGSETTINGS.empty() ? UserPrefs() : DialogSettings();
}

} // namespace

bool SettingsBit(int bit)
{
    // A word of 6 has bits 1 and 2 set.
    return (settings().integer(PrefItem::settings) >> bit) & 1;
}

void SetSettingsBit(int bit, bool set)
{
    PrefBytes bytes = settings();
    const std::int64_t word = bytes.integer(PrefItem::settings);
    bytes.setInteger(
        PrefItem::settings, set ? word | (1 << bit) : word & ~(std::int64_t(1) << bit));
}

} // namespace carbon
