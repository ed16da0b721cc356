#include "tests/support/StallWatchdog.h"

#include <gtest/gtest.h>

#include <fstream>

namespace testsupport {

namespace {

// Often enough that a stall is measured to a few milliseconds.
constexpr int kTickIntervalMs = 5;

// Nanoseconds the calling thread has waited on a run queue, 0 where the kernel does not say.
qint64 queuedNanoseconds()
{
    std::ifstream stats("/proc/thread-self/schedstat");
    qint64 running = 0;
    qint64 queued = 0;
    return stats >> running >> queued ? queued : 0;
}

} // namespace

StallWatchdog::StallWatchdog(std::chrono::milliseconds limit)
    : limit_(limit)
{
    ticks_.setInterval(kTickIntervalMs);
    ticks_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks_, &QTimer::timeout, &context_, [this] { tick(); });
    start();
}

StallWatchdog::~StallWatchdog()
{
    stop();
    if (longestMs_ > limit_.count())
        ADD_FAILURE() << "The event loop was blocked for " << longestMs_ << " ms (limit "
                      << limit_.count() << " ms) while " << longestStep_.toStdString();
}

void StallWatchdog::step(const QString& what)
{
    tick(); // the stretch so far belongs to the step before
    step_ = what;
}

void StallWatchdog::start()
{
    if (running_)
        return;
    running_ = true;
    sinceTick_.start();
    queuedNsAtTick_ = queuedNanoseconds();
    ticks_.start();
}

void StallWatchdog::stop()
{
    if (!running_)
        return;
    tick();
    ticks_.stop();
    running_ = false;
}

std::chrono::milliseconds StallWatchdog::longestStall() const
{
    return std::chrono::milliseconds(longestMs_);
}

void StallWatchdog::tick()
{
    if (!running_)
        return;
    const qint64 queuedNs = queuedNanoseconds();
    const qint64 gap = sinceTick_.restart() - (queuedNs - queuedNsAtTick_) / 1'000'000;
    queuedNsAtTick_ = queuedNs;
    if (gap > longestMs_) {
        longestMs_ = gap;
        longestStep_ = step_;
    }
}

} // namespace testsupport
