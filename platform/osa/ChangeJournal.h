#pragma once

// The changes one script run made to the windows, each kept as the step that undoes it, so a
// run that fails can be taken back. A step undoes only what the run itself left: where
// something else changed the same thing since (a handler the run caused), the step leaves it.

#include <functional>
#include <vector>

namespace osa {

class ChangeJournal {
public:
    void record(std::function<void()> undo) { steps_.push_back(std::move(undo)); }
    // Runs the steps, the latest first, and forgets them.
    void undoAll();

private:
    std::vector<std::function<void()>> steps_;
};

// The journals of the runs in progress, the innermost last. While a Recording lives, changes
// go into its journal; one with no journal (null) records nowhere, as for a handler's changes
// and for undoing.
class JournalStack {
public:
    class Recording {
    public:
        Recording(JournalStack& stack, ChangeJournal* journal);
        ~Recording();
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;

    private:
        JournalStack& stack_;
    };

    void record(std::function<void()> undo);
    bool isRecording() const { return !journals_.empty() && journals_.back(); }

private:
    std::vector<ChangeJournal*> journals_;
};

} // namespace osa
