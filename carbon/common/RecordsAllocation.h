#pragma once

// Room in the picture lists for the document's pictures, as the main dialog and the rescans
// ask for it.

#include "carbon/common/DialogRecords.h"

namespace carbon {

// Lists that cannot be had are told ("Not enough memory to continue.") and leave none: false.
bool AllocateDialogRecords(DialogRecords& records);

} // namespace carbon
