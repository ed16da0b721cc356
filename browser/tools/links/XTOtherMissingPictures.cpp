/*
 * Looks for the files of other missing pictures in a folder or a folder tree and relinks the
 * pictures to them. Without subfolders, the picture list is walked and each missing name is tried
 * in the one folder; with them, the missing pictures are first grouped by name and the tree is
 * then walked for matching files. Both ways hand each find to a Relinker, which asks the user if
 * required, relinks, counts and reports. The picture list is global and is read again by index
 * throughout, because relinks can change it during the search.
 */
#include "browser/tools/links/XTOtherMissingPictures.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/core/PictureStatus.h"
#include "browser/tools/links/XTRelinks.h"
#include "platform/filemanager/FileNames.h"
#include "platform/filemanager/FolderWalker.h"

#include <QFileInfo>
#include <QHash>

#include <vector>

namespace xtension {

namespace {

const QString kFolderQuestion = QStringLiteral(
    "Other missing pictures are located in this folder. Update their links as well?");
const QString kTreeQuestion = QStringLiteral("Other missing pictures are located in this folder "
                                             "and/or subfolders. Update their links as well?");

bool missingRecordAt(qint64 index, picinfo* record)
{
    return GetPictureRowDataFromFullList(index, record)
        && record->status == gPictureStatusProfile.missing;
}

// One relink run: the question asked once, the relinks that took counted.
class Relinker {
public:
    // Keeps references to the requests and the hooks, so both must outlive the object; the
    // question is copied.
    Relinker(const LinkRequests& requests, const OtherMissingOptions& options,
        const OtherMissingHooks& hooks, const QString& question)
        : requests_(requests)
        , hooks_(hooks)
        , type_(OtherMissingSearch(options.searchType))
        , question_(question)
    {
    }

