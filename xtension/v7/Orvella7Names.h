#pragma once

// The version 7 XTension's resource bundle identifier, which is also the application id of its
// preferences.

#include <QString>

namespace xtension {

inline const QString kOrvella7BundleIdentifier
    = QStringLiteral("com.kestrinsoftware.XTension.Orvella7.Bundle");

} // namespace xtension
