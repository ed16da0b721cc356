/*
 * Turns Folder Manager requests into paths, and paths into volume numbers and directory ids.
 * FSFindFolder and FindFolderPath share one lookup, which checks the volume number against the
 * volume table, then picks a cache, configuration or Trash folder by type. FSFindFolder passes the
 * path found on to GetVolumeAndDirID, which registers the folder to get its id. IsPathInTrash goes
 * the other way and tests a path against the Trash folders that could hold it. No state is kept
 * here; the volume table and the directory ids live elsewhere.
 */
#include "platform/filemanager/Folders.h"

#include "platform/filemanager/DirectoryIds.h"
#include "platform/filemanager/FileManagerState.h"
#include "platform/filemanager/Paths.h"
#include "platform/filemanager/TrashFolders.h"
#include "platform/filemanager/XdgFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using filemanager::VolumeTable;

// The canonical form of the path, or of its nearest existing ancestor followed by the
// missing rest, so that a folder not made yet is still placed on the right volume.
QString canonicalOrNearestAncestor(const QString& path)
{
    QString existing = path;
    QString rest;
    // Each pass moves the last component from existing to the front of rest. With /home/u present
    // but not /home/u/a/b, rest grows from "/b" to "/a/b" and existing stops at /home/u. The test
    // for "/" bounds the loop.
    while (!QFileInfo::exists(existing) && existing != QLatin1String("/")) {
        rest.prepend('/' + existing.section('/', -1));
        existing = QFileInfo(existing).path();
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return filemanager::cleanAbsolutePath(canonical + rest);
}

// The home Trash is the user's own: it may be a symbolic link to a folder elsewhere.
QString resolvedHomeTrash()
{
    return canonicalOrNearestAncestor(filemanager::homeTrashPath());
}

// Empty when the table places the home Trash on no volume; such a result equals no vRefNum in
// trashFolder.
std::optional<SInt16> homeVolume(const VolumeTable& table)
{
    return table.refNumForPath(resolvedHomeTrash());
}

std::optional<QString> existingOrCreatedFolder(const QString& path, Boolean createFolder)
{
    // mkpath also succeeds for a folder that is already there, so asking for creation twice is
    // harmless. The isDir check then turns away a plain file of that name.
    if (createFolder && !QDir().mkpath(path))
        return std::nullopt;
    if (!QFileInfo(path).isDir())
        return std::nullopt;
    return path;
}

std::optional<QString> trashFolder(const VolumeTable& table, SInt16 vRefNum, Boolean createFolder)
{
    const std::optional<SInt16> home = homeVolume(table);
    if (vRefNum == kOnAppropriateDisk || vRefNum == kUserDomain || vRefNum == home) {
        if (createFolder && !QDir().mkpath(filemanager::xdgDataHome()))
            return std::nullopt;
        const QString files = filemanager::trashFilesFolder(resolvedHomeTrash(), createFolder);
        return files.isEmpty() ? std::nullopt : std::optional(files);
    }
    // volume() is dereferenced unchecked: findFolderPath has already refused numbers the table
    // doesn't know, and the two special constants were handled above.
    const QStringList trashes
        = filemanager::topdirTrashPaths(table.volume(vRefNum)->mountPoint, ::getuid());
    // The first candidate that yields a "files" folder wins, so the order of the list is the order
    // of preference.
    for (const QString& trash : trashes) {
        const QString files = filemanager::trashFilesFolder(trash, createFolder);
        if (!files.isEmpty())
            return files;
    }
    return std::nullopt;
}

std::optional<QString> findFolderPath(
    SInt16 vRefNum, OSType folderType, Boolean createFolder, OSErr* error)
{
    // One table serves both this check and trashFolder, so a number accepted here is looked up in
    // the same table there.
    const auto table = filemanager::volumeTable();
    if (vRefNum != kOnAppropriateDisk && vRefNum != kUserDomain && !table->volume(vRefNum)) {
        *error = nsvErr;
        return std::nullopt;
    }
    std::optional<QString> path;
    switch (folderType) {
    case kCachedDataFolderType:
        path = existingOrCreatedFolder(filemanager::xdgCacheHome(), createFolder);
        break;
    case kPreferencesFolderType:
        path = existingOrCreatedFolder(filemanager::xdgConfigHome(), createFolder);
        break;
    case kTrashFolderType:
        path = trashFolder(*table, vRefNum, createFolder);
        break;
    // An unknown folder type leaves path empty and so ends as fnfErr.
    default:
        break;
    }
    *error = path ? noErr : fnfErr;
    return path;
}

} // namespace

OSErr FSFindFolder(SInt16 vRefNum, OSType folderType, Boolean createFolder, SInt16* foundVRefNum,
    SInt32* foundDirID)
{
    if (!foundVRefNum || !foundDirID)
        return paramErr;
    OSErr error = noErr;
    const std::optional<QString> path = findFolderPath(vRefNum, folderType, createFolder, &error);
    if (!path)
        return error;
    // The volume reported is the one the folder lies on, not the one asked for: vRefNum selects
    // among Trash folders only, and the cache and configuration folders are the same for every
    // valid number.
    return GetVolumeAndDirID(*path, foundVRefNum, foundDirID);
}

std::optional<QString> FindFolderPath(SInt16 vRefNum, OSType folderType, Boolean createFolder)
{
    OSErr error = noErr;
    return findFolderPath(vRefNum, folderType, createFolder, &error);
}

OSErr GetVolumeAndDirID(const QString& path, SInt16* vRefNum, SInt32* dirID)
{
    if (!vRefNum || !dirID || filemanager::cleanAbsolutePath(path).isEmpty())
        return paramErr;
    const QFileInfo info(path);
    QString folder = info.canonicalFilePath();
    if (folder.isEmpty())
        return fnfErr;
    // isDir follows links and folder is already resolved, so a link /a/l to the file /b/f gives
    // /b, the folder of the target, not /a.
    if (!info.isDir())
        folder = QFileInfo(folder).path();
    struct stat folderInfo;
    if (::stat(QFile::encodeName(folder).constData(), &folderInfo) != 0)
        return fnfErr;
    const std::optional<SInt16> volume = filemanager::volumeTable()->refNumForPath(folder);
    if (!volume)
        return nsvErr;
    *vRefNum = *volume;
    *dirID = filemanager::rememberDirectory(folder, folderInfo.st_dev, folderInfo.st_ino);
    return noErr;
}

bool IsPathInTrash(const QString& path)
{
    if (filemanager::cleanAbsolutePath(path).isEmpty())
        return false;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    const auto table = filemanager::volumeTable();
    const std::optional<SInt16> volume = table->refNumForPath(canonical);
    if (!volume)
        return false;
    // Only the top-level Trash folders of the item's own volume can hold it, but the home Trash
    // may be reached through a link, so it is added whatever the volume.
    QStringList trashes
        = filemanager::topdirTrashPaths(table->volume(*volume)->mountPoint, ::getuid());
    trashes << resolvedHomeTrash();
    for (const QString& trash : trashes) {
        // Passing false keeps a mere question from creating Trash folders.
        const QString files = filemanager::trashFilesFolder(trash, false);
        // The item's path is canonical, so the Trash path must be too, or a linked Trash would
        // never match.
        if (!files.isEmpty()
            && filemanager::isPathBelow(canonical, QFileInfo(files).canonicalFilePath()))
            return true;
    }
    return false;
}
