/*
 * Gives GoogleTest readable text for descriptors and replies, so a failed comparison shows the
 * described value or the error number with its message.
 */
#include "sim/indesign/events/tests/EventsTestSupport.h"

#include "platform/appleevents/AEDescription.h"

void PrintTo(const AEDesc& desc, std::ostream* out)
{
    *out << ae::describe(desc);
}

namespace ae {

void PrintTo(const Reply& reply, std::ostream* out)
{
    if (reply.ok())
        *out << "ok: " << describe(reply.result);
    else
        *out << "error " << reply.errorNumber << " (" << reply.errorString.toStdString() << ")";
}

} // namespace ae
