#pragma once

// Version 3.01's one preference store: the 10840-byte record's layout.

#include "carbon/common/PreferenceLayout.h"

namespace carbon::v301 {

const PrefLayout& Orvella301PreferenceLayout();

} // namespace carbon::v301
