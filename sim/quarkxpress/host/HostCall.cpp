/*
 * Ends a call that serve has taken up: reports a wrong-thread refusal, records the call when the
 * log is wanted, and passes the result back unchanged.
 */
#include "sim/quarkxpress/host/HostCall.h"

#include <cstdio>

namespace sim::quarkxpress {

XTError HostCall::finish(XTError result, bool offMainThread, bool injected)
{
    if (offMainThread)
        std::fprintf(stderr, "QuarkXPress: %s was asked off the main thread and refused\n",
            qPrintable(hostOpName(host_->kit(), op_)));
    // Comes after the message above, which is therefore printed even when no log is wanted.
    if (!host_->callLog().wanted())
        return result;
    CallRecord record;
    record.op = op_;
    record.name = host_->callLog().opName(host_->kit(), op_);
    record.arguments = arguments_;
    record.result = result;
    record.offMainThread = offMainThread;
    record.injected = injected;
    host_->callLog().append(record);
    return result;
}

} // namespace sim::quarkxpress
