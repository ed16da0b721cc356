/*
 * Works out positions and counts for the dialog from plain numbers and rectangles, keeping no
 * state. One part shifts or stretches the items when the window's height changes, another places
 * the thumbnails in a fixed grid, and the last turns a pop-up row into a count.
 */
#include "carbon/v301/DialogLayout.h"

#include <algorithm>
#include <array>

namespace carbon::v301 {

namespace {

constexpr std::int16_t kMovedItems[]
    = { 63, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 43, 44, 45, 46, 47, 48, 49, 62, 42, 1, 4, 16,
          18, 20, 19, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 26, 22 };
// Only the bottom edge of these moves. Neither is in the list above, so no item gets the offset
// twice.
constexpr std::int16_t kLengthenedItems[] = { 5, 17 };

constexpr std::int32_t kThumbnailsPerRow = 4;
constexpr std::int32_t kGridRowHeight = 145;
constexpr std::int32_t kGridLeft = 16;
constexpr std::int32_t kGridPitch = 160;
constexpr std::int32_t kSquare = 130;
constexpr std::int32_t kSquareTop = 2;
constexpr std::int32_t kPictureInset = 5;
constexpr std::int32_t kNameBelow = 11;

constexpr std::array<std::int32_t, 6> kStopAfterCounts { 1, 2, 5, 10, 20, 50 };
constexpr std::int32_t kStopAfterOther = 90;

} // namespace

ItemRects RepositionedVertically(const ItemRects& items, std::int16_t offset)
{
    ItemRects out = items;
    for (const std::int16_t item : kMovedItems) {
        if (const auto it = out.find(item); it != out.end()) {
            it->second.top = std::int16_t(it->second.top + offset);
            it->second.bottom = std::int16_t(it->second.bottom + offset);
        }
    }
    for (const std::int16_t list : kLengthenedItems) {
        // The bottom never rises above the top: with top 30, bottom 100 and offset -90 it stops at
        // 30, leaving an empty rectangle, not an inverted one.
        if (const auto it = out.find(list); it != out.end())
            it->second.bottom
                = std::int16_t(std::max<std::int32_t>(it->second.top, it->second.bottom + offset));
    }
    return out;
}

GridGeometry Orvella301GridGeometry(std::int32_t displayCount)
{
    GridGeometry grid;
    grid.thumbsPerRow = kThumbnailsPerRow;
    // Rounds up, so 9 pictures take (9 + 3) / 4 = 3 rows; a negative count is taken as 0.
    grid.rows = (std::max(displayCount, 0) + kThumbnailsPerRow - 1) / kThumbnailsPerRow;
    grid.spacing = kGridLeft;
    grid.rowHeight = kGridRowHeight;
    return grid;
}

GridCellLayout Orvella301GridCell(const GridGeometry&, const QRect& row, std::int32_t k)
{
    GridCellLayout layout;
    layout.cell
        = QRect(row.left() + kGridLeft + kGridPitch * k, row.top() + kSquareTop, kSquare, kSquare);
    layout.frame = layout.cell;
    layout.thumbnail
        = layout.frame.adjusted(kPictureInset, kPictureInset, -kPictureInset, -kPictureInset);
    // QRect's bottom() is the last pixel inside, hence the 1. In a row starting at 0 the baseline
    // is at 131 + 1 + 11 = 143, within the row's 145.
    layout.name = QPoint(layout.frame.left(), layout.frame.bottom() + 1 + kNameBelow);
    return layout;
}

std::int32_t StopAfterCount(std::int32_t row)
{
    return row >= 0 && std::size_t(row) < kStopAfterCounts.size()
        ? kStopAfterCounts[std::size_t(row)]
        : kStopAfterOther;
}

} // namespace carbon::v301
