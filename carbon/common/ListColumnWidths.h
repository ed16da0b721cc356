#pragma once

// The widths of the list item's 14 columns: set from the settings image, and the user's
// widths read back into it.

namespace carbon {

void SetListViewColumnWidths();
void ReadColumnWidths();

} // namespace carbon
