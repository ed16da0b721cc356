/*
 * Translates a Qt key press into the three values a Mac key event needs: a virtual key code, a set
 * of modifier bits and a character byte. The key code comes from two constant tables, one for the
 * keypad and one for the rest, because Qt gives a keypad digit the same key value as the digit in
 * the main row. The modifier bits and the character byte are computed separately from the code, so
 * a caller may ask for them in any order. Nothing here holds state.
 */
#include "platform/carbon/MacVirtualKeys.h"

#include "platform/carbon/MacRoman.h"

namespace {

// One row pairs a Qt::Key value, kept as the int that the lookups receive, with its virtual key
// code.
struct KeyCode {
    int key;
    UInt8 code;
};

// Keys that lie off the keypad.
constexpr KeyCode kMainKeys[] = {
    { Qt::Key_A, 0 },
    { Qt::Key_S, 1 },
    { Qt::Key_D, 2 },
    { Qt::Key_F, 3 },
    { Qt::Key_H, 4 },
    { Qt::Key_G, 5 },
    { Qt::Key_Z, 6 },
    { Qt::Key_X, 7 },
    { Qt::Key_C, 8 },
    { Qt::Key_V, 9 },
    { Qt::Key_B, 11 },
    { Qt::Key_Q, 12 },
    { Qt::Key_W, 13 },
    { Qt::Key_E, 14 },
    { Qt::Key_R, 15 },
    { Qt::Key_Y, 16 },
    { Qt::Key_T, 17 },
    { Qt::Key_1, 18 },
    { Qt::Key_2, 19 },
    { Qt::Key_3, 20 },
    { Qt::Key_4, 21 },
    { Qt::Key_6, 22 },
    { Qt::Key_5, 23 },
    { Qt::Key_Equal, 24 },
    { Qt::Key_9, 25 },
    { Qt::Key_7, 26 },
    { Qt::Key_Minus, 27 },
    { Qt::Key_8, 28 },
    { Qt::Key_0, 29 },
    { Qt::Key_BracketRight, 30 },
    { Qt::Key_O, 31 },
    { Qt::Key_U, 32 },
    { Qt::Key_BracketLeft, 33 },
    { Qt::Key_I, 34 },
    { Qt::Key_P, 35 },
    { Qt::Key_Return, 36 },
    { Qt::Key_L, 37 },
    { Qt::Key_J, 38 },
    { Qt::Key_Apostrophe, 39 },
    { Qt::Key_K, 40 },
    { Qt::Key_Semicolon, 41 },
    { Qt::Key_Backslash, 42 },
    { Qt::Key_Comma, 43 },
    { Qt::Key_Slash, 44 },
    { Qt::Key_N, 45 },
    { Qt::Key_M, 46 },
    { Qt::Key_Period, 47 },
    { Qt::Key_Tab, 48 },
    { Qt::Key_Space, 49 },
    { Qt::Key_QuoteLeft, 50 },
    { Qt::Key_Backspace, 51 },
    { Qt::Key_Escape, 53 },
    { Qt::Key_Meta, kVK_Command },
    { Qt::Key_Shift, kVK_Shift },
    { Qt::Key_CapsLock, 57 },
    { Qt::Key_Alt, kVK_Option },
    { Qt::Key_Control, kVK_Control },
    { Qt::Key_F17, 64 },
    { Qt::Key_Enter, 76 },
    { Qt::Key_F18, 79 },
    { Qt::Key_F19, 80 },
    { Qt::Key_F5, 96 },
    { Qt::Key_F6, 97 },
    { Qt::Key_F7, 98 },
    { Qt::Key_F3, 99 },
    { Qt::Key_F8, 100 },
    { Qt::Key_F9, 101 },
    { Qt::Key_F11, 103 },
    { Qt::Key_F13, 105 },
    { Qt::Key_F16, 106 },
    { Qt::Key_F14, 107 },
    { Qt::Key_F10, 109 },
    { Qt::Key_F12, 111 },
    { Qt::Key_F15, 113 },
    { Qt::Key_Help, 114 },
    { Qt::Key_Home, 115 },
    { Qt::Key_PageUp, 116 },
    { Qt::Key_Delete, 117 },
    { Qt::Key_F4, 118 },
    { Qt::Key_End, 119 },
    { Qt::Key_F2, 120 },
    { Qt::Key_PageDown, 121 },
    { Qt::Key_F1, 122 },
    { Qt::Key_Left, 123 },
    { Qt::Key_Right, 124 },
    { Qt::Key_Down, 125 },
    { Qt::Key_Up, 126 },
};

// These keys are found only when the keypad modifier is set. Most of them also stand in the main
// table under another code: Key_1 is 83 here and 18 there.
constexpr KeyCode kKeypadKeys[] = {
    { Qt::Key_Period, 65 },
    { Qt::Key_Asterisk, 67 },
    { Qt::Key_Plus, 69 },
    { Qt::Key_Clear, 71 },
    { Qt::Key_Slash, 75 },
    { Qt::Key_Enter, 76 },
    { Qt::Key_Minus, 78 },
    { Qt::Key_Equal, 81 },
    { Qt::Key_0, 82 },
    { Qt::Key_1, 83 },
    { Qt::Key_2, 84 },
    { Qt::Key_3, 85 },
    { Qt::Key_4, 86 },
    { Qt::Key_5, 87 },
    { Qt::Key_6, 88 },
    { Qt::Key_7, 89 },
    { Qt::Key_8, 91 },
    { Qt::Key_9, 92 },
};

// Scans the table from the top, and the first match wins. The result is optional because 0 cannot
// mean "not found": it is the code of the A key.
template <std::size_t N> std::optional<UInt8> find(const KeyCode (&table)[N], int key)
{
    for (const KeyCode& entry : table) {
        if (entry.key == key)
            return entry.code;
    }
    return std::nullopt;
}

// The range test relies on Qt numbering its function keys consecutively. F20 and above fall
// outside it, as they do in the table.
bool isFunctionKey(int key)
{
    return key >= Qt::Key_F1 && key <= Qt::Key_F19;
}

} // namespace

