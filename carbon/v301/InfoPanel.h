#pragma once

// Orvella301's information panel: version 5's, with the path pop-up's rows the file name first
// and the volume last.

#include "platform/xtkit/xtkit.h"

namespace carbon::v301 {

XTError LeftPlacardWap(void* cbparam);

} // namespace carbon::v301
