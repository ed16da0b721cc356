#pragma once

// The select pop-down of window "Main" (action 518, the item number less 2).

#include "platform/carbon/MacTypes.h"

namespace scriptapp {

// 0 every row, 1 none, 3 nothing; any other p every row whose attribute p - 4 reads as the
// first selected row's does (an attribute without texts: every row), each run of such rows
// selected in one step with the table's reports held back, then one forced report.
void HandleSelectPopUpMenuSelection(SInt32 parameter);

} // namespace scriptapp
