#pragma once

// The main list's custom column clicked on a selected row: its pop-up (an item of the main
// dialog) filled with the picture's EPS fonts or colours, or with the print statuses of the
// selection, and shown at the click.

#include "platform/carbon/MacTypes.h"

#include <cstdint>

namespace carbon::v301 {

// With the main dialog current; `where` is in the list's coordinates. Nothing for a picture
// without fonts or colours.
void HandleClickOnFontsColumn(std::int16_t popup, std::int32_t row, Point where);
void HandleClickOnColorsColumn(std::int16_t popup, std::int32_t row, Point where);
// The print statuses of the selection, for a click on a selected row.
void HandleClickOnPrintColumn(std::int16_t popup, std::int32_t row, Point where);

// The pop-up of the current dialog gets the rows "Print" and "Suppress Printout" (strings 91
// and 92), the one every picture selected in the main dialog has checked; false, and nothing
// filled, with none selected.
bool FillPrintStatusPopUp(std::int16_t popup);

} // namespace carbon::v301
