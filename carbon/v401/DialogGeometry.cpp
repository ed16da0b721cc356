/*
 * Works out where the dialog's items and the cells of its thumbnail grid go. Everything here is
 * plain arithmetic on the values passed in, with no state and no drawing. RepositionedItems places
 * the items from the bottom edge upwards, each level resting on the one placed before it, and
 * PanelAreaSteps gives the positions of the panel area as it opens or closes. LoadGridGeometry
 * fixes the columns and rows, which GridCellOf and GridColumnAt turn into a cell's rectangles and
 * a hit column; those two must use the same pitch.
 */
#include "carbon/v401/DialogGeometry.h"

#include <algorithm>

namespace carbon::v401 {

namespace {

constexpr std::int32_t kGridMargin = 16; // the scroll bar
constexpr std::int32_t kGridPitch = 160;
constexpr std::int32_t kCellSide = 140;
constexpr std::int32_t kCellLeft = 11;
constexpr std::int32_t kSquareInset = 3;
constexpr std::int32_t kPictureInset = 5;
constexpr std::int32_t kNameBelow = 15;
constexpr std::int32_t kHitFrom = 10;
constexpr std::int32_t kHitTo = 150;
// A run of N positions has N - 1 moves between them, so the travel is divided by one less than the
// number of steps.
constexpr std::int16_t kPanelAreaStep = kPanelAreaTravel / (kPanelAreaSteps - 1);

std::int16_t width(const xtrect& r)
{
    return std::int16_t(r.right - r.left);
}

std::int16_t height(const xtrect& r)
{
    return std::int16_t(r.bottom - r.top);
}

// The rectangle moved, its size kept, so that its bottom (and its right, unless -1) are the
// ones given.
xtrect moved(const xtrect& r, std::int32_t bottom, std::int32_t right = -1)
{
    xtrect out = r;
    out.top = std::int16_t(bottom - height(r));
    out.bottom = std::int16_t(bottom);
    if (right >= 0) {
        out.left = std::int16_t(right - width(r));
        out.right = std::int16_t(right);
    }
    return out;
}

// Moves sideways only, so the item keeps its top and bottom as well as its width.
xtrect movedRight(const xtrect& r, std::int32_t right)
{
    xtrect out = r;
    out.left = std::int16_t(right - width(r));
    out.right = std::int16_t(right);
    return out;
}

} // namespace

// B and R are the bottom and right edges to fit. The result holds only the items that have a rule
// here and occur in the input; an item left out keeps no entry, so the caller must not expect one.
// Example with B 400 and heights 20, 16 and 100 for items 201, 207 and 200: 201 starts at 380, 207
// at 364 and 200 at 262.
ItemRects RepositionedItems(const ItemRects& items, std::int16_t B, std::int16_t R, bool panelOpen)
{
    ItemRects out;
    // Reads from the input and writes to the output, so repeated rules never add up. The later
    // lines that look into the output need the item to be placed already.
    const auto place = [&](std::int16_t item, auto how) {
        if (const auto it = items.find(item); it != items.end())
            out[item] = how(it->second);
    };
    place(63, [&](const xtrect& r) { return moved(r, B, R); });
    place(201, [&](const xtrect& r) { return moved(r, B); });
    place(208, [&](const xtrect& r) { return moved(r, B); });
    // Without the bottom strip, the items above it rest on the bottom edge itself.
    const std::int32_t stripTop = out.count(201) ? out[201].top : B;
    place(207, [&](const xtrect& r) { return moved(r, stripTop); });
    const std::int32_t aboveStrip = (out.count(207) ? out[207].top : stripTop) - 2;
    // Keeps its height but takes the full width, from 0 to R.
    place(200, [&](const xtrect& r) {
        xtrect area = moved(r, aboveStrip);
        area.left = 0;
        area.right = R;
        return area;
    });
    // An open panel takes its height and a gap of 2 from the lists. In the example above they end
    // at 260, or at 362 with the panel closed.
    const std::int32_t listBottom
        = panelOpen && out.count(200) ? aboveStrip - height(out[200]) - 2 : aboveStrip;
    for (const std::int16_t list : { std::int16_t(5), std::int16_t(17) }) {
        // The lists are stretched and not moved: their top and left stay, and only the bottom and
        // right follow the window.
        place(list, [&](const xtrect& r) {
            return xtrect { r.top, r.left, std::int16_t(listBottom), std::int16_t(R - 1) };
        });
    }
    place(1, [&](const xtrect& r) { return moved(r, B - 4, R - 26); });
    place(206, [&](const xtrect& r) { return moved(r, B - 7); });
    place(4, [&](const xtrect& r) { return moved(r, B - 9, R - 120); });
    constexpr std::pair<std::int16_t, std::int16_t> kTopRight[]
        = { { 202, 12 }, { 205, 14 }, { 204, 54 }, { 203, 106 } };
    // These keep their height in the window and hold a fixed distance to the right edge.
    for (const auto& [item, fromRight] : kTopRight)
        place(item, [&](const xtrect& r) { return movedRight(r, R - fromRight); });

    // The panel buttons and their labels around the middle between Select and About.
    const auto select = items.find(40);
    // The middle needs both neighbours. Without either, the buttons and labels get no entry in the
    // result. Item 40 is read from the input because no rule moves it, while 203 must be taken at
    // its new place.
    if (select == items.end() || !out.count(203))
        return out;
    // With item 40 ending at 100 and item 203 starting at 480 the middle is 290, so item 26 ends
    // at 230 and item 15 at 320.
    const std::int32_t c = (select->second.right + out[203].left) / 2;
    constexpr std::pair<std::int16_t, std::int16_t> kAroundMiddle[] = { { 26, -60 }, { 102, -60 },
        { 70, -15 }, { 103, -12 }, { 15, 30 }, { 104, 34 }, { 14, 75 }, { 105, 80 } };
    for (const auto& [item, fromMiddle] : kAroundMiddle)
        place(item, [&](const xtrect& r) { return movedRight(r, c + fromMiddle); });
    return out;
}

// Only the top moves; the bottom stays. Opening begins with the given rectangle and then rises at
// each step. Closing has already dropped once in its first step and repeats its last position, so
// both directions make the same number of moves.
std::array<xtrect, kPanelAreaSteps> PanelAreaSteps(const xtrect& from, bool open)
{
    std::array<xtrect, kPanelAreaSteps> steps {};
    xtrect at = from;
    for (int step = 0; step < kPanelAreaSteps; ++step) {
        if (open && step > 0)
            at.top = std::int16_t(at.top - kPanelAreaStep);
        if (!open && step < kPanelAreaSteps - 1)
            at.top = std::int16_t(at.top + kPanelAreaStep);
        steps[std::size_t(step)] = at;
    }
    return steps;
}

GridGeometry LoadGridGeometry(std::int32_t gridWidth, std::int32_t displayCount)
{
    GridGeometry grid;
    grid.rowHeight = kCellSide; // the cells 160 apart, 10 in from the row's left
    // At least one column, even in a grid too narrow for it, which also keeps the next line from
    // dividing by zero. A width of 660 gives (660 - 16) / 160 = 4.
    grid.thumbsPerRow = std::max((gridWidth - kGridMargin) / kGridPitch, 1);
    // Rounds up, so a part-filled row counts: 9 pictures in 4 columns need 3 rows. A negative
    // count is taken as 0 and gives no rows.
    grid.rows = (std::max(displayCount, 0) + grid.thumbsPerRow - 1) / grid.thumbsPerRow;
    grid.spacing = kHitFrom;
    return grid;
}

// Each rectangle lies inside the one before: the cell is 140 wide, the frame 134 and the thumbnail
// 124. In a row at 0, 0 the cell of column 1 starts at x 171, its frame at 174 and its thumbnail
// at 179.
GridCellLayout GridCellOf(const GridGeometry&, const QRect& row, std::int32_t k)
{
    GridCellLayout layout;
    layout.cell = QRect(row.left() + kCellLeft + kGridPitch * k, row.top(), kCellSide, kCellSide);
    layout.frame = layout.cell.adjusted(kSquareInset, kSquareInset, -kSquareInset, -kSquareInset);
    layout.thumbnail
        = layout.frame.adjusted(kPictureInset, kPictureInset, -kPictureInset, -kPictureInset);
    // QRect::bottom() is the last pixel inside, so the 1 leads to the edge below it. For a row at
    // 0 the name is at y 155.
    layout.name = QPoint(layout.frame.left(), layout.cell.bottom() + 1 + kNameBelow);
    return layout;
}

// Column 0 answers to x from 11 to 149 and column 1 from 171 to 309; the gaps between them and the
// space after the last column hit nothing.
std::optional<std::int32_t> GridColumnAt(const GridGeometry& grid, std::int32_t x)
{
    // Tested first because integer division rounds towards zero: x = 10 would give -1 / 160 = 0
    // and count as column 0.
    if (x <= kHitFrom)
        return std::nullopt;
    const std::int32_t k = (x - kHitFrom - 1) / kGridPitch;
    if (k >= grid.thumbsPerRow || x >= kHitTo + kGridPitch * k)
        return std::nullopt;
    return k;
}

} // namespace carbon::v401
