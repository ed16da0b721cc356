#pragma once

// The keyboard state map of the Event Manager: one bit per virtual key code, bit (code mod 8)
// of byte (code div 8), set while the key is held. The keys held come from an
// application-wide key filter, so a plug-in inside a host sees the keys pressed in any of the
// host's windows, and the modifiers held before it was installed come from the window system;
// a test may give the keys held itself. Command (55) is down with Ctrl or
// Meta, as Ctrl-click is the Command-click of this platform.

#include "platform/carbon/MacTypes.h"

#include <initializer_list>
#include <optional>
#include <vector>

class QCoreApplication;

using KeyMapByteArray = UInt8[16];

void GetKeys(KeyMapByteArray keys);

// True when the bit of that virtual key code is set in the key map.
bool IsThisKeyPhysicallyPressed(UInt8 virtualKey);

// The Event Manager's Button: the left mouse button is down at this moment, as the same
// filter saw its press without a release.
bool Button();

// Lets pending events through, waiting a short while for one (so windows keep painting while
// a loop tracks the mouse, without spinning), then true while the left button is still down.
// Main thread only.
bool StillDown();

// Where the pointer was at the last mouse event the filter saw (synthesised ones included),
// in global coordinates; before any, where the window system has it.
void GetGlobalMouse(Point* where);

// Installs the key filter on the application; idempotent. It is installed when the
// application starts; GetKeys and Button install it on the application of the main thread
// when it is not yet.
void InstallKeyMapMonitor(QCoreApplication* app);

// The keys a test holds in place of the keyboard's until released (nothing: the keyboard's).
void SetHeldKeysForTesting(std::optional<std::vector<UInt8>> virtualKeys);

class ScopedHeldKeys {
public:
    explicit ScopedHeldKeys(std::initializer_list<UInt8> virtualKeys)
    {
        SetHeldKeysForTesting(std::vector<UInt8>(virtualKeys));
    }
    ~ScopedHeldKeys() { SetHeldKeysForTesting(std::nullopt); }
    ScopedHeldKeys(const ScopedHeldKeys&) = delete;
    ScopedHeldKeys& operator=(const ScopedHeldKeys&) = delete;
};
