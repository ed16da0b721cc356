/*
 * Works out a grid of square cells and maps between columns and x positions. LoadGridGeometry must
 * come first, since the other two functions divide or multiply by the values it has clamped.
 */
#include "carbon/common/GridGeometry.h"

#include <algorithm>

namespace carbon {

namespace {

constexpr std::int32_t kGridMargin = 212; // the information panel and the scroll bar
constexpr std::int32_t kLeastWidthForSpacing = 297;

} // namespace

GridGeometry LoadGridGeometry(std::int32_t windowWidth, std::int32_t rowHeight,
    std::int32_t displayCount, std::int32_t spacing)
{
    GridGeometry grid;
    grid.rowHeight = std::max(rowHeight, 1);
    // Width 800 and row height 100 give 588 / 100 = 5 a row; 12 items then need (12 + 4) / 5 = 3
    // rows.
    grid.thumbsPerRow = std::max((windowWidth - kGridMargin) / grid.rowHeight, 1);
    grid.rows = (std::max(displayCount, 0) + grid.thumbsPerRow - 1) / grid.thumbsPerRow;
    grid.spacing = spacing;
    // In that example the gap is (588 - 500) / 10 = 8 on each side, so cells start at 8, 124, 240.
    if (windowWidth >= kLeastWidthForSpacing)
        grid.spacing = std::max((windowWidth - kGridMargin - grid.rowHeight * grid.thumbsPerRow)
                / (2 * grid.thumbsPerRow),
            0);
    return grid;
}

std::int32_t GridCellLeft(const GridGeometry& grid, std::int32_t k)
{
    return grid.spacing + k * (grid.rowHeight + 2 * grid.spacing);
}

std::optional<std::int32_t> GridColumnAt(const GridGeometry& grid, std::int32_t x)
{
    const std::int32_t pitch = grid.rowHeight + 2 * grid.spacing;
    // Needed because division truncates toward zero: x = 5 would otherwise land in column 0.
    if (x < grid.spacing)
        return std::nullopt;
    const std::int32_t k = (x - grid.spacing) / pitch;
    if (k >= grid.thumbsPerRow || x >= GridCellLeft(grid, k) + grid.rowHeight)
        return std::nullopt;
    return k;
}

} // namespace carbon
