#include "scriptapp/bridge/LinkActions.h"

#include "scriptapp/bridge/LinkPrimitives.h"
#include "scriptapp/bridge/PictureReload.h"
#include "scriptapp/engine/EngineAlerts.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/ListSelection.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/window/ListViewRoutines.h"
#include "scriptapp/window/PictureTable.h"
#include "scriptapp/window/Triggers.h"
#include "scriptapp/window/WindowOperations.h"

namespace scriptapp {

QString ModifiedPicturesFoundText(SInt32 count)
{
    if (count == 0)
        return QStringLiteral("No modified pictures were found.");
    if (count == 1)
        return QStringLiteral("One modified picture was found.");
    return QString::number(count) + QStringLiteral(" modified pictures were found.");
}

void HandleUpdateAllModified()
{
    EnableProgressBar();
    SInt32 found = 0;
    const SInt32 rows = FullListRowCount();
    for (SInt32 row = 0; row < rows; ++row) {
        if (UpdateProgressBar(rows, row + 1))
            break;
        const picinfo record = G_FULLPICLIST.record(row);
        if (SInt32(record.cells[kCellStatus].value) != kStatusModified)
            continue;
        MyReimportPic(record.masterPage, record.firstKeyID, record.secondKeyID);
        ++found;
        SetRefreshRowFlagInFullList(row);
    }
    HideProgressBar();
    NoteAlert(ModifiedPicturesFoundText(found));
}

void HandleEmbedSelectedPictures()
{
    SInt32 row = -1;
    for (GetListFirstSelectionExtended(row); row >= 0; GetListNextSelectionExtended(row, row)) {
        const picinfo record = G_DISPLAYPICLIST.record(row);
        HandOverPicture(record.masterPage, record.firstKeyID, record.secondKeyID);
        FireTrigger(Trigger::EmbedPic);
        SetRefreshRowFlagInDisplayList(row);
    }
}

void RunLinkAction(void (*action)())
{
    KeepingTheSelection([action] {
        action();
        RefreshMarkedRowsDataInFullList();
        HandleClickOnColumnHeader(kFirstColumnHeaderItemID + G_CURDLGSETTINGS.sortColumn());
    });
}

} // namespace scriptapp
