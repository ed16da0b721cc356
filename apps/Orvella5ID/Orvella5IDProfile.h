#pragma once

// What makes the browser Orvella5ID: Orvella6ID's profile under its own name and bundle
// identifier, which names its own preference domain and thumbnail cache folder.

#include "browser/core/BrowserProfile.h"

inline const QString kOrvella5IDBundleIdentifier = QStringLiteral("com.kestrinsoftware.Orvella5ID");

BrowserProfile Orvella5IDProfile(const QString& bundleIdentifier);
