#pragma once

// Row heights and cell insets of the list and the grid, the row-size slider that sets them,
// and the thumbnail columns that follow the list's row height.

namespace carbon {

// Thumbnail columns are as wide as a list row is high, plus 4; the options panel shows it.
void AdjustThumbnailColumnsForNewRowHeight();
void SetGridViewRowHeight();
void SetRowSizeSliderValue();
void RowSizeSliderAction();

} // namespace carbon
