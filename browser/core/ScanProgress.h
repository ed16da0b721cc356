#pragma once

// What the document scan shows while it reads the pictures: the list controller's progress
// bar, spinner and count text, and the periodic redraw of the current view's table.

#include <QString>

#include <chrono>

class ScanProgress {
public:
    virtual ~ScanProgress() = default;
    virtual void showProgressBar(qint64 minimum, qint64 maximum, qint64 value) = 0;
    virtual void setProgressValue(qint64 value) = 0;
    virtual void hideProgressBar() = 0;
    virtual void startSpinner() = 0;
    virtual void stopSpinner() = 0;
    virtual void setCountText(const QString& text) = 0;
    // Shows the records the display list gained since the last call, in the table of the
    // current view, and paints what changed at once.
    virtual void reloadCurrentTableAndRedisplay() = 0;
    // Empties the grid's image cache.
    virtual void clearCachedList() = 0;
};

// When a scan shows its progress: at its first step, then each time the interval has passed
// since it last did. A redraw costs far more than a record, so progress goes by time rather
// than by a count of records, and the user sees it move at the same pace at any size.
class ProgressPacing {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kInterval { 100 };

    explicit ProgressPacing(std::chrono::milliseconds interval = kInterval)
        : interval_(interval)
    {
    }

    bool due(Clock::time_point now)
    {
        if (shown_ && now - last_ < interval_)
            return false;
        shown_ = true;
        last_ = now;
        return true;
    }

private:
    std::chrono::milliseconds interval_;
    bool shown_ = false;
    Clock::time_point last_ {};
};
