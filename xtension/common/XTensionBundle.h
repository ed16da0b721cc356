#pragma once

// The XTension's resource bundle: the folder "<name>.bundle" the build lays beside the
// shared object "<name>.so" the host loads, holding the images its window shows.

#include "platform/workspace/Bundle.h"

#include <optional>

namespace xtension {

// The bundle beside the shared object holding this code, when its identifier is the one
// given; nothing for an XTension linked into a program, or a bundle of another identifier.
std::optional<NSBundle> XTensionResourceBundle(const QString& identifier);

} // namespace xtension
