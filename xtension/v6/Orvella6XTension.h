#pragma once

// The version 6 XTension, for QuarkXPress 10: the version 7 XTension over the version 10 kit,
// with its own resource bundle, its browser profile and a list without EPS counts.

#include "xtension/common/XTensionIdentity.h"
#include "xtension/v6/Orvella6Names.h"

namespace xtension {

const XTensionIdentity& Orvella6Identity();

} // namespace xtension
