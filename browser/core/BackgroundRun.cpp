/*
 * Hands work to a worker thread; the closing call it returns is queued behind its other posts and
 * ends the run on the main thread.
 */
#include "browser/core/BackgroundRun.h"

#include "browser/core/RunCancel.h"

#include <QMetaObject>

BackgroundRun::BackgroundRun() = default;

BackgroundRun::~BackgroundRun()
{
    cancel();
    join();
}

bool BackgroundRun::start(std::function<std::function<void()>(RunCancel& cancel)> work)
{
    if (running_)
        return false;
    // Assigning to a std::thread that is still joinable would terminate the program.
    join();
    running_ = true;
    cancel_ = std::make_unique<RunCancel>();
    thread_ = std::thread([this, work = std::move(work), &cancel = *cancel_] {
        std::function<void()> closing = work(cancel);
        post([this, closing = std::move(closing)] {
            join();
            // Cleared before closing runs, so closing itself may start the next run.
            running_ = false;
            closing();
        });
    });
    return true;
}

void BackgroundRun::cancel()
{
    if (cancel_)
        cancel_->cancel();
}

// Queued calls to one object keep their order.
void BackgroundRun::post(std::function<void()> call)
{
    QMetaObject::invokeMethod(&context_, std::move(call), Qt::QueuedConnection);
}

void BackgroundRun::join()
{
    if (thread_.joinable())
        thread_.join();
}
