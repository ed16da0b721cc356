#pragma once

// Orvella401, the version 4.01 XTension: version 5's code over its own kit, callback codes,
// set-up order, registrations, resources, preference record and catalogue.

#include "carbon/common/CarbonVersion.h"

namespace carbon::v401 {

const CarbonVersion& Orvella401Version();

} // namespace carbon::v401
