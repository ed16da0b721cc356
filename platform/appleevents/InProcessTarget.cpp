#include "platform/appleevents/InProcessTarget.h"

#include "platform/appleevents/Deadline.h"
#include "platform/appleevents/SendCancel.h"

#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace ae {

namespace {

// One queued event: the sender waits on it, the table's thread fills it.
struct Call {
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    Reply reply;

    void finish(Reply answer)
    {
        {
            const std::lock_guard lock(mutex);
            if (done)
                return;
            reply = std::move(answer);
            done = true;
        }
        answered.notify_all();
    }
};

// Travels with the queued call. When the table goes away before running it, Qt drops the call
// unrun; the sender then learns at once that the connection is gone instead of waiting.
struct Unanswered {
    explicit Unanswered(std::shared_ptr<Call> pending)
        : call(std::move(pending))
    {
    }
    Unanswered(const Unanswered&) = delete;
    Unanswered& operator=(const Unanswered&) = delete;
    ~Unanswered() { call->finish(Reply::failure(connectionInvalid)); }
    std::shared_ptr<Call> call;
};

} // namespace

Reply InProcessTarget::send(
    const AppleEvent& event, std::chrono::milliseconds timeout, SendMode mode)
{
    if (QThread::currentThread() == table_.thread()) {
        Reply reply = table_.dispatch(event);
        if (mode == SendMode::noReply)
            return {};
        return reply;
    }
    if (sendCanceled())
        return Reply::failure(userCanceledErr);
    const auto deadline = deadlineAfter(timeout);
    auto call = std::make_shared<Call>();
    auto guard = std::make_shared<Unanswered>(call);
    HandlerTable* table = &table_;
    QMetaObject::invokeMethod(
        table_.receiver(), [guard, table, event] { guard->call->finish(table->dispatch(event)); },
        Qt::QueuedConnection);
    guard.reset();
    if (mode == SendMode::noReply)
        return {};
    std::unique_lock lock(call->mutex);
    while (!call->done) {
        // The call runs later all the same; its reply is dropped.
        if (sendCanceled())
            return Reply::failure(userCanceledErr);
        if (Clock::now() >= deadline)
            return Reply::failure(errAETimeout);
        call->answered.wait_until(lock, nextCancelCheck(deadline));
    }
    return std::move(call->reply);
}

} // namespace ae
