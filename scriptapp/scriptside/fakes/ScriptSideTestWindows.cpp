#include "scriptapp/scriptside/fakes/ScriptSideTestWindows.h"

#include "platform/osa/ClassRegistry.h"
#include "platform/osa/OSAComponent.h"
#include "platform/osa/WindowDescription.h"
#include "scriptapp/bridge/KestrinClass.h"

#include <stdexcept>

namespace scriptapp::scriptside {

std::unique_ptr<osa::WindowModel> LoadOrvella31TestWindows()
{
    auto windows = std::make_unique<osa::WindowModel>();
    for (const char* name : { "Main", "Relink" }) {
        QString error;
        auto window = osa::LoadWindowDescription(
            QStringLiteral(ORVELLA31_WINDOWS_DIR "/%1.window.json").arg(QLatin1StringView(name)),
            error);
        if (!window)
            throw std::runtime_error(error.toStdString());
        windows->add(std::move(window));
    }
    return windows;
}

ScriptSideTestWindows::ScriptSideTestWindows(Install install)
    : windows_(LoadOrvella31TestWindows())
    , installed_(install == Install::Yes)
{
    if (!installed_)
        return;
    osa::SetApplicationWindows(windows_.get());
    RegisterKestrinClass();
}

ScriptSideTestWindows::~ScriptSideTestWindows()
{
    if (!installed_)
        return;
    osa::SetApplicationWindows(nullptr);
    osa::ClearClassMethods();
}

osa::View* ScriptSideTestWindows::find(const QStringList& path)
{
    osa::View* view = &main();
    for (const QString& name : path) {
        if (!view)
            return nullptr;
        view = view->child(name);
    }
    return view;
}

osa::TableView& ScriptSideTestWindows::pictureList()
{
    return in<osa::TableView>({ QStringLiteral("imainwap_list"), QStringLiteral("imainwap_list") });
}

} // namespace scriptapp::scriptside
