/*
 * Latches a cancel press in one flag, with the calling thread deciding how the press is looked
 * for; without an application object, every thread counts as off the main one.
 */
#include "browser/core/RunCancel.h"

#include "browser/core/ListRoutines.h"
#include "platform/carbon/UserCancel.h"

#include <QCoreApplication>
#include <QThread>

namespace {

bool onMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

RunCancel::RunCancel()
{
    if (onMainThread())
        OperationHasBeenCanceled();
}

bool RunCancel::canceled()
{
    if (canceled_.load(std::memory_order_relaxed))
        return true;
    const bool pressed = onMainThread() ? OperationHasBeenCanceled() : UserCancelPending();
    // A press taken from the queue is gone for the next call, so the flag keeps it.
    if (pressed)
        cancel();
    return pressed;
}
