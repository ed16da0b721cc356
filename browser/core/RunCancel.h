#pragma once

// The cancel of one run of a long operation (a batch move, a search, a rename): once the user
// pressed Ctrl+. or Esc during the run, or the run was told to stop, it stays cancelled for the
// rest of that run however often and from wherever it is asked, so a loop and its caller both
// see the one press. A new run starts with a new token, which first drops a press left from
// before it.

#include <atomic>

class RunCancel {
public:
    RunCancel();

    // Whether the run is cancelled. On the main thread a pending key press is taken from the
    // event queue (letting events through, OperationHasBeenCanceled); on another thread the
    // press is only read.
    bool canceled();
    void cancel() { canceled_.store(true, std::memory_order_relaxed); }
    // Set once the run is cancelled, for a walk that reads it from its own threads.
    const std::atomic<bool>& state() const { return canceled_; }

private:
    std::atomic<bool> canceled_ { false };
};
