/*
 * Checks on which thread performOnMainThread runs its work and when the caller gets control back.
 * Called on the main thread, the work runs at once whether or not waiting is asked for. From a
 * worker it is run by the main thread's event processing, so the tests pump events by hand and
 * record the executing thread in an atomic.
 */
#include "platform/appkit/MainThread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

QThread* mainThread()
{
    return QCoreApplication::instance()->thread();
}

} // namespace

TEST(MainThread, OnTheMainThreadWorkRunsInlineEvenWhenWaiting)
{
    EXPECT_TRUE(appkit::isMainThread());
    for (const bool wait : { false, true }) {
        bool ran = false;
        appkit::performOnMainThread([&ran] { ran = true; }, wait);
        EXPECT_TRUE(ran) << wait;
    }
}

TEST(MainThread, WaitingWorkerResumesAfterTheWorkRanOnTheMainThread)
{
    std::atomic<QThread*> ranOn { nullptr };
    std::atomic<bool> sawResult { false };
    std::atomic<bool> done { false };
    std::thread worker([&] {
        EXPECT_FALSE(appkit::isMainThread());
        int value = 0;
        appkit::performOnMainThread(
            [&] {
                ranOn = QThread::currentThread();
                value = 42;
            },
            true);
        // The plain int needs no lock because the waiting call returns after the work has written
        // it.
        sawResult = value == 42;
        done = true;
    });
    // Joining without processing events first would deadlock: the worker waits for work that this
    // thread has to run.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    worker.join();

    EXPECT_EQ(ranOn, mainThread());
    EXPECT_TRUE(sawResult);
}

TEST(MainThread, WorkerThatDoesNotWaitReturnsBeforeTheWorkRuns)
{
    std::atomic<QThread*> ranOn { nullptr };
    std::thread worker(
        [&] { appkit::performOnMainThread([&] { ranOn = QThread::currentThread(); }, false); });
    worker.join(); // the main loop is not running: a waiting call would never return
    EXPECT_EQ(ranOn, nullptr);

    QCoreApplication::processEvents();
    EXPECT_EQ(ranOn, mainThread());
}
