#pragma once

// The version 3.01 main dialog's choices as plain values: what a double click does, the row
// pop-up 58 shows for a stored shortcut key, its modifier boxes and the header string of the
// custom column.

#include "carbon/common/KeyInfo.h"
#include "carbon/v301/MainDialogRules.h"

#include <array>
#include <cstdint>
#include <optional>

namespace carbon::v301 {

enum class PopUpMenu { reveal, update, editWith };

struct MenuChoice {
    PopUpMenu menu;
    std::int16_t row;

    bool operator==(const MenuChoice&) const = default;
};

struct DoubleClickOutcome {
    std::optional<MenuChoice> choice; // carried out as if the user had chosen it
    bool beep = false; // the action's row is disabled

    bool operator==(const DoubleClickOutcome&) const = default;
};

// Action 2 shows the box in the document, 3 reveals the file, 4 opens the picture with its own
// application, 5 updates it; 0, 1 and any other do nothing.
DoubleClickOutcome DoubleClickAction(std::int32_t action, const ButtonStates& states);

// Rows 0 to 14 for F1 to F15; any other key shows row 0.
std::int32_t ShortcutKeyRow(UInt16 virtualKey);
// Boxes 59, 60, 61: Shift, Option, Control.
std::array<bool, 3> ShortcutModifierBoxes(UInt16 modifiers);

// The header of list column 7: string 80 of the list plus the custom column (0 to 9; any other
// as 0).
std::int16_t CustomColumnHeaderString(std::int32_t customColumn);
// The list's column option the custom column shows: dimensions, modified, print status,
// application, EPS fonts, EPS colours, effective resolution, scaling, angle, profile (any other
// as 0).
std::int16_t CustomColumnOption(std::int32_t customColumn);

} // namespace carbon::v301
