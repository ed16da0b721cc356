#pragma once

// The panel area below the list (tab 200, a page a panel) and the panel buttons that open and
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
// The page whose button is the item; -1 for none.
int PanelPageOfButton(std::int16_t item);
// The lists made longer (or shorter) at the bottom.
void GrowLists(std::int16_t by);
// What the panel area shows through, drawn again after it moved.
void DrawPanelAreaSurroundings();

} // namespace carbon
