#pragma once

// The open-with panel (dialog 25210, page 0 of the panel area). It holds the list's export
// controls; its close picture closes the panel.

#include "platform/xtkit/xtcarbon.h"

#include <cstdint>

namespace carbon {

extern std::int32_t G_OPENWITHDIALOGID; // 0 while the panel is closed

XTError OpenWithWap(void* cbparam);

} // namespace carbon
