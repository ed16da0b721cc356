// The version 3.01 main dialog's choices: double-click actions by the enabled rows, the
// shortcut key's row and modifier boxes, the custom column's header.
#include "carbon/v301/DialogChoices.h"

#include <gtest/gtest.h>

namespace carbon::v301 {
namespace {

TEST(DialogChoices301, ADoubleClickChoosesItsRowOrBeepsWhenTheRowIsDisabled)
{
    ButtonStates all;
    all.showInDocument = all.revealFile = all.updateSelected = all.openWithApplication = true;
    const ButtonStates none;
    using O = DoubleClickOutcome;
    using M = MenuChoice;
    const struct {
        std::int32_t action;
        O enabled;
        O disabled;
    } cases[] = {
        { 0, O {}, O {} },
        { 1, O {}, O {} },
        { 2, O { M { PopUpMenu::reveal, 0 }, false }, O { std::nullopt, true } },
        { 3, O { M { PopUpMenu::reveal, 1 }, false }, O { std::nullopt, true } },
        { 4, O { M { PopUpMenu::editWith, 0 }, false }, O { std::nullopt, true } },
        { 5, O { M { PopUpMenu::update, 0 }, false }, O { std::nullopt, true } },
        { 6, O {}, O {} },
        { -1, O {}, O {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        EXPECT_EQ(DoubleClickAction(c.action, all), c.enabled);
        EXPECT_EQ(DoubleClickAction(c.action, none), c.disabled);
    }
    // Each action asks its own row: revealing the file of a missing picture beeps even though
    // its box can be shown.
    ButtonStates missing;
    missing.showInDocument = true;
    EXPECT_TRUE(DoubleClickAction(3, missing).beep);
    EXPECT_FALSE(DoubleClickAction(2, missing).beep);
}

TEST(DialogChoices301, TheShortcutControlsShowTheStoredKeyAndModifiers)
{
    const UInt16 keys[] = { 122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111, 105, 107, 113 };
    for (std::int32_t row = 0; row < 15; ++row)
        EXPECT_EQ(ShortcutKeyRow(keys[row]), row);
    for (const UInt16 other : { UInt16(0), UInt16(36), UInt16(106), UInt16(0xFFFF) })
        EXPECT_EQ(ShortcutKeyRow(other), 0) << other;

    EXPECT_EQ(ShortcutModifierBoxes(0x0200 | 0x1000), (std::array { true, false, true }));
    EXPECT_EQ(ShortcutModifierBoxes(0x0800 | 0x0100), (std::array { false, true, false }));
    EXPECT_EQ(ShortcutModifierBoxes(0x0400), (std::array { false, false, false }));
}

TEST(DialogChoices301, TheCustomColumnHeaderIsString80PlusTheColumn)
{
    EXPECT_EQ(CustomColumnHeaderString(0), 80);
    EXPECT_EQ(CustomColumnHeaderString(9), 89);
    EXPECT_EQ(CustomColumnHeaderString(10), 80);
    EXPECT_EQ(CustomColumnHeaderString(-1), 80);
}

} // namespace
} // namespace carbon::v301
