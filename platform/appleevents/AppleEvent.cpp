#include "platform/appleevents/AppleEvent.h"

AppleEvent::AppleEvent(AEEventClass eventClass, AEEventID eventID)
    : eventClass_(eventClass)
    , eventID_(eventID)
{
}

AppleEvent::AppleEvent(AEEventClass eventClass, AEEventID eventID, AEDesc params)
    : eventClass_(eventClass)
    , eventID_(eventID)
{
    if (params.type() == typeAERecord && params.isRecord())
        params_ = std::move(params);
}

namespace ae {

Reply Reply::success(AEDesc result)
{
    return { noErr, {}, std::move(result) };
}

Reply Reply::failure(std::int32_t errorNumber, const QString& errorString)
{
    return { errorNumber, errorString, {} };
}

} // namespace ae
