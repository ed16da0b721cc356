#pragma once

// A scan's per-graphic requests, run by run: each run's requests go together, and the runs go
// one after the other on a thread of their own from the moment they are known, while the
// records of the runs answered are made. The events of the next run are made on another thread
// while a run is under way, so that InDesign does not wait for them.

#include "indesign/v6/GlueScanRequests.h"

#include <atomic>
#include <cstddef>
#include <future>
#include <vector>

class PerGraphicRuns {
public:
    using Needs = std::vector<GlueScanRequests::Need>;
    using Answers = std::vector<GlueScanRequests::Answer>;

    // Starts asking the runs, in order; the requests must outlive the runs.
    PerGraphicRuns(GlueScanRequests& requests, std::vector<Needs> runs);
    // Asks no further run and waits for the one under way.
    ~PerGraphicRuns();
    PerGraphicRuns(const PerGraphicRuns&) = delete;
    PerGraphicRuns& operator=(const PerGraphicRuns&) = delete;

    // The answers of the next run not yet taken, once they are in; what asking it threw is
    // thrown here.
    Answers takeNext();

private:
    void askAll();

    GlueScanRequests& requests_;
    const std::vector<Needs> runs_;
    std::vector<std::promise<Answers>> answers_; // by run
    std::vector<std::future<Answers>> taken_; // by run
    std::size_t next_ = 0; // the run taken next
    std::atomic_bool stop_ = false;
    std::future<void> asking_; // last: it ends before the rest goes
};
