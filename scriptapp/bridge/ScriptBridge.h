#pragma once

// What the application object offers the script side: each method forwards to the engine
// routine of its name. Texts arrive as strings and are kept in Mac OS Roman; a text that has
// no exact form there is kept with "?" for its other characters, for display only, and
// StringValueIsExact (ValueChannel.h) tells its readers so.

#include "platform/carbon/MacTypes.h"

#include <QString>

#include <functional>

namespace scriptapp {

class ASKAOrvella {
public:
    static QString GetStringValueFromCGlobal(SInt32 id);
    static SInt32 GetIntValueFromCGlobal(SInt32 id);
    static bool GetBoolValueFromCGlobal(SInt32 id);
    static void SetBoolValueToCGlobal(SInt32 id, bool value);
    static void SetStringValueToCGlobal(SInt32 id, const QString& value);
    static void SetIntValueToCGlobal(SInt32 id, SInt32 value);
    static void SetLongValueToCGlobal(SInt32 id, UInt32 value);
    static void SetFloatValueToCGlobal(SInt32 id, float value);
    static void GetPreferences();
    static void TransferVariablesToUserPrefs();
    static void SavePreferences();
    static void HandleActivate();
    static void HandleInitialize();
    static void GetAndFillOneFullListEntry(SInt32 row);
    // Each row as stage(row), then GetAndFillOneFullListEntry(row), would fill it; stage sets
    // the row's values through this class, on several threads, each staging rows of its own.
    static void GetAndFillFullListEntries(
        SInt32 count, const std::function<void(SInt32 row)>& stage);
    // A user action of window "Main": its code and two numbers.
    static void CallUserActionRoutine(SInt32 code, SInt32 p1, SInt32 p2);
    // A click on the column header of that item id.
    static void HandleClickOnColumnHeader(SInt32 headerItemID);
    static void HandleLoadControls();
    static void HandleListSelectionChanged(const QString& selectedRows);
    static void LoadApplicationCGlobals();
    static void SetNewPictureID(SInt32 oldID, SInt32 newID);
    static void SetInitialListRowSelection();
    // The path's file-system bytes into the staging record; a path the field cannot hold
    // whole (999 bytes) leaves it empty, so the record names no file rather than another.
    static void CopyFullPathUsingFileSystemRepresentation(const QString& path);
    static void DisposePictureListsInMemory();
    static void HandleFindListSelectionChanged(SInt32 row);
    // "__CheckForPicStatusChange": the application became active again.
    static void CheckForPicStatusChange();
    // Window "Relink".
    static void HandleRelinkLoadControls();
    static void SetRelinkGlobals(SInt32 retain, SInt32 replaceAll);
    static void HandleRelinkPicture();
};

// Routines the script side knows by name; they take nothing and do nothing.
void getNameForCLanguage();
void ForceLoseFocusOnAnyEditField();

} // namespace scriptapp
