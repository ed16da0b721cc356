/*
 * Turns the host's key words into shortcut records, sorts keys into types, compares records and
 * shows one on a menu item. FillKeyInfoRec is the centre: it splits the word, keeps the modifiers
 * that count and derives the type, which AreKeysEqual and SetOneMenuShortcut then rely on. The
 * order of the function key table gives each key its number, and the glyph is computed from that
 * number.
 */
#include "carbon/common/KeyboardShortcut.h"

#include "platform/carbon/KeyMap.h"
#include "platform/carbon/MacVirtualKeys.h"

#include <algorithm>
#include <iterator>

namespace carbon {

namespace {

constexpr UInt16 kKeptModifiers = cmdKey | optionKey | shiftKey | controlKey;
constexpr UInt16 kDefaultKey = 0x6910; // F13 and the function keys' character
// FillKeyInfoRec masks this to 0x1000, the Control bit; the 0x80 remains only in rawModifiers.
constexpr UInt16 kDefaultModifiers = 0x1080; // Control

// F1 to F15, in order.
constexpr UInt16 kFunctionKeys[]
    = { 122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111, 105, 107, 113 };
// The virtual key is in the low byte here, the reverse of the usual word: 0x067A holds 0x7A, which
// is 122, F1.
constexpr UInt16 kF1ToF4WithoutModifiers[] = { 0x067A, 0x0778, 0x0863, 0x0976 };

struct KeyTypeRange {
    UInt16 first;
    UInt16 last;
    UInt16 type;
};

// The ranges are inclusive and overlap neither each other nor the function keys, so their order
// doesn't affect the answer. A key in none of them, such as 48, is kOtherKey.
constexpr KeyTypeRange kKeyTypes[] = {
    { 82, 89, kKeypadDigit },
    { 91, 92, kKeypadDigit },
    { 115, 116, kNavigationKey },
    { 119, 119, kNavigationKey },
    { 121, 121, kNavigationKey },
    { 123, 126, kArrowKey },
    { 0, 9, kLetterKey },
    { 11, 17, kLetterKey },
    { 31, 32, kLetterKey },
    { 34, 35, kLetterKey },
    { 37, 38, kLetterKey },
    { 40, 40, kLetterKey },
    { 45, 46, kLetterKey },
    { 24, 24, kPunctuationKey },
    { 27, 27, kPunctuationKey },
    { 30, 30, kPunctuationKey },
    { 33, 33, kPunctuationKey },
    { 39, 39, kPunctuationKey },
    { 41, 44, kPunctuationKey },
    { 47, 47, kPunctuationKey },
    { 50, 50, kPunctuationKey },
    { 36, 36, kReturnKey },
    { 76, 76, kReturnKey },
    { 49, 49, kSpaceKey },
    { 18, 23, kDigitKey },
    { 25, 26, kDigitKey },
    { 28, 29, kDigitKey },
};

template <std::size_t N> bool contains(const UInt16 (&keys)[N], UInt16 key)
{
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

} // namespace

UInt16 GetKeyType(UInt16 virtualKey)
{
    if (contains(kFunctionKeys, virtualKey))
        return kFunctionKey;
    for (const KeyTypeRange& range : kKeyTypes) {
        if (virtualKey >= range.first && virtualKey <= range.last)
            return range.type;
    }
    return kOtherKey;
}

UInt16 GetKeyDisplayableLabel(const keyinforec&)
{
    return 0;
}

void FillKeyInfoRec(const keyequivrec& event, keyinforec& key)
{
    key.modifiers = event.modifiers & kKeptModifiers;
    key.rawModifiers = event.modifiers;
    // The word alone is ambiguous: 0x067A is also what virtual key 6 with the character z gives.
    // Only when one of F1 to F4 is physically down are the bytes read in reverse, so this must run
    // while the key is still held.
    if (IsMacKeyEventAnF1ToF4() && IsMacKeyEventAnFKeyWithNoModifiers(event.key)) {
        key.virtualKey = event.key & 0xFF;
        key.character = event.key >> 8;
        key.modifiers = 0;
    } else {
        key.virtualKey = event.key >> 8;
        key.character = event.key & 0xFF;
    }
    // The type is looked up from the virtual key, so it has to follow both branches above.
    key.keyType = GetKeyType(key.virtualKey);
    key.label = GetKeyDisplayableLabel(key);
}

bool AreKeysEqual(const keyinforec& first, const keyinforec& second)
{
    // The character and the raw modifier word are left out, so Caps Lock, for one, makes no
    // difference.
    return first.virtualKey == second.virtualKey && first.modifiers == second.modifiers
        && first.keyType == second.keyType;
}

UInt16 BuildKeyFromVirtualKeyAndMacascii(UInt8 virtualKey, UInt8 character)
{
    return UInt16(virtualKey * 256 + character);
}

bool IsKeyPressed(UInt16 virtualKey)
{
    // The range test comes first because the cast would fold 256 onto key 0.
    return virtualKey < 128 && IsThisKeyPhysicallyPressed(UInt8(virtualKey));
}

bool IsMacKeyEventAnF1ToF4()
{
    return std::any_of(std::begin(kFunctionKeys), std::begin(kFunctionKeys) + 4, IsKeyPressed);
}

bool IsMacKeyEventAnFKeyWithNoModifiers(UInt16 key)
{
    return contains(kF1ToF4WithoutModifiers, key);
}

keyinforec GetOrvellaDefaultKeyInfo()
{
    // Zeroed first, as FillKeyInfoRec doesn't write the reserved bytes.
    keyinforec key {};
    FillKeyInfoRec({ kDefaultKey, kDefaultModifiers }, key);
    return key;
}

void SetOneMenuShortcut(MenuRef menu, MenuItemIndex item, const keyinforec& key)
{
    UInt8 modifiers = 0;
    if (key.modifiers & shiftKey)
        modifiers |= kMenuShiftModifier;
    if (key.modifiers & optionKey)
        modifiers |= kMenuOptionModifier;
    if (key.modifiers & controlKey)
        modifiers |= kMenuControlModifier;
    if (key.keyType == kFunctionKey) {
        SetItemCmd(menu, item, kMenuFunctionKeyCommand);
        SetMenuIconFromFKeyKey(menu, item, key.virtualKey);
        modifiers |= kMenuNoCommandModifier;
    } else {
        // Takes away the glyph an earlier function key may have left; the label of 0 then leaves
        // the item without a key equivalent.
        SetMenuItemKeyGlyph(menu, item, 0);
        RemoveMenuIcon(menu, item);
        SetItemCmd(menu, item, key.label);
    }
    SetMenuItemModifiers(menu, item, modifiers);
}

UInt16 FunctionKeyCode(std::int32_t number)
{
    // The 0 for a number outside the table is also a letter key's code, but no function key's.
    return number >= 0 && number < std::int32_t(std::size(kFunctionKeys)) ? kFunctionKeys[number]
                                                                          : UInt16(0);
}

std::int32_t FunctionKeyNumber(UInt16 virtualKey)
{
    const auto* found = std::find(std::begin(kFunctionKeys), std::end(kFunctionKeys), virtualKey);
    return found == std::end(kFunctionKeys) ? -1 : std::int32_t(found - std::begin(kFunctionKeys));
}

void SetMenuIconFromFKeyKey(MenuRef menu, MenuItemIndex item, UInt16 virtualKey)
{
    const std::int32_t n = FunctionKeyNumber(virtualKey); // 0 for F1
    if (n < 0)
        return;
    // The glyphs run in two separate series: F5 (n = 4) is the first series' start plus 4, F13 (n
    // = 12) is the second's start itself.
    SetMenuItemKeyGlyph(
        menu, item, n < 12 ? SInt16(kMenuF1Glyph + n) : SInt16(kMenuF13Glyph + n - 12));
}

void RemoveMenuIcon(MenuRef menu, MenuItemIndex item)
{
    ClearMenuItemIcon(menu, item);
}

} // namespace carbon
