#pragma once

// Qt's keys as the Mac's virtual key codes (the ANSI keyboard's) and modifier bits, for the
// key map and for the key events a Carbon-era host reports. Alt is Option, Ctrl is Control
// and Meta is Command, as the version 7 XTension takes them.

#include "platform/carbon/MacTypes.h"

#include <QString>
#include <Qt>

#include <optional>

// The Event Manager's modifier bits.
enum : UInt16 {
    cmdKey = 0x0100,
    shiftKey = 0x0200,
    optionKey = 0x0800,
    controlKey = 0x1000,
};

// Virtual key codes of the modifier keys in the key map.
enum : UInt8 {
    kVK_Command = 55,
    kVK_Shift = 56,
    kVK_Option = 58,
    kVK_Control = 59,
};

// The virtual key of a key; keypad keys by the keypad modifier. Nothing for a key the ANSI
// keyboard does not have.
std::optional<UInt8> MacVirtualKeyForQtKey(int key, Qt::KeyboardModifiers modifiers = {});

// Shift, Option, Control and Command of Qt's modifiers.
UInt16 MacModifiersForQt(Qt::KeyboardModifiers modifiers);

// The character byte a key event carries: the function keys' 0x10, the arrows' 0x1C–0x1F,
// Return 0x0D, Escape 0x1B, Delete 0x08, Tab 0x09; otherwise the first character of the
// text in Mac OS Roman (0 when it has none there).
UInt8 MacCharacterForKey(int key, const QString& text);
