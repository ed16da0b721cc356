#pragma once

// What the InDesign applications' browser profiles share.

#include "browser/core/BrowserProfile.h"

// The application named programName under the bundle identifier, which names the preferences
// (the application's own domain) and the thumbnail cache folder; Done quits it.
BrowserProfile InDesignApplicationProfile(
    const QString& programName, const QString& bundleIdentifier);
