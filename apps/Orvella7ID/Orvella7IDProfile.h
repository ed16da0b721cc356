#pragma once

// What makes the browser Orvella7ID.

#include "browser/core/BrowserProfile.h"

inline const QString kOrvella7IDBundleIdentifier = QStringLiteral("com.kestrinsoftware.Orvella7ID");

// The bundle identifier names the preferences and the thumbnail cache folder; outside its
// bundle the program uses kOrvella7IDBundleIdentifier.
BrowserProfile Orvella7IDProfile(const QString& bundleIdentifier);
