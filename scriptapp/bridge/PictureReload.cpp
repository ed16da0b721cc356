#include "scriptapp/bridge/PictureReload.h"

#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/FullListLoad.h"
#include "scriptapp/engine/PictureInfo.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/window/Triggers.h"

namespace scriptapp {

namespace {

// Re-reads the row when it is marked; false when the handler's work released the lists.
bool refreshMarkedRow(SInt32 row)
{
    if (row < 0 || row >= FullListRowCount())
        return true;
    const picinfo& held = G_FULLPICLIST.record(row);
    if (!held.refreshMark)
        return true;
    G_PICINFO_FROMCTOAPPLESCRIPT.masterPage = held.masterPage;
    G_PICINFO_FROMCTOAPPLESCRIPT.firstKeyID = held.firstKeyID;
    G_PICINFO_FROMCTOAPPLESCRIPT.secondKeyID = held.secondKeyID;
    G_FROMCTOAS_LISTROW = row;
    const SInt32 asked = held.firstKeyID;
    ClearStagingRecord();
    FireTrigger(Trigger::ReloadPic);
    g_selectionchanged = true;
    if (row >= FullListRowCount())
        return false;
    if (G_PICINFO_FROMINDESIGN.firstKeyID == asked) {
        GetAndFillOneFullListEntry(row);
        return true;
    }
    ClearStagingRecord();
    picinfo kept = G_FULLPICLIST.record(row);
    kept.cells[kCellSize].state = kAttributeError;
    kept.refreshMark = 0;
    StoreLoadingRowInFullList(row, kept);
    return true;
}

} // namespace

void RefreshMarkedRowsDataInFullList()
{
    CompleteFullListRows();
    // The rows' files are read in the background as each report comes in (a relink of every
    // occurrence marks many rows), and all are complete when this returns.
    for (SInt32 row = 0; row < FullListRowCount(); ++row) {
        if (!refreshMarkedRow(row))
            break;
    }
    CompleteFullListRows();
}

void RefreshMarkedFullListRows(const std::vector<SInt32>& rows)
{
    CompleteFullListRows();
    for (const SInt32 row : rows) {
        if (!refreshMarkedRow(row))
            break;
    }
    CompleteFullListRows();
}

} // namespace scriptapp
