#pragma once

// What the grid's clicks and the select pop-up do to the display rows' selected bytes, as
// functions over those bytes: the dialog reads them from the records, and writes back (to both
// lists) the rows that changed.

#include "carbon/common/MainDialogForm.h"
#include "platform/carbon/LocalString.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace carbon {

using RowSelectionBytes = std::vector<std::uint8_t>;

enum class ClickModifiers : std::uint8_t {
    none,
    shift, // Shift without Command
    command, // Command, with or without Shift
};

// A click on display row `row`: alone, it is the selection; with Shift, with f the first and l
// the last selected row, the rows from f to it when it is after f, else from it to l (it alone
// without a selection); with Command it toggles.
void ApplyGridClick(RowSelectionBytes& selected, std::int32_t row, ClickModifiers modifiers);

// Rows of the select pop-up, counted from 0.
namespace selectPopUpRow {
enum : std::int16_t {
    All = 0,
    None = 1,
};
} // namespace selectPopUpRow

// The attribute text of a display row, for the select-same rows.
using RowAttributeText = std::function<LocalString(std::int32_t row, std::int16_t attribute)>;

// All, none, invert, or select same: every row whose text of the row's attribute is the first
// selected row's, byte for byte, is added. False for rows without an action, and for select
// same without a selected row.
bool ApplySelectPopUpRow(RowSelectionBytes& selected, std::int16_t popUpRow,
    const RowAttributeText& textOf, const SelectPopUpRows& rows = kVersion5SelectRows);

} // namespace carbon
