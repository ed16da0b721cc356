#include "platform/filemanager/FSSpecs.h"

#include "platform/carbon/MacRoman.h"
#include "platform/filemanager/DirectoryIds.h"
#include "platform/filemanager/FileManagerState.h"
#include "platform/filemanager/FileNames.h"
#include "platform/filemanager/FolderWalker.h"
#include "platform/filemanager/HiddenAndPackages.h"
#include "platform/filemanager/ListingReadAhead.h"
#include "platform/filemanager/Paths.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using filemanager::ItemKind;

struct Stat {
    struct stat info { };
    bool exists = false;
};

Stat statOf(const QString& path, bool followLinks = true)
{
    Stat s;
    const QByteArray bytes = QFile::encodeName(path);
    s.exists
        = (followLinks ? ::stat(bytes.constData(), &s.info) : ::lstat(bytes.constData(), &s.info))
        == 0;
    return s;
}

bool isItemName(const QString& name)
{
    return filemanager::checkFileName(name) == filemanager::FileNameProblem::none;
}

// The folder of a volume and directory id.
std::optional<QString> folderPath(SInt16 vRefNum, SInt32 dirID, OSErr* error)
{
    const auto table = filemanager::volumeTable();
    const filemanager::Volume* volume = table->volume(vRefNum);
    if (!volume) {
        *error = nsvErr;
        return std::nullopt;
    }
    if (dirID == fsRtDirID)
        return volume->mountPoint;
    const std::optional<QString> noted = filemanager::rememberedDirectory(dirID, vRefNum);
    if (!noted)
        *error = dirNFErr;
    return noted;
}

// Fills the spec for an item of a folder (its path known); the folder's id is noted.
void fillSpec(FSSpec* spec, SInt16 vRefNum, const QString& folder, const QString& name,
    std::uint64_t itemNumber)
{
    const Stat f = statOf(folder);
    spec->vRefNum = vRefNum;
    spec->parID = filemanager::rememberDirectory(folder, f.info.st_dev, f.info.st_ino);
    SetFSSpecName(*spec, name, itemNumber);
}

// The spec of a volume's root: parent 1, the volume's name.
void fillRootSpec(FSSpec* spec, SInt16 vRefNum, const filemanager::Volume& volume)
{
    spec->vRefNum = vRefNum;
    spec->parID = fsRtParID;
    SetFSSpecName(*spec, volume.name, std::uint64_t(fsRtDirID));
}

UInt16 finderFlagsOf(const QString& path)
{
    const Stat link = statOf(path, false);
    if (link.exists && S_ISLNK(link.info.st_mode))
        return kIsAlias;
    return filemanager::isPackageAtPath(path) ? kHasBundle : 0;
}

// The id a folder of the volume is entered by (noted for the process); 0 for one that is no
// part of the volume (the mount point of another one, whether listed as a volume or not).
SInt32 enterableFolderId(SInt16 vRefNum, const QString& path,
    const filemanager::FolderState& folder, std::uint64_t listedDevice)
{
    if (!folder.isFolder || folder.device != listedDevice
        || filemanager::volumeTable()->refNumForPath(path) != vRefNum)
        return 0;
    return filemanager::noteDirectoryForProcess(path, folder.device, folder.inode);
}

SInt32 enterableFolderId(SInt16 vRefNum, const QString& path, std::uint64_t listedDevice)
{
    const Stat folder = statOf(path, false);
    return folder.exists
        ? enterableFolderId(vRefNum, path, filemanager::FolderState::of(folder.info), listedDevice)
        : 0;
}

// One read of a folder, its items in the catalog's order (the folder walk's).
struct Listing {
    SInt16 vRefNum = 0;
    SInt32 dirID = 0;
    QString folder;
    filemanager::FolderListing read;
    // The folders among them handed out so far, by id: the walk enters them next.
    std::unordered_map<SInt32, std::size_t> folderIds;
};

// The listings of the folders a walk by index is inside, outermost first: each folder is read
// once when its first item is asked for and kept while the walk is in it or below it, so a
// walk of a tree reads every folder once. One stack per thread, so walks never meet.
thread_local std::vector<Listing> tListings;
// Beyond this many items in all, the outermost listings go first (read again if needed).
constexpr std::size_t kMaximumListedItems = std::size_t(1) << 20;

std::size_t listedItems()
{
    std::size_t total = 0;
    for (const Listing& listing : tListings)
        total += listing.read.items.size();
    return total;
}

