// Where the owner-drawn cells put what they draw: the entry bytes, measured sizes, text sizes
// by row height, the status icon, a grid cell's frame and a picture fitted into a rectangle.
#include "carbon/common/CellLayout.h"

#include "carbon/common/GridGeometry.h"

#include <gtest/gtest.h>

namespace carbon {
namespace {

TEST(CellLayout, EntryBytesKeepKindRowAndColumnAndRefuseOtherSizes)
{
    // Row 70000 is above 65535, so a row cut to 16 bits would come back as 4464 and fail the
    // comparison.
    const CellData cell { cellKind::GridRow, 70000, 13 };
    const auto bytes = PackCellData(cell);
    EXPECT_EQ(UnpackCellData(bytes.data(), std::int32_t(bytes.size())), cell);
    EXPECT_EQ(UnpackCellData(bytes.data(), 78), std::nullopt);
    EXPECT_EQ(UnpackCellData(nullptr, 80), std::nullopt);
}

TEST(CellLayout, MeasuredSizesAndTextStylesFollowTheKindAndRowHeight)
{
    // The 36 and 240 passed in come back as the heights of kinds 0 and 1. Kinds 2 to 5 have fixed
    // square sizes, and 6 stands for a kind without one.
    const struct {
        std::int16_t kind;
        std::optional<QSize> size;
    } sizes[] = { { 0, QSize(20000, 36) }, { 1, QSize(20000, 240) }, { 2, QSize(24, 24) },
        { 3, QSize(26, 26) }, { 4, QSize(196, 196) }, { 5, QSize(16, 16) }, { 6, std::nullopt } };
    for (const auto& c : sizes)
        EXPECT_EQ(MeasuredCellSize(c.kind, 36, 240), c.size) << c.kind;

    // The heights sit on both sides of each change of style: 19 and 20, then 39 and 40.
    const struct {
        std::int32_t rowHeight;
        std::int16_t points, raise, iconRaise;
    } heights[] = { { 19, 9, 6, 6 }, { 20, 10, 8, 8 }, { 39, 10, 8, 8 }, { 40, 11, 17, 17 } };
    for (const auto& c : heights) {
        const TextStyle style = TextStyleOf(TextContext::list, c.rowHeight);
        EXPECT_EQ(style.points, c.points) << c.rowHeight;
        EXPECT_EQ(style.raise, c.raise) << c.rowHeight;
        const QRect cell(100, 50, 80, c.rowHeight);
        const QRect icon = StatusIconRect(cell, c.rowHeight);
        // At a row height of 20 the icon's top is 50 + 20 - 8 - 10 = 52. It is 10 high, which
        // leaves 8 free below it in the cell.
        EXPECT_EQ(icon, QRect(100, 50 + c.rowHeight - c.iconRaise - 10, 12, 10)) << c.rowHeight;
    }
    const TextStyle grid = TextStyleOf(TextContext::grid, 96);
    EXPECT_EQ(grid.points, 9);
    EXPECT_EQ(grid.raise, 2);
    EXPECT_EQ(grid.color, QColor(40, 40, 40));
    EXPECT_TRUE(TextStyleOf(TextContext::caption, 18).bold);

    EXPECT_EQ(StatusIconOf(0), 25304);
    EXPECT_EQ(StatusIconOf(1), 25305);
    EXPECT_EQ(StatusIconOf(2), 25303);
    // A status outside 0 to 2 gets the same icon as 2.
    EXPECT_EQ(StatusIconOf(7), 25303);
}

TEST(CellLayout, AGridCellsFrameThumbnailAndNameLieWhereItsClicksHit)
{
    const GridGeometry grid = LoadGridGeometry(1000, 240, 10);
    // Asserted because the rest of the test relies on column 1 being inside the row.
    ASSERT_EQ(grid.thumbsPerRow, 3);
    const QRect row(0, 480, 788, 240);
    const GridCellLayout second = GridCellOf(grid, row, 1);
    // The first cell starts one spacing in, and each column is 240 plus two spacings further on.
    const std::int32_t left = grid.spacing + (240 + 2 * grid.spacing);
    EXPECT_EQ(second.cell, QRect(left, 480, 240, 240));
    // A QRect made from two points includes both corners, so the frame is 221 - 18 + 1 = 204 wide
    // and 678 - 485 + 1 = 194 high. The thumbnail, 7 smaller on each side, is 190 by 180.
    EXPECT_EQ(second.frame, QRect(QPoint(left + 18, 485), QPoint(left + 240 - 19, 480 + 240 - 42)));
    EXPECT_EQ(second.thumbnail, second.frame.adjusted(7, 7, -7, -7));
    EXPECT_EQ(second.name, QPoint(left + 18, 480 + 240 - 41 + 20));
    // A click anywhere on the drawn cell is on its column.
    for (const int x : { second.cell.left(), second.frame.center().x(), second.cell.right() })
        EXPECT_EQ(GridColumnAt(grid, x), 1) << x;
}

TEST(CellLayout, PicturesFitTheirRectangleCentredOnTheShorterSide)
{
    const QRect square(10, 20, 196, 196);
    // 300 by 100 scaled to a width of 196 is 65.3 high, cut to 65. The remaining 131 is halved to
    // 65 above the picture.
    EXPECT_EQ(FitRect(QSize(300, 100), square), QRect(10, 20 + 65, 196, 65));
    EXPECT_EQ(FitRect(QSize(100, 300), square), QRect(10 + 65, 20, 65, 196));
    EXPECT_EQ(FitRect(QSize(50, 50), square), square) << "small pictures grow to fit";
    // A picture without width has no proportions to keep and gives an empty rectangle.
    EXPECT_TRUE(FitRect(QSize(0, 100), square).isEmpty());

    const QRect visible(0, 0, 500, 300);
    EXPECT_FALSE(ClippedOutsideItem(QRect(0, 40, 120, 20), visible));
    // A width of 501 passes the visible 500 by one pixel, which is enough to count as clipped.
    EXPECT_TRUE(ClippedOutsideItem(QRect(0, 0, 501, 20), visible));
}

} // namespace
} // namespace carbon
