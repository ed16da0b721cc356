/*
 * Carries out the link commands on pictures: replace, update, relink to a folder, reimport and
 * embed. The selection commands walk the display list's selected rows and act on a copy of each
 * record, while updating all modified pictures walks the full list. A changed row is first marked
 * and later reread by RefreshMarkedRowsDataInFullList, so a record copied earlier keeps its old
 * values. Relinks are judged by the reread row, not by the error code alone. RunLinkAction wraps
 * an action with the final refresh and the column header handling.
 */
#include "scriptapp/bridge/LinkActions.h"

#include "platform/carbon/MacRoman.h"
#include "platform/carbon/PascalString.h"
#include "platform/filemanager/FileNames.h"
#include "scriptapp/bridge/LinkPrimitives.h"
#include "scriptapp/bridge/PictureChooser.h"
#include "scriptapp/bridge/PictureReload.h"
#include "scriptapp/bridge/Relinks.h"
#include "scriptapp/engine/DisplayList.h"
#include "scriptapp/engine/EngineAlerts.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/ListSelection.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/window/ListViewRoutines.h"
#include "scriptapp/window/PictureTable.h"
#include "scriptapp/window/Triggers.h"
#include "scriptapp/window/WindowOperations.h"

#include <QFileInfo>

namespace scriptapp {
namespace {

constexpr qsizetype kTextLimit = 255;
constexpr qsizetype kFailedNamesGrowthLimit = 199;

// The display row's picture relinked to the chosen file and read back. When the relink took
// and the file was placed more than once, the question decides whether the other occurrences
// follow; the answer is the new value of the all-occurrences option.
bool relinkChosen(SInt32 row, const picinfo& record, const QString& chosen, const QString& question,
    const QString& button)
{
    // Cleared first, so a relink that fails or does not take leaves the option off.
    g_replaceall = false;
    // Both values are read while the old link is still in place; the old path is needed further
    // down to redirect the other occurrences.
    const bool occurrences = PictureHasOccurrences(record);
    const QString oldPath = QString::fromUtf8(record.posixPath);
    if (ReLinkPictureWithNewPath(record, chosen) != noErr)
        return false;
    SetRefreshRowFlagInDisplayList(row);
    RefreshMarkedRowsDataInFullList();
    // The row is looked up again in the display list because the record passed in still describes
    // the picture before the relink.
    if (!RelinkTook(G_DISPLAYPICLIST.record(row), chosen)) {
        ReportRelinkNotTaken(record);
        return false;
    }
    // The question appears only when there are other occurrences. Declining it still counts as
    // success, with just this picture relinked.
    g_replaceall = occurrences && DisplayOKCancelAlert(question, {}, button);
    if (g_replaceall) {
        ChangePathsOfAllPictureOccurrencies(oldPath, chosen);
        RefreshMarkedRowsDataInFullList();
    }
    return true;
}

} // namespace

void HandleReplacePicture(SInt32 row, const picinfo& record)
{
    QString chosen;
    if (NavGetPicture(kReplacePicture, record, chosen) != noErr)
        return;
    relinkChosen(row, record, chosen, QStringLiteral("Replace all picture occurrences as well?"),
        QStringLiteral("Replace All Occurrences"));
}

OSErr HandleUpdateLink(SInt32 row, const picinfo& record)
{
    switch (SInt32(record.cells[kCellStatus].value)) {
    case kStatusMissing: {
        QString chosen;
        // The chooser's error goes back to the caller, which lets a loop over several pictures
        // tell a cancel from a relink that did not take; the latter answers noErr.
        if (const OSErr chooser = NavGetPicture(kLocatePicture, record, chosen); chooser != noErr)
            return chooser;
        if (relinkChosen(row, record, chosen,
                QStringLiteral("Update all picture occurrences as well?"),
                QStringLiteral("Update All Occurrences"))) {
            CheckForMissingPicturesInSameFolder(filemanager::folderOfPath(chosen));
            RefreshMarkedRowsDataInFullList();
        }
        return noErr;
    }
    case kStatusModified:
    case kStatusNoDiskFile:
        ReimportAllPictureOccurrencies(record);
        return noErr;
    default:
        return noErr;
    }
}

void HandleUpdateSelectedPictures()
{
    SInt32 row = -1;
    for (GetListFirstSelectionExtended(row); row >= 0; GetListNextSelectionExtended(row, row)) {
        // A fresh copy: an earlier step may have relinked this picture too.
        const picinfo record = G_DISPLAYPICLIST.record(row);
        // A cancel ends the whole run, and the rows already updated stay updated. After another
        // error the loop goes on to the next selected row.
        if (HandleUpdateLink(row, record) == userCanceledErr)
            return;
    }
}

void AppendFailedName(QString& list, const QString& name)
{
    // The length is tested before appending: a list of 199 characters still takes the separator
    // and up to 54 characters of the name (199 + 2 + 54 = 255), while a list of 200 stays as it
    // is.
    if (list.size() > kFailedNamesGrowthLimit)
        return;
    if (!list.isEmpty())
        list += QStringLiteral(", ");
    list = (list + name).left(kTextLimit);
}

SInt32 LinkPictureToFolder(SInt32 row, const picinfo& record, const QString& folder)
{
    if (record.cells[kCellLinksAFile].value != 1)
        return -1;
    // The whole name: a cut one may name another file of the folder, or none.
    const QString name = filemanager::lastPathComponent(QString::fromUtf8(record.posixPath));
    const QString target = filemanager::pathInFolder(folder, name);
    // The checks run left to right, so no relink is attempted unless the target exists as a file.
    if (name.isEmpty() || !QFileInfo(target).isFile()
        || ReLinkPictureWithNewPath(record, target) != noErr)
        return -1;
    SetRefreshRowFlagInDisplayList(row);
    RefreshMarkedRowsDataInFullList();
    return RelinkTook(G_DISPLAYPICLIST.record(row), target) ? 0 : -1;
}

void HandleLinkSelectedPicturesToFolder(const QString& folder)
{
    QString failed;
    SInt32 row = -1;
    for (GetListFirstSelectionExtended(row); row >= 0; GetListNextSelectionExtended(row, row)) {
        const picinfo record = G_DISPLAYPICLIST.record(row);
        if (LinkPictureToFolder(row, record, folder) != 0)
            AppendFailedName(failed, MacRomanToQString(PascalBytes(record.cells[kCellName].text)));
    }
    if (failed.isEmpty())
        return;
    EngineBeep();
    NoteAlert(QStringLiteral("Some pictures could not be relinked, including:"), failed);
}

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
        // The bar gets the row's position counted from 1, so 4 rows run from 1 to 4. A true answer
        // stops before this row is handled, and the closing alert then reports the number found so
        // far.
        if (UpdateProgressBar(rows, row + 1))
            break;
        const picinfo record = G_FULLPICLIST.record(row);
        if (SInt32(record.cells[kCellStatus].value) != kStatusModified)
            continue;
        MyReimportPic(record.masterPage, record.firstKeyID, record.secondKeyID);
        ++found;
        // This only marks the row. The data is reread when a refresh follows, as it does in
        // RunLinkAction.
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
        // The picture is handed over before the trigger fires, since the trigger call itself does
        // not say which picture is meant.
        HandOverPicture(record.masterPage, record.firstKeyID, record.secondKeyID);
        FireTrigger(Trigger::EmbedPic);
        SetRefreshRowFlagInDisplayList(row);
    }
}

void RunLinkAction(const std::function<void()>& action)
{
    KeepingTheSelection([&action] {
        action();
        // Rows are reread before the header is handled, so that step works on the new data. The
        // header's item number is the first one plus the sort column: column 2 gives
        // kFirstColumnHeaderItemID + 2.
        RefreshMarkedRowsDataInFullList();
        HandleClickOnColumnHeader(kFirstColumnHeaderItemID + G_CURDLGSETTINGS.sortColumn());
    });
}

} // namespace scriptapp
