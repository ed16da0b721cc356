/*
 * Builds events and the two kinds of reply. Whichever constructor is used, an event starts with an
 * empty parameter record, to which putParam can add.
 */
#include "platform/appleevents/AppleEvent.h"

#include <utility>

AppleEvent::AppleEvent(AEEventClass eventClass, AEEventID eventID)
    : eventClass_(eventClass)
    , eventID_(eventID)
{
}

AppleEvent::AppleEvent(AEEventClass eventClass, AEEventID eventID, AEDesc params)
    : eventClass_(eventClass)
    , eventID_(eventID)
{
    // Type and content must both be a record; otherwise the empty record stays, and params() still
    // returns a typeAERecord.
    if (params.type() == typeAERecord && params.isRecord())
        params_ = std::move(params);
}

AppleEvent::AppleEvent(AEEventClass eventClass, AEEventID eventID, AEDesc target,
    std::int16_t returnID, std::int32_t transactionID)
    : eventClass_(eventClass)
    , eventID_(eventID)
    , target_(std::move(target))
    , returnID_(returnID)
    , transactionID_(transactionID)
{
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
