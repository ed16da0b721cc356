/*
 * Checks that an observer is called whenever the event loop is about to wait, until it is removed,
 * and that its callback may destroy it.
 */
#include "platform/appkit/RunLoopObserver.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace {

// Lets the loop wait a few times: each single shot wakes it once more.
void idleAFewTimes()
{
    QEventLoop loop;
    for (int i = 1; i <= 3; ++i)
        QTimer::singleShot(i * 10ms, &loop, [] {});
    QTimer::singleShot(50ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

TEST(RunLoopObserver, CalledWhenTheLoopIdlesUntilRemoved)
{
    int calls = 0;
    appkit::RunLoopObserver observer([&calls] { ++calls; });
    ASSERT_TRUE(observer.isInstalled());
    idleAFewTimes();
    // The single shots at 10, 20 and 30 ms each send the loop back to waiting, hence at least
    // three calls; other events may add more.
    EXPECT_GE(calls, 3);

    observer.remove();
    EXPECT_FALSE(observer.isInstalled());
    const int before = calls;
    idleAFewTimes();
    EXPECT_EQ(calls, before);
}

TEST(RunLoopObserver, CallbackMayRemoveItsOwnObserver)
{
    int calls = 0;
    // Declared before it is filled because the callback captures it by reference to reset it.
    std::unique_ptr<appkit::RunLoopObserver> observer;
    observer = std::make_unique<appkit::RunLoopObserver>([&] {
        ++calls;
        observer.reset();
    });
    idleAFewTimes();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(observer, nullptr);
}
