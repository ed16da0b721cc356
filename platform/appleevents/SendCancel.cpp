/*
 * Holds one watched flag per thread in a thread-local pointer. Each scope saves the previous
 * pointer and puts it back, so nested scopes must end in reverse order and a flag must outlive its
 * scope.
 */
#include "platform/appleevents/SendCancel.h"

#include <algorithm>

namespace ae {

namespace {

constexpr std::chrono::milliseconds kCancelCheckInterval { 10 };

thread_local const std::atomic_bool* tWatched = nullptr;

} // namespace

CancelSendsWhen::CancelSendsWhen(const std::atomic_bool& canceled)
    : previous_(tWatched)
{
    tWatched = &canceled;
}

CancelSendsWhen::~CancelSendsWhen()
{
    tWatched = previous_;
}

bool sendCanceled()
{
    return tWatched && tWatched->load();
}

Clock::time_point nextCancelCheck(Clock::time_point deadline)
{
    // Setting the flag wakes nobody, so waits are cut into slices of 10 ms.
    return tWatched ? std::min(deadline, Clock::now() + kCancelCheckInterval) : deadline;
}

} // namespace ae
