#pragma once

// What the main dialog asks of a version's panels: to lay themselves out again after it
// resized, and to refresh from its selection after each of its item actions. A panel
// registers its hooks while it is open; a hook does nothing while its panel is closed.

namespace carbon {

struct PanelHooks {
    void (*reposition)() = nullptr;
    void (*refresh)() = nullptr;
};

void SetPanelHooks(int page, PanelHooks hooks);
void RepositionPanelControls();
void RefreshPanelControls();

} // namespace carbon
