#pragma once

// The version 6 XTension's resource bundle identifier, which is also the application id of its
// preferences.

#include <QString>

namespace xtension {

inline const QString kOrvella6BundleIdentifier
    = QStringLiteral("com.kestrinsoftware.XTension.Orvella6.Bundle");

} // namespace xtension
