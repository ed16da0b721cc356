#pragma once

// What makes the browser Orvella6ID.

#include "browser/core/BrowserProfile.h"

inline const QString kOrvella6IDBundleIdentifier = QStringLiteral("com.kestrinsoftware.Orvella6ID");

// The bundle identifier names the preferences (a domain of its own, apart from Orvella7ID's)
// and the thumbnail cache folder; outside its bundle the program uses
// kOrvella6IDBundleIdentifier.
BrowserProfile Orvella6IDProfile(const QString& bundleIdentifier);
