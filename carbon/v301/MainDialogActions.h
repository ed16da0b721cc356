#pragma once

// What the version 3.01 main dialog does on its items: the list's and the grid's clicks, the
// view buttons, the pop-up buttons and their menus' choices carried out on every selected
// picture in turn, the double click and the pop-up rows the selection enables.

#include "platform/xtkit/xtcarbon.h"

#include <cstdint>

namespace carbon::v301 {

void HandleMainWapUserAction(xdwapparamrec& record);

// The rows of the reveal, update, link, move and select menus enabled for the selection.
void UpdateButtonStatus();
// The double-click action of pop-up 53 carried out as its menu row would be; a beep when
// that row is disabled.
void HandleListDoubleClick();
// A row chosen in one of the pop-up lists (item::RevealPopUp and the others).
void HandlePopUpMenuChoice(std::int16_t popup, std::int16_t row);

} // namespace carbon::v301
