/*
 * Changes a vector of selected bytes, one per row, for a grid click or a select pop-up row. Both
 * entry points work from the current bytes, so the outcome of a Shift click or of select same
 * depends on what was selected before. Zero means unselected, and other values count as selected.
 */
#include "carbon/common/RowSelection.h"

#include <algorithm>

namespace carbon {

namespace {

std::int32_t firstSelected(const RowSelectionBytes& selected)
{
    const auto it = std::find_if(selected.begin(), selected.end(), [](auto b) { return b != 0; });
    return it == selected.end() ? -1 : std::int32_t(it - selected.begin());
}

// The distance from rend is one more than the index: with 5 rows and row 3 the last selected, rend
// - it is 4, which gives 3.
std::int32_t lastSelected(const RowSelectionBytes& selected)
{
    const auto it = std::find_if(selected.rbegin(), selected.rend(), [](auto b) { return b != 0; });
    return it == selected.rend() ? -1 : std::int32_t(selected.rend() - it) - 1;
}

void selectOnly(RowSelectionBytes& selected, std::int32_t from, std::int32_t to)
{
    std::fill(selected.begin(), selected.end(), 0);
    std::fill(selected.begin() + from, selected.begin() + to + 1, 1);
}

} // namespace

void ApplyGridClick(RowSelectionBytes& selected, std::int32_t row, ClickModifiers modifiers)
{
    if (row < 0 || std::size_t(row) >= selected.size())
        return;
    switch (modifiers) {
    case ClickModifiers::none:
        selectOnly(selected, row, row);
        break;
    case ClickModifiers::shift: {
        const std::int32_t first = firstSelected(selected);
        // With rows 2 and 5 selected, a click on 4 leaves 2 to 4 and a click on 1 leaves 1 to 5.
        // lastSelected is evaluated before selectOnly clears the bytes.
        if (first < 0)
            selectOnly(selected, row, row);
        else if (row > first)
            selectOnly(selected, first, row);
        else
            selectOnly(selected, row, lastSelected(selected));
        break;
    }
    case ClickModifiers::command:
        selected[std::size_t(row)] = selected[std::size_t(row)] ? 0 : 1;
        break;
    }
}

bool ApplySelectPopUpRow(RowSelectionBytes& selected, std::int16_t popUpRow,
    const RowAttributeText& textOf, const SelectPopUpRows& rows)
{
    if (popUpRow == selectPopUpRow::All || popUpRow == selectPopUpRow::None) {
        std::fill(selected.begin(), selected.end(), popUpRow == selectPopUpRow::All ? 1 : 0);
        return true;
    }
    if (popUpRow == rows.invert) {
        for (std::uint8_t& byte : selected)
            byte = byte ? 0 : 1;
        return true;
    }
    if (popUpRow < rows.firstSameAttribute || popUpRow > rows.lastSameAttribute)
        return false;
    const std::int32_t first = firstSelected(selected);
    if (first < 0)
        return false;
    const auto attribute = std::int16_t(popUpRow - rows.firstSameAttribute);
    const LocalString reference = textOf(first, attribute);
    // Rows already selected are skipped without asking for their text, the reference row among
    // them.
    for (std::size_t row = 0; row < selected.size(); ++row) {
        if (!selected[row] && textOf(std::int32_t(row), attribute).bytes() == reference.bytes())
            selected[row] = 1;
    }
    return true;
}

} // namespace carbon
