#pragma once

// The keyboard shortcut that opens the main dialog: a function key with Shift, Option and
// Control, kept as a keyinforec in the preference record and shown on the menu item.

#include "carbon/common/KeyInfo.h"
#include "platform/carbon/MenuManager.h"

#include <cstdint>

namespace carbon {

enum KeyType : UInt16 {
    kFunctionKey = 1,
    kKeypadDigit = 2,
    kNavigationKey = 3,
    kArrowKey = 4,
    kLetterKey = 5,
    kPunctuationKey = 6,
    kReturnKey = 8,
    kSpaceKey = 9,
    kDigitKey = 10,
    kOtherKey = 100,
};

UInt16 GetKeyType(UInt16 virtualKey);
UInt16 GetKeyDisplayableLabel(const keyinforec& key);
void FillKeyInfoRec(const keyequivrec& event, keyinforec& key);
// Virtual key, modifiers and key type.
bool AreKeysEqual(const keyinforec& first, const keyinforec& second);
UInt16 BuildKeyFromVirtualKeyAndMacascii(UInt8 virtualKey, UInt8 character);
// The key is down in the current key map.
bool IsKeyPressed(UInt16 virtualKey);
// F1, F2, F3 or F4 is down in the key map.
bool IsMacKeyEventAnF1ToF4();
// One of the words the host gives F1 to F4 without modifiers.
bool IsMacKeyEventAnFKeyWithNoModifiers(UInt16 key);
// F13 with Control.
keyinforec GetOrvellaDefaultKeyInfo();

// F1 to F15 by number from 0: the virtual key (0 outside), and a key's number (-1 for none).
UInt16 FunctionKeyCode(std::int32_t number);
std::int32_t FunctionKeyNumber(UInt16 virtualKey);

// The item's key equivalent: a function key shows its glyph and needs no Command; any other
// key shows none.
void SetOneMenuShortcut(MenuRef menu, MenuItemIndex item, const keyinforec& key);
void SetMenuIconFromFKeyKey(MenuRef menu, MenuItemIndex item, UInt16 virtualKey);
void RemoveMenuIcon(MenuRef menu, MenuItemIndex item);

} // namespace carbon
