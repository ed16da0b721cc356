/*
 * Keeps the selected match and the buttons beside the result list in step, and carries out Reveal
 * and Open on that match. A new selection is stored as an index counted from 0, or -1, before the
 * buttons are set from it. Relink depends on the picture list too, so a change there also calls
 * for UpdateFindButtons.
 */
#include "scriptapp/search/FindButtons.h"

#include "carbon/common/files/FinderLaunch.h"
#include "scriptapp/engine/EngineAlerts.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/ListSelection.h"
#include "scriptapp/search/FindControls.h"
#include "scriptapp/search/FindTable.h"
#include "scriptapp/window/WindowNames.h"
#include "scriptapp/window/WindowOperations.h"

#include <QFileInfo>

namespace scriptapp {
namespace {

void SetEnabled(const QString& control, bool enabled)
{
    enabled ? Enable1Control(control, kMainWindow) : Disable1Control(control, kMainWindow);
}

// The selected match's path while its file is there; else a beep and nothing.
const findinfo* SelectedMatchOnDisk()
{
    const findinfo* match = SelectedFindMatch();
    // Looked up at the click, since the file may have gone after the Find.
    if (!match || !QFileInfo::exists(match->path)) {
        EngineBeep();
        return nullptr;
    }
    return match;
}

} // namespace

void HandleFindListSelectionChanged(SInt32 row)
{
    // With two matches, row 2 is stored as 1, and row 3 as -1.
    G_SELECTEDFINDLISTROW = row > 0 && FindMatchAt(row - 1) ? row - 1 : -1;
    UpdateFindButtons();
}

void UpdateFindButtons()
{
    const bool matchSelected = SelectedFindMatch() != nullptr;
    SetEnabled(kFindRelinkButton, matchSelected && CountSelectedRows() == 1);
    SetEnabled(kFindRevealButton, matchSelected);
    SetEnabled(kFindOpenButton, matchSelected);
}

void RevealSelectedFindMatch()
{
    if (const findinfo* match = SelectedMatchOnDisk())
        carbon::MyRevealFolder(match->path);
}

void OpenSelectedFindMatch()
{
    if (const findinfo* match = SelectedMatchOnDisk())
        carbon::FinderLaunch({ match->path });
}

} // namespace scriptapp
