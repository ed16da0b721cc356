/*
 * Carries the selection through a change as picture ids held in globals, since row positions may
 * differ once the change and the rebuild have run.
 */
#include "browser/core/SelectionKeeping.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"

#include <utility>

void SaveListViewHilites()
{
    G_SAVEDHILITEDROWS.clear();
    for (const picinfo& record : DisplayPictureListRecords()) {
        if (record.selected)
            G_SAVEDHILITEDROWS.push_back(record.pictureID);
    }
    G_HILITEDROWSCOUNTER = qint64(G_SAVEDHILITEDROWS.size());
}

void KeepSelectionAround(ListRefresh refresh, const std::function<void()>& change)
{
    // A sequence run inside another leaves the outer one's suppression in place.
    const bool wasSuppressed = std::exchange(G_SUPPRESSMAINLISTEVENTS, true);
    SaveListViewHilites();
    if (change)
        change();
    // The rebuild comes after the change, to work from its results, and before the reload, which
    // shows the rebuilt list.
    if (refresh == ListRefresh::Resort)
        InstalledBrowserActions().list.rebuildAndResortDisplayList();
    ReloadPictureTable();
    SetListViewRowHilites();
    HandleScrollFirstSelectedRowToVisible();
    // Restored only after hiliting and scrolling, so both run with list events still suppressed.
    G_SUPPRESSMAINLISTEVENTS = wasSuppressed;
    RefreshLeftPanelAndButtons();
}
