#include "platform/osa/ChangeJournal.h"

namespace osa {

void ChangeJournal::undoAll()
{
    auto steps = std::move(steps_);
    steps_.clear();
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        (*step)();
}

} // namespace osa
