#pragma once

// The version 5 records as the main dialog and its views ask for them.

#include "carbon/common/DialogRecords.h"
#include "carbon/v5/PictureRecord.h"

namespace carbon::v5 {

DialogRecords& Orvella5Records();

// What the action switches and the list's drawing read of a record.
DisplayRowFacts RowFacts(const picinfo& record);

} // namespace carbon::v5
