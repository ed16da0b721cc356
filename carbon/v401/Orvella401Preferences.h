#pragma once

// Version 4.01's one preference store: the 12832-byte record's layout (no dictionary).

#include "carbon/common/PreferenceLayout.h"

namespace carbon::v401 {

const PrefLayout& Orvella401PreferenceLayout();

} // namespace carbon::v401
