#include "browser/tools/links/MoveCopyCollect.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/tools/links/PictureRelinks.h"
#include "platform/filemanager/FileErrors.h"
#include "platform/filemanager/FileNames.h"
#include "platform/filemanager/FileOperations.h"

#include <QDir>
#include <QHash>

#include <set>

namespace {

// Attempts at bringing a file and its pictures together again after a failed relink.
constexpr int kUndoAttempts = 3;

// What became of one distinct file.
struct FileOutcome {
    QString error; // for every picture of the file when set
    QString destination;
    std::set<qint64> followed; // full-list indexes of the pictures that link the new place
};

bool linksFile(qint64 index, const QString& path)
{
    if (index < 0 || index >= G_FULLPICCOUNT || index >= qint64(G_FULLPICLIST.size()))
        return false;
    const picinfo& record = G_FULLPICLIST[std::size_t(index)];
    return record.posixPath == path && record.status != gPictureStatusProfile.missing;
}

qint64 pictureIDAt(qint64 index, qint64 fallback)
{
    return index >= 0 && index < G_FULLPICCOUNT && index < qint64(G_FULLPICLIST.size())
        ? G_FULLPICLIST[std::size_t(index)].pictureID
        : fallback;
}

class FolderAction {
public:
    FolderAction(const LinkRequests& host, RelinkAction action, const QString& folder)
        : host_(host)
        , action_(action)
        , folder_(folder)
    {
        // Once for the run: a file's pictures change only when that file is taken.
        for (qint64 i = 0; i < G_FULLPICCOUNT && i < qint64(G_FULLPICLIST.size()); ++i) {
            const picinfo& record = G_FULLPICLIST[std::size_t(i)];
            if (record.hasDiskFile)
                picturesOf_[record.posixPath].push_back(i);
        }
    }

    RelinkResultEntry process(const picinfo& record, qint64 index);

private:
    const FileOutcome& fileOutcome(const QString& path);
    FileOutcome transfer(const QString& path);
    bool relink(qint64 index, const QString& path);
    // After a move whose relinks did not all take: the file and all its pictures in one place.
    QString undoMove(const QString& path, const std::vector<qint64>& pictures, FileOutcome& file);

    const LinkRequests& host_;
    const RelinkAction action_;
    const QString folder_;
    QHash<QString, FileOutcome> files_; // by the path the pictures linked before the run
    QHash<QString, std::vector<qint64>> picturesOf_; // full-list indexes by the path they link
};

RelinkResultEntry FolderAction::process(const picinfo& record, qint64 index)
{
    RelinkResultEntry entry;
    entry.filePath = record.posixPath;
    entry.pictureID = pictureIDAt(index, record.pictureID);
    if (!record.hasDiskFile) {
        entry.errorMessage = kNoDiskFileError;
        return entry;
    }
    if (record.status == gPictureStatusProfile.missing) {
        entry.errorMessage = kMissingImageError;
        return entry;
    }
    const FileOutcome& file = fileOutcome(record.posixPath);
    entry.pictureID = pictureIDAt(index, record.pictureID);
    if (!file.error.isEmpty()) {
        entry.errorMessage = file.error;
        return entry;
    }
    if (action_ != RelinkAction::collect && !file.followed.contains(index)) {
        entry.errorMessage = kCopyNotRelinkedError;
        return entry;
    }
    entry.successfullyRelinked = true;
    entry.filePath = file.destination;
    return entry;
}

const FileOutcome& FolderAction::fileOutcome(const QString& path)
{
    auto known = files_.find(path);
    if (known == files_.end())
        known = files_.insert(path, transfer(path));
    return *known;
}

FileOutcome FolderAction::transfer(const QString& path)
{
    // The pictures that follow the file; embedded ones and those without a disk file do not
    // need it.
    std::vector<qint64> pictures;
    for (qint64 index : picturesOf_.value(path)) {
        picinfo record;
        if (GetPictureRowDataFromFullList(index, &record) && record.posixPath == path)
            pictures.push_back(index);
    }

    FileOutcome file;
    const filemanager::FileOperationResult moved = action_ == RelinkAction::move
        ? filemanager::moveFileToFolder(path, folder_)
        : filemanager::copyFileToFolder(path, folder_);
    file.destination = QDir::cleanPath(moved.destinationPath);
    if (!moved.ok()) {
        file.error = filemanager::moveCopyErrorText(moved.error);
        return file;
    }
    if (action_ == RelinkAction::collect)
        return file;
    for (qint64 index : pictures) {
        if (relink(index, file.destination))
            file.followed.insert(index);
    }
    if (action_ == RelinkAction::move && file.followed.size() < pictures.size())
        file.error = undoMove(path, pictures, file);
    return file;
}

bool FolderAction::relink(qint64 index, const QString& path)
{
    picinfo record;
    return GetPictureRowDataFromFullList(index, &record)
        && RelinkPicture(host_, record, path, false).result == kRelinkDone;
}

QString FolderAction::undoMove(
    const QString& path, const std::vector<qint64>& pictures, FileOutcome& file)
{
    const QString original = QDir::cleanPath(path);
    QString place = file.destination;
    bool together = false;
    for (int attempt = 0; attempt < kUndoAttempts && !together; ++attempt) {
        if (place == file.destination && filemanager::moveFile(file.destination, original).ok())
            place = original;
        together = true;
        for (qint64 index : pictures) {
            if (!linksFile(index, place) && !relink(index, place))
                together = false;
        }
    }
    file.followed.clear();
    if (place == file.destination) {
        if (!together)
            return kNotMovedBackError;
        // The move stands after all: every picture links the file where it now is.
        file.followed.insert(pictures.begin(), pictures.end());
        return {};
    }
    return together ? kMovedBackError : kNotRelinkedBackError;
}

} // namespace

FolderActionRun MoveCopyCollectToFolder(const LinkRequests& host, RelinkAction action,
    const std::vector<picinfo>& pictures, const QString& folder, RunCancel& cancel,
    const FolderActionProgress& progress)
{
    FolderActionRun run;
    if (action == RelinkAction::swap)
        return run;
    // Full-list indexes stay while the batch runs; picture ids may change with each relink.
    std::vector<qint64> indexes;
    for (const picinfo& record : pictures)
        indexes.push_back(GetIndexInFullPictureListByPictureID(record.pictureID));

    FolderAction folderAction(host, action, folder);
    const qint64 total = qint64(pictures.size());
    for (qint64 n = 0; n < total; ++n) {
        if (cancel.canceled()) {
            run.cancelled = true;
            break;
        }
        const picinfo& record = pictures[std::size_t(n)];
        if (progress.processing)
            progress.processing(n + 1, total, record.name);
        const RelinkResultEntry entry = folderAction.process(record, indexes[std::size_t(n)]);
        if (entry.successfullyRelinked)
            ++run.succeeded;
        else
            ++run.failed;
        if (progress.done)
            progress.done(entry);
    }
    return run;
}
