#include "platform/osa/WindowModel.h"

namespace osa {

Window* WindowModel::add(std::unique_ptr<Window> window)
{
    if (this->window(window->name()))
        return nullptr;
    window->model_ = this;
    windows_.push_back(std::move(window));
    return windows_.back().get();
}

Window* WindowModel::window(const QString& name) const
{
    // A handful of windows: a scan beats an index.
    for (const auto& window : windows_) {
        if (window->name() == name)
            return window.get();
    }
    return nullptr;
}

WindowModel::Recording::Recording(WindowModel& model, ChangeJournal* journal)
    : model_(model)
{
    model_.journals_.push_back(journal);
}

WindowModel::Recording::~Recording()
{
    model_.journals_.pop_back();
}

void WindowModel::record(std::function<void()> undo)
{
    if (isRecording())
        journals_.back()->record(std::move(undo));
}

} // namespace osa
