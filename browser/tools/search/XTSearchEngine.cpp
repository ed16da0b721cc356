#include "browser/tools/search/XTSearchEngine.h"

#include "browser/core/RunCancel.h"
#include "platform/filemanager/HiddenAndPackages.h"
#include "platform/filemanager/LocalVolumes.h"
#include "platform/filemanager/SearchNames.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <string_view>
#include <sys/statvfs.h>

namespace xtension {

namespace {

// gPosixCString's size: a longer path is never made.
constexpr std::size_t kPosixPathBufferSize = 4096;

// The catalog search's criteria: partial name, attributes, skip package contents and hidden
// items; only files.
constexpr OptionBits kCatalogSearchBits
    = fsSBPartialName | fsSBFlAttrib | fsSBSkipPackageContents | fsSBSkipHiddenItems;

// The reference's path as the walk's path buffer holds it; none when it does not fit.
std::optional<QString> posixPathOf(const FSRef& ref)
{
    if (ref.path.empty() || ref.path.size() + 1 > kPosixPathBufferSize)
        return std::nullopt;
    return QFile::decodeName(QByteArray::fromStdString(ref.path));
}

bool isFileAt(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

std::string_view lastComponent(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The walk of a root folder and its subfolders, depth first, one catalog entry per step.
class FolderSearch {
public:
    FolderSearch(const XTSearchRequest& request, qint64 limit, RunCancel& cancel,
        const std::atomic<bool>& searchDone, XTSearchProgress& progress)
        : name_(request.text)
        , limit_(limit)
        , cancel_(cancel)
        , searchDone_(searchDone)
        , progress_(progress)
    {
    }

    // performFolderSearch: false when the folder is skipped or cannot be opened.
    bool perform(const FSRef& ref)
    {
        const std::optional<QString> folder = posixPathOf(ref);
        if (!folder || filemanager::isInvisibleFileAtPath(*folder)
            || filemanager::isPackageAtPath(*folder))
            return false;
        const QString folderName = QFileInfo(*folder).fileName();
        FSIterator iterator = nullptr;
        if (FSOpenIterator(&ref, kFSIterateFlat, &iterator) != noErr)
            return false;
        while (!done_) {
            ItemCount count = 0;
            FSCatalogInfo info;
            if (FSGetCatalogInfoBulk(
                    iterator, 1, &count, nullptr, kFSCatInfoNodeFlags, &info, &item_, nullptr)
                    != noErr
                || count == 0)
                break;
            if (info.nodeFlags & kFSNodeIsDirectoryMask) {
                const FSRef subfolder = item_; // item_ is reused below it
                perform(subfolder);
                continue;
            }
            if (name_.isInName(lastComponent(item_.path)))
                matchFile(folderName);
            if (!done_ && (cancel_.canceled() || searchDone_.load(std::memory_order_relaxed))) {
                done_ = true;
                cancelled_ = true;
            }
        }
        FSCloseIterator(iterator);
        return true;
    }

    qint64 found() const { return found_; }
    bool cancelled() const { return cancelled_; }

private:
    void matchFile(const QString& folderName)
    {
        const std::optional<QString> path = posixPathOf(item_);
        if (!path || filemanager::isInvisibleFileAtPath(*path)
            || filemanager::isPackageAtPath(*path) || !isFileAt(*path))
            return;
        progress_.foundMatch({ 0, folderName, *path });
        if (++found_ >= limit_)
            done_ = true;
    }

    const filemanager::FoldedName name_;
    const qint64 limit_;
    RunCancel& cancel_;
    const std::atomic<bool>& searchDone_;
    XTSearchProgress& progress_;
    FSRef item_; // reused for every item met (gItemFoundRef)
    qint64 found_ = 0;
    bool done_ = false; // G_SEARCHDONE of this walk
    bool cancelled_ = false;
};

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
        if (found.size() == kMaximumSearchVolumes)
            break;
        const QByteArray path = QFile::encodeName(volume.mountPoint);
        FSRef ref;
        FSCatalogInfo info;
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

qint64 MaxMatchesOfStopAfterItem(qint64 item)
{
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
    default:
        return 90;
    }
}

OSStatus SearchOSXVolumeCatalog(FSVolumeRefNum volume, const QString& text, qint64 maxMatches,
    const std::atomic<bool>* stop, std::vector<QString>* paths)
{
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
    FSCatalogInfo wanted {};
    FSCatalogInfo mask {};
    mask.nodeFlags = kFSNodeIsDirectoryMask;
    const FSSearchParams criteria { 0, kCatalogSearchBits, UniCharCount(text.size()), name, &wanted,
        &mask, stop };
    const ItemCount batch = CatalogSearchBatchSize(maxMatches);
    std::vector<FSRef> refs(batch);
    ItemCount answered = 0;
    const OSStatus status = FSCatalogSearch(
        iterator, &criteria, batch, &answered, nullptr, kFSCatInfoNone, nullptr, refs.data());
    if (status != noErr && status != errFSNoMoreItems && status != userCanceledErr) {
        FSCloseIterator(iterator);
        return status;
    }
    qint64 matches = 0;
    for (ItemCount i = 0; i < answered && matches < maxMatches; ++i) {
        const std::optional<QString> path = posixPathOf(refs[i]);
        if (!path || !isFileAt(*path))
            continue;
        paths->push_back(*path);
        ++matches;
    }
    FSCloseIterator(iterator);
    return noErr;
}

XTSearchOutcome RunXTensionSearch(const XTSearchRequest& request, RunCancel& cancel,
    const std::atomic<bool>& searchDone, XTSearchProgress& progress)
{
    using Refusal = XTSearchOutcome::Refusal;
    XTSearchOutcome outcome;
    if (request.text.isEmpty()) {
        outcome.refused = Refusal::emptyText;
        return outcome;
    }
    const qint64 maxMatches = std::max<qint64>(request.maxMatches, 1);
    const auto room = [&outcome] { return qint64(kFindInfoEntries) - outcome.totalMatches; };

    if (request.scope == XTSearchRequest::Scope::folder) {
        const QByteArray path = QFile::encodeName(request.folderPath);
        FSRef ref;
        if (request.folderPath.isEmpty()
            || FSPathMakeRef(reinterpret_cast<const UInt8*>(path.constData()), &ref, nullptr)
                != noErr) {
            outcome.refused = Refusal::invalidFolder;
            return outcome;
        }
        FolderSearch walk(request, std::min(maxMatches, room()), cancel, searchDone, progress);
        walk.perform(ref);
        outcome.totalMatches = walk.found();
        outcome.cancelled = walk.cancelled();
        return outcome;
    }

    if (request.text.size() > kMaximumCatalogSearchNameLength) {
        outcome.refused = Refusal::textTooLong;
        return outcome;
    }
    for (const XTSearchVolume& volume : request.volumes) {
        if (cancel.canceled() || searchDone.load(std::memory_order_relaxed)) {
            outcome.cancelled = true;
            break;
        }
        std::vector<QString> paths;
        if (SearchOSXVolumeCatalog(
                FSVolumeRefNum(volume.vRefNum), request.text, maxMatches, &searchDone, &paths)
            != noErr)
            continue;
        for (const QString& path : paths) {
            if (room() == 0)
                return outcome;
            progress.foundMatch({ volume.vRefNum, volume.path, path });
            ++outcome.totalMatches;
        }
    }
    return outcome;
}

} // namespace xtension
