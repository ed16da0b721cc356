#pragma once

// The version 3.01 records as the main dialog and its views ask for them.

#include "carbon/common/DialogRecords.h"

namespace carbon::v301 {

DialogRecords& Orvella301Records();

} // namespace carbon::v301
