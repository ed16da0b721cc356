/*
 * Checks the grid's arithmetic on plain numbers and records, without a view: how many thumbnails
 * fit a width, the spacing between them, the way from row and column to picture and back, the
 * rectangles inside a cell, and what a click does to the selected flags. In these numbers a
 * thumbnail's cell is 35 narrower than its row size, so 240 gives 205.
 */
#include "browser/views/GridGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(GridGeometry, ThumbnailsPerRowAndRows)
{
    EXPECT_EQ(GridThumbnailsPerRow(1000, 240), 4); // 1000 / 205
    // A part-filled row counts as a whole one: nine pictures at four to a row need three.
    EXPECT_EQ(GridNumberOfRows(9, 4), 3);
    EXPECT_EQ(GridNumberOfRows(8, 4), 2);
    EXPECT_EQ(GridNumberOfRows(0, 4), 0);

    // A row size of 120 makes cells 85 wide, so 8500 holds exactly 100 and one point less holds
    // 99.
    const struct {
        qint64 availableWidth;
        qint64 rowSize;
        qint64 perRow;
    } caps[] = {
        { 100000, 120, 100 }, // never more than the grid's 100 columns
        { 8500, 120, 100 }, { 8499, 120, 99 }, { 204, 240, 1 }, // too narrow for one: still one
        { 0, 800, 1 }, { -500, 120, 1 },
        { 1000, 20, 100 }, // a row size below the inset does not divide by zero
    };
    for (const auto& c : caps)
        EXPECT_EQ(GridThumbnailsPerRow(c.availableWidth, c.rowSize), c.perRow) << c.availableWidth;
    // No thumbnails per row counts as one, giving each picture its own row.
    EXPECT_EQ(GridNumberOfRows(5, 0), 5);
}

TEST(GridGeometry, AvailableWidthLeavesOutThePanels)
{
    EXPECT_EQ(GridAvailableWidth(1098.0, 200.0, false), 872); // 888 less the scroller
    // The tools panel takes another 298: 872 - 298 = 574.
    EXPECT_EQ(GridAvailableWidth(1098.0, 200.0, true), 574);
    EXPECT_EQ(GridAvailableWidth(1098.9, 200.5, false), 872); // truncated
    // A window too narrow for its panels gives a negative width, which GridThumbnailsPerRow
    // accepts and answers with one column.
    EXPECT_LT(GridAvailableWidth(300.0, 200.0, true), 0);
}

TEST(GridGeometry, SpacingSpreadsTheThumbnailsAndIsNeverNegative)
{
    // The leftover is shared between both sides of each thumbnail and truncated before it is
    // doubled: 1001 leaves 181, and 181 / 8 is 22, so the spacing is again 44. For 500 with one
    // thumbnail, 295 / 2 is 147, doubled 294.
    const struct {
        qint64 clipWidth;
        qint64 rowSize;
        qint64 perRow;
        qint64 spacing;
    } rows[] = {
        { 1000, 240, 4, 44 }, // (1000 - 820) / 8 = 22, doubled
        { 1001, 240, 4, 44 },
        { 100, 240, 4, 0 }, // a clip view of 100 points or less keeps no spacing
        { 150, 240, 1, 0 }, // one thumbnail wider than the view
        { 500, 240, 0, 294 }, // no thumbnails per row counts as one
    };
    for (const auto& row : rows)
        EXPECT_EQ(GridHorizontalSpacing(row.clipWidth, row.rowSize, row.perRow), row.spacing)
            << row.clipWidth << " " << row.perRow;
}

TEST(GridGeometry, PicturesAndRows)
{
    EXPECT_EQ(GridPictureIndex(2, 1, 4), 9);
    // Column 4 of a four-column grid is refused; plain arithmetic would name picture 4, the first
    // of the next row.
    EXPECT_EQ(GridPictureIndex(0, 4, 4), -1);
    EXPECT_EQ(GridPictureIndex(-1, 0, 4), -1);
    EXPECT_EQ(GridRowOfPicture(9, 4), 2);
    EXPECT_EQ(GridRowOfPicture(9, 0), 9);
}

