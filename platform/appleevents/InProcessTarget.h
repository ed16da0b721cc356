#pragma once

// Sends to a handler table in this process. From the table's own thread the handler runs at
// once; from any other thread the event is queued to the table's thread and the sender waits
// for the reply up to the time-out. The table must outlive the target.

#include "platform/appleevents/HandlerTable.h"
#include "platform/appleevents/Target.h"

namespace ae {

class InProcessTarget final : public Target {
public:
    explicit InProcessTarget(HandlerTable& table)
        : table_(table)
    {
    }

    // On the table's thread the handler runs to its end whatever the time-out.
    Reply send(const AppleEvent& event, std::chrono::milliseconds timeout = kDefaultTimeout,
        SendMode mode = SendMode::waitReply) override;

private:
    HandlerTable& table_;
};

} // namespace ae
