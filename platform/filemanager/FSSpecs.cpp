#include "platform/filemanager/FSSpecs.h"

#include "platform/filemanager/DirectoryIds.h"
#include "platform/filemanager/FileManagerState.h"
#include "platform/filemanager/FileNames.h"
#include "platform/filemanager/FolderWalker.h"
#include "platform/filemanager/HiddenAndPackages.h"
#include "platform/filemanager/Paths.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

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
    const Stat root = statOf(volume->mountPoint);
    if (root.exists && dirID == filemanager::directoryId(root.info.st_dev, root.info.st_ino))
        return volume->mountPoint;
    const std::optional<QString> noted = filemanager::rememberedDirectory(dirID);
    if (!noted || table->refNumForPath(*noted) != vRefNum) {
        *error = dirNFErr;
        return std::nullopt;
    }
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
    SetFSSpecName(*spec, volume.name, 2);
}

UInt16 finderFlagsOf(const QString& path)
{
    const Stat link = statOf(path, false);
    if (link.exists && S_ISLNK(link.info.st_mode))
        return kIsAlias;
    return filemanager::isPackageAtPath(path) ? kHasBundle : 0;
}

// The names of one folder in the catalog's order; the last listing is kept, so a walk by
// index lists each folder once.
struct Listing {
    QString folder;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    struct timespec changed { };
    std::vector<QString> names;
};

std::mutex gListingMutex;
Listing gListing;

bool sameFolderState(const Listing& listing, const QString& folder, const struct stat& info)
{
    return listing.folder == folder && listing.device == std::uint64_t(info.st_dev)
        && listing.inode == std::uint64_t(info.st_ino)
        && listing.changed.tv_sec == info.st_mtim.tv_sec
        && listing.changed.tv_nsec == info.st_mtim.tv_nsec;
}

std::optional<QString> nthName(const QString& folder, const struct stat& info, int index)
{
    std::lock_guard lock(gListingMutex);
    if (!sameFolderState(gListing, folder, info)) {
        Listing listing { folder, std::uint64_t(info.st_dev), std::uint64_t(info.st_ino),
            info.st_mtim, {} };
        filemanager::FolderWalker walker(folder,
            filemanager::WalkOptions {
                .subfolders = false, .skipHidden = false, .skipPackages = false });
        while (const filemanager::WalkItem* item = walker.next())
            listing.names.push_back(
                QFile::decodeName(QByteArray(item->name.data(), qsizetype(item->name.size()))));
        gListing = std::move(listing);
    }
    if (index < 1 || std::size_t(index) > gListing.names.size())
        return std::nullopt;
    return gListing.names[std::size_t(index) - 1];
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
    const Stat item = statOf(filemanager::pathInFolder(*folder, name), false);
    fillSpec(spec, vRefNum, *folder, name, item.exists ? item.info.st_ino : 0);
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
    return name.isEmpty() ? *folder : filemanager::pathInFolder(*folder, name);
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

OSErr PBGetCatInfoSync(CInfoPBRec* pb)
{
    if (!pb)
        return paramErr;
    OSErr error = noErr;
    const std::optional<QString> folder = folderPath(pb->ioVRefNum, pb->ioDirID, &error);
    if (!folder)
        return error;
    QString path = *folder;
    if (pb->ioFDirIndex > 0) {
        const Stat f = statOf(*folder);
        const std::optional<QString> name = nthName(*folder, f.info, pb->ioFDirIndex);
        if (!name)
            return fnfErr;
        path = filemanager::pathInFolder(*folder, *name);
    } else if (pb->ioFDirIndex == 0 && !pb->ioName.isEmpty()) {
        if (!isItemName(pb->ioName))
            return bdNamErr;
        path = filemanager::pathInFolder(*folder, pb->ioName);
    }
    const Stat item = statOf(path, false);
    if (!item.exists)
        return fnfErr;
    const Stat followed = S_ISLNK(item.info.st_mode) ? statOf(path) : item;
    FSSpec spec;
    FSSpecForPath(path, &spec);
    pb->isFolder = followed.exists && S_ISDIR(followed.info.st_mode);
    pb->ioFlFndrFlags = finderFlagsOf(path);
    pb->ioFlParID = spec.parID;
    pb->ioDrDirID = pb->isFolder
        ? filemanager::rememberDirectory(path, followed.info.st_dev, followed.info.st_ino)
        : 0;
    pb->ioNameOut = spec.itemName();
    return noErr;
}
