#include "platform/appkit/MainThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace appkit {

namespace {

// The waiting caller's side of a hand-off. A standard mutex rather than Qt's blocking
// connection, so that thread checkers see the work happen before the caller goes on.
class Handoff {
public:
    void finish()
    {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        finished_.notify_all();
    }
    void wait()
    {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return done_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
};

// Travels with the queued work: it finishes the hand-off once the work has run, or when the
// work is dropped unrun (the application went away), so the caller never waits for ever.
class FinishWhenGone {
public:
    explicit FinishWhenGone(std::shared_ptr<Handoff> handoff)
        : handoff_(std::move(handoff))
    {
    }
    FinishWhenGone(const FinishWhenGone&) = delete;
    FinishWhenGone& operator=(const FinishWhenGone&) = delete;
    ~FinishWhenGone() { handoff_->finish(); }

private:
    std::shared_ptr<Handoff> handoff_;
};

} // namespace

bool isMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void performOnMainThread(std::function<void()> work, bool wait)
{
    if (!work)
        return;
    if (isMainThread()) {
        work();
        return;
    }
    if (!wait) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
        return;
    }
    const auto handoff = std::make_shared<Handoff>();
    auto finisher = std::make_shared<FinishWhenGone>(handoff);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [work = std::move(work), finisher = std::move(finisher)]() mutable {
            work();
            finisher.reset();
        },
        Qt::QueuedConnection);
    handoff->wait();
}

} // namespace appkit
