#pragma once

// One long run at a time on a thread of its own, with a cancel of its own. The thread hands
// what it tells to the main thread through post, where the calls run in the order it made
// them; its closing call runs there last, once the thread has ended.

#include <QObject>

#include <functional>
#include <memory>
#include <thread>

class RunCancel;

class BackgroundRun {
public:
    BackgroundRun();
    // A running run is cancelled and waited for; what it had not handed over is dropped.
    ~BackgroundRun();
    BackgroundRun(const BackgroundRun&) = delete;
    BackgroundRun& operator=(const BackgroundRun&) = delete;

    // Starts work on the thread with a new cancel (made here: it drops a key press from
    // before); work answers the closing call. False, doing nothing, while a run is under way.
    // Main thread.
    bool start(std::function<std::function<void()>(RunCancel& cancel)> work);
    // The running run's cancel.
    void cancel();
    // From start until the closing call has run.
    bool isRunning() const { return running_; }
    // From the run's thread: call run later on the main thread.
    void post(std::function<void()> call);

private:
    void join();

    QObject context_; // the main thread's queue for the posted calls
    std::unique_ptr<RunCancel> cancel_;
    std::thread thread_;
    bool running_ = false;
};
