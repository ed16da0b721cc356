// The version 3.01 main dialog's layout as plain values: what the grip's resize moves and
// lengthens, the grid's squares against its hits, and the stop-after counts.
#include "carbon/v301/DialogLayout.h"

#include "carbon/v301/MainDialogRules.h"

#include <gtest/gtest.h>

namespace carbon::v301 {
namespace {

TEST(DialogLayout301, TheResizeMovesTheLowerItemsAndLengthensTheLists)
{
    const ItemRects items {
        { 1, { 627, 930, 647, 1010 } }, // Done
        { 5, { 36, 206, 330, 1034 } }, // the list
        { 17, { 36, 206, 330, 1034 } }, // the grid
        { 27, { 0, 2, 648, 200 } }, // the information panel stays
        { 28, { 338, 258, 358, 470 } }, // the search field
        { 40, { 6, 322, 28, 412 } }, // the select button stays
        { 61, { 606, 494, 622, 570 } },
    };
    const ItemRects down = RepositionedVertically(items, 100);
    for (const std::int16_t moved : { 1, 28, 61 }) {
        EXPECT_EQ(down.at(moved).top, items.at(moved).top + 100) << moved;
        EXPECT_EQ(down.at(moved).bottom, items.at(moved).bottom + 100) << moved;
        EXPECT_EQ(down.at(moved).left, items.at(moved).left) << moved;
    }
    for (const std::int16_t list : { 5, 17 }) {
        EXPECT_EQ(down.at(list).top, 36);
        EXPECT_EQ(down.at(list).bottom, 430);
    }
    for (const std::int16_t kept : { 27, 40 })
        EXPECT_EQ(down.at(kept).top, items.at(kept).top) << kept;

    // Shrinking back gives the rectangles again; the lists never turn upside down.
    const ItemRects back = RepositionedVertically(down, -100);
    for (const auto& [id, rect] : items)
        EXPECT_EQ(back.at(id).bottom, rect.bottom) << id;
    EXPECT_EQ(RepositionedVertically(items, -400).at(5).bottom, 36);
}

// Every square lies within the cells a click hits, four a row, 145 pixels apart.
TEST(DialogLayout301, TheGridsSquaresLieWhereItsClicksHit)
{
    const GridGeometry grid = Orvella301GridGeometry(9);
    EXPECT_EQ(grid.thumbsPerRow, 4);
    EXPECT_EQ(grid.rows, 3);
    EXPECT_EQ(Orvella301GridGeometry(0).rows, 0);
    const QRect row(0, 290, 900, 145);
    for (std::int32_t k = 0; k < 4; ++k) {
        const GridCellLayout cell = Orvella301GridCell(grid, row, k);
        EXPECT_EQ(cell.frame.left(), 16 + 160 * k);
        EXPECT_EQ(cell.frame.width(), 130);
        EXPECT_TRUE(row.contains(cell.frame)) << k;
        EXPECT_EQ(GridColumnAt(cell.frame.left()), k);
        EXPECT_EQ(GridColumnAt(cell.frame.center().x()), k);
        EXPECT_TRUE(cell.frame.contains(cell.thumbnail));
        EXPECT_LT(cell.name.y(), row.bottom() + 1);
    }
}

TEST(DialogLayout301, TheStopAfterRowsCount)
{
    const std::pair<std::int32_t, std::int32_t> cases[] = { { 0, 1 }, { 1, 2 }, { 2, 5 }, { 3, 10 },
        { 4, 20 }, { 5, 50 }, { 6, 90 }, { -1, 90 }, { 100, 90 } };
    for (const auto& [row, count] : cases)
        EXPECT_EQ(StopAfterCount(row), count) << row;
}

} // namespace
} // namespace carbon::v301
