#pragma once

// The entry of a Carbon-era XTension and its host callbacks: activation (the version check,
// the set-up and hook callbacks registered), the hook callback (the XTension's own callback
// codes), set-up (the host's groups, the companions', the resources, the registrations, the
// preferences), and the callbacks that add and enable the menu item, open the main dialog,
// follow switching, silence the host's error messages during batch work and poll the
// keyboard shortcut.

#include "carbon/common/CarbonVersion.h"
#include "platform/xtkit/xtcarbon.h"

namespace carbon {

// "KRTX".
inline constexpr XTensionID kOrvellaXTensionID
    = XTensionID('K') | XTensionID('R') << 8 | XTensionID('T') << 16 | XTensionID('X') << 24;

// The body of XTActivateCallback: 0 accepts, 0x51000401 refuses (also for the record of a
// host of another kit).
XTError ActivateCarbonXTension(xtactivaterec* record, const CarbonVersion& version);

XTError xtaddxthooks_callback(void* cbparam);
XTError setup_callback(void* cbparam);
XTError addmenuitems_callback(void* cbparam);
XTError updatemenuitems_callback(void* cbparam);
XTError handlecommand_callback(void* cbparam);
XTError switchin_callback(void* cbparam);
XTError switchout_callback(void* cbparam);
XTError showingerrormessage_callback(void* cbparam);
XTError idle_callback(void* cbparam);

} // namespace carbon
