/*
 * Runs in two stages: a batch first groups the full-list rows by the path they link, then takes
 * the selected display rows in turn. For each file the disk operation comes first, then the relink
 * of its rows, then a check of those rows as read back from InDesign, which decides whether the
 * change stands or is undone. A collect ends after the disk operation. Failures are told to the
 * user and do not stop the walk.
 */
#include "scriptapp/bridge/MoveActions.h"

#include "carbon/common/files/FileMoves.h"
#include "platform/carbon/MacRoman.h"
#include "platform/carbon/PascalString.h"
#include "platform/filemanager/FSSpecs.h"
#include "platform/filemanager/FileNames.h"
#include "platform/filemanager/FileOperations.h"
#include "scriptapp/bridge/PictureReload.h"
#include "scriptapp/bridge/Relinks.h"
#include "scriptapp/engine/EngineAlerts.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/ListSelection.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/window/WindowOperations.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QSet>

#include <vector>

namespace scriptapp {
namespace {

constexpr qsizetype kTextLimit = 255;

// For the messages only; file names on disk are taken from posixPath.
QString nameOf(const picinfo& record)
{
    return MacRomanToQString(PascalBytes(record.cells[kCellName].text));
}

// A folder as the file moves name it: its volume and its own directory id, an empty name.
std::optional<FSSpec> folderSpec(const QString& folder)
{
    FSSpec inside;
    // Resolving an entry inside the folder makes parID the folder's own directory id; resolving
    // the folder itself would give its parent's. The entry need not exist, so fnfErr is an
    // expected answer here.
    const OSErr err
        = FSSpecForPath(filemanager::pathInFolder(folder, QStringLiteral("-")), &inside);
    if (err != noErr && err != fnfErr)
        return std::nullopt;
    FSSpec spec;
    spec.vRefNum = inside.vRefNum;
    spec.parID = inside.parID;
    return spec;
}

// One batch: the full-list rows of each linked file, taken once at its start (the rows keep
// their places while the batch runs), and the files already handled.
class MoveBatch {
public:
    // Grouped before any file is touched, because a relink changes the path a row holds and the
    // old path would no longer find it.
    MoveBatch(SInt32 mode, const QString& folder, const FSSpec& folderSpec)
        : mode_(mode)
        , folder_(folder)
        , folderSpec_(folderSpec)
    {
        const SInt32 rows = FullListRowCount();
        for (SInt32 row = 0; row < rows; ++row) {
            const picinfo& record = G_FULLPICLIST.record(row);
            if (record.cells[kCellLinksAFile].value == 1 && record.posixPath[0])
                rowsOfFile_[QByteArray(record.posixPath)].push_back(row);
        }
    }

