// Orvella6: the picture browser of the current layout, as an XTension of QuarkXPress 10.
// The host loads it and calls its one export.

#include "xtension/common/MainXT.h"
#include "xtension/v6/Orvella6XTension.h"

extern "C" XTError XTActivateCallback(xtactivaterec* record)
{
    return xtension::ActivateXTension(record, xtension::Orvella6Identity());
}
