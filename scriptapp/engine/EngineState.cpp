/*
 * Defines the one engine state object and binds the global names to its fields, so a write through
 * a name and a write through the struct reach the same storage. The object is defined ahead of the
 * references.
 */
#include "scriptapp/engine/EngineState.h"

namespace scriptapp {

ScriptEngineState gScriptEngine;

UserPrefsImage& G_USERPREFS = gScriptEngine.userPrefs;
SettingsImage& G_CURDLGSETTINGS = gScriptEngine.curDlgSettings;
picinfo& G_PICINFO_FROMINDESIGN = gScriptEngine.picinfoFromInDesign;
picinfo& G_PICINFO_FROMCTOAPPLESCRIPT = gScriptEngine.picinfoFromCToAppleScript;
picinfo& G_PICINFO_SINGLEROWSELECTED = gScriptEngine.picinfoSingleRowSelected;
SInt32& G_FROMCTOAS_LISTROW = gScriptEngine.fromCToASListRow;
bool& G_SUPPRESSMAINLISTEVENTS = gScriptEngine.suppressMainListEvents;
bool& g_selectionchanged = gScriptEngine.selectionChanged;
DocStatus& G_DOCSTATUS = gScriptEngine.docStatus;
SInt32& G_FULLPICCOUNT = gScriptEngine.fullPicCount;
SInt32& G_DISPLAYPICCOUNT = gScriptEngine.displayPicCount;
PictureList& G_FULLPICLIST = gScriptEngine.fullPicList;
PictureList& G_DISPLAYPICLIST = gScriptEngine.displayPicList;
std::vector<SInt32>& G_SAVEDHILITEDROWS = gScriptEngine.savedHilitedRows;
SInt32& G_HILITEDROWSCOUNTER = gScriptEngine.hilitedRowsCounter;
bool& g_retainattributes = gScriptEngine.retainAttributes;
bool& g_replaceall = gScriptEngine.replaceAll;
SInt32& G_SELECTEDFINDLISTROW = gScriptEngine.selectedFindListRow;
bool& G_OPENWITHCREATORENABLED = gScriptEngine.openWithCreatorEnabled;
bool& G_STOPHANDLINGSORTING = gScriptEngine.stopHandlingSorting;
bool& G_REFRESHLISTAFTERSORTING = gScriptEngine.refreshListAfterSorting;

void ResetScriptEngineState()
{
    // Assigning in place keeps the object's address, so the references stay bound and see the
    // fresh values. Rows still pending are destroyed with the old state, not completed here.
    gScriptEngine = ScriptEngineState {};
}

bool ExtendedSelection()
{
    return G_CURDLGSETTINGS.hasFlag(kExtendedSelectionBit);
}

} // namespace scriptapp
