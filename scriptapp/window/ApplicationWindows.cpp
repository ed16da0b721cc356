/*
 * Loads the two window descriptions in turn into one model. The first that cannot be loaded ends
 * the loop: the partly filled model is freed and the caller gets null.
 */
#include "scriptapp/window/ApplicationWindows.h"

#include "platform/osa/WindowDescription.h"

namespace scriptapp {

std::unique_ptr<osa::WindowModel> LoadApplicationWindows(const QString& folder, QString& error)
{
    auto windows = std::make_unique<osa::WindowModel>();
    for (const char* name : { "Main", "Relink" }) {
        auto window = osa::LoadWindowDescription(
            QStringLiteral("%1/%2.window.json").arg(folder, QLatin1StringView(name)), error);
        if (!window)
            return nullptr;
        windows->add(std::move(window));
    }
    return windows;
}

} // namespace scriptapp
