#pragma once

// The XTension's resource bundle, found by its identifier beside the XTension's own code
// (the folder the host loaded it from).

#include "platform/workspace/Bundle.h"

#include <optional>

namespace carbon {

std::optional<NSBundle> XTensionResourceBundle(const QString& identifier);

} // namespace carbon
