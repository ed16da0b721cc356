/*
 * Loads the application's windows and, when installing, gives the scripting layer a plain pointer
 * to them while this object keeps the ownership. The destructor undoes the global steps only if
 * the constructor took them, so an uninstalled second copy leaves the installed one in place.
 */
#include "scriptapp/scriptside/fakes/ScriptSideTestWindows.h"

#include "platform/osa/ClassRegistry.h"
#include "platform/osa/OSAComponent.h"
#include "scriptapp/bridge/KestrinClass.h"
#include "scriptapp/window/ApplicationWindows.h"

#include <stdexcept>

namespace scriptapp::scriptside {

std::unique_ptr<osa::WindowModel> LoadOrvella31TestWindows()
{
    QString error;
    auto windows = LoadApplicationWindows(QStringLiteral(ORVELLA31_WINDOWS_DIR), error);
    // The loader's error text becomes an exception, so callers never receive a null model.
    if (!windows)
        throw std::runtime_error(error.toStdString());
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
    // Withdrawn here because windows_ is destroyed only after this body ends.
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
