#pragma once

// A run-loop observer: a function called each time the main event loop, or a modal or
// nested loop on the main thread, is about to wait for events.

#include <QMetaObject>

#include <functional>

namespace appkit {

class RunLoopObserver {
public:
    // Installs the observer on the main thread's event loop; the callback runs on the main
    // thread and must not run an event loop itself. Not installed without an application.
    explicit RunLoopObserver(std::function<void()> callback);
    ~RunLoopObserver();
    RunLoopObserver(const RunLoopObserver&) = delete;
    RunLoopObserver& operator=(const RunLoopObserver&) = delete;

    // Stops the calls; may be called from within the callback.
    void remove();
    bool isInstalled() const;

private:
    QMetaObject::Connection connection_;
};

} // namespace appkit