TEST(GridGeometry, CellLayout)
{
    // The sizes follow the row size of 179 and not the frame, which gives only the origin. The box
    // is 179 - 35 = 144 wide, the thumbnail is one point smaller on each side, and the name starts
    // two points below the box's end at 181.
    const GridCellLayout small = GridCellLayoutFor(QRectF(10, 20, 205, 240), 179);
    EXPECT_EQ(small.thumbnail, QRectF(11, 21, 142, 142));
    EXPECT_EQ(small.pictureBox, QRectF(10, 37, 144, 144));
    EXPECT_EQ(small.nameLabel, QRectF(10, 183, 144, 26));
    EXPECT_EQ(small.nameFontPointSize, 9.0);
    EXPECT_FALSE(small.nameBold);

    // 179 and 180 lie on either side of the step where the name turns larger and bold.
    const GridCellLayout large = GridCellLayoutFor(QRectF(0, 0, 205, 240), 180);
    EXPECT_EQ(large.nameFontPointSize, 10.0);
    EXPECT_TRUE(large.nameBold);
}

std::vector<picinfo> withFlags(const std::vector<bool>& flags)
{
    std::vector<picinfo> records(flags.size());
    for (std::size_t i = 0; i < flags.size(); ++i)
        records[i].selected = flags[i];
    return records;
}

std::vector<bool> flags(const std::vector<picinfo>& records)
{
    std::vector<bool> result;
    for (const picinfo& r : records)
        result.push_back(r.selected);
    return result;
}

// Five pictures, three to a row: the second row holds pictures 3 and 4.
TEST(GridGeometry, ClicksChangeTheSelection)
{
    using B = std::vector<bool>;
    const ClickModifiers plain;
    const ClickModifiers command { true, false };
    const ClickModifiers shift { false, true };
    const ClickModifiers both { true, true };
    const GridClickResult changed = GridClickResult::SelectionChanged;
    const GridClickResult past = GridClickResult::PastLastPicture;
    // Shift fills from the first selected picture to the clicked one: with 1 and 3 selected, a
    // click on 4 selects 1 to 4. On the first selected picture itself it fills up to the last
    // selected one, and with nothing selected it takes only the clicked one. Command wins when
    // both keys are down. A click past the pictures clears the selection even with command, and
    // column 3 counts as past although row 0 * 3 + 3 would name a picture.
    const struct {
        const char* what;
        B before;
        qint64 row, column;
        ClickModifiers modifiers;
        B after;
        GridClickResult result;
    } cases[] = {
        { "plain", { 1, 0, 1, 0, 0 }, 1, 0, plain, { 0, 0, 0, 1, 0 }, changed },
        { "command selects", { 1, 0, 0, 0, 0 }, 0, 2, command, { 1, 0, 1, 0, 0 }, changed },
        { "command deselects only it", { 1, 0, 1, 0, 0 }, 0, 2, both, { 1, 0, 0, 0, 0 }, changed },
        { "shift below the first", { 0, 1, 0, 1, 0 }, 1, 1, shift, { 0, 1, 1, 1, 1 }, changed },
        { "shift above the first", { 0, 0, 1, 1, 0 }, 0, 0, shift, { 1, 1, 1, 1, 0 }, changed },
        { "shift on the first", { 0, 1, 0, 1, 0 }, 0, 1, shift, { 0, 1, 1, 1, 0 }, changed },
        { "shift without a selection", { 0, 0, 0, 0, 0 }, 1, 1, shift, { 0, 0, 0, 0, 1 }, changed },
        { "past the last", { 1, 0, 1, 0, 0 }, 1, 2, plain, { 0, 0, 0, 0, 0 }, past },
        { "outside the used columns", { 1, 0, 0, 0, 0 }, 0, 3, command, { 0, 0, 0, 0, 0 }, past },
    };
    for (const auto& c : cases) {
        std::vector<picinfo> records = withFlags(c.before);
        // The click changes the records in place, so the answer and the flags are checked
        // separately.
        EXPECT_EQ(ApplyGridClick(records, c.row, c.column, 3, c.modifiers), c.result) << c.what;
        EXPECT_EQ(flags(records), c.after) << c.what;
    }
}

} // namespace
