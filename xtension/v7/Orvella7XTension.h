#pragma once

// The version 7 XTension, for QuarkXPress 2015: the version 7 kit, its resource bundle and the
// browser's profile its window runs with.

#include "xtension/common/XTensionIdentity.h"

namespace xtension {

inline const QString kOrvella7BundleIdentifier
    = QStringLiteral("com.kestrinsoftware.XTension.Orvella7.Bundle");

const XTensionIdentity& Orvella7Identity();

} // namespace xtension
