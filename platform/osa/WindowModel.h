#pragma once

// The application's windows, as scripts see them: found by name, and changed only through
// their views (Views.h). While a script runs, its journal takes every change, so that a run
// that fails can be undone; the changes of the handlers it causes are theirs and stand.

#include "platform/osa/ChangeJournal.h"
#include "platform/osa/Views.h"

#include <QString>

#include <memory>
#include <vector>

namespace osa {

class WindowModel {
public:
    WindowModel() = default;
    WindowModel(const WindowModel&) = delete;
    WindowModel& operator=(const WindowModel&) = delete;

    // Null when a window has the name already.
    Window* add(std::unique_ptr<Window> window);
    // Null when there is none.
    Window* window(const QString& name) const;
    const std::vector<std::unique_ptr<Window>>& windows() const { return windows_; }

    // The journals of the script runs in progress, which every change of the windows goes to.
    JournalStack& journals() { return journals_; }

private:
    std::vector<std::unique_ptr<Window>> windows_;
    JournalStack journals_;
};

} // namespace osa
