#pragma once

// A click in the list's custom column when it shows the EPS fonts, the EPS colours or the
// print status: the fonts, the colours or the print-status choice of the clicked picture in
// a pop-up at the mouse.

#include <cstdint>

namespace carbon::v301 {

// A press on display row `row` at x (from the row's left); nothing unless the row is selected
// and x lies in the custom column.
void HandleClickOnCustomColumn(std::int32_t row, std::int32_t x);
// A row chosen in one of those pop-ups: the print status of the selected pictures changes;
// the fonts and colours only tell.
void HandleCustomColumnPopUpChoice(std::int16_t popup, std::int16_t row);

} // namespace carbon::v301
