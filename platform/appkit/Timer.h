#pragma once

// A repeating timer that also fires while a modal dialog, a modal run of a window, a sheet,
// a menu or any other nested event loop runs on its thread.

#include <chrono>
#include <functional>
#include <memory>

class QTimer;

namespace appkit {

class RepeatingTimer {
public:
    // Fires on the thread that makes it, every interval once started.
    RepeatingTimer(std::chrono::milliseconds interval, std::function<void()> callback);
    ~RepeatingTimer();
    RepeatingTimer(const RepeatingTimer&) = delete;
    RepeatingTimer& operator=(const RepeatingTimer&) = delete;

    // The callback may stop, invalidate or destroy its own timer.
    void start();
    void stop();
    // Stops for good and lets go of the callback; start() does nothing afterwards.
    void invalidate();

    bool isActive() const;
    bool isValid() const { return static_cast<bool>(callback_); }

private:
    void fire();

    std::unique_ptr<QTimer> timer_;
    std::function<void()> callback_;
    std::shared_ptr<int> firing_; // calls in progress; outlives this timer while they run
};

} // namespace appkit
