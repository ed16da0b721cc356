#pragma once

// What makes the browser Orvella6 when its window is hosted inside QuarkXPress 10.

#include "browser/core/BrowserProfile.h"

namespace xtension {

BrowserProfile Orvella6Profile();

} // namespace xtension
