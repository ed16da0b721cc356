// Orvella301: the picture list of the current layout, as an XTension of the hosts of the
// version 3.01 kit, made of the host's own XD dialogs. The host loads it and calls its one
// export.

#include "carbon/common/XTensionStartup.h"
#include "carbon/v301/Orvella301.h"

extern "C" XTError XTActivateCallback(xtactivaterec* record)
{
    return carbon::ActivateCarbonXTension(record, carbon::v301::Orvella301Version());
}
