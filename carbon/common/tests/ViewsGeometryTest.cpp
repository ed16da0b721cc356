// The main dialog's plain rules: the grid's geometry and which cell a click hits, what clicks
// and the select pop-up do to the selection, the window's rectangle at opening and while it
// is resized, the refresh button's wait, and the picture count text.
#include "carbon/common/GridGeometry.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogGeometry.h"
#include "carbon/common/RefreshWait.h"
#include "carbon/common/RowSelection.h"

#include <gtest/gtest.h>

namespace carbon {
namespace {

// The width beyond 212 pixels is shared among as many thumbnails as fit, and what is left over is
// split into two gaps for each of them. At 1300 and 240, 1088 holds 4, leaving 128 and so a gap of
// 128 / 8 = 16. Rows round up, so 9 pictures at 4 a row need 3, and no pictures need none.
TEST(GridGeometry, ThumbnailsPerRowRowsAndGap)
{
    struct Case {
        std::int32_t width, rowHeight, count;
        std::int32_t perRow, rows, spacing;
    };
    const Case cases[] = {
        { 1000, 240, 10, 3, 4, 11 }, // (1000 - 212) / 240; (788 - 720) / 6
        { 1000, 800, 5, 1, 5, 0 }, // taller than the room: still one a row, never a division by 0
        { 1000, 120, 0, 6, 0, 5 },
        { 1300, 240, 9, 4, 3, 16 },
    };
    for (const Case& c : cases) {
        const GridGeometry grid = LoadGridGeometry(c.width, c.rowHeight, c.count);
        EXPECT_EQ(grid.thumbsPerRow, c.perRow) << c.width << " at " << c.rowHeight;
        EXPECT_EQ(grid.rows, c.rows) << c.width << " at " << c.rowHeight;
        EXPECT_EQ(grid.spacing, c.spacing) << c.width << " at " << c.rowHeight;
    }
    // The fourth argument is the gap to keep when the width is too small to work out a new one.
    // The usual sum would give (84 - 80) / 4 = 1 here, not 7.
    EXPECT_EQ(LoadGridGeometry(296, 40, 3, 7).spacing, 7) << "too narrow: the gap stays";
}

// Both edges of each cell are probed, since the gap between neighbours is twice the spacing, 22
// pixels, and belongs to neither of them. The first cell ends at 250 and the second starts at 273.
TEST(GridGeometry, OnlyTheDrawnCellsAreHit)
{
    const GridGeometry grid = LoadGridGeometry(1000, 240, 10); // s 11, cells 11-250, 273-512, ...
    struct Case {
        std::int32_t x;
        std::optional<std::int32_t> column;
    };
    const Case cases[] = {
        { 5, std::nullopt }, // the gap before the first
        { 11, 0 }, { 250, 0 }, { 251, std::nullopt }, // between the first and the second
        { 262, std::nullopt }, // the old hit test's bound (2s + c + 2) took this for the second
        { 273, 1 }, { 535, 2 }, { 790, std::nullopt }, // beyond the third
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridColumnAt(grid, c.x), c.column) << "x " << c.x;
    // Left edges are 240 + 22 = 262 apart, so the third is at 11 + 2 * 262 = 535, the same x that
    // hits column 2 above.
    EXPECT_EQ(GridCellLeft(grid, 2), 535);
}

// Builds a selection of one byte a row, 1 for selected, from plain ints so that the tables below
// stay readable.
RowSelectionBytes bytes(std::initializer_list<int> values)
{
    RowSelectionBytes out;
    for (int v : values)
        out.push_back(std::uint8_t(v));
    return out;
}

// A plain click replaces the selection, shift fills a range and command flips one row. The range
// runs from the first selected row down to the click, or from the click down to the last selected
// row when the click lies above the first, so the unselected rows between are filled too.
TEST(RowSelection, GridClicksByModifier)
{
    struct Case {
        const char* what;
        RowSelectionBytes before;
        std::int32_t row;
        ClickModifiers modifiers;
        RowSelectionBytes after;
    };
    const Case cases[] = {
        { "plain", bytes({ 1, 0, 1, 0, 0 }), 3, ClickModifiers::none, bytes({ 0, 0, 0, 1, 0 }) },
        { "shift after the first", bytes({ 0, 1, 0, 0, 0 }), 3, ClickModifiers::shift,
            bytes({ 0, 1, 1, 1, 0 }) },
        { "shift before the first: up to the last", bytes({ 0, 0, 1, 0, 1 }), 0,
            ClickModifiers::shift, bytes({ 1, 1, 1, 1, 1 }) },
        { "shift without a selection", bytes({ 0, 0, 0, 0, 0 }), 2, ClickModifiers::shift,
            bytes({ 0, 0, 1, 0, 0 }) },
        { "command selects", bytes({ 1, 0, 0, 0, 0 }), 2, ClickModifiers::command,
            bytes({ 1, 0, 1, 0, 0 }) },
        { "command deselects", bytes({ 1, 0, 1, 0, 0 }), 2, ClickModifiers::command,
            bytes({ 1, 0, 0, 0, 0 }) },
        { "beyond the rows", bytes({ 1, 0 }), 2, ClickModifiers::none, bytes({ 1, 0 }) },
    };
    for (const Case& c : cases) {
        // The click changes the bytes in place, so each case works on a copy and its table entry
        // stays as written.
        RowSelectionBytes selected = c.before;
        ApplyGridClick(selected, c.row, c.modifiers);
        EXPECT_EQ(selected, c.after) << c.what;
    }
}

// The result tells whether the pop-up row did anything. Rows that do nothing must also leave the
// selection as it was, so both are checked for each case.
TEST(RowSelection, SelectPopUpRows)
{
    // Attribute 10 (row 15) is the name; "Ab" and "ab" differ byte for byte.
    const char* const names[] = { "ab", "Ab", "ab", "abc", "ab" };
    // Attributes other than the name give an empty text for every row. Were row 15 to ask for the
    // wrong attribute, all the rows would look alike and the same-name cases would fail.
    const RowAttributeText textOf = [&](std::int32_t row, std::int16_t attribute) {
        return attribute == 10 ? LocalString::fromQString(QString::fromLatin1(names[row]))
                               : LocalString();
    };
    struct Case {
        const char* what;
        RowSelectionBytes before;
        std::int16_t popUpRow;
        bool acted;
        RowSelectionBytes after;
    };
    const Case cases[] = {
        { "all", bytes({ 0, 1, 0, 0, 0 }), 0, true, bytes({ 1, 1, 1, 1, 1 }) },
        { "none", bytes({ 0, 1, 0, 1, 0 }), 1, true, bytes({ 0, 0, 0, 0, 0 }) },
        { "invert", bytes({ 0, 1, 0, 1, 0 }), 2, true, bytes({ 1, 0, 1, 0, 1 }) },
        { "the separator", bytes({ 0, 1, 0, 0, 0 }), 3, false, bytes({ 0, 1, 0, 0, 0 }) },
        { "the disabled row", bytes({ 0, 1, 0, 0, 0 }), 4, false, bytes({ 0, 1, 0, 0, 0 }) },
        { "same name", bytes({ 0, 0, 1, 0, 0 }), 15, true, bytes({ 1, 0, 1, 0, 1 }) },
        { "same name, another case", bytes({ 0, 1, 0, 0, 0 }), 15, true, bytes({ 0, 1, 0, 0, 0 }) },
        { "same without a selection", bytes({ 0, 0, 0, 0, 0 }), 15, false,
            bytes({ 0, 0, 0, 0, 0 }) },
    };
    for (const Case& c : cases) {
        RowSelectionBytes selected = c.before;
        EXPECT_EQ(ApplySelectPopUpRow(selected, c.popUpRow, textOf), c.acted) << c.what;
        EXPECT_EQ(selected, c.after) << c.what;
    }
}

// Compares all four edges. The rectangles in these tests are written top, left, bottom, right.
bool operator==(const xtrect& a, const xtrect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// The smallest window is 1000 wide and 720 high, and its top is at 22 or lower. The stored
// rectangles miss one limit each by a single pixel, and the last meets all three exactly.
TEST(MainDialogGeometry, StoredRectangleAndResizeLimits)
{
    const xtrect fallback { 50, 100, 770, 1100 };
    EXPECT_TRUE(CheckedWindowRect({ 21, 0, 900, 1200 }) == fallback) << "under the menu bar";
    EXPECT_TRUE(CheckedWindowRect({ 40, 0, 900, 999 }) == fallback) << "too narrow";
    EXPECT_TRUE(CheckedWindowRect({ 40, 0, 759, 1200 }) == fallback) << "too low";
    EXPECT_TRUE(CheckedWindowRect({ 22, 0, 742, 1000 }) == (xtrect { 22, 0, 742, 1000 }));

    const xtrect least { 50, 100, 770, 1100 };
    // Each direction on its own: shrinking one stops at the limit while the other still moves.
    EXPECT_TRUE(ResizedWindowRect(least, -30, 40) == (xtrect { 50, 100, 810, 1100 }));
    // The first number changes the width and the second the height: the right edge goes from 1100
    // to 1125, while one pixel less height is refused.
    EXPECT_TRUE(ResizedWindowRect(least, 25, -1) == (xtrect { 50, 100, 770, 1125 }));
    EXPECT_TRUE(
        ResizedWindowRect({ 50, 100, 800, 1200 }, -100, -30) == (xtrect { 50, 100, 770, 1100 }));
    // A step past the limit is dropped whole, not cut down to it. A width of 1100 - 101 = 999 is
    // refused, so the right edge stays at 1200 and does not go to 1100.
    EXPECT_TRUE(
        ResizedWindowRect({ 50, 100, 800, 1200 }, -101, -81) == (xtrect { 50, 100, 800, 1200 }));
}

// Item 63's bottom right corner goes from (720, 1000) to (820, 1200), so the other items are
// expected to follow by 100 down and 200 right, each with the edges that apply to it.
TEST(MainDialogGeometry, ItemsFollowTheBottomRightCorner)
{
    const ItemRects items { { 63, { 704, 984, 720, 1000 } }, { 1, { 689, 895, 715, 975 } },
        { 207, { 684, 0, 686, 1000 } }, { 200, { 412, 206, 682, 1000 } },
        { 5, { 30, 206, 682, 999 } } };
    const ItemRects closed = RepositionedItems(items, 820, 1200, false);
    EXPECT_TRUE(closed.at(63) == (xtrect { 804, 1184, 820, 1200 }));
    EXPECT_TRUE(closed.at(1) == (xtrect { 789, 1095, 815, 1175 }));
    EXPECT_TRUE(closed.at(200) == (xtrect { 512, 206, 782, 1200 })) << "stretched, its height kept";
    // The top left corner stays and only the bottom and right edges move, so this item takes up
    // the new room in both directions.
    EXPECT_TRUE(closed.at(5) == (xtrect { 30, 206, 782, 1199 }));
    // With the last argument true the bottom ends 2 pixels above item 200's new top, 512, in place
    // of following the window's bottom to 782.
    EXPECT_EQ(RepositionedItems(items, 820, 1200, true).at(5).bottom, 510) << "above the panels";
}

TEST(RefreshWait, WaitsUntilTheClockPassesTheNotedSecond)
{
    std::int64_t now = 100;
    int pumped = 0;
    // The clock moves on only inside the pump, at its third call. A wait that did not let events
    // through between two looks at the clock would never end here.
    const RefreshClock clock { [&] { return now; },
        [&] {
            ++pumped;
            if (pumped == 3)
                now = 101;
        } };
    WaitPastSecond(100, clock);
    EXPECT_EQ(pumped, 3) << "events let through until the next second";
    // The clock now reads 101, so the wait returns without pumping and the count stays at 3.
    WaitPastSecond(100, clock);
    EXPECT_EQ(pumped, 3) << "already past";
}

// Both counts are above 32767, the largest 16-bit signed value. Squeezed into a short, 40000 would
// show as -25536 and 32768 as -32768.
TEST(PictureCountText, CountsAboveAShortAreWhole)
{
    EXPECT_EQ(PictureCountText("Pictures: ", 40000, ", selected: ", 32768, "."),
        QStringLiteral("Pictures: 40000, selected: 32768."));
}

} // namespace
} // namespace carbon
