#pragma once

// The Carbon-era kits as data, beside the version 7 kit: version 5 (activation word
// 0x40EB0014), version 4.01 (0x40C70014) and version 3.01 (0x40A30014). Their function groups
// are 'X' 'T' n and the kit's own last byte (5, 4, 3); the prebuilt groups of 5 and 4.01 are
// the version 7 kit's ids (the graphics groups of 4.01 ending in 01), those of 3.01 its
// library groups.

#include "platform/xtkit/XTKitVersions.h"

namespace xtkit {

const XTKitVersion& XTKit5();
const XTKitVersion& XTKit401();
const XTKitVersion& XTKit301();

} // namespace xtkit
