#pragma once

// The refresh of the listed pictures: the files of the full list's rows are checked again
// through the host, the rows whose file changed (or whose picture was missing and is there
// again, or was OK and cannot be opened now) are marked and read again into both lists.

#include "carbon/common/MainDialogState.h" // g_selectionchanged, set when rows were read again

#include <cstdint>

namespace carbon::v5 {

// Reads every full-list row whose refresh byte is set again (box id, master spread and
// selection kept), into the full list and over its display-list twin.
void RefreshMarkedRowsDataInFullList();
// Marks the rows whose file changed, then has them read again by `refresh`.
void CheckForPicStatusChange(void (*refresh)() = &RefreshMarkedRowsDataInFullList);

} // namespace carbon::v5
