/*
 * Checks a condition every 5 ms in a nested event loop, until it holds or time runs out.
 */
#include "tests/support/EventLoop.h"

#include <QEventLoop>
#include <QTimer>

namespace testsupport {

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(5);
    // A condition that already holds needs no loop.
    if (!condition())
        loop.exec();
    return condition();
}

} // namespace testsupport
