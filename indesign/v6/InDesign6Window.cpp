/*
 * Reloads the window on request and serves the static operations called back by name. Those
 * operations get no window passed in, so they work through globals or the shared window instance.
 */
#include "indesign/v6/InDesign6Window.h"

#include "browser/core/BrowserGlobals.h"
#include "indesign/v6/InDesign6State.h"

#include <utility>

InDesign6Window::InDesign6Window(MainWindow& mainWindow, const BrowserActions& actions,
    const BrowserProfile& profile, InDesignDocuments& documents, const ScriptChannel& channel,
    InDesignHostProfile host)
    : InDesignWindow(mainWindow, actions, profile, documents, std::move(host))
    , channel_(channel)
{
}

void InDesign6Window::updateOrvella()
{
    if (reloadIsRefused() || isWaitingForModalDialog())
        return;
    resetAndLoadAgain();
}

void InDesign6Window::SetModalMessageFlag(qint64 flag)
{
    gModalDialogIsShowing = flag != 0;
}

QString InDesign6Window::GetCurrentInDesignAppPath()
{
    if (gInDesignAppPath)
        return *gInDesignAppPath;
    return Window::GetCurrentInDesignAppPath();
}

bool InDesign6Window::CallASRoutine(const QString& handler, std::int32_t firstArgument,
    std::int32_t secondArgument, const QString& scriptResource)
{
    // The shared window may be absent or of another class; the checked cast gives null for both,
    // and the caller then gets false without a handler being run.
    const auto* window = dynamic_cast<InDesign6Window*>(sharedWindowInstance());
    if (!window)
        return false;
    return window->channel_.call(handler, firstArgument, secondArgument, scriptResource).result;
}
