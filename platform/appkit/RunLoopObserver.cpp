#include "platform/appkit/RunLoopObserver.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

namespace appkit {

RunLoopObserver::RunLoopObserver(std::function<void()> callback)
{
    const QCoreApplication* app = QCoreApplication::instance();
    QAbstractEventDispatcher* dispatcher
        = app ? QAbstractEventDispatcher::instance(app->thread()) : nullptr;
    if (!dispatcher || !callback)
        return;
    // The connection owns the callback, and Qt keeps it alive through a call in progress,
    // so the callback may remove its own observer.
    connection_ = QObject::connect(
        dispatcher, &QAbstractEventDispatcher::aboutToBlock, std::move(callback));
}

RunLoopObserver::~RunLoopObserver()
{
    remove();
}

void RunLoopObserver::remove()
{
    QObject::disconnect(connection_);
    connection_ = {};
}

bool RunLoopObserver::isInstalled() const
{
    return static_cast<bool>(connection_);
}

} // namespace appkit
