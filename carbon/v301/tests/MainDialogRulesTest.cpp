// The version 3.01 main dialog's rules: the enabled states by selection, the grid's hits and
// gaps, the vertical resize limits and the re-check on every 7th timer tick.
#include "carbon/v301/MainDialogRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace carbon::v301 {
namespace {

TEST(MainDialog301, TheSelectionEnablesThePopUpRowsAsTheTableSays)
{
    // By the pictures defined here, the four flags are: has a disk file, is missing, is OK, and
    // has a known application. The picture without a disk file counts as OK.
    const SelectedPicture ok { true, false, true, true };
    const SelectedPicture modified { true, false, false, true };
    const SelectedPicture missing { true, true, false, true };
    const SelectedPicture noDisk { false, false, true, false };
    const SelectedPicture unknownApp { true, false, true, false };
    using B = ButtonStates;
    // show, reveal, replace, unlink/link, update, move, select, path, open with
    const struct {
        // Several pictures follow other rules than one. Show, reveal, replace, select and path
        // need a single picture; one missing picture is enough to enable update and to disable
        // move; open with stays on although one application is unknown.
        const char* name;
        std::vector<SelectedPicture> selected;
        ButtonStates states;
    } cases[] = {
        { "none", {}, B {} },
        { "one OK", { ok }, B { true, true, true, true, false, true, true, true, true } },
        { "one modified", { modified },
            B { true, true, true, true, true, true, true, true, true } },
        { "one missing", { missing },
            B { true, false, true, true, true, false, true, true, false } },
        { "one without a disk file", { noDisk },
            B { true, false, true, false, false, false, true, false, false } },
        { "one of unknown application", { unknownApp },
            B { true, true, true, true, false, true, true, true, false } },
        { "several OK", { ok, unknownApp },
            B { false, false, false, true, false, true, false, false, true } },
        { "several, one missing", { noDisk, missing },
            B { false, false, false, true, true, false, false, false, true } },
        { "several without disk files", { noDisk, noDisk }, B {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UpdateButtonStatus(c.selected), c.states);
    }
}

TEST(MainDialog301, GridClicksHitTheFourSquaresAndNothingInTheGaps)
{
    // The squares repeat every 160 pixels and include both edges: column c runs from 16 + 160c to
    // 144 + 160c, so column 1 is 176 to 304. A fifth column would begin at 656, which is why that
    // is no hit.
    const struct {
        std::int32_t x;
        std::optional<std::int32_t> column;
    } cases[] = {
        { 15, {} },
        { 16, 0 },
        { 144, 0 },
        { 145, {} },
        { 175, {} },
        { 176, 1 },
        { 304, 1 },
        { 336, 2 },
        { 464, 2 },
        { 465, {} },
        { 496, 3 },
        { 624, 3 },
        { 625, {} },
        { 656, {} },
        { -1, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GridColumnAt(c.x), c.column) << c.x;
    // The arguments are the row, x and the number of pictures. x 200 is column 1, so 2 * 4 + 1 =
    // 9, the last of ten; x 340 is column 2 and would be 10. In row 0, x 150 lies in a gap.
    EXPECT_EQ(GridPictureAt(2, 200, 10), 9);
    EXPECT_EQ(GridPictureAt(2, 340, 10), std::nullopt); // past the last picture
    EXPECT_EQ(GridPictureAt(0, 150, 10), std::nullopt);
}

TEST(MainDialog301, TheDialogResizesBetween649And3999PixelsHigh)
{
    // A step that would leave the range is refused as a whole and not cut to the limit. A step of
    // 0 gives no height either, so nothing is resized.
    const struct {
        std::int32_t height;
        std::int32_t dv;
        std::optional<std::int32_t> resized;
    } cases[] = {
        { 649, 10, 659 },
        { 3989, 10, 3999 },
        { 3990, 10, {} }, // would reach 4000
        { 659, -10, 649 },
        { 658, -10, {} }, // would reach 648
        { 700, 0, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResizedDialogHeight(c.height, c.dv), c.resized) << c.height << " " << c.dv;
    // The additional height is what exceeds the minimum: 900 - 649 = 251.
    EXPECT_EQ(AdditionalWindowHeight(649), 0);
    EXPECT_EQ(AdditionalWindowHeight(900), 251);
}

TEST(MainDialog301, TheFilesAreRecheckedOnEvery7thTick)
{
    // The counter belongs to the caller and is passed on from tick to tick. 21 ticks cover three
    // rounds, which shows that the count starts again after each re-check.
    std::int32_t counter = 0;
    std::vector<int> rechecked;
    for (int tick = 1; tick <= 21; ++tick) {
        if (TimerTickRechecks(counter))
            rechecked.push_back(tick);
    }
    EXPECT_EQ(rechecked, (std::vector<int> { 7, 14, 21 }));
}

} // namespace
} // namespace carbon::v301
