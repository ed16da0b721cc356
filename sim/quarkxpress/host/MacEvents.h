#pragma once

// The key events of the host as the Carbon-era kits report them: key-down (3) or auto-key
// (5), the message's low word the Mac virtual key × 256 + the character, the modifiers in the
// Event Manager's bits. F1 to F4 pressed without modifiers come with the words 0x067A,
// 0x0778, 0x0863 and 0x0976, as the host always reported them.

#include "platform/xtkit/xtcarbon.h"

#include <QString>
#include <Qt>

#include <optional>

namespace sim::quarkxpress {

// Nothing for a key without a Mac virtual key code.
std::optional<xteventrec> macKeyEvent(int key, Qt::KeyboardModifiers modifiers, const QString& text,
    bool autoRepeat, std::uint32_t ticks);

xteventrec nullEvent(std::uint32_t ticks);

} // namespace sim::quarkxpress