// The listing of the folder to take item index from; the first item reads it anew.
Listing* listingFor(SInt16 vRefNum, SInt32 dirID, SInt32 index, OSErr* error)
{
    if (index > 1) {
        for (std::size_t i = tListings.size(); i-- > 0;) {
            if (tListings[i].vRefNum == vRefNum && tListings[i].dirID == dirID) {
                tListings.resize(i + 1); // the walk has left the folders below it
                return &tListings.back();
            }
        }
    }
    // A folder the walk met in the folder it is in, perhaps read ahead, or any other.
    std::optional<QString> folder;
    std::optional<filemanager::FolderListing> read;
    if (!tListings.empty()) {
        Listing& in = tListings.back();
        if (const auto it = in.folderIds.find(dirID);
            in.vRefNum == vRefNum && it != in.folderIds.end()) {
            const filemanager::FolderListing::Item& item = in.read.items[it->second];
            folder = filemanager::pathInFolder(in.folder, in.read.text(item));
            filemanager::FolderListing::Subfolder* subfolder = in.read.subfolder(it->second);
            if (subfolder && subfolder->read)
                read = filemanager::takeListing(std::exchange(subfolder->read, nullptr));
        }
    }
    if (!folder)
        folder = folderPath(vRefNum, dirID, error);
    if (!folder)
        return nullptr;
    Listing listing;
    listing.vRefNum = vRefNum;
    listing.dirID = dirID;
    listing.folder = *folder;
    listing.read = read ? std::move(*read) : filemanager::readListingNow(*folder);
    if (!listing.read.readable) {
        // Gone since its id was handed out, or there but not to be read.
        const bool gone = !statOf(*folder).exists && (errno == ENOENT || errno == ENOTDIR);
        *error = gone ? OSErr(dirNFErr) : OSErr(permErr);
        return nullptr;
    }
    // Kept beside the folders that hold it.
    while (!tListings.empty()
        && (tListings.back().vRefNum != vRefNum
            || !filemanager::isPathBelow(*folder, tListings.back().folder)))
        tListings.pop_back();
    tListings.push_back(std::move(listing));
    while (tListings.size() > 1 && listedItems() > kMaximumListedItems)
        tListings.erase(tListings.begin());
    return &tListings.back();
}

// The whole name of the item of the folder whose short form the stored name is.
std::optional<QString> resolveShortForm(const QString& folder, std::string_view stored)
{
    const std::optional<std::uint64_t> number = ShortFormItemNumber(stored);
    if (!number)
        return std::nullopt;
    filemanager::FolderWalker walker(folder,
        filemanager::WalkOptions { .subfolders = false,
            .skipHidden = false,
            .skipPackages = false,
            .stayOnVolume = false });
    while (const filemanager::WalkItem* item = walker.next()) {
        if (item->inode != *number)
            continue;
        Str63 shortForm;
        SetStoredName(shortForm, item->name, item->inode);
        const QByteArrayView bytes(item->name.data(), qsizetype(item->name.size()));
        if (PascalBytes(shortForm) == stored && bytes.isValidUtf8())
            return QString::fromUtf8(bytes);
    }
    return std::nullopt;
}

// The item's path in the folder: the name, or the item a short form of it stands for.
QString itemPath(const QString& folder, const QString& name)
{
    const QString path = filemanager::pathInFolder(folder, name);
    if (statOf(path, false).exists)
        return path;
    bool lossless = true;
    const std::string stored = QStringToMacRoman(name, &lossless);
    const std::optional<QString> whole = lossless ? resolveShortForm(folder, stored) : std::nullopt;
    return whole ? filemanager::pathInFolder(folder, *whole) : path;
}

} // namespace

OSErr FSMakeFSSpec(SInt16 vRefNum, SInt32 dirID, const QString& name, FSSpec* spec)
{
    if (!spec)
        return paramErr;
    if (!name.isEmpty() && !isItemName(name))
        return bdNamErr;
    const auto table = filemanager::volumeTable();
    const filemanager::Volume* volume = table->volume(vRefNum);
    if (dirID == fsRtParID) {
        if (!volume)
            return nsvErr;
        if (name != volume->name)
            return dirNFErr;
        fillRootSpec(spec, vRefNum, *volume);
        return noErr;
    }
    OSErr error = noErr;
    const std::optional<QString> folder = folderPath(vRefNum, dirID, &error);
    if (!folder)
        return error;
    if (name.isEmpty())
        return FSSpecForPath(*folder, spec);
    const QString path = itemPath(*folder, name);
    const Stat item = statOf(path, false);
    fillSpec(spec, vRefNum, *folder, filemanager::lastPathComponent(path),
        item.exists ? item.info.st_ino : 0);
    return item.exists ? noErr : fnfErr;
}

