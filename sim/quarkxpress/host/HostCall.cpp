#include "sim/quarkxpress/host/HostCall.h"

#include <cstdio>

namespace sim::quarkxpress {

XTError HostCall::finish(XTError result, bool offMainThread, bool injected)
{
    CallRecord record;
    record.op = op_;
    record.name = hostOpName(host_->kit(), op_);
    record.arguments = arguments_;
    record.result = result;
    record.offMainThread = offMainThread;
    record.injected = injected;
    host_->callLog().append(record);
    if (offMainThread)
        std::fprintf(stderr, "QuarkXPress: %s was asked off the main thread and refused\n",
            qPrintable(record.name));
    return result;
}

} // namespace sim::quarkxpress
