#include "carbon/common/RefreshWait.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

namespace carbon {

RefreshClock SystemRefreshClock()
{
    return { [] { return QDateTime::currentSecsSinceEpoch(); },
        [] {
            // Painting goes on; a second press waits until this one is done.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
            QThread::msleep(10);
        } };
}

void WaitPastSecond(std::int64_t noted, const RefreshClock& clock)
{
    while (clock.seconds() <= noted)
        clock.letEventsThrough();
}

} // namespace carbon
