/*
 * Renames a picture's file from the name field and keeps InDesign's links in step with it. When
 * the field loses focus, the name is checked and compared with that of the first selected picture;
 * a changed one goes on to the rename. There the file is renamed first, the links follow, and the
 * marked rows are read back to see what InDesign took. Anything short of every placement is undone
 * in the same order.
 */
#include "scriptapp/bridge/PictureRename.h"

#include "carbon/common/files/FolderDate.h"
#include "platform/carbon/ErrnoResults.h"
#include "platform/carbon/MacRoman.h"
#include "platform/carbon/PascalString.h"
#include "platform/carbon/TextUtils.h"
#include "platform/filemanager/FileNames.h"
#include "platform/filemanager/FileOperations.h"
#include "scriptapp/bridge/PictureReload.h"
#include "scriptapp/bridge/Relinks.h"
#include "scriptapp/bridge/ValueChannel.h"
#include "scriptapp/engine/EngineAlerts.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/ListSelection.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/window/PictureTable.h"
#include "scriptapp/window/WindowNames.h"
#include "scriptapp/window/WindowOperations.h"

namespace scriptapp {
namespace {

enum : SInt32 { kNewNameValue = 2 };

const QString kNameEdit = QStringLiteral("LEFTPLACARD_NAMEEDIT");

// Full-list rows placed from the file.
std::vector<SInt32> rowsLinking(const QString& path)
{
    std::vector<SInt32> rows;
    const SInt32 count = FullListRowCount();
    for (SInt32 row = 0; row < count; ++row) {
        const picinfo& record = G_FULLPICLIST.record(row);
        if (record.cells[kCellLinksAFile].value == 1 && QString::fromUtf8(record.posixPath) == path)
            rows.push_back(row);
    }
    return rows;
}

// A colon separates folders in classic Mac OS paths, so it is refused here apart from the general
// file name check.
bool acceptable(const QString& name)
{
    return !name.contains(u':')
        && filemanager::checkFileName(name) == filemanager::FileNameProblem::none
        && StringValueIsExact(kNewNameValue);
}

void resort()
{
    HandleClickOnColumnHeader(kFirstColumnHeaderItemID + G_CURDLGSETTINGS.sortColumn());
}

} // namespace

OSErr HandleRenamePicture(const picinfo& record, const QString& newName)
{
    const QString oldPath = QString::fromUtf8(record.posixPath);
    const filemanager::FileOperationResult renamed = filemanager::renameFile(oldPath, newName);
    // Nothing has been relinked yet, so a failed rename needs no undoing.
    if (!renamed.ok()) {
        const OSErr error = MacResultFromErrno(renamed.error);
        NoteAlert(QStringLiteral("An error occurred."), QString::number(error));
        return error;
    }
    const QString newPath = renamed.destinationPath;
    // Counted before the relink, while the rows still show the old path. With three placements,
    // success means none left on the old path and three on the new; one refusal leaves one and
    // two, and the rename is undone.
    const std::size_t placed = rowsLinking(oldPath).size();
    ChangePathsOfAllPictureOccurrencies(oldPath, newPath);
    UpdateFinderFolder(filemanager::folderOfPath(newPath));
    // Must come before the check below, which looks only at the paths held in the rows.
    RefreshMarkedRowsDataInFullList();
    // InDesign may refuse a relink: each placement must now show the new file.
    if (rowsLinking(oldPath).empty() && rowsLinking(newPath).size() == placed) {
        resort();
        return noErr;
    }
    const filemanager::FileOperationResult back
        = filemanager::renameFile(newPath, filemanager::lastPathComponent(oldPath));
    // The links go back only if the file did; otherwise they would point to a name that no longer
    // exists.
    if (back.ok()) {
        ChangePathsOfAllPictureOccurrencies(newPath, oldPath);
        UpdateFinderFolder(filemanager::folderOfPath(oldPath));
        RefreshMarkedRowsDataInFullList();
    }
    resort();
    NoteAlert(QStringLiteral("InDesign did not relink every placement of the picture."),
        back.ok() ? QStringLiteral("The file keeps its name.")
                  : QStringLiteral("The file keeps the new name \"%1\".").arg(newName));
    // Answered even when the file has its old name back: the rename asked for did not happen in
    // full.
    return ioErr;
}

void HandlePicNameEditFieldLostFocus()
{
    const QString newName = MacRomanToQString(PascalBytes(G_CURDLGSETTINGS.newName()));
    if (!acceptable(newName)) {
        EngineBeep();
    } else {
        SInt32 row = -1;
        GetListFirstSelectionExtended(row);
        if (row >= 0) {
            // A copy, because the refresh during the rename replaces the row's record.
            const picinfo record = G_DISPLAYPICLIST.record(row);
            Str255 candidate;
            SetPascalBytes(candidate, QStringToMacRoman(newName));
            // Compared in the Pascal form the cell holds. An unchanged name renames nothing, so
            // merely leaving the field has no effect on the file.
            if (CompareString(candidate, record.cells[kCellName].text, nullptr) != 0) {
                // Marked ahead, so the refresh within the rename reads this row again too.
                SetRefreshRowFlagInDisplayList(row);
                HandleRenamePicture(record, newName);
            }
        }
    }
    // Ends the field's editing.
    Hide1ControlInBox(kNameEdit, kMainWindow, kPlacard);
    // Reached on every path, so a refused or unchanged name ends the editing as well.
    ForceRebuildOfWapList();
    Enable1ControlInBox(kNameEdit, kMainWindow, kPlacard);
}

} // namespace scriptapp
