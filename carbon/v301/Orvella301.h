#pragma once

// Orvella301, the version 3.01 XTension: the shared Carbon code over its own kit, callback
// codes, set-up order, registrations, resources and preference record.

#include "carbon/common/CarbonVersion.h"

#include <cstdint>

namespace carbon::v301 {

const CarbonVersion& Orvella301Version();

// Opens page 0 (the maker's site) in the user's browser or 4 (a message to the maker's
// support) in the user's mail program; any other index opens nothing.
void LaunchWebPageURL(std::int16_t index);

} // namespace carbon::v301
