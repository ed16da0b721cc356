/*
 * Answers catalog calls with items named by path: references carry a path, which is looked up
 * afresh whenever an item's details are asked for. An iterator keeps the position between calls,
 * and the mode it is opened with decides whether the flat bulk call or the subtree search accepts
 * it. Single lookups, flat listings and searches all fill their records through one helper, which
 * also notes folders in the directory id table so that their ids lead back to a path.
 */
#include "platform/filemanager/FSCatalog.h"

#include "platform/filemanager/CatalogSearch.h"
#include "platform/filemanager/DirectoryIds.h"
#include "platform/filemanager/FileManagerState.h"
#include "platform/filemanager/FileNames.h"
#include "platform/filemanager/Paths.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <sys/stat.h>

using filemanager::CatalogMatch;
using filemanager::CatalogSearch;
using filemanager::CatalogSearchStatus;
using filemanager::FolderWalker;
using filemanager::ItemKind;

// A flat iterator has its walker from opening on and never a search; a subtree one has no walker,
// and its search stays empty until FSCatalogSearch accepts the criteria.
struct OpaqueFSIterator {
    FSIteratorFlags flags;
    QString container;
    FSVolumeRefNum volume;
    std::optional<FolderWalker> walker; // flat
    std::optional<CatalogSearch> search; // subtree, made by the first search
    // Kept between calls so that its storage is used again; the matches in it are those of the
    // last call alone.
    std::vector<CatalogMatch> batch;
};

namespace {

// A search bit outside this set is refused with paramErr rather than ignored, so a caller never
// takes unfiltered results for filtered ones.
constexpr OptionBits kOfferedSearchBits
    = fsSBPartialName | fsSBFlAttrib | fsSBSkipPackageContents | fsSBSkipHiddenItems;

// Gives 0 when the table has no volume for the path.
FSVolumeRefNum volumeOfPath(const QString& path)
{
    return filemanager::volumeTable()
        ->refNumForPath(filemanager::cleanAbsolutePath(path))
        .value_or(0);
}

// The item at path (its folder's inode given).
void fillCatalogInfo(FSCatalogInfo* info, FSCatalogInfoBitmap whichInfo, std::string_view path,
    bool folder, std::uint64_t device, std::uint64_t inode, std::uint64_t folderInode,
    FSVolumeRefNum volume)
{
    *info = {};
    if (whichInfo & kFSCatInfoNodeFlags)
        info->nodeFlags = folder ? kFSNodeIsDirectoryMask : 0;
    if (whichInfo & kFSCatInfoVolume)
        info->volume = volume;
    // Ids cost more than the other fields: they need the path decoded and may take the id table's
    // lock and append to its file. A call that wants neither id stops here.
    if (!(whichInfo & (kFSCatInfoParentDirID | kFSCatInfoNodeID)))
        return;
    const QString item = QString::fromUtf8(path.data(), qsizetype(path.size()));
    if (whichInfo & kFSCatInfoParentDirID)
        info->parentDirID = UInt32(
            filemanager::rememberDirectory(filemanager::folderOfPath(item), device, folderInode));
    // A folder is noted with its path so that its id can be resolved later, and a volume's mount
    // point gets 2. A file only gets a number: inode 5000 gives 5000, and nothing is noted.
    if (whichInfo & kFSCatInfoNodeID)
        info->nodeID = UInt32(folder ? filemanager::rememberDirectory(item, device, inode)
                                     : filemanager::directoryId(device, inode));
}

void fillName(HFSUniStr255* name, std::string_view utf8)
{
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    // The length counts UTF-16 units, not UTF-8 bytes, and stops at the 255 the record holds: a
    // name of 300 units is cut to its first 255.
    name->length = UInt16(std::min<qsizetype>(text.size(), 255));
    std::memcpy(name->unicode, text.utf16(), name->length * sizeof(UniChar));
}

// stat follows symbolic links, so a link is described as the item it points to, and a dangling one
// fails like a missing item.
bool statPath(const std::string& path, struct stat* info)
{
    return !path.empty() && ::stat(path.c_str(), info) == 0;
}

} // namespace

OSErr FSPathMakeRef(const UInt8* path, FSRef* ref, Boolean* isDirectory)
{
    if (!path || !ref)
        return paramErr;
    const std::string posix(reinterpret_cast<const char*>(path));
    struct stat info { };
    if (!statPath(posix, &info))
        return fnfErr;
    // Stored only after the lookup succeeded, so a failed call leaves the caller's reference as it
    // was. The path is kept as given, neither cleaned nor made absolute.
    ref->path = posix;
    if (isDirectory)
        *isDirectory = S_ISDIR(info.st_mode);
    return noErr;
}

