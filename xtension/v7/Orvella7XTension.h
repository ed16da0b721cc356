#pragma once

// The version 7 XTension, for QuarkXPress 2015: the version 7 kit, its resource bundle and the
// browser's profile its window runs with.

#include "xtension/common/XTensionIdentity.h"
#include "xtension/v7/Orvella7Names.h"

namespace xtension {

const XTensionIdentity& Orvella7Identity();

} // namespace xtension
