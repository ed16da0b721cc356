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

} // namespace carbon
