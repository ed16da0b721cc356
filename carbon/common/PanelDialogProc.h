#pragma once

// The panel area's dialogs share one dialog procedure: each names its resource, the globals
// that hold its dialog and window while it is open, and what it does per message.

#include "platform/xtkit/xtcarbon.h"

#include <cstdint>

namespace carbon {

struct PanelDialogProc {
    std::int16_t resource;
    std::int32_t* dialog; // 0 while the panel is closed
    XTWindowRef* window; // nullptr when the panel does not keep its window
    void (*createItems)();
    void (*open)();
    void (*itemAction)(const xdwapparamrec& record);
    void (*editDone)(std::int16_t item); // nullptr when the panel has no edit fields
};

XTError RunPanelDialogProc(const PanelDialogProc& proc, void* cbparam);

// With the panel of the page open: its close item keeps its width, its right edge 2 pixels
// inside the panel area's, after the main dialog resized.
void RepositionPanelCloseItem(std::int32_t dialog, int page, std::int16_t closeItem);

} // namespace carbon
