#pragma once

// The search's actions as the script side sends them: 512 Find, 514 Reveal, 515 Open, 516 a
// stop-after row, 517 a volumes row (each row the item it names).

#include "platform/carbon/MacTypes.h"

namespace scriptapp {

// False for any other code.
bool HandleFindAction(SInt32 code, SInt32 item);

} // namespace scriptapp
