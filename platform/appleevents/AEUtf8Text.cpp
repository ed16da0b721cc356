#include "platform/appleevents/AEUtf8Text.h"

#include "platform/appleevents/WireFormat.h"

QString AEUtf8Text::toString() const
{
    return ae::wire::fromValidUtf8(bytes());
}
