#pragma once

// For tests and benchmarks: the script side's windows "Main" and "Relink" loaded from the
// application's window descriptions and installed as the windows scripts address, with the
// engine's class registered, for the life of the object.

#include "platform/osa/Views.h"
#include "platform/osa/WindowModel.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace scriptapp::scriptside {

// "Main" and "Relink" as the application describes them; throws when a description cannot be
// read.
std::unique_ptr<osa::WindowModel> LoadOrvella31TestWindows();

class ScriptSideTestWindows {
public:
    // Installed as the windows scripts address unless asked not to (a second copy to compare
    // with).
    enum class Install { Yes, No };
    explicit ScriptSideTestWindows(Install install = Install::Yes);
    ~ScriptSideTestWindows();
    ScriptSideTestWindows(const ScriptSideTestWindows&) = delete;
    ScriptSideTestWindows& operator=(const ScriptSideTestWindows&) = delete;

    osa::WindowModel& model() { return *windows_; }
    osa::Window& main() { return *windows_->window(QStringLiteral("Main")); }
    // The view at the path of names from window "Main" ({"LEFTPLACARD", "LEFTPLACARD_PAGE"});
    // null when one is missing.
    osa::View* find(const QStringList& path);
    template <typename T> T& in(const QStringList& path) { return static_cast<T&>(*find(path)); }
    osa::TableView& pictureList();

private:
    std::unique_ptr<osa::WindowModel> windows_;
    bool installed_;
};

} // namespace scriptapp::scriptside
