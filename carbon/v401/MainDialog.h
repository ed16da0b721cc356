#pragma once

// Orvella401's form of the version 5 main dialog: four panels that slide open below the list,
// its own window limits, layout, fixed grid, select pop-up and row heights, the About, user
// guide and web page items, and the picture files checked again every seventh timer tick.

#include "carbon/common/MainDialogForm.h"

namespace carbon::v401 {

const MainDialogForm& Orvella401MainDialogForm();

// The panel area opened or closed: the lists shortened or lengthened by 272 pixels, and the
// area slid in nine steps each drawn by the host (the open-with list hidden meanwhile), or
// moved by 240 pixels at once.
void OpenOrClosePanelArea(bool open, bool animate);

void RepositionControls();
// Counts the tick: true on every 7th (3.5 s), which re-checks the picture files.
bool RecheckOnSeventhTick(std::int32_t& ticks);
// Light grey for the bottom strip 201 and the status line (size 10), black for 207 and the
// grip; the panel buttons' labels small and centred.
void SetMainDialogControlColors();

} // namespace carbon::v401
