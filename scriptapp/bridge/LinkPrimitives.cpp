/*
 * Changes reach InDesign one picture at a time: a picture's keys go into the one shared hand-over
 * record, and the trigger is fired straight after, before another picture can overwrite them. The
 * two walks here go over the full list rather than the selection and only mark the rows they
 * change, so the caller still has to have the marked rows read again.
 */
#include "scriptapp/bridge/LinkPrimitives.h"

#include "platform/filemanager/FileNames.h"
#include "scriptapp/bridge/Relinks.h"
#include "scriptapp/engine/EngineAlerts.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/window/Triggers.h"
#include "scriptapp/window/WindowOperations.h"

#include <QFileInfo>

#include <cstring>

namespace scriptapp {

void HandOverPicture(UInt8 masterPage, SInt32 firstKeyID, SInt32 secondKeyID)
{
    G_PICINFO_FROMCTOAPPLESCRIPT.masterPage = masterPage;
    G_PICINFO_FROMCTOAPPLESCRIPT.firstKeyID = firstKeyID;
    G_PICINFO_FROMCTOAPPLESCRIPT.secondKeyID = secondKeyID;
}

void MyReimportPic(UInt8 masterPage, SInt32 firstKeyID, SInt32 secondKeyID)
{
    HandOverPicture(masterPage, firstKeyID, secondKeyID);
    FireTrigger(Trigger::ReimportPic);
}

void ReimportAllPictureOccurrencies(const picinfo& record)
{
    if (record.cells[kCellLinksAFile].value != 1 || !record.posixPath[0])
        return;
    const SInt32 rows = FullListRowCount();
    for (SInt32 row = 0; row < rows; ++row) {
        const picinfo& other = G_FULLPICLIST.record(row);
        // Path and modification date must both agree: a row with the same path but another date is
        // passed over.
        if (other.cells[kCellLinksAFile].value != 1
            || other.fileModificationDate != record.fileModificationDate
            || std::strcmp(other.posixPath, record.posixPath) != 0)
            continue;
        MyReimportPic(other.masterPage, other.firstKeyID, other.secondKeyID);
        SetRefreshRowFlagInFullList(row);
    }
}

void CheckForMissingPicturesInSameFolder(const QString& folder)
{
    bool asked = false;
    const SInt32 rows = FullListRowCount();
    for (SInt32 row = 0; row < rows; ++row) {
        const picinfo record = G_FULLPICLIST.record(row);
        if (SInt32(record.cells[kCellStatus].value) != kStatusMissing)
            continue;
        // The whole name: a cut one may name another file of the folder, or none.
        const QString name = filemanager::lastPathComponent(QString::fromUtf8(record.posixPath));
        const QString candidate = filemanager::pathInFolder(folder, name);
        if (name.isEmpty() || !QFileInfo(candidate).isFile())
            continue;
        // Asked at the first match, so a folder that holds none of the missing files raises no
        // question. The flag also tells the end of the walk whether the progress bar was shown,
        // since Cancel returns before that.
        if (!asked) {
            asked = true;
            if (!DisplayOKCancelAlert(QStringLiteral("Other missing pictures are located in this "
                                                     "folder. Update their links as well?"),
                    {}, QStringLiteral("Update Links")))
                return;
            EnableProgressBar();
        }
        // The bar counts list rows, not relinks: with 200 rows and a first match at row 49, it
        // starts at 50 of 200.
        if (UpdateProgressBar(rows, row + 1))
            break;
        ReLinkPictureWithNewPath(record, candidate);
        SetRefreshRowFlagInFullList(row);
    }
    if (asked)
        HideProgressBar();
}

} // namespace scriptapp
