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

} // namespace osa
