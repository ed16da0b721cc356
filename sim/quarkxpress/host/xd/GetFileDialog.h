#pragma once

// The get-file dialog the Carbon-era kits offer (xtxdcore 12): the open panel of the platform's
// panel service with, below its files, a custom area of the check boxes of an item list of the
// XTension's resources, which the XTension's event procedure negotiates, fills and toggles.

#include "platform/xtkit/xtcarbon.h"

namespace sim::quarkxpress {

class HostTables;

void addGetFileOps(HostTables& tables);

} // namespace sim::quarkxpress