OSStatus FSRefMakePath(const FSRef* ref, UInt8* path, UInt32 maxPathSize)
{
    if (!ref || !path)
        return paramErr;
    if (ref->path.empty())
        return fnfErr;
    // The terminating zero needs room too: "/tmp" takes 5 bytes, so a maxPathSize of 4 fails and
    // the buffer is left untouched.
    if (ref->path.size() + 1 > maxPathSize)
        return pathTooLongErr;
    std::memcpy(path, ref->path.c_str(), ref->path.size() + 1);
    return noErr;
}

OSErr FSGetVolumeInfo(FSVolumeRefNum volume, FSRef* rootDirectory)
{
    const auto table = filemanager::volumeTable();
    const filemanager::Volume* v = table->volume(volume);
    if (!v)
        return nsvErr;
    // A null rootDirectory makes the call a plain test of whether the volume exists.
    if (rootDirectory)
        rootDirectory->path = QFile::encodeName(v->mountPoint).toStdString();
    return noErr;
}

OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* info)
{
    // A null info is allowed only with kFSCatInfoNone; the call then just tells whether the item
    // exists.
    if (!ref || (!info && whichInfo != kFSCatInfoNone))
        return paramErr;
    struct stat item { };
    struct stat folder { };
    const QString path = QFile::decodeName(QByteArray::fromStdString(ref->path));
    // The parent is looked up only when its id is wanted. Otherwise folder stays zeroed, which
    // does no harm because fillCatalogInfo reads the parent's inode for that id alone.
    if (!statPath(ref->path, &item)
        || ((whichInfo & kFSCatInfoParentDirID)
            && !statPath(
                QFile::encodeName(filemanager::folderOfPath(path)).toStdString(), &folder)))
        return fnfErr;
    if (info)
        fillCatalogInfo(info, whichInfo, ref->path, S_ISDIR(item.st_mode), item.st_dev, item.st_ino,
            folder.st_ino, (whichInfo & kFSCatInfoVolume) ? volumeOfPath(path) : 0);
    return noErr;
}

OSErr FSOpenIterator(const FSRef* container, FSIteratorFlags iteratorFlags, FSIterator* iterator)
{
    if (!container || !iterator)
        return paramErr;
    *iterator = nullptr;
    if (iteratorFlags != kFSIterateFlat && iteratorFlags != kFSIterateSubtree)
        return errFSBadIteratorFlags;
    struct stat info { };
    if (!statPath(container->path, &info) || !S_ISDIR(info.st_mode))
        return dirNFErr;
    const QString path = QFile::decodeName(QByteArray::fromStdString(container->path));
    // Owned here until release below, so the early return for an unreadable folder frees it and
    // the caller's iterator stays null.
    auto opened = std::make_unique<OpaqueFSIterator>();
    opened->flags = iteratorFlags;
    opened->container = path;
    opened->volume = volumeOfPath(path);
    if (iteratorFlags == kFSIterateFlat) {
        // The flat listing is the folder's whole content, as the catalog holds it; callers
        // judge hidden items and packages themselves.
        opened->walker.emplace(path,
            filemanager::WalkOptions {
                .subfolders = false, .skipHidden = false, .skipPackages = false });
        // A folder can pass stat and still refuse to be listed. A flat iterator reports that now,
        // a subtree one only from its first FSCatalogSearch.
        if (opened->walker->status() == filemanager::WalkStatus::rootUnreadable)
            return dirNFErr;
    }
    *iterator = opened.release();
    return noErr;
}

OSErr FSCloseIterator(FSIterator iterator)
{
    if (!iterator)
        return paramErr;
    delete iterator;
    return noErr;
}

