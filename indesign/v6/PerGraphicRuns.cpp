/*
 * A worker thread asks the runs in order, a task beside it builds the next run's events, and the
 * caller collects answers with takeNext. Each run has its own promise and future, so the caller
 * can take an answered run while later ones are still being asked.
 */
#include "indesign/v6/PerGraphicRuns.h"

#include <exception>
#include <utility>

PerGraphicRuns::PerGraphicRuns(GlueScanRequests& requests, std::vector<Needs> runs)
    : requests_(requests)
    , runs_(std::move(runs))
    , answers_(runs_.size())
{
    // The futures are all fetched before the worker starts, so neither vector changes size while
    // two threads use them.
    taken_.reserve(answers_.size());
    for (std::promise<Answers>& answers : answers_)
        taken_.push_back(answers.get_future());
    asking_ = std::async(std::launch::async, [this] { askAll(); });
}

PerGraphicRuns::~PerGraphicRuns()
{
    stop_ = true;
    asking_.wait();
}

PerGraphicRuns::Answers PerGraphicRuns::takeNext()
{
    // Taking more runs than were given makes at throw std::out_of_range.
    return taken_.at(next_++).get();
}

void PerGraphicRuns::askAll()
{
    const auto make = [this](std::size_t run, std::vector<AppleEvent> spent) {
        // The events of a run sent before are freed there too, not on the thread that sends.
        return std::async(std::launch::async, [this, run, spent = std::move(spent)]() mutable {
            spent = {};
            return GlueScanRequests::firstRequests(runs_[run]);
        });
    };
    // On an early exit this future's destructor waits for the task still building events, so the
    // task cannot outlive the object it reads.
    std::future<std::vector<AppleEvent>> made;
    if (!runs_.empty())
        made = make(0, {});
    std::vector<AppleEvent> spent;
    for (std::size_t run = 0; run < runs_.size() && !stop_; ++run) {
        try {
            std::vector<AppleEvent> first = made.get();
            if (run + 1 < runs_.size())
                made = make(run + 1, std::move(spent));
            Answers answers = requests_.askPerGraphic(runs_[run], first);
            spent = std::move(first);
            answers_[run].set_value(std::move(answers));
        } catch (...) {
            // Covers building as well as asking, since made.get() rethrows what the building task
            // threw.
            answers_[run].set_exception(std::current_exception());
            return;
        }
    }
}
