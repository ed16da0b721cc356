#pragma once

// Lets a thread stop waiting for the replies to its sends. While a CancelSendsWhen lives on a
// thread, every send that thread makes watches its flag: once the flag is set, from any
// thread, the send gives up within a few milliseconds with userCanceledErr, and the reply
// that comes later is dropped as a late one. Sends on other threads are not affected.

#include "platform/appleevents/Deadline.h"

#include <atomic>

namespace ae {

class CancelSendsWhen {
public:
    explicit CancelSendsWhen(const std::atomic_bool& canceled);
    ~CancelSendsWhen();
    CancelSendsWhen(const CancelSendsWhen&) = delete;
    CancelSendsWhen& operator=(const CancelSendsWhen&) = delete;

private:
    const std::atomic_bool* previous_;
};

// For the transports: whether the calling thread's sends were told to stop, and how long a
// wait may run before it looks again (the deadline itself while nothing is watched).
bool sendCanceled();
Clock::time_point nextCancelCheck(Clock::time_point deadline);

} // namespace ae
