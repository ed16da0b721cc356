#include "platform/appkit/MainThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace appkit {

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
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work),
        wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

} // namespace appkit
