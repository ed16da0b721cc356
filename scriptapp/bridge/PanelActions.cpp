/*
 * Sends one trigger for each selected picture, named through the shared hand-over record, and only
 * marks its row; reading back and sorting wait until the walk is over, since a sort would move
 * rows under the loop's index.
 */
#include "scriptapp/bridge/PanelActions.h"

#include "scriptapp/bridge/PictureReload.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/window/PictureTable.h"
#include "scriptapp/window/Triggers.h"

namespace scriptapp {

void HandlePrintStatusPopUpSelection(SInt32 item)
{
    const Trigger trigger = item == 0 ? Trigger::Print : Trigger::Suppress;
    const SInt32 rows = DisplayListRowCount();
    for (SInt32 row = 0; row < rows; ++row) {
        if (!G_DISPLAYPICLIST.isSelected(row))
            continue;
        const picinfo& record = G_DISPLAYPICLIST.record(row);
        G_PICINFO_FROMCTOAPPLESCRIPT.masterPage = record.masterPage;
        G_PICINFO_FROMCTOAPPLESCRIPT.firstKeyID = record.firstKeyID;
        G_PICINFO_FROMCTOAPPLESCRIPT.secondKeyID = record.secondKeyID;
        FireTrigger(trigger);
        SetRefreshRowFlagInDisplayList(row);
    }
    RefreshMarkedRowsDataInFullList();
    // Sorting goes through the current column's header: column 2 is the first header's item plus
    // 2.
    HandleClickOnColumnHeader(kFirstColumnHeaderItemID + G_CURDLGSETTINGS.sortColumn());
}

} // namespace scriptapp
