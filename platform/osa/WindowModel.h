#pragma once

// The application's windows, as scripts see them: found by name, and changed only through
// their views (Views.h). While a script runs, its journal takes every change, so that a run
// that fails can be undone; the changes of the handlers it causes are theirs and stand.

#include "platform/osa/ChangeJournal.h"
#include "platform/osa/Views.h"

#include <QString>

#include <functional>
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

    // While one lives, changes are recorded into the journal; with none (null), nowhere, as
    // for a handler's changes and for undoing.
    class Recording {
    public:
        Recording(WindowModel& model, ChangeJournal* journal);
        ~Recording();
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;

    private:
        WindowModel& model_;
    };

    void record(std::function<void()> undo);
    bool isRecording() const { return !journals_.empty() && journals_.back(); }

private:
    std::vector<std::unique_ptr<Window>> windows_;
    std::vector<ChangeJournal*> journals_;
};

} // namespace osa
