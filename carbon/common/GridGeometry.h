#pragma once

// The thumbnail grid's geometry: thumbnails per row, rows and the gap on each side of a cell,
// from the window's width W and the grid row height c; where each cell lies and which one a
// click hits. Plain values: no host.

#include <cstdint>
#include <optional>

namespace carbon {

struct GridGeometry {
    std::int32_t thumbsPerRow = 1; // (W - 212) / c, at least 1
    std::int32_t rows = 0; // the display count over thumbsPerRow, rounded up
    std::int32_t spacing = 0; // s
    std::int32_t rowHeight = 0; // c
};

// A row height above W - 212 still gives one thumbnail a row, never 0 to divide by. The gap
// is worked out only from a width of 297 on; below it, it stays `spacing`.
GridGeometry LoadGridGeometry(std::int32_t windowWidth, std::int32_t rowHeight,
    std::int32_t displayCount, std::int32_t spacing = 0);

// The left edge of cell k within its row: s + k (c + 2s).
std::int32_t GridCellLeft(const GridGeometry& grid, std::int32_t k);

// The column of the cell a click at x (from the row's left) is on; none between or beyond the
// cells.
std::optional<std::int32_t> GridColumnAt(const GridGeometry& grid, std::int32_t x);

} // namespace carbon
