/*
 * Pairs the files of a folder with pictures by name and then relinks those pictures. An index
 * built from the candidate pictures maps names to picture ids; the folder scan looks up each file
 * in it and collects entries, and the swap run later works through the matched ones. The entries
 * carry only picture ids, so the run reads each picture's current record just before relinking it.
 * Scan and run both poll the cancel object once per step and return what they have so far.
 */
#include "browser/tools/links/SwapPictures.h"

#include "browser/core/PictureLists.h"
#include "browser/tools/links/PictureRelinks.h"
#include "browser/tools/rename/NewNameComposition.h"
#include "platform/filemanager/FileNames.h"
#include "platform/filemanager/FolderWalker.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// The view's length is passed along because a string_view need not end in a null byte.
QString decoded(std::string_view bytes)
{
    return QFile::decodeName(QByteArray(bytes.data(), qsizetype(bytes.size())));
}

// A regular file, or a symbolic link to one.
bool isListedFile(const filemanager::WalkItem& item)
{
    if (item.kind == filemanager::ItemKind::file)
        return true;
    if (item.kind != filemanager::ItemKind::symbolicLink)
        return false;
    // QFileInfo follows the link, so a dangling link fails exists and a link to a folder fails
    // isFile.
    const QFileInfo target(decoded(item.path));
    return target.exists() && target.isFile();
}

} // namespace

SwapNameIndex::SwapNameIndex(std::span<const picinfo> candidates, bool ignoreFileExtensions)
    : ignoreFileExtensions_(ignoreFileExtensions)
{
    for (const picinfo& record : candidates) {
        const QString name = key(filemanager::lastPathComponent(record.posixPath));
        // QHash::insert would replace an id already stored, so this test is what lets the first
        // picture of a name keep its place.
        if (!ids_.contains(name))
            ids_.insert(name, record.pictureID);
    }
}

// Used both to fill the index and to search it; the two sides must shorten names alike or nothing
// would match.
QString SwapNameIndex::key(const QString& fileName) const
{
    return ignoreFileExtensions_ ? NameWithoutExtension(fileName) : fileName;
}

qint64 SwapNameIndex::pictureIDWithName(const QString& fileName) const
{
    if (fileName.isEmpty())
        return -1;
    return ids_.value(key(fileName), -1);
}

SwapScan TraverseFolder(const QString& folder, const SwapNameIndex& names,
    const SwapOptions& options, RunCancel& cancel,
    const std::function<void(const RelinkResultEntry& entry)>& listed)
{
    SwapScan scan;
    filemanager::WalkOptions walk;
    walk.subfolders = options.includeSubfolders;
    walk.stayOnVolume = false;
    filemanager::FolderWalker walker(folder, walk);
    while (const filemanager::WalkItem* item = walker.next()) {
        if (cancel.canceled()) {
            scan.cancelled = true;
            break;
        }
        if (!isListedFile(*item))
            continue;
        // Counted before the match is known, so files includes those left out of the list. With
        // three files, one matched and showAllFiles off, the scan ends with files 3, matches 1 and
        // one entry. Two files that match the same picture each add an entry and a match.
        ++scan.files;
        const qint64 pictureID = names.pictureIDWithName(decoded(item->name));
        if (pictureID != -1)
            ++scan.matches;
        else if (!options.showAllFiles)
            continue;
        RelinkResultEntry entry;
        entry.filePath = decoded(item->path);
        entry.matchFound = pictureID != -1;
        entry.pictureID = pictureID;
        scan.entries.push_back(entry);
        if (listed)
            listed(entry);
    }
    return scan;
}

SwapRun SwapPicturesToFiles(const LinkRequests& host, const std::vector<RelinkResultEntry>& entries,
    RunCancel& cancel,
    const std::function<void(const QString& name, qint64 position, qint64 total)>& progress)
{
    // Counted ahead of the loop so that progress can name the final total from the first call on.
    const qint64 total = qint64(std::count_if(entries.begin(), entries.end(),
        [](const RelinkResultEntry& entry) { return entry.matchFound; }));
    SwapRun run;
    qint64 position = 0;
    for (const RelinkResultEntry& entry : entries) {
        if (cancel.canceled())
            break;
        if (!entry.matchFound)
            continue;
        // Advanced before the picture is looked up, so a picture passed over still uses its
        // position: with three matches and the second no longer displayed, progress reports 1 and
        // 3 of 3.
        ++position;
        picinfo record;
        if (!GetPictureRowDataFromDisplayList(
                GetIndexInDisplayPictureListByPictureID(entry.pictureID), &record)
            || !record.hasDiskFile)
            continue;
        if (progress)
            progress(record.name, position, total);
        // Any result other than kRelinkDone counts as a failure, and the run goes on with the next
        // entry.
        if (RelinkPicture(host, record, entry.filePath, false).result == kRelinkDone)
            ++run.swapped;
        else
            ++run.failed;
    }
    return run;
}
