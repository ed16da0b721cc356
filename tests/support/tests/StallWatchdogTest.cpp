/*
 * Tests the stall watchdog by blocking the main thread for known times and checking what it
 * reports. Blocking happens either in a zero timer, which fires once spin() runs the event loop,
 * or directly in the test body. The step name set before a block is the one the watchdog has to
 * give.
 */
#include "tests/support/StallWatchdog.h"

#include "tests/support/EventLoop.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;
using testsupport::StallWatchdog;

// Runs the event loop for the time, answering nothing.
void spin(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // The clock ends the wait; the extra second only keeps the timeout from coming first.
    testsupport::waitUntil([&] { return clock.elapsed() >= ms; }, ms + 1000);
}

TEST(StallWatchdogTest, AHandlerThatBlocksTheLoopFailsTheTestNamingTheStep)
{
    // The watchdog lives inside the statement, so whatever it reports up to its destruction is
    // caught by the macro, which wants exactly one failure holding the text.
    EXPECT_NONFATAL_FAILURE(
        {
            StallWatchdog watchdog;
            watchdog.step(QStringLiteral("reading the large file"));
            QTimer::singleShot(0, [] { std::this_thread::sleep_for(160ms); });
            spin(250);
        },
        "while reading the large file");
}

TEST(StallWatchdogTest, WorkOnAnotherThreadAndPausedStretchesDoNotCount)
{
    StallWatchdog watchdog;
    watchdog.step(QStringLiteral("waiting for a worker"));
    auto worker = std::async(std::launch::async, [] { std::this_thread::sleep_for(200ms); });
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return worker.wait_for(0s) == std::future_status::ready; }, 2000));
    watchdog.stop();
    std::this_thread::sleep_for(150ms); // the test making a fixture
    watchdog.start();
    spin(20);
    EXPECT_LT(watchdog.longestStall(), StallWatchdog::kDefaultLimit);
}

TEST(StallWatchdogTest, TheLongestStallIsKeptWithItsStep)
{
    StallWatchdog watchdog(1000ms);
    watchdog.step(QStringLiteral("short"));
    // The limit of 1000 ms is far above both sleeps, so this test records stalls without failing
    // on them.
    QTimer::singleShot(0, [] { std::this_thread::sleep_for(30ms); });
    spin(60);
    watchdog.step(QStringLiteral("long"));
    std::this_thread::sleep_for(120ms); // a call the test makes counts too
    // A later step must not replace the name kept with the 120 ms stall.
    watchdog.step(QStringLiteral("after"));
    spin(20);
    EXPECT_GE(watchdog.longestStall(), 120ms);
    EXPECT_EQ(watchdog.longestStallStep(), QStringLiteral("long"));
}

} // namespace
