/*
 * Holds what the search forms share: the bounded find table, the list of searchable volumes, the
 * single catalog search call and the loop over a request's volumes. Volumes are listed by
 * GetMountedVolumes and checked again by MountedNow just before each is searched, since mounts can
 * change in between. SearchEachVolume hands its callback the volume and the room left. It reads
 * outcome.totalMatches but does not raise it, so the callback must add its matches there for the
 * next limit to be right.
 */
#include "browser/tools/search/XTSearchEngine.h"

#include "browser/core/RunCancel.h"
#include "platform/filemanager/FileManagerState.h"
#include "platform/filemanager/LocalVolumes.h"
#include "platform/launchservices/FileKinds.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <sys/statvfs.h>

namespace xtension {

namespace {

// gPosixCString's size: a longer path is never made.
constexpr std::size_t kPosixPathBufferSize = 4096;

// The catalog search's criteria: partial name, attributes, skip package contents and hidden
// items; only files.
constexpr OptionBits kCatalogSearchBits
    = fsSBPartialName | fsSBFlAttrib | fsSBSkipPackageContents | fsSBSkipHiddenItems;

} // namespace

bool FindInfoTable::add(findinfo entry)
{
    if (entries_.size() >= kFindInfoEntries)
        return false;
    entries_.push_back(std::move(entry));
    return true;
}

const findinfo* FindInfoTable::at(qint64 index) const
{
    // The sign is tested before the cast to an unsigned index. The pointer leads into the vector,
    // so a later add() or clear() can invalidate it.
    return index >= 0 && index < count() ? &entries_[std::size_t(index)] : nullptr;
}

std::vector<XTSearchVolume> SearchVolumesOf(const std::vector<filemanager::Volume>& volumes,
    const std::function<bool(const QString& mountPoint)>& fileSystemReadable)
{
    std::vector<XTSearchVolume> found;
    for (const filemanager::Volume& volume : volumes) {
        if (!fileSystemReadable(volume.mountPoint)
            || volume.fileSystemType == QLatin1String("autofs"))
            continue;
        // Only accepted volumes count towards the 32; those passed over use up no place.
        if (found.size() == kMaximumSearchVolumes)
            break;
        const QByteArray path = QFile::encodeName(volume.mountPoint);
        FSRef ref;
        FSCatalogInfo info;
        // Reference 0 must not get into the list, because a match with vRefNum 0 is taken for one
        // of a folder search.
        if (FSPathMakeRef(reinterpret_cast<const UInt8*>(path.constData()), &ref, nullptr) != noErr
            || FSGetCatalogInfo(&ref, kFSCatInfoVolume, &info) != noErr || info.volume == 0)
            continue;
        found.push_back({ qint32(info.volume), volume.mountPoint });
    }
    return found;
}

std::vector<XTSearchVolume> GetMountedVolumes()
{
    return SearchVolumesOf(filemanager::mountedLocalVolumes(), [](const QString& mountPoint) {
        struct statvfs info { };
        return ::statvfs(QFile::encodeName(mountPoint).constData(), &info) == 0;
    });
}

std::optional<XTSearchVolume> MountedNow(const XTSearchVolume& volume)
{
    const auto table = filemanager::volumeTable();
    const std::optional<SInt16> refNum = table->refNumForPath(volume.path);
    // The mount point must equal the path. If "/Volumes/Data" is now a plain folder on the volume
    // mounted at "/", the two differ and the entry is dropped.
    if (volume.path.isEmpty() || !refNum || table->volume(*refNum)->mountPoint != volume.path)
        return std::nullopt;
    return XTSearchVolume { qint32(*refNum), volume.path };
}

qint64 MaxMatchesOfStopAfterItem(qint64 item)
{
    // The order is that of the panel's pop-up: item 0 gives 1, item 3 gives 10, and item 6, like
    // -1, falls through to 90.
    constexpr qint64 kLimits[] = { 1, 2, 5, 10, 20, 50 };
    return item >= 0 && item < qint64(std::size(kLimits)) ? kLimits[item] : 90;
}

ItemCount CatalogSearchBatchSize(qint64 maxMatches)
{
    switch (maxMatches) {
    case 1:
    case 2:
        return 10;
    case 5:
    case 10:
        return 25;
    case 20:
        return 40;
    // Only the listed limits have their own batch, so 3 gets 90 just as 50 does.
    default:
        return 90;
    }
}

// The batch can exceed maxMatches (a limit of 1 asks for 10), so the caller has to stop at its own
// limit. References already in refs are kept.
OSStatus CatalogSearchBatch(FSVolumeRefNum volume, const QString& text, qint64 maxMatches,
    const std::atomic<bool>* stop, std::vector<FSRef>* refs)
{
    // Checked before the copy below, whose buffer holds 127 UTF-16 units and a closing zero.
    if (text.size() > kMaximumCatalogSearchNameLength)
        return paramErr;
    FSRef root;
    FSIterator iterator = nullptr;
    if (const OSErr status = FSGetVolumeInfo(volume, &root); status != noErr)
        return status;
    if (const OSErr status = FSOpenIterator(&root, kFSIterateSubtree, &iterator); status != noErr)
        return status;
    UniChar name[kMaximumCatalogSearchNameLength + 1] = {};
    std::copy_n(text.utf16(), text.size(), name);
    // The mask selects the directory bit and the wanted value leaves it 0, so only items that are
    // not folders fit.
    FSCatalogInfo wanted {};
    FSCatalogInfo mask {};
    mask.nodeFlags = kFSNodeIsDirectoryMask;
    const FSSearchParams criteria { 0, kCatalogSearchBits, UniCharCount(text.size()), name, &wanted,
        &mask, stop };
    const ItemCount batch = CatalogSearchBatchSize(maxMatches);
    std::vector<FSRef> answered(batch);
    ItemCount count = 0;
    const OSStatus status = FSCatalogSearch(
        iterator, &criteria, batch, &count, nullptr, kFSCatInfoNone, nullptr, answered.data());
    // Closed before the status is looked at, so that the error return does not leak the iterator.
    FSCloseIterator(iterator);
    // Running out of items and being stopped both leave valid matches, so both end as noErr. A
    // caller that must know of a stop has to read the flag itself.
    if (status != noErr && status != errFSNoMoreItems && status != userCanceledErr)
        return status;
    // Only the first count elements were filled in; the rest of the batch is blank.
    refs->insert(refs->end(), answered.begin(), answered.begin() + qsizetype(count));
    return noErr;
}

QString FileKindOfPath(const QString& path)
{
    const QString kind = LSCopyKindStringForPath(path);
    return kind.isEmpty() ? QStringLiteral("Unknown Kind") : kind;
}

std::optional<QString> SearchPathOfReference(const FSRef& ref)
{
    const QByteArrayView bytes(ref.path.data(), qsizetype(ref.path.size()));
    // The 1 is for the closing zero: 4095 bytes fit, 4096 do not.
    if (bytes.isEmpty() || ref.path.size() + 1 > kPosixPathBufferSize || !bytes.isValidUtf8())
        return std::nullopt;
    return QString::fromUtf8(bytes);
}

bool IsFileAtPath(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

void NoteUnsearchedFolders(XTSearchOutcome& outcome, const QString& first, qint64 count)
{
    // Tested before the addition, so a later call raises the count but keeps the first folder.
    if (outcome.unsearchedFolders == 0)
        outcome.firstUnsearchedFolder = first;
    outcome.unsearchedFolders += count;
}

void NoteUnmountedVolume(XTSearchOutcome& outcome, const XTSearchVolume& volume)
{
    if (outcome.unmountedVolumes++ == 0)
        outcome.firstUnmountedVolume = volume.path;
}

void SearchEachVolume(const XTSearchRequest& request, const XTSearchRun& run,
    XTSearchOutcome& outcome,
    const std::function<bool(const XTSearchVolume& volume, qint64 limit)>& searchVolume)
{
    const qint64 maxMatches = std::max<qint64>(request.maxMatches, 1);
    for (const XTSearchVolume& entry : request.volumes) {
        if (run.cancelled()) {
            outcome.cancelled = true;
            return;
        }
        const std::optional<XTSearchVolume> volume = MountedNow(entry);
        if (!volume) {
            NoteUnmountedVolume(outcome, entry);
            continue;
        }
        // With 2850 matches found and a maximum of 90, the limit is 32, the room left in the
        // table.
        const qint64 limit = std::min(maxMatches, qint64(kFindInfoEntries) - outcome.totalMatches);
        // A full table has no room for the later volumes either, so the loop ends instead of going
        // on.
        if (limit <= 0)
            return;
        run.progress.searchingVolume(*volume);
        if (!searchVolume(*volume, limit))
            return;
    }
}

bool XTSearchRun::cancelled() const
{
    // Relaxed order is enough, as the flag is read for its own value and guards no other data.
    return cancel.canceled() || searchDone.load(std::memory_order_relaxed);
}

} // namespace xtension
