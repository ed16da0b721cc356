#pragma once

// The version 3.01 main dialog's layout as plain values: the items that follow the window's
// bottom as the grip resizes it, the lists that lengthen with it, the thumbnail grid's cells,
// and the stop-after count of a row of its pop-up.

#include "carbon/common/CellLayout.h"
#include "carbon/common/GridGeometry.h"
#include "carbon/common/MainDialogGeometry.h"

#include <cstdint>

namespace carbon::v301 {

// The items moved down by `offset` (up when negative), the list and the grid made taller by
// it; the others as they are. Items not in `items` are left out.
ItemRects RepositionedVertically(const ItemRects& items, std::int16_t offset);

// Four thumbnails a row, 145 pixels high, whatever the widths.
GridGeometry Orvella301GridGeometry(std::int32_t displayCount);

// Thumbnail k of a grid row: a 130-pixel square 16 + 160 k from the row's left, its picture
// inset by 5, the name's baseline below it.
GridCellLayout Orvella301GridCell(const GridGeometry& grid, const QRect& row, std::int32_t k);

// The matches a search stops after for pop-up 48's row: 1, 2, 5, 10, 20, 50 for rows 0 to 5,
// 90 for any other.
std::int32_t StopAfterCount(std::int32_t row);

} // namespace carbon::v301
