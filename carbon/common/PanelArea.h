#pragma once

// The panel area below the list (tab 200, five pages) and the panel buttons that open and
// close it.

#include <cstdint>

namespace carbon {

bool IsPanelOpen();
void OpenOrClosePanelArea(bool open, bool plain);
void ResetPanelButtons();
void SetInitialPanelStatus();
// The button of the page (0 open with, 1 search, 2 link, 3 rename, 4 options): its panel is
// closed when it is the one open, else shown in the panel area.
void HandleClickOnPanelButton(int page);

} // namespace carbon
