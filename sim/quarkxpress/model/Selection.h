#pragma once

// The current box of a layout: what the user selected. One selected box or group is the
// current box; several are held by the host's selection group, a group of its own that
// exists only while they are selected.

#include "sim/quarkxpress/model/Project.h"

namespace sim::quarkxpress {

// Outside the ids a project file can hold (below 2^53).
inline constexpr BoxId kSelectionGroupID = BoxId(1) << 62;

// 0 when nothing is selected.
BoxId currentBox(const Layout& layout);

// The group holding the box; for a selected box outside any group, when several are
// selected, the selection group; 0 for none.
BoxId groupParent(const Layout& layout, BoxId box);

// Selects the box alone (0: nothing). False for a box the layout does not hold; the
// selection group leaves the selection as it is.
bool makeBoxCurrent(Layout& layout, BoxId box);

} // namespace sim::quarkxpress
