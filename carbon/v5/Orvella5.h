#pragma once

// Orvella5, the version 5 XTension: its kit, callback codes, set-up, registrations and
// resources, and the routines whose body is its own.

#include "carbon/common/CarbonVersion.h"

namespace carbon::v5 {

const CarbonVersion& Orvella5Version();

// The About dialog (resource 25204): item 3 opens the maker's site.
XTError AboutWap(void* cbparam);

} // namespace carbon::v5