    // False once the user declined: the check ends.
    bool relink(const picinfo& record, const QString& path)
    {
        // The flag is set before the answer is known, so a second call after a refusal would
        // relink without asking. Callers therefore have to stop at the first false. A missing
        // confirm hook counts as a refusal.
        if (type_ == OtherMissingSearch::askOnce && !asked_) {
            asked_ = true;
            if (!hooks_.confirm || !hooks_.confirm(question_, record.name))
                return false;
        }
        // With any other search type nothing is relinked, yet the answer is true, so the search
        // runs on and found stays 0.
        if (type_ != OtherMissingSearch::relinkWithoutAsking
            && type_ != OtherMissingSearch::askOnce)
            return true;
        // A return of 0 is success. A failed relink is not counted, but the table is still
        // reloaded and the search goes on.
        if (XTRelinkPicture(requests_, record, path, false) == 0) {
            ++found_;
            if (hooks_.found)
                hooks_.found(found_);
        }
        ReloadPictureTable();
        return true;
    }
    qint64 found() const { return found_; }

private:
    const LinkRequests& requests_;
    const OtherMissingHooks& hooks_;
    const OtherMissingSearch type_;
    const QString question_;
    bool asked_ = false;
    qint64 found_ = 0;
};

qint64 relinkInFolder(const QString& folder, Relinker& relinker)
{
    // The count is read anew at each step: a relink re-reads its picture.
    for (qint64 i = 0; i < G_FULLPICCOUNT; ++i) {
        picinfo record;
        // Names that checkFileName objects to are skipped before a path is built from them.
        if (!missingRecordAt(i, &record)
            || filemanager::checkFileName(record.name) != filemanager::FileNameProblem::none)
            continue;
        const QString candidate = filemanager::pathInFolder(folder, record.name);
        const QFileInfo item(candidate);
        // QFileInfo follows symbolic links: a dangling link does not exist here, and a link to a
        // folder is a folder.
        if (!item.exists() || item.isDir())
            continue;
        if (!relinker.relink(record, candidate))
            break;
    }
    return relinker.found();
}

bool isCandidateFile(const filemanager::WalkItem& item)
{
    if (item.kind == filemanager::ItemKind::file)
        return true;
    // A link is taken for the file it points at, never for a folder.
    return item.kind == filemanager::ItemKind::symbolicLink
        && QFileInfo(QString::fromUtf8(item.path.data(), qsizetype(item.path.size()))).isFile();
}

qint64 relinkInTree(const QString& root, Relinker& relinker, RunCancel& cancel)
{
    // The missing pictures by file name, each name's in list order.
    QHash<QString, std::vector<qint64>> missing;
    // Counts the pictures still waiting for a file, which lets the walk end as soon as it reaches
    // 0 instead of going through the rest of the tree.
    qint64 remaining = 0;
    for (qint64 i = 0; i < G_FULLPICCOUNT; ++i) {
        picinfo record;
        if (missingRecordAt(i, &record)) {
            missing[record.name].push_back(i);
            ++remaining;
        }
    }
    // Nothing is missing, so the walk and the question are skipped; only the table is reloaded.
    if (remaining == 0) {
        ReloadPictureTable();
        return 0;
    }
    filemanager::FolderWalker walker(root, { true, true, true, true, nullptr });
    while (remaining > 0) {
        const filemanager::WalkItem* item = walker.next();
        if (!item)
            break;
        if (isCandidateFile(*item)) {
            const QString name = QString::fromUtf8(item->name.data(), qsizetype(item->name.size()));
            const auto entries = missing.find(name);
            // A name whose pictures are all dealt with keeps an empty list in the hash, and front
            // below needs at least one element.
            if (entries != missing.end() && !entries->empty()) {
                const QString path
                    = QString::fromUtf8(item->path.data(), qsizetype(item->path.size()));
                // The first picture of that name and every other occurrence of its file
                // follow this file; pictures of that name from elsewhere wait for the next.
                picinfo first;
                // This copy is taken before any relink, so the comparison below still uses the old
                // path after the first picture has been given a new one.
                GetPictureRowDataFromFullList(entries->front(), &first);
                std::vector<qint64> waiting;
                bool goOn = true;
                for (qint64 index : *entries) {
                    picinfo record;
                    if (!GetPictureRowDataFromFullList(index, &record))
                        continue;
                    if (record.posixPath != first.posixPath) {
                        waiting.push_back(index);
                        continue;
                    }
                    // Counted off whether or not the relink takes, so a picture gets one file at
                    // most. Say three missing pictures are named a.jpg, two from one path and one
                    // from another: the first a.jpg found goes to the two, remaining falls from 3
                    // to 1, and the third waits for the next a.jpg, which brings it to 0 and ends
                    // the walk.
                    --remaining;
                    // The status is read afresh, so a picture that an earlier relink has already
                    // mended is left alone. After a refusal goOn keeps relink from being called
                    // again.
                    if (goOn && record.status == gPictureStatusProfile.missing)
                        goOn = relinker.relink(record, path);
                }
                *entries = std::move(waiting);
                if (!goOn)
                    break;
            }
        }
        // Tested after the item is handled, so a cancel lets the current file's relinks finish,
        // and those already made stay and are counted.
        if (cancel.canceled())
            break;
    }
    ReloadPictureTable();
    return relinker.found();
}

} // namespace

qint64 RelinkOtherMissingPictures(const LinkRequests& requests, const QString& folder,
    const OtherMissingOptions& options, const OtherMissingHooks& hooks, RunCancel& cancel)
{
    // Each call makes its own Relinker, so the question comes at most once per call. The
    // searchFolder option and the cancel object matter only for the search with subfolders; an
    // empty searchFolder means the given folder is the root.
    if (!options.subfolders) {
        Relinker relinker(requests, options, hooks, kFolderQuestion);
        return relinkInFolder(folder, relinker);
    }
    Relinker relinker(requests, options, hooks, kTreeQuestion);
    return relinkInTree(
        options.searchFolder.isEmpty() ? folder : options.searchFolder, relinker, cancel);
}

} // namespace xtension
