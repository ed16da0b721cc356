/*
 * Deletes a tree depth first through folder descriptors, and can tell beforehand whether access
 * rights would stop that. removeTree splits a path into folder and name for removeTreeAt, whose
 * helper removeAt empties each folder before removing it. checkTreeRemovableAt walks the tree
 * through checkAt without changing anything, so its answer holds only while the tree and its
 * rights stay as they were. Both walks carry a path relative to the starting descriptor, to report
 * the item that failed.
 */
#include "platform/filemanager/TreeRemoval.h"

#include "platform/filemanager/Descriptor.h"
#include "platform/filemanager/FolderEntries.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <unistd.h>
#include <vector>

namespace filemanager {

namespace {

// O_NOFOLLOW makes the open fail if a folder was replaced by a link after its type was read.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// A folder of the tree, never reached through a link.
Descriptor openFolder(FileCalls& calls, int dirFd, const char* name)
{
    return Descriptor(calls, calls.openAt(dirFd, name, kFolderFlags, 0));
}

std::string below(const std::string& folder, const std::string& name)
{
    return folder + '/' + name;
}

bool isFolder(FileCalls& calls, int dirFd, const char* name, unsigned char type, int* error)
{
    // The type from a folder listing saves a call per entry; DT_UNKNOWN, which some file systems
    // report, needs statx. A false result counts only while *error is still 0.
    if (type != DT_UNKNOWN)
        return type == DT_DIR;
    struct statx info { };
    if (calls.statxAt(dirFd, name, AT_SYMLINK_NOFOLLOW, STATX_TYPE, &info) != 0) {
        *error = errno;
        return false;
    }
    return S_ISDIR(info.stx_mode);
}

int removeAt(FileCalls& calls, int dirFd, const std::string& name, unsigned char type,
    const std::string& relative, std::string* remaining)
{
    int error = 0;
    const bool folder = isFolder(calls, dirFd, name.c_str(), type, &error);
    if (error) {
        *remaining = relative;
        return error;
    }
    if (!folder) {
        if (calls.unlinkAt(dirFd, name.c_str(), 0) == 0)
            return 0;
        error = errno;
        *remaining = relative;
        return error;
    }
    {
        // The children are removed relative to this descriptor, and its scope ends before the
        // folder itself goes.
        const Descriptor contents = openFolder(calls, dirFd, name.c_str());
        std::vector<FolderEntry> entries;
        if (!contents)
            error = errno;
        else
            error = readFolderEntries(calls, contents.get(), &entries);
        if (error) {
            *remaining = relative;
            return error;
        }
        for (const FolderEntry& entry : entries) {
            std::string stays;
            const int failed = removeAt(
                calls, contents.get(), entry.name, entry.type, below(relative, entry.name), &stays);
            // A failure does not end the loop. If a/x cannot go but a/y can, y is removed, the
            // result names a/x, and a stays.
            if (failed && !error) {
                error = failed;
                *remaining = stays;
            }
        }
    }
    // Removing a folder that still holds something would fail as well, and its error would hide
    // the real cause.
    if (error)
        return error;
    if (calls.unlinkAt(dirFd, name.c_str(), AT_REMOVEDIR) == 0)
        return 0;
    error = errno;
    *remaining = relative;
    return error;
}

// EPERM when the folder is sticky and neither it nor the item is the user's.
int stickyRule(const struct statx& folder, const struct statx& item)
{
    const uid_t user = ::geteuid();
    if (!(folder.stx_mode & S_ISVTX) || user == 0 || folder.stx_uid == user || item.stx_uid == user)
        return 0;
    return EPERM;
}

// The item of a folder whose own rights were checked already (folderInfo).
int checkAt(FileCalls& calls, int dirFd, const struct statx& folderInfo, const std::string& name,
    const std::string& relative, std::string* blocking)
{
    struct statx info { };
    if (calls.statxAt(dirFd, name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &info) != 0) {
        const int error = errno;
        *blocking = relative;
        return error;
    }
    int error = stickyRule(folderInfo, info);
    // Removal needs read to list a folder, write and search to unlink its entries. AT_EACCESS
    // tests the effective user, as the removal calls do, not the real one.
    if (!error && S_ISDIR(info.stx_mode)
        && calls.faccessAt(dirFd, name.c_str(), R_OK | W_OK | X_OK, AT_EACCESS) != 0)
        error = errno;
    if (error || !S_ISDIR(info.stx_mode)) {
        if (error)
            *blocking = relative;
        return error;
    }
    const Descriptor contents = openFolder(calls, dirFd, name.c_str());
    std::vector<FolderEntry> entries;
    error = contents ? readFolderEntries(calls, contents.get(), &entries) : errno;
    if (error) {
        *blocking = relative;
        return error;
    }
    for (const FolderEntry& entry : entries) {
        // The first obstacle ends this walk, and the inner call has already set *blocking. info
        // serves as the holding folder in the sticky test of each entry.
        if (const int failed = checkAt(
                calls, contents.get(), info, entry.name, below(relative, entry.name), blocking))
            return failed;
    }
    return 0;
}

} // namespace

int removeTreeAt(FileCalls& calls, int dirFd, const char* name, std::string* remaining)
{
    return removeAt(calls, dirFd, name, DT_UNKNOWN, name, remaining);
}

int checkTreeRemovableAt(FileCalls& calls, int dirFd, const char* name, std::string* blocking)
{
    struct statx folder { };
    // The empty name with AT_EMPTY_PATH describes dirFd itself. Read is not asked for, since this
    // folder is never listed.
    if (calls.statxAt(dirFd, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &folder) != 0
        || calls.faccessAt(dirFd, ".", W_OK | X_OK, AT_EACCESS) != 0) {
        const int error = errno;
        blocking->assign(1, '.'); // the folder itself
        return error;
    }
    return checkAt(calls, dirFd, folder, name, name, blocking);
}

TreeRemovalResult removeTree(const QString& path)
{
    TreeRemovalResult result;
    const QByteArray encoded = QFile::encodeName(path);
    // "/a/b" splits into "/a" and "b", "/b" into "/" and "b", and a bare "b", where slash is -1,
    // into "." and "b".
    const qsizetype slash = encoded.lastIndexOf('/');
    const QByteArray folderPath
        = slash < 0 ? QByteArray(".") : (slash == 0 ? QByteArray("/") : encoded.left(slash));
    const QByteArray name = encoded.mid(slash + 1);
    if (name.isEmpty() || name == "." || name == ".." || encoded.contains('\0')) {
        result.error = EINVAL;
        result.remainingPath = path;
        return result;
    }
    FileCalls& calls = fileCalls();
    const Descriptor folder(calls,
        calls.openAt(AT_FDCWD, folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (!folder) {
        result.error = errno;
        result.remainingPath = path;
        return result;
    }
    std::string remaining;
    result.error = removeTreeAt(calls, folder.get(), name.constData(), &remaining);
    // remaining starts with the item's name, so the part of the path up to its last slash goes in
    // front: "/a/" and "b/c" give "/a/b/c".
    if (result.error)
        result.remainingPath
            = QFile::decodeName(encoded.left(slash + 1) + QByteArray::fromStdString(remaining));
    return result;
}

} // namespace filemanager
