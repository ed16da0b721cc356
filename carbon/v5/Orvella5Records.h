#pragma once

// The version 5 records as the main dialog and its views ask for them.

#include "carbon/common/DialogRecords.h"

namespace carbon::v5 {

DialogRecords& Orvella5Records();

} // namespace carbon::v5
