#pragma once

// Orvella401, the version 4.01 XTension: version 5's code over its own kit, callback codes,
// set-up order, registrations, resources, preference record and catalogue.

#include "carbon/common/CarbonVersion.h"

#include <cstdint>

namespace carbon::v401 {

const CarbonVersion& Orvella401Version();

// Opens page 0 (the maker's site), 5 (the product's page) or 6 (the user guide's page) of the
// product's web pages in the user's browser; any other index opens nothing.
void LaunchWebPageURL(std::int16_t index);

} // namespace carbon::v401
