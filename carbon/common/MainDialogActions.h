#pragma once

// What the main dialog does on its items: the dispatch of item actions, the action switches,
// the select pop-up, the view buttons, the double click and the refresh button.

#include "carbon/common/RefreshWait.h"
#include "carbon/common/RowSelection.h"
#include "platform/xtkit/xtcarbon.h"

namespace carbon {

void HandleMainWapUserAction(xdwapparamrec& record);
void UpdateButtonStatus();
void HandleSelectPopUpMenuSelection(std::int16_t row);
void HandleClickOnViewButton(std::int16_t item);
// The view buttons' pictures for the view shown, each drawn again.
void ShowViewButtons(bool listView, std::int16_t listButton, std::int16_t gridButton);
void HandleListDoubleClick();
// A header click of the list (the host's data: the column, the order in bits 16 on): when
// either differs from the stored ones, both stored and the list sorted by them.
void HandleListHeaderClick(std::int32_t data);
// What the modifier keys held make of a click in the grid.
ClickModifiers HeldClickModifiers();
// The status of every picture checked again; the pressed picture stays until the clock has
// passed the second the button was pressed in.
void HandleRefreshButton(const RefreshClock& clock);

// The clock the refresh button waits on (tests give their own).
RefreshClock& RefreshButtonClock();

} // namespace carbon
