#pragma once

// A watch on the test's main thread: while it lives, any stretch longer than the limit in
// which the event loop does not come round is a stall, and the test fails, naming the step
// that ran then. A file read, a render or a host round trip that product code does in an
// event handler, a slot or a call the test makes is such a stretch; work on other threads is
// not. Windows must never block that long, so tests of panels run their selection changes,
// panel updates and chooser answers under one:
//
//     testsupport::StallWatchdog watchdog; // 100 ms
//     watchdog.step("selecting the 40 MB EPS");
//     selectRow(3);
//     ASSERT_TRUE(testsupport::waitUntil([&] { return previewShown(); }));
//     // at the end of its scope the watchdog fails the test if the loop stalled
//
// Time the main thread spent runnable but waiting for a processor (a loaded machine) is not
// a stall: it is taken out of each stretch, as the kernel's scheduler statistics give it.
//
// What the test itself does on the main thread counts too: make the fixtures, and start what
// the panel must not wait for, before the watchdog starts (or between stop() and start()).

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

namespace testsupport {

class StallWatchdog {
public:
    static constexpr std::chrono::milliseconds kDefaultLimit { 100 };

    // Starts watching at once.
    explicit StallWatchdog(std::chrono::milliseconds limit = kDefaultLimit);
    // Stops and adds a test failure for the longest stall over the limit.
    ~StallWatchdog();
    StallWatchdog(const StallWatchdog&) = delete;
    StallWatchdog& operator=(const StallWatchdog&) = delete;

    // Names what the test does from now on, for the failure message.
    void step(const QString& what);
    // Pauses and resumes the watch (the time in between does not count).
    void stop();
    void start();

    // The longest stretch without a turn of the loop so far, and the step it fell in.
    std::chrono::milliseconds longestStall() const;
    QString longestStallStep() const { return longestStep_; }

private:
    void tick();

    const std::chrono::milliseconds limit_;
    QObject context_; // of the ticks
    QTimer ticks_;
    QElapsedTimer sinceTick_;
    qint64 queuedNsAtTick_ = 0;
    bool running_ = false;
    QString step_ = QStringLiteral("(no step named)");
    qint64 longestMs_ = 0;
    QString longestStep_;
};

} // namespace testsupport