    void movePicture(const picinfo& record)
    {
        const SInt32 status = SInt32(record.cells[kCellStatus].value);
        if (record.cells[kCellLinksAFile].value != 1 || status == kStatusMissing
            || !record.posixPath[0])
            return;
        // A second occurrence of a file moved or copied already: its relink went with the
        // first (and a collect has its copy).
        const QByteArray source(record.posixPath);
        if (handled_.contains(source))
            return;
        // Noted before the operation, so a file that fails is tried and reported once, even when
        // several of its occurrences are selected.
        handled_.insert(source);
        const QString sourcePath = QString::fromUtf8(source);
        FSSpec file;
        OSErr err = FSSpecForPath(sourcePath, &file);
        if (err == noErr)
            err = mode_ == kMoveFiles ? carbon::MoveAFile(file, folderSpec_)
                                      : carbon::CopyAFile(file, folderSpec_);
        if (err != noErr) {
            EngineBeep();
            NoteAlert(CannotMoveOrCopyText(nameOf(record), err));
            return;
        }
        const QString destination
            = filemanager::pathInFolder(folder_, filemanager::lastPathComponent(sourcePath));
        // A collect leaves the links alone, and a file whose path does not change needs no relink.
        if (mode_ == kCollectFiles || destination == sourcePath)
            return;
        relinkOccurrences(record, sourcePath, destination);
    }

private:
    void relinkOccurrences(const picinfo& record, const QString& source, const QString& target)
    {
        const std::vector<SInt32>& rows = rowsOfFile_.value(QByteArray(record.posixPath));
        relinkRows(rows, target);
        std::vector<SInt32> taken;
        for (const SInt32 row : rows) {
            // The row as read back decides, not the relink's result. With rows 4, 9 and 12 of
            // which only 4 and 12 took the target, two of three is not enough: the change is
            // undone, and only 4 and 12 are sent back.
            if (RelinkTook(G_FULLPICLIST.record(row), target))
                taken.push_back(row);
        }
        if (taken.size() == rows.size())
            return;
        // Undone: the file back where it was (a copy is still there), then the occurrences
        // that took back to it.
        const QString name = nameOf(record);
        QString explanation;
        if (mode_ == kMoveFiles) {
            // The file goes back before the links do, so that they find it there. If it cannot go
            // back, the rows that took the target keep it, as the file is still in the folder.
            const bool back = filemanager::moveFile(target, source).ok();
            if (back)
                relinkRows(taken, source);
            explanation = back
                ? QStringLiteral("“%1” was moved back.").arg(name)
                : QStringLiteral("“%1” stays in the folder: another file took its place.")
                      .arg(name);
        } else {
            // The reverse order of a move: the source never left, so the links return to it first,
            // and only then is the copy they used removed.
            relinkRows(taken, source);
            explanation = QFile::remove(target) ? QStringLiteral("The copy was removed.")
                                                : QStringLiteral("The copy stays in the folder.");
        }
        EngineBeep();
        NoteAlert(QStringLiteral("InDesign did not relink the picture."), explanation);
    }

    // Relinks all the rows first and reads them back in one pass. A row whose relink failed is not
    // marked here, so it does not get read again on that account.
    static void relinkRows(const std::vector<SInt32>& rows, const QString& target)
    {
        for (const SInt32 row : rows) {
            if (ReLinkPictureWithNewPath(G_FULLPICLIST.record(row), target) == noErr)
                SetRefreshRowFlagInFullList(row);
        }
        RefreshMarkedFullListRows(rows);
    }

    SInt32 mode_;
    QString folder_;
    FSSpec folderSpec_;
    QHash<QByteArray, std::vector<SInt32>> rowsOfFile_;
    QSet<QByteArray> handled_;
};

} // namespace

QString CannotMoveOrCopyText(const QString& name, OSErr error)
{
    QString ending;
    switch (error) {
    case carbon::diffVolErr:
        ending = QStringLiteral("” because is not located on same volume as destination folder.");
        break;
    case dupFNErr:
        ending = QStringLiteral("” because a file with that name already exists in destination "
                                "folder.");
        break;
    default:
        ending = QStringLiteral("” because an error occurred. ") + QString::number(error);
        break;
    }
    // The limit counts UTF-16 units of the whole message and cuts at its end, so a very long name
    // costs part of the reason rather than of the name.
    return (QStringLiteral("Cannot move/copy “") + name + ending).left(kTextLimit);
}

void HandleMoveSelectedPictures(SInt32 mode, const QString& folder)
{
    if (mode != kMoveFiles && mode != kCopyFiles && mode != kCollectFiles)
        return;
    // Resolved once for the batch, before the progress bar appears: a folder that cannot be
    // resolved ends in a beep with no file touched.
    const std::optional<FSSpec> spec = folderSpec(folder);
    if (!spec) {
        EngineBeep();
        return;
    }
    MoveBatch batch(mode, folder, *spec);
    const SInt32 selected = CountSelectedRows();
    EnableProgressBar();
    SInt32 done = 0;
    SInt32 row = -1;
    // The same variable is the start and the answer of each step; a negative row ends the walk.
    for (GetListFirstSelectionExtended(row); row >= 0; GetListNextSelectionExtended(row, row)) {
        // Passes the number of pictures finished so far: 0, 1, 2 for three selected. A cancel is
        // noticed only here, between pictures, so a file's move and relinks are not cut in half,
        // and the bar is still hidden below.
        if (UpdateProgressBar(selected, done++))
            break;
        // A copy: the relinks read the rows back while it is used.
        const picinfo record = G_DISPLAYPICLIST.record(row);
        batch.movePicture(record);
    }
    HideProgressBar();
}

} // namespace scriptapp
