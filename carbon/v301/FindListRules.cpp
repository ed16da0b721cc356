/*
 * Calculates from its arguments alone, with no dialog or global state, what FindList.cpp needs for
 * row bounds, button states and click positions.
 */
#include "carbon/v301/FindListRules.h"

#include <algorithm>

namespace carbon::v301 {

std::int32_t FindMatchesInUse(std::int64_t stored, std::int32_t filled)
{
    // With 5 rows filled, a stored 12 gives 5 and a stored -3 gives 0.
    return std::int32_t(std::clamp<std::int64_t>(stored, 0, std::min(filled, kFindInfoCapacity)));
}

FindButtonStates FindButtonStatesFor(bool matchSelected, std::int16_t pictureSelection)
{
    if (!matchSelected)
        return {};
    return { pictureSelection == 2, true, true };
}

std::int32_t ListColumnAt(std::span<const std::int16_t> widths, std::int32_t x)
{
    std::int32_t right = 0;
    for (std::size_t column = 0; column < widths.size(); ++column) {
        right += widths[column];
        // With widths 180, 330 and 50, x 180 is already column 1 and x 520 is column 2.
        if (x >= 0 && x < right)
            return std::int32_t(column);
    }
    return -1;
}

Point FoundPathPopUpPlace(Point click, const xtrect& list)
{
    return { SInt16(click.v + list.top), SInt16(click.h + list.left + 5) };
}

} // namespace carbon::v301
