/*
 * Runs undo steps newest first, and sends each recorded change to the innermost run's journal, or
 * nowhere if that is null.
 */
#include "platform/osa/ChangeJournal.h"

namespace osa {

void ChangeJournal::undoAll()
{
    // Taken out first, so a step that records here cannot disturb the loop.
    auto steps = std::move(steps_);
    steps_.clear();
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        (*step)();
}

JournalStack::Recording::Recording(JournalStack& stack, ChangeJournal* journal)
    : stack_(stack)
{
    stack_.journals_.push_back(journal);
}

JournalStack::Recording::~Recording()
{
    stack_.journals_.pop_back();
}

void JournalStack::record(std::function<void()> undo)
{
    if (isRecording())
        journals_.back()->record(std::move(undo));
}

} // namespace osa
