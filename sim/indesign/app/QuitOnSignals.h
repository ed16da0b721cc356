#pragma once

// Ends the program's event loop when SIGTERM or SIGINT arrives, so it shuts down the way it
// does on a quit event: the signal handler only wakes the event loop.

#include <QObject>

class QSocketNotifier;

namespace sim::indesign {

class QuitOnSignals : public QObject {
public:
    // One per process; false when the signals cannot be caught.
    bool install();
    ~QuitOnSignals() override;

private:
    int fds_[2] = { -1, -1 };
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace sim::indesign
