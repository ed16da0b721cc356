#include "scriptapp/bridge/PictureReload.h"

#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/FullListLoad.h"
#include "scriptapp/engine/PictureInfo.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/window/Triggers.h"

namespace scriptapp {

void RefreshMarkedRowsDataInFullList()
{
    CompleteFullListRows();
    // The rows' files are read in the background as each report comes in (a relink of every
    // occurrence marks many rows), and all are complete when this returns.
    for (SInt32 row = 0; row < FullListRowCount(); ++row) {
        const picinfo& held = G_FULLPICLIST.record(row);
        if (!held.refreshMark)
            continue;
        G_PICINFO_FROMCTOAPPLESCRIPT.masterPage = held.masterPage;
        G_PICINFO_FROMCTOAPPLESCRIPT.firstKeyID = held.firstKeyID;
        G_PICINFO_FROMCTOAPPLESCRIPT.secondKeyID = held.secondKeyID;
        G_FROMCTOAS_LISTROW = row;
        const SInt32 asked = held.firstKeyID;
        ClearStagingRecord();
        FireTrigger(Trigger::ReloadPic);
        g_selectionchanged = true;
        if (row >= FullListRowCount())
            break; // the handler's work released the lists
        if (G_PICINFO_FROMINDESIGN.firstKeyID == asked) {
            GetAndFillOneFullListEntry(row);
            continue;
        }
        ClearStagingRecord();
        picinfo kept = G_FULLPICLIST.record(row);
        kept.cells[kCellSize].state = kAttributeError;
        kept.refreshMark = 0;
        StoreLoadingRowInFullList(row, kept);
    }
    CompleteFullListRows();
}

} // namespace scriptapp