OSErr FSSpecForPath(const QString& path, FSSpec* spec)
{
    if (!spec)
        return paramErr;
    const QString clean = filemanager::cleanAbsolutePath(path);
    if (clean.isEmpty())
        return paramErr;
    const auto table = filemanager::volumeTable();
    const std::optional<SInt16> vRefNum = table->refNumForPath(clean);
    if (!vRefNum)
        return nsvErr;
    const filemanager::Volume& volume = *table->volume(*vRefNum);
    if (clean == volume.mountPoint) {
        fillRootSpec(spec, *vRefNum, volume);
        return noErr;
    }
    const QString folder = filemanager::folderOfPath(clean);
    const Stat f = statOf(folder);
    if (!f.exists || !S_ISDIR(f.info.st_mode))
        return dirNFErr;
    const Stat item = statOf(clean, false);
    fillSpec(spec, *vRefNum, folder, filemanager::lastPathComponent(clean),
        item.exists ? item.info.st_ino : 0);
    return item.exists ? noErr : fnfErr;
}

std::optional<QString> PathOfFSSpec(const FSSpec& spec)
{
    const QString name = spec.itemName();
    if (spec.parID == fsRtParID) {
        const auto table = filemanager::volumeTable();
        const filemanager::Volume* volume = table->volume(spec.vRefNum);
        if (!volume || volume->name != name)
            return std::nullopt;
        return volume->mountPoint;
    }
    if (!name.isEmpty() && !isItemName(name))
        return std::nullopt;
    OSErr error = noErr;
    const std::optional<QString> folder = folderPath(spec.vRefNum, spec.parID, &error);
    if (!folder)
        return std::nullopt;
    if (name.isEmpty())
        return *folder;
    // A spec read back from its stored bytes may hold a short form.
    return spec.wholeName.isEmpty() ? itemPath(*folder, name)
                                    : filemanager::pathInFolder(*folder, name);
}

OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* info,
    HFSUniStr255* outName, FSSpec* fsSpec, FSRef* parentRef)
{
    if (const OSErr error = FSGetCatalogInfo(ref, whichInfo, info); error != noErr)
        return error;
    const QString path = QFile::decodeName(QByteArray::fromStdString(ref->path));
    if (fsSpec && FSSpecForPath(QFileInfo(path).canonicalFilePath(), fsSpec) != noErr)
        return fnfErr;
    if (outName) {
        const QString name = filemanager::lastPathComponent(path);
        outName->length = UInt16(std::min<qsizetype>(name.size(), 255));
        std::copy_n(name.utf16(), outName->length, outName->unicode);
    }
    if (parentRef)
        parentRef->path = QFile::encodeName(filemanager::folderOfPath(path)).toStdString();
    return noErr;
}

OSErr FSpMakeFSRef(const FSSpec* spec, FSRef* ref)
{
    if (!spec || !ref)
        return paramErr;
    const std::optional<QString> path = PathOfFSSpec(*spec);
    if (!path || !statOf(*path).exists)
        return fnfErr;
    ref->path = QFile::encodeName(*path).toStdString();
    return noErr;
}

OSErr FSRefMakeFSSpec(const FSRef* ref, FSSpec* spec)
{
    if (!ref || ref->path.empty())
        return paramErr;
    return FSSpecForPath(QFile::decodeName(QByteArray::fromStdString(ref->path)), spec);
}

OSErr ResolveAliasFile(FSSpec* spec, Boolean* targetIsFolder, Boolean* wasAliased)
{
    if (!spec)
        return paramErr;
    const std::optional<QString> path = PathOfFSSpec(*spec);
    const Stat link = path ? statOf(*path, false) : Stat {};
    if (!link.exists)
        return fnfErr;
    const bool aliased = S_ISLNK(link.info.st_mode);
    const Stat target = aliased ? statOf(*path) : link;
    if (!target.exists)
        return fnfErr;
    if (aliased) {
        const QString original = QFileInfo(*path).canonicalFilePath();
        FSSpec resolved;
        if (original.isEmpty() || FSSpecForPath(original, &resolved) != noErr)
            return fnfErr;
        *spec = resolved;
    }
    if (targetIsFolder)
        *targetIsFolder = S_ISDIR(target.info.st_mode);
    if (wasAliased)
        *wasAliased = aliased;
    return noErr;
}

