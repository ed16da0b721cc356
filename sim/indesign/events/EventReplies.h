/*
 * A handler's result becomes its reply here, and a required parameter that is absent gets
 * errAEParamMissed.
 */
#pragma once

// Replies made from the model's errors, with their numbers unchanged.

#include "platform/appleevents/AEErrors.h"
#include "platform/appleevents/AppleEvent.h"
#include "sim/indesign/model/Result.h"

namespace sim::indesign {

inline ae::Reply failure(const Error& error)
{
    return ae::Reply::failure(error.code, error.message);
}

inline ae::Reply replyTo(const Status& status)
{
    return status ? ae::Reply::success() : failure(status.error());
}

inline ae::Reply missingParameter(const char* command, const char* what)
{
    // Both names go in through one arg call, so a %2 inside the first is not filled.
    return ae::Reply::failure(errAEParamMissed,
        QStringLiteral("The %1 command needs %2.")
            .arg(QLatin1String(command), QLatin1String(what)));
}

} // namespace sim::indesign
