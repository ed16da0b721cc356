/*
 * Brings the engine's global state to a known condition, at launch and again before a document's
 * pictures are loaded. The second step takes its size from G_FULLPICCOUNT, so the announced count
 * must be stored there first.
 */
#include "scriptapp/bridge/EngineStartup.h"

#include "scriptapp/engine/EngineAlerts.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/window/WindowNames.h"
#include "scriptapp/window/WindowOperations.h"

#include <algorithm>

namespace scriptapp {

void LoadApplicationCGlobals()
{
    // The bit is or-ed in, so the other flags of both settings keep their values.
    G_USERPREFS.settings.setFlags(G_USERPREFS.settings.flags() | kExtendedSelectionBit);
    G_CURDLGSETTINGS.setFlags(G_CURDLGSETTINGS.flags() | kExtendedSelectionBit);
    g_retainattributes = true;
    g_replaceall = true;
    G_SELECTEDFINDLISTROW = -1;
    G_OPENWITHCREATORENABLED = true;
    G_STOPHANDLINGSORTING = false;
    G_REFRESHLISTAFTERSORTING = false;
    gScriptEngine.triggerWasExpanded = {};
    G_SAVEDHILITEDROWS.clear();
    G_HILITEDROWSCOUNTER = 0;
    G_SUPPRESSMAINLISTEVENTS = false;
}

void HandleInitialize()
{
    // The whole count: 40,000 graphics are not a negative number of rows.
    G_FULLPICCOUNT = std::max(G_FULLPICCOUNT, 0);
    // The new display list holds no row until it is built.
    G_DISPLAYPICCOUNT = 0;
    // The old lists go before the new ones are requested, so the two sets are not held together.
    DisposePictureListsInMemory();
    if (InitializePictureListsInMemory(G_FULLPICCOUNT) == noErr)
        return;
    NoteAlert(QStringLiteral("Not enough memory to continue."));
    G_FULLPICCOUNT = 0;
    Hide1Control(kProgressBar, kMainWindow);
}

} // namespace scriptapp
