#pragma once

// The keyboard shortcut that opens the main dialog: a function key with Shift, Option and
// Control, kept as a keyinforec in the preference record, shown on the menu item and tested
// against every key event at idle time.

#include "platform/carbon/MacTypes.h"
#include "platform/carbon/MenuManager.h"

#include <cstdint>

namespace carbon {

// Stored as it stands in the preference record: 20 bytes, little-endian.
struct keyinforec {
    UInt16 virtualKey;
    UInt16 character;
    UInt16 rawModifiers; // the event's modifier word
    UInt16 modifiers; // Command, Option, Shift and Control of it
    UInt16 keyType;
    UInt16 label; // always 0
    UInt8 reserved[8];
};
static_assert(sizeof(keyinforec) == 20);

// The host's key of an event: the virtual key in the high byte, the character in the low.
struct keyequivrec {
    UInt16 key;
    UInt16 modifiers;
};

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
// F1, F2, F3 or F4 is down in the key map.
bool IsMacKeyEventAnF1ToF4();
// One of the words the host gives F1 to F4 without modifiers.
bool IsMacKeyEventAnFKeyWithNoModifiers(UInt16 key);
// F13 with Control.
keyinforec GetOrvellaDefaultKeyInfo();

// The item's key equivalent: a function key shows its glyph and needs no Command; any other
// key shows none.
void SetOneMenuShortcut(MenuRef menu, MenuItemIndex item, const keyinforec& key);
void SetMenuIconFromFKeyKey(MenuRef menu, MenuItemIndex item, UInt16 virtualKey);
void RemoveMenuIcon(MenuRef menu, MenuItemIndex item);

// The idle-time test: the host's current key event against the stored shortcut.
void CatchOrvellaMenuShortcutEvent();

} // namespace carbon