// Tries the keypad table first, but only as a preference: a key that carries the keypad modifier
// and has no row there, such as an arrow, still gets its main code (Key_Left gives 123).
std::optional<UInt8> MacVirtualKeyForQtKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::KeypadModifier) {
        if (const std::optional<UInt8> code = find(kKeypadKeys, key))
            return code;
    }
    return find(kMainKeys, key);
}

// Each Qt flag adds its own bit, so Shift with Meta gives 0x0200 | 0x0100 = 0x0300. Other Qt
// flags, the keypad's among them, are dropped.
UInt16 MacModifiersForQt(Qt::KeyboardModifiers modifiers)
{
    UInt16 mac = 0;
    if (modifiers & Qt::ShiftModifier)
        mac |= shiftKey;
    if (modifiers & Qt::AltModifier)
        mac |= optionKey;
    if (modifiers & Qt::ControlModifier)
        mac |= controlKey;
    if (modifiers & Qt::MetaModifier)
        mac |= cmdKey;
    return mac;
}

// The key decides before the text does, so a named key yields its fixed byte whatever text Qt
// attached to it.
UInt8 MacCharacterForKey(int key, const QString& text)
{
    if (isFunctionKey(key) || key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_PageUp
        || key == Qt::Key_PageDown || key == Qt::Key_Help)
        return 0x10;
    switch (key) {
    case Qt::Key_Left:
        return 0x1C;
    case Qt::Key_Right:
        return 0x1D;
    case Qt::Key_Up:
        return 0x1E;
    case Qt::Key_Down:
        return 0x1F;
    case Qt::Key_Return:
        return 0x0D;
    // The keypad's Enter has a character of its own, which lets a receiver tell it from Return.
    case Qt::Key_Enter:
        return 0x03;
    case Qt::Key_Escape:
        return 0x1B;
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Delete:
        return 0x7F;
    case Qt::Key_Tab:
        return 0x09;
    default:
        break;
    }
    // A key that produces no text, such as a modifier pressed alone, carries no character.
    if (text.isEmpty())
        return 0;
    bool lossless = true;
    // Only the first UTF-16 unit is converted, since the event has room for a single byte.
    const std::string roman = QStringToMacRoman(text.left(1), &lossless);
    // Without the lossless test, a character outside Mac OS Roman would be reported as the '?'
    // that replaces it.
    return lossless && !roman.empty() ? UInt8(roman[0]) : 0;
}