OSErr FSpDelete(const FSSpec* spec)
{
    if (!spec)
        return paramErr;
    const std::optional<QString> path = PathOfFSSpec(*spec);
    if (!path)
        return fnfErr;
    const Stat item = statOf(*path, false);
    if (!item.exists)
        return fnfErr;
    const QByteArray bytes = QFile::encodeName(*path);
    const int removed
        = S_ISDIR(item.info.st_mode) ? ::rmdir(bytes.constData()) : ::unlink(bytes.constData());
    if (removed == 0)
        return noErr;
    switch (errno) {
    case ENOTEMPTY:
    case EEXIST:
        return fBsyErr;
    case EACCES:
    case EPERM:
        return permErr;
    case EROFS:
        return wPrErr;
    default:
        return ioErr;
    }
}

OSErr FSpGetFInfo(const FSSpec* spec, FInfo* info)
{
    if (!spec || !info)
        return paramErr;
    const std::optional<QString> path = PathOfFSSpec(*spec);
    if (!path || !statOf(*path, false).exists)
        return fnfErr;
    *info = {};
    info->fdFlags = finderFlagsOf(*path);
    return noErr;
}

namespace {

void fillFromListing(CInfoPBRec* pb, Listing& listing, std::size_t index)
{
    const filemanager::FolderListing::Item& item = listing.read.items[index];
    const std::string_view name = listing.read.name(item);
    // A name that is not UTF-8 has no text: only its short form names it.
    pb->ioNameOut = listing.read.text(item);
    if (pb->ioNamePtr)
        SetStoredName(pb->ioNamePtr, name, item.inode);
    pb->isFolder = item.kind == ItemKind::folder;
    pb->ioFlParID = listing.dirID;
    pb->ioFlFndrFlags = 0;
    pb->ioDrDirID = 0;
    if (item.kind == ItemKind::symbolicLink) {
        pb->ioFlFndrFlags = kIsAlias;
    } else if (const filemanager::FolderListing::Subfolder* subfolder
        = pb->isFolder ? listing.read.subfolder(index) : nullptr) {
        const QString path = filemanager::pathInFolder(listing.folder, pb->ioNameOut);
        pb->ioFlFndrFlags = subfolder->package ? kHasBundle : 0;
        pb->ioDrDirID
            = enterableFolderId(listing.vRefNum, path, subfolder->state, listing.read.device);
        if (pb->ioDrDirID != 0)
            listing.folderIds[pb->ioDrDirID] = index;
    }
}

} // namespace

OSErr PBGetCatInfoSync(CInfoPBRec* pb)
{
    if (!pb)
        return paramErr;
    OSErr error = noErr;
    if (pb->ioFDirIndex > 0) {
        Listing* listing = listingFor(pb->ioVRefNum, pb->ioDirID, pb->ioFDirIndex, &error);
        if (!listing)
            return error;
        if (std::size_t(pb->ioFDirIndex) > listing->read.items.size())
            return fnfErr;
        fillFromListing(pb, *listing, std::size_t(pb->ioFDirIndex) - 1);
        return noErr;
    }
    const std::optional<QString> folder = folderPath(pb->ioVRefNum, pb->ioDirID, &error);
    if (!folder)
        return error;
    QString path = *folder;
    if (pb->ioFDirIndex == 0 && !pb->ioName.isEmpty()) {
        if (!isItemName(pb->ioName))
            return bdNamErr;
        path = itemPath(*folder, pb->ioName);
    }
    const Stat item = statOf(path, false);
    if (!item.exists)
        return fnfErr;
    FSSpec spec;
    FSSpecForPath(path, &spec);
    // An alias is a file of its own, whatever it leads to.
    pb->isFolder = S_ISDIR(item.info.st_mode);
    pb->ioFlFndrFlags = finderFlagsOf(path);
    pb->ioFlParID = spec.parID;
    pb->ioDrDirID = pb->isFolder
        ? (path == *folder ? pb->ioDirID : enterableFolderId(pb->ioVRefNum, path, item.info.st_dev))
        : 0;
    pb->ioNameOut = spec.itemName();
    if (pb->ioNamePtr)
        std::copy(std::begin(spec.name), std::end(spec.name), pb->ioNamePtr);
    return noErr;
}
