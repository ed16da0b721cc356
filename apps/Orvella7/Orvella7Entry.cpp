// Orvella7: the picture browser of the current layout, as an XTension of QuarkXPress 2015.
// The host loads it and calls its one export.

#include "xtension/common/MainXT.h"
#include "xtension/v7/Orvella7XTension.h"

extern "C" XTError XTActivateCallback(xtactivaterec* record)
{
    return xtension::ActivateXTension(record, xtension::Orvella7Identity());
}
