#pragma once

// The XTension's resource bundle: the folder "<name>.bundle" the build lays beside the
// shared object "<name>.so" the host loads, holding the images its window shows.

#include "platform/workspace/Bundle.h"

#include <optional>

namespace xtension {

// The toolbar image (a PNG of the bundle) at the bottom of the information and rename panels.
inline const QString kToolbarImageName = QStringLiteral("OrvellaToolbar");

// The bundle beside the shared object holding this code, when its identifier is the one
// given; nothing for an XTension linked into a program, or a bundle of another identifier.
std::optional<NSBundle> XTensionResourceBundle(const QString& identifier);

} // namespace xtension
