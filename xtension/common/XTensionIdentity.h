#pragma once

// What tells one Orvella XTension from another to its host: the kit it is built with (words,
// groups and the slots of its operations), its resource bundle, whose identifier is also
// the application id of its preferences, and the browser's profile its window runs with. The
// XTensions do the same things under these names.

#include "browser/core/BrowserProfile.h"
#include "browser/tools/search/XTSearchProfile.h"
#include "platform/xtkit/XTKitVersions.h"

#include <QString>

namespace xtension {

// "KRTX": its bytes in memory are K, R, T, X. It owns the callbacks and the menu items.
inline constexpr XTensionID kOrvellaXTensionID
    = XTensionID('K') | XTensionID('R') << 8 | XTensionID('T') << 16 | XTensionID('X') << 24;

struct XTensionIdentity {
    const xtkit::XTKitVersion* kit;
    QString bundleIdentifier;
    QString stringTable = QStringLiteral("Master.strings");
    XTensionID id = kOrvellaXTensionID;
    // Without one the XTension has no window: its menu item cannot be added.
    BrowserProfile (*browserProfile)() = nullptr;
    // Its list shows no EPS Colors and EPS Fonts values.
    bool emptyEPSColumns = false;
    // Its search panel's form.
    const XTSearchProfile* searchProfile = &kVersion7XTensionSearch;
};

} // namespace xtension
