/*
 * Maps stored settings and key codes to what the dialog shows or does, without touching the dialog
 * itself. Each function accepts any value: numbers outside the known range fall back to row or
 * column 0, or to no action.
 */
#include "carbon/v301/DialogChoices.h"

#include "carbon/common/KeyboardShortcut.h"

namespace carbon::v301 {

namespace {

constexpr UInt16 kShiftMask = 0x0200;
constexpr UInt16 kOptionMask = 0x0800;
constexpr UInt16 kControlMask = 0x1000;
constexpr std::int16_t kFirstCustomHeader = 80;
constexpr std::int32_t kCustomColumns = 10;
// Indexed by the custom column's number, in the same order as the header strings from 80 on:
// column 2 has option 17 and header 82.
constexpr std::array<std::int16_t, kCustomColumns> kCustomColumnOptions { 5, 14, 17, 4, 8, 7, 6, 19,
    2, 3 };

bool isCustomColumn(std::int32_t customColumn)
{
    return customColumn >= 0 && customColumn < kCustomColumns;
}

// A disabled button gives a beep and no choice, unlike an unknown action, which gives neither.
DoubleClickOutcome choiceIf(bool enabled, PopUpMenu menu, std::int16_t row)
{
    if (!enabled)
        return { std::nullopt, true };
    return { MenuChoice { menu, row }, false };
}

} // namespace

DoubleClickOutcome DoubleClickAction(std::int32_t action, const ButtonStates& states)
{
    switch (action) {
    case 2:
        return choiceIf(states.showInDocument, PopUpMenu::reveal, 0);
    case 3:
        return choiceIf(states.revealFile, PopUpMenu::reveal, 1);
    case 4:
        return choiceIf(states.openWithApplication, PopUpMenu::editWith, 0);
    case 5:
        return choiceIf(states.updateSelected, PopUpMenu::update, 0);
    default:
        return {};
    }
}

std::int32_t ShortcutKeyRow(UInt16 virtualKey)
{
    const std::int32_t number = FunctionKeyNumber(virtualKey);
    return number < 0 ? 0 : number;
}

std::array<bool, 3> ShortcutModifierBoxes(UInt16 modifiers)
{
    // Other modifier bits, such as Command, are ignored.
    return { (modifiers & kShiftMask) != 0, (modifiers & kOptionMask) != 0,
        (modifiers & kControlMask) != 0 };
}

std::int16_t CustomColumnHeaderString(std::int32_t customColumn)
{
    return std::int16_t(kFirstCustomHeader + (isCustomColumn(customColumn) ? customColumn : 0));
}

std::int16_t CustomColumnOption(std::int32_t customColumn)
{
    return kCustomColumnOptions[std::size_t(isCustomColumn(customColumn) ? customColumn : 0)];
}

} // namespace carbon::v301
