/*
 * Exposes the engine's free functions to the script side as static methods of one class that holds
 * no data of its own. Most calls pass straight through to the engine, where the state is kept.
 * Texts are converted on the way, and a few methods add a step, such as bringing the search's
 * controls up to date after the main window's.
 */
#include "scriptapp/bridge/ScriptBridge.h"

#include "platform/carbon/MacRoman.h"
#include "scriptapp/bridge/EngineStartup.h"
#include "scriptapp/bridge/RelinkWindow.h"
#include "scriptapp/bridge/StatusRecheck.h"
#include "scriptapp/bridge/UserActions.h"
#include "scriptapp/bridge/ValueChannel.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/FullListLoad.h"
#include "scriptapp/engine/PictureInfo.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/engine/PreferencesFile.h"
#include "scriptapp/engine/RowStaging.h"
#include "scriptapp/search/FindButtons.h"
#include "scriptapp/search/SearchVolumes.h"
#include "scriptapp/window/ListViewRoutines.h"
#include "scriptapp/window/MainWindowEvents.h"
#include "scriptapp/window/PictureTable.h"

#include <cstring>

namespace scriptapp {

QString ASKAOrvella::GetStringValueFromCGlobal(SInt32 id)
{
    const TextValue value = scriptapp::GetStringValueFromCGlobal(id);
    // The flag picks the decoding, and a wrong pick garbles accents: "é" is the byte 8E in Mac OS
    // Roman but C3 A9 in UTF-8, and those two bytes read as Mac OS Roman give "√©".
    return value.systemEncoding ? QString::fromUtf8(value.bytes) : MacRomanToQString(value.bytes);
}

SInt32 ASKAOrvella::GetIntValueFromCGlobal(SInt32 id)
{
    // The namespace qualifier matters here and in the other methods that share a name with their
    // engine routine: the bare name would find the method itself, which would then call itself
    // without end.
    return scriptapp::GetIntValueFromCGlobal(id);
}

bool ASKAOrvella::GetBoolValueFromCGlobal(SInt32 id)
{
    return scriptapp::GetBoolValueFromCGlobal(id);
}

void ASKAOrvella::SetBoolValueToCGlobal(SInt32 id, bool value)
{
    scriptapp::SetBoolValueToCGlobal(id, value);
}

void ASKAOrvella::SetStringValueToCGlobal(SInt32 id, const QString& value)
{
    bool lossless = true;
    const std::string macRoman = QStringToMacRoman(value, &lossless);
    const bool whole = scriptapp::SetStringValueToCGlobal(id, macRoman);
    // Exact only when both steps kept everything: each character had a Mac OS Roman form, and the
    // store took the whole text. The result is noted after each store, for exact texts too, so the
    // note belongs to the value just set.
    NoteTextValueExactness(id, lossless && whole);
}

void ASKAOrvella::SetIntValueToCGlobal(SInt32 id, SInt32 value)
{
    scriptapp::SetIntValueToCGlobal(id, value);
}

void ASKAOrvella::SetLongValueToCGlobal(SInt32 id, UInt32 value)
{
    scriptapp::SetLongValueToCGlobal(id, value);
}

void ASKAOrvella::SetFloatValueToCGlobal(SInt32 id, float value)
{
    scriptapp::SetFloatValueToCGlobal(id, value);
}

void ASKAOrvella::GetPreferences()
{
    scriptapp::GetPreferences();
}

void ASKAOrvella::TransferVariablesToUserPrefs()
{
    scriptapp::TransferVariablesToUserPrefs();
}

void ASKAOrvella::SavePreferences()
{
    scriptapp::SavePreferences();
}

void ASKAOrvella::HandleActivate()
{
    scriptapp::HandleActivate();
}

void ASKAOrvella::HandleInitialize()
{
    scriptapp::HandleInitialize();
}

void ASKAOrvella::GetAndFillOneFullListEntry(SInt32 row)
{
    scriptapp::GetAndFillOneFullListEntry(row);
}

void ASKAOrvella::GetAndFillFullListEntries(
    SInt32 count, const std::function<void(SInt32 row)>& stage)
{
    scriptapp::GetAndFillFullListEntries(count, stage);
}

void ASKAOrvella::CallUserActionRoutine(SInt32 code, SInt32 p1, SInt32 p2)
{
    HandleUserAction(code, p1, p2);
}

void ASKAOrvella::HandleClickOnColumnHeader(SInt32 headerItemID)
{
    // A user's click has a routine of its own; HandleClickOnColumnHeader in the namespace is the
    // one the relink code calls to sort the table again.
    UserAction_HandleClickOnColumnHeader(headerItemID);
}

void ASKAOrvella::HandleLoadControls()
{
    scriptapp::HandleLoadControls();
    LoadSearchControls();
}

void ASKAOrvella::HandleListSelectionChanged(const QString& selectedRows)
{
    scriptapp::HandleListSelectionChanged(selectedRows);
    // The search's buttons follow the table's selection too.
    UpdateFindButtons();
}

void ASKAOrvella::LoadApplicationCGlobals()
{
    scriptapp::LoadApplicationCGlobals();
}

void ASKAOrvella::SetNewPictureID(SInt32 oldID, SInt32 newID)
{
    scriptapp::SetNewPictureID(oldID, newID);
}

void ASKAOrvella::SetInitialListRowSelection()
{
    scriptapp::SetInitialListRowSelection();
}

void ASKAOrvella::CopyFullPathUsingFileSystemRepresentation(const QString& path)
{
    // The copy below has no length check of its own. It relies on these bytes never exceeding
    // kPathFieldSize; a longer result would overrun the field and make the size of the fill wrap
    // around.
    const std::string bytes = StagedPathBytes(path);
    char* field = StagingRecord().posixPath;
    std::memcpy(field, bytes.data(), bytes.size());
    // Zeroing the rest ends the string and removes what a longer earlier path left behind. With no
    // bytes to copy, the whole field is cleared.
    std::memset(field + bytes.size(), 0, kPathFieldSize - bytes.size());
}

void ASKAOrvella::DisposePictureListsInMemory()
{
    scriptapp::DisposePictureListsInMemory();
}

void ASKAOrvella::HandleFindListSelectionChanged(SInt32 row)
{
    scriptapp::HandleFindListSelectionChanged(row);
}

void ASKAOrvella::CheckForPicStatusChange()
{
    scriptapp::CheckForPicStatusChange();
}

void ASKAOrvella::HandleRelinkLoadControls()
{
    scriptapp::HandleRelinkLoadControls();
}

void ASKAOrvella::SetRelinkGlobals(SInt32 retain, SInt32 replaceAll)
{
    scriptapp::SetRelinkGlobals(retain, replaceAll);
}

void ASKAOrvella::HandleRelinkPicture()
{
    scriptapp::HandleRelinkPicture();
}

void getNameForCLanguage()
{
}

void ForceLoseFocusOnAnyEditField()
{
}

} // namespace scriptapp
