// The find list's rules: the matches a stored count may name, the buttons for a match and the
// main list's selection, the column a click hits and where the path pop-up opens.
#include "carbon/v301/FindListRules.h"

#include <gtest/gtest.h>

#include <array>

namespace carbon::v301 {
namespace {

TEST(FindListRules, AStoredCountNamesOnlyRowsTheFindFilled)
{
    const struct {
        std::int64_t stored;
        std::int32_t filled;
        std::int32_t inUse;
    } cases[] = {
        { 3, 3, 3 }, { 0, 5, 0 }, { 7, 2, 2 }, // read from a file after another Find
        { -4, 2, 0 }, { 100000, kFindInfoCapacity + 10, kFindInfoCapacity },
        { 5, 0, 0 }, // nothing found yet in this process
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindMatchesInUse(c.stored, c.filled), c.inUse) << c.stored << " " << c.filled;
}

TEST(FindListRules, RelinkNeedsAMatchAndOnePicture)
{
    const struct {
        bool match;
        std::int16_t selection;
        FindButtonStates states;
    } cases[] = {
        { false, 2, {} },
        { true, 0, { false, true, true } },
        { true, 1, { false, true, true } },
        { true, 2, { true, true, true } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindButtonStatesFor(c.match, c.selection), c.states)
            << c.match << " " << c.selection;
}

TEST(FindListRules, TheClickedColumnAndThePopUpsPlace)
{
    const std::array<std::int16_t, 4> widths { 100, 150, 30, 120 };
    const std::pair<std::int32_t, std::int32_t> hits[] = { { 0, 0 }, { 99, 0 }, { 100, 1 },
        { 249, 1 }, { 250, 2 }, { 279, 2 }, { 280, 3 }, { 399, 3 }, { 400, -1 }, { -1, -1 } };
    for (const auto& [x, column] : hits)
        EXPECT_EQ(ListColumnAt(widths, x), column) << x;

    const Point place = FoundPathPopUpPlace({ 12, 260 }, xtrect { 300, 20, 500, 560 });
    EXPECT_EQ(place.v, 312);
    EXPECT_EQ(place.h, 285);
}

} // namespace
} // namespace carbon::v301
