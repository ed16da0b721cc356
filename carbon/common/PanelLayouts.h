#pragma once

// The panels that lay themselves out again after the main dialog resized: a version's panel
// registers its layout while it is open.

namespace carbon {

void SetPanelRepositioner(int page, void (*reposition)()); // null: none
void RepositionPanelControls();

} // namespace carbon
