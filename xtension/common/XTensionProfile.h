#pragma once

// What the browser's profile is inside QuarkXPress, whatever the XTension: its status codes,
// preference schema and rename codes, Done that only closes the window, the modal export,
// "nodisk_<n>.png" thumbnails. Each XTension gives its names and its open-with form.

#include "browser/core/BrowserProfile.h"

struct OpenWithProfile;

namespace xtension {

struct XTensionNames {
    QString programName; // the window's nib
    QString bundleIdentifier; // also the preferences' application id
    QString cacheFolderName; // under the user's Caches folder, holding "Thumbnails"
    const OpenWithProfile* openWithProfile;
};

BrowserProfile XTensionBrowserProfile(const XTensionNames& names);

} // namespace xtension
