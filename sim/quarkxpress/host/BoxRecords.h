#pragma once

// The records the host makes of a box for the kits: the box record of the version 7 and 10
// kits, that of the Carbon-era kits, and the colour-management XTension's information.

#include "platform/xtkit/xtcarbon.h"
#include "sim/quarkxpress/model/Project.h"

namespace sim::quarkxpress {

// 16.16 fixed point, held to the range a fixed number has.
XTFixed fixedOf(double value);

xtboxrec boxRecord(const Box& box);
xtcarbonboxrec carbonBoxRecord(const Box& box);
xtcmcolorinfo colorInfoRecord(const Box& box);

} // namespace sim::quarkxpress
