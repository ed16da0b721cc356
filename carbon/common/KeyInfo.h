#pragma once

// The keyboard shortcut's record, as the preference record stores it, and the host's key of an
// event.

#include "platform/carbon/MacTypes.h"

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

} // namespace carbon
