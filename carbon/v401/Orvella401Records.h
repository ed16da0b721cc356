#pragma once

// The version 4.01 records as the main dialog and its views ask for them.

#include "carbon/common/DialogRecords.h"

namespace carbon::v401 {

DialogRecords& Orvella401Records();

} // namespace carbon::v401
