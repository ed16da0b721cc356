#pragma once

// What the main dialog does on its items: the dispatch of item actions, the action switches,
// the select pop-up, the view buttons, the double click and the refresh button.

#include "carbon/common/RefreshWait.h"
#include "platform/xtkit/xtcarbon.h"

namespace carbon {

void HandleMainWapUserAction(xdwapparamrec& record);
void UpdateButtonStatus();
void HandleSelectPopUpMenuSelection(std::int16_t row);
void HandleClickOnViewButton(std::int16_t item);
void HandleListDoubleClick();
// The status of every picture checked again; the pressed picture stays until the clock has
// passed the second the button was pressed in.
void HandleRefreshButton(const RefreshClock& clock);

// The clock the refresh button waits on (tests give their own).
RefreshClock& RefreshButtonClock();

} // namespace carbon
