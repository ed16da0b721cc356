#include "platform/osa/WindowModel.h"

namespace osa {

Window* WindowModel::add(std::unique_ptr<Window> window)
{
    if (this->window(window->name()))
        return nullptr;
    window->journals_ = &journals_;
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

} // namespace osa
