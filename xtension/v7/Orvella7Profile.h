#pragma once

// What makes the browser Orvella7 when its window is hosted inside QuarkXPress.

#include "browser/core/BrowserProfile.h"

namespace xtension {

BrowserProfile Orvella7Profile();

} // namespace xtension
