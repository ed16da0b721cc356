#include "browser/tools/links/PictureRelinks.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/core/RelinkCheck.h"

#include <QDir>
#include <QSet>

namespace {

// Set by the host's script during the request that failed; cleared before every relink.
bool gRelinkingFailed = false;

const picinfo* fullListRecord(qint64 index)
{
    if (index < 0 || index >= G_FULLPICCOUNT || index >= qint64(G_FULLPICLIST.size()))
        return nullptr;
    return &G_FULLPICLIST[std::size_t(index)];
}

// The names of the files (symbolic links to files too) directly in the folder, exactly as the
// folder holds them.
QSet<QString> fileNamesIn(const QString& folder)
{
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    return QSet<QString>(names.begin(), names.end());
}

// Sends the request for the picture with that id and reads it again: true when the host
// answered yes and the picture then reads with the status. Nothing is sent for an id the full
// list does not hold.
bool sendAndReadAgain(qint64 pictureID, const Action<bool(qint64)>& request, qint64 status)
{
    const qint64 index = GetIndexInFullPictureListByPictureID(pictureID);
    if (index < 0)
        return false;
    const bool answered = request(pictureID);
    const picinfo* before = fullListRecord(index);
    if (!before)
        return false;
    // Under the id the record holds now: the host may have given it a new one.
    TraverseImages(before->pictureID, 1);
    const picinfo* after = fullListRecord(index);
    return answered && after && after->status == status;
}

} // namespace

void NoteRelinkingFailed()
{
    gRelinkingFailed = true;
}

PictureRelink RelinkPicture(
    const LinkRequests& host, const picinfo& record, const QString& path, bool showError)
{
    if (path.isEmpty())
        return { kRelinkNoNewPath, record.pictureID };
    // The host links the file by its clean path, and the check compares that.
    const QString newPath = QDir::cleanPath(path);
    const qint64 index = GetIndexInFullPictureListByPictureID(record.pictureID);
    if (record.status == gPictureStatusProfile.noDiskFile)
        return { kRelinkNoDiskFile, record.pictureID };
    if (index < 0)
        return { kRelinkNotTaken, -1 };

    gRelinkingFailed = false;
    const bool answered = host.relinkPicture(record.pictureID, newPath, showError);
    const bool reported = answered && !gRelinkingFailed;
    // Read again in every case: the list shows the picture as the host has it now.
    const bool took = RelinkTookEffect(index, newPath);
    const picinfo* after = fullListRecord(index);
    return { reported && took ? kRelinkDone : kRelinkNotTaken, after ? after->pictureID : -1 };
}

OccurrenceRelinks RelinkOtherOccurrences(const LinkRequests& host, const QString& oldPath,
    const QString& newPath, qint64 exceptPictureID, bool reloadTable)
{
    OccurrenceRelinks relinks;
    if (newPath.isEmpty())
        return relinks;
    for (qint64 i = 0; i < G_FULLPICCOUNT; ++i) {
        const picinfo* record = fullListRecord(i);
        if (!record || record->pictureID == exceptPictureID || record->posixPath != oldPath)
            continue;
        const qint64 result = RelinkPicture(host, *record, newPath, false).result;
        if (result == kRelinkDone)
            ++relinks.relinked;
        else if (result != kRelinkNoDiskFile)
            ++relinks.failed;
        if (reloadTable)
            ReloadPictureTable();
    }
    return relinks;
}

bool UpdatePicture(const LinkRequests& host, qint64 pictureID)
{
    return sendAndReadAgain(pictureID, host.updatePicture, gPictureStatusProfile.ok);
}

bool EmbedPicture(const LinkRequests& host, qint64 pictureID)
{
    return sendAndReadAgain(pictureID, host.embedPicture, gPictureStatusProfile.embedded);
}

qint64 RelinkMissingPicturesInFolder(const LinkRequests& host, const QString& folder,
    const std::function<bool(const QString& firstName)>& confirm)
{
    const QSet<QString> files = fileNamesIn(folder);
    bool asked = false;
    qint64 relinked = 0;
    for (qint64 i = 0; i < G_FULLPICCOUNT; ++i) {
        const picinfo* record = fullListRecord(i);
        if (!record || record->status != gPictureStatusProfile.missing
            || !files.contains(record->name))
            continue;
        if (!asked) {
            asked = true;
            if (!confirm(record->name))
                return 0;
        }
        const picinfo missing = *record;
        if (RelinkPicture(host, missing, QDir(folder).filePath(missing.name), false).result
            == kRelinkDone)
            ++relinked;
        ReloadPictureTable();
    }
    return relinked;
}
