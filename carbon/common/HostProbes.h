#pragma once

// Two questions the Carbon-era XTensions ask of their host and files: whether another
// XTension runs, and whether a folder is a package (and which file its first alias leads to).

#include "platform/carbon/FSSpec.h"
#include "platform/xtkit/xtcarbon.h"

namespace carbon {

// The host's state word of the XTension is neither 0 nor -1.
bool IsXTensionRunning(XTensionID xtension);

// A folder whose Finder flags have the has-bundle bit; its first item (by index) that is a file
// with the alias bit is resolved into *target (when given).
bool IdentifyPackage(const FSSpec& folder, FSSpec* target);

} // namespace carbon
