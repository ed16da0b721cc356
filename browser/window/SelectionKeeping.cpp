/*
 * Runs a change to the picture lists between saving the selected rows and marking them again,
 * holding main list events suppressed until the rows are marked and scrolled to.
 */
#include "browser/window/SelectionKeeping.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/window/TableController.h"
#include "browser/window/Window.h"

#include <utility>

void KeepSelectionAround(ListRefresh refresh, const std::function<void()>& change)
{
    // A sequence run inside another leaves the outer one's suppression in place.
    const bool wasSuppressed = std::exchange(G_SUPPRESSMAINLISTEVENTS, true);
    SaveListViewHilites();
    if (change)
        change();
    if (refresh == ListRefresh::Resort) {
        if (TableController* controller = TableController::sharedTableControllerInstance())
            controller->rebuildAndResortDisplayList();
    }
    ReloadPictureTable();
    SetListViewRowHilites();
    HandleScrollFirstSelectedRowToVisible();
    // Put back before the panels refresh, which therefore run under the caller's own suppression
    // state.
    G_SUPPRESSMAINLISTEVENTS = wasSuppressed;
    RefreshLeftPanelAndButtons();
}