// Each array may be null; those given need room for maximumObjects entries, and one index
// describes the same item in all of them.
OSErr FSGetCatalogInfoBulk(FSIterator iterator, ItemCount maximumObjects, ItemCount* actualObjects,
    Boolean* containerChanged, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfos,
    FSRef* refs, HFSUniStr255* names)
{
    if (!iterator || !actualObjects)
        return paramErr;
    *actualObjects = 0;
    if (containerChanged)
        *containerChanged = false;
    if (iterator->flags != kFSIterateFlat)
        return errFSBadIteratorFlags;
    ItemCount n = 0;
    for (; n < maximumObjects; ++n) {
        const filemanager::WalkItem* item = iterator->walker->next();
        if (!item)
            break;
        if (catalogInfos)
            fillCatalogInfo(&catalogInfos[n], whichInfo, item->path, item->kind == ItemKind::folder,
                item->device, item->inode, item->folderInode, iterator->volume);
        if (refs)
            refs[n].path.assign(item->path); // keeps the reference's buffer
        if (names)
            fillName(&names[n], item->name);
    }
    *actualObjects = n;
    // A short batch still answers noErr: with 4 items left and 10 asked for, this call gives 4,
    // and the next gives 0 with errFSNoMoreItems. Asking for 0 objects is no end of the listing
    // either.
    return n == 0 && maximumObjects > 0 ? OSErr(errFSNoMoreItems) : OSErr(noErr);
}

OSStatus FSCatalogSearch(FSIterator iterator, const FSSearchParams* searchCriteria,
    ItemCount maximumObjects, ItemCount* actualObjects, Boolean* containerChanged,
    FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfos, FSRef* refs)
{
    if (!iterator || !searchCriteria || !actualObjects)
        return paramErr;
    *actualObjects = 0;
    if (containerChanged)
        *containerChanged = false;
    if (iterator->flags != kFSIterateSubtree)
        return errFSBadIteratorFlags;
    // The criteria are read once, and later calls go on with them whatever they pass, though
    // searchCriteria must still not be null. A refusal below leaves search empty, so the caller
    // can try again with other criteria.
    if (!iterator->search) {
        const FSSearchParams& c = *searchCriteria;
        filemanager::CatalogCriteria criteria;
        if (c.searchBits & ~kOfferedSearchBits)
            return paramErr;
        if (c.searchBits & fsSBPartialName) {
            if (c.searchNameLength > 255 || (c.searchNameLength > 0 && !c.searchName))
                return paramErr;
            criteria.partialName = QString::fromUtf16(
                reinterpret_cast<const char16_t*>(c.searchName), qsizetype(c.searchNameLength));
        }
        criteria.items = filemanager::CatalogItems::all;
        if (c.searchBits & fsSBFlAttrib) {
            if (!c.searchInfo1 || !c.searchInfo2
                || (c.searchInfo2->nodeFlags & ~kFSNodeIsDirectoryMask))
                return paramErr;
            // searchInfo2 says which flags count and searchInfo1 what they must be: directory bit
            // set in both gives folders only, set in searchInfo2 alone gives files only, clear in
            // searchInfo2 gives both kinds.
            if (c.searchInfo2->nodeFlags & kFSNodeIsDirectoryMask)
                criteria.items = (c.searchInfo1->nodeFlags & kFSNodeIsDirectoryMask)
                    ? filemanager::CatalogItems::foldersOnly
                    : filemanager::CatalogItems::filesOnly;
        }
        criteria.skipHidden = c.searchBits & fsSBSkipHiddenItems;
        criteria.skipPackageContents = c.searchBits & fsSBSkipPackageContents;
        // The cancel flag of this first call is the one the search watches, so it must outlive the
        // search; flags passed later are not looked at.
        iterator->search.emplace(iterator->container, criteria, c.cancel);
    }
    std::vector<CatalogMatch>& batch = iterator->batch;
    batch.clear();
    const CatalogSearchStatus status = iterator->search->nextBatch(maximumObjects, &batch);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const CatalogMatch& m = batch[i];
        if (catalogInfos)
            fillCatalogInfo(&catalogInfos[i], whichInfo, m.path, m.kind == ItemKind::folder,
                m.device, m.inode, m.folderInode, iterator->volume);
        if (refs)
            refs[i].path = m.path;
    }
    *actualObjects = batch.size();
    // Matches can come along with a result other than noErr: if the last 3 are found when 10 were
    // asked for, actualObjects is 3 and the answer is errFSNoMoreItems. Callers must use the batch
    // before they act on the result, unlike with the flat call, where that answer means an empty
    // batch.
    switch (status) {
    case CatalogSearchStatus::more:
        return noErr;
    case CatalogSearchStatus::cancelled:
        return userCanceledErr;
    case CatalogSearchStatus::rootUnreadable:
        return dirNFErr;
    case CatalogSearchStatus::endOfCatalog:
    case CatalogSearchStatus::matchLimitReached: // no limit is set here
        break;
    }
    return errFSNoMoreItems;
}
