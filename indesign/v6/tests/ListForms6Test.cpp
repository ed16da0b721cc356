// The version 6 application's list and grid forms as plain routines.
#include "indesign/v6/ListForms6.h"

#include <gtest/gtest.h>

namespace {

// From the stored window width less 196 and 16 points, in columns of S - 35 points: never
// more than the grid's own width shows, never fewer than 1.
TEST(Application6ListForms, ThumbnailsPerRowFromTheStoredWindowWidth)
{
    const ListForms forms = Application6ListForms();
    const struct {
        double windowWidth;
        qint64 gridWidth;
        qint64 rowSize;
        qint64 perRow;
    } cases[] = {
        { 1100, 2000, 240, 4 }, // (904 - 16) / 205
        { 1022.0, 2000, 240, 3 },
        { 1100, 700, 240, 3 }, // a wider information panel leaves the grid 3 columns
        { 1100, 2000, 120, 10 },
        { 30000, 40000, 120, 100 },
        { 150, 2000, 240, 1 },
        { 0, 0, 800, 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(forms.gridThumbnailsPerRow(c.windowWidth, c.gridWidth, c.rowSize), c.perRow)
            << c.windowWidth << " / " << c.gridWidth << " at " << c.rowSize;
    EXPECT_EQ(forms.pictureCountText(1, 1), "Displaying 1 pictures; 1 selected");
}

} // namespace
