#pragma once

// The engine's process-wide state in one struct, so that it is easy to see and to reset; the
// system's global names are references to its fields. Everything runs on the main thread.

#include "scriptapp/engine/PictureList.h"
#include "scriptapp/engine/SettingsImage.h"
#include "scriptapp/engine/picinfo.h"

#include <array>
#include <memory>
#include <set>
#include <vector>

namespace scriptapp {

inline constexpr int kTriggerCount = 7;

// The front document's unit codes (0 inches, 1 millimetres, 3 picas, 4 points,
// 7 centimetres), horizontal then vertical.
struct DocStatus {
    SInt16 horizontalUnits = 0;
    SInt16 verticalUnits = 0;
};

// The rows of a document load whose files are still being read (FullListLoad): the list
// routines complete them before they use the lists.
class PendingRows {
public:
    virtual ~PendingRows() = default;
    virtual void complete() = 0;
};

struct ScriptEngineState {
    UserPrefsImage userPrefs;
    SettingsImage curDlgSettings; // the window's working copy of userPrefs.settings

    picinfo picinfoFromInDesign {}; // staging: what the script side reports of one graphic
    picinfo picinfoFromCToAppleScript {}; // hand-over: the picture a trigger is about
    picinfo picinfoSingleRowSelected {}; // the picture the information panel shows
    SInt32 fromCToASListRow = 0; // the full-list row being re-read
    bool suppressMainListEvents = false;
    bool selectionChanged = false; // a row was re-read: the panel shows it anew
    std::array<bool, kTriggerCount> triggerWasExpanded {};
    DocStatus docStatus;

    SInt32 fullPicCount = 0; // as the script side announced it
    SInt32 displayPicCount = 0;
    PictureList fullPicList;
    PictureList displayPicList;
    std::unique_ptr<PendingRows> pendingRows;
    std::vector<SInt32> savedHilitedRows; // first key ids, in display order
    SInt32 hilitedRowsCounter = 0;

    bool retainAttributes = false;
    bool replaceAll = false;
    SInt32 selectedFindListRow = -1;
    bool openWithCreatorEnabled = false;
    bool stopHandlingSorting = false;
    bool refreshListAfterSorting = false;

    // The text value ids whose last text had no exact Mac OS Roman form.
    std::set<SInt32> inexactTextValues;
};
extern ScriptEngineState gScriptEngine;

// Back to the state of a program that has just started.
void ResetScriptEngineState();

extern UserPrefsImage& G_USERPREFS;
extern SettingsImage& G_CURDLGSETTINGS;
extern picinfo& G_PICINFO_FROMINDESIGN;
extern picinfo& G_PICINFO_FROMCTOAPPLESCRIPT;
extern picinfo& G_PICINFO_SINGLEROWSELECTED;
extern SInt32& G_FROMCTOAS_LISTROW;
extern bool& G_SUPPRESSMAINLISTEVENTS;
extern bool& g_selectionchanged;
extern DocStatus& G_DOCSTATUS;
extern SInt32& G_FULLPICCOUNT;
extern SInt32& G_DISPLAYPICCOUNT;
extern PictureList& G_FULLPICLIST;
extern PictureList& G_DISPLAYPICLIST;
extern std::vector<SInt32>& G_SAVEDHILITEDROWS;
extern SInt32& G_HILITEDROWSCOUNTER;
extern bool& g_retainattributes;
extern bool& g_replaceall;
extern SInt32& G_SELECTEDFINDLISTROW;
extern bool& G_OPENWITHCREATORENABLED;
extern bool& G_STOPHANDLINGSORTING;
extern bool& G_REFRESHLISTAFTERSORTING;

// With the extended-selection bit of the window settings set (it is from every launch on).
bool ExtendedSelection();

} // namespace scriptapp
