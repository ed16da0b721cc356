#include "platform/filemanager/TreeCopy.h"

#include "platform/filemanager/Descriptor.h"
#include "platform/filemanager/FileCopy.h"
#include "platform/filemanager/FolderEntries.h"
#include "platform/filemanager/TreeRemoval.h"

#include <QFile>

#include <cerrno>
#include <string>
#include <vector>

namespace filemanager {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

struct timespec timespecOf(const struct statx_timestamp& t)
{
    struct timespec result { };
    result.tv_sec = t.tv_sec;
    result.tv_nsec = t.tv_nsec;
    return result;
}

// The folder part of a path and its last component.
std::pair<std::string, std::string> split(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return { ".", path };
    return { slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1) };
}

// One sync of the whole file system rather than one per file and folder: a tree of many small
// files reaches the disk as fast as a copy followed by sync(1).
int syncFileSystemOf(FileCalls& calls, const std::string& folder)
{
    const Descriptor fd(calls, calls.openAt(AT_FDCWD, folder.c_str(), kFolderFlags, 0));
    if (!fd)
        return errno;
    return calls.syncFs(fd.get()) == 0 ? 0 : errno;
}

int copyLink(FileCalls& calls, const std::string& source, const std::string& destination,
    const struct statx& info, bool* made)
{
    std::vector<char> target(std::size_t(info.stx_size) + 1);
    for (;;) {
        const ssize_t got
            = calls.readlinkAt(AT_FDCWD, source.c_str(), target.data(), target.size());
        if (got < 0)
            return errno;
        if (std::size_t(got) < target.size()) {
            target[std::size_t(got)] = '\0';
            break;
        }
        target.resize(target.size() * 2); // it grew since it was measured
    }
    if (calls.symlinkAt(target.data(), AT_FDCWD, destination.c_str()) != 0)
        return errno;
    *made = true;
    const struct timespec times[2] = { timespecOf(info.stx_atime), timespecOf(info.stx_mtime) };
    // Not every file system keeps a link's times; the link itself is what matters.
    if (calls.utimensAt(AT_FDCWD, destination.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0
        && errno != EOPNOTSUPP)
        return errno;
    return 0;
}

// *made is set once the item exists at destination, so that a failure removes only what the
// copy made.
int copyItem(
    FileCalls& calls, const std::string& source, const std::string& destination, bool* made);

int copyFolder(FileCalls& calls, const std::string& source, const std::string& destination,
    const struct statx& info, bool* made)
{
    if (calls.mkdirAt(AT_FDCWD, destination.c_str(), 0700) != 0)
        return errno;
    *made = true;
    std::vector<FolderEntry> entries;
    int error = 0;
    {
        const Descriptor in(
            calls, calls.openAt(AT_FDCWD, source.c_str(), kFolderFlags | O_NOFOLLOW, 0));
        error = in ? readFolderEntries(calls, in.get(), &entries) : errno;
    }
    for (std::size_t i = 0; !error && i < entries.size(); ++i) {
        bool madeInside = false;
        error = copyItem(calls, source + '/' + entries[i].name, destination + '/' + entries[i].name,
            &madeInside);
    }
    if (error)
        return error;
    // Mode and times last: filling the folder changes its times, and its mode may forbid it.
    const Descriptor out(
        calls, calls.openAt(AT_FDCWD, destination.c_str(), kFolderFlags | O_NOFOLLOW, 0));
    if (!out)
        return errno;
    const struct timespec times[2] = { timespecOf(info.stx_atime), timespecOf(info.stx_mtime) };
    if (calls.fchmod(out.get(), info.stx_mode & 07777) != 0
        || calls.futimens(out.get(), times) != 0)
        return errno;
    return 0;
}

int copyItem(
    FileCalls& calls, const std::string& source, const std::string& destination, bool* made)
{
    struct statx info { };
    if (calls.statxAt(AT_FDCWD, source.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &info) != 0)
        return errno;
    if (S_ISREG(info.stx_mode)) {
        // Leaves nothing behind when it fails.
        const int error = copyRegularFile(calls, source.c_str(), destination.c_str(), false);
        *made = error == 0;
        return error;
    }
    if (S_ISLNK(info.stx_mode))
        return copyLink(calls, source, destination, info, made);
    if (S_ISDIR(info.stx_mode))
        return copyFolder(calls, source, destination, info, made);
    return EOPNOTSUPP;
}

} // namespace

int copyTreeItem(FileCalls& calls, const char* source, const char* destination, bool durable)
{
    const auto [folder, name] = split(destination);
    struct statx existing { };
    if (calls.statxAt(AT_FDCWD, destination, AT_SYMLINK_NOFOLLOW, 0, &existing) == 0)
        return EEXIST;
    bool made = false;
    int error = copyItem(calls, source, destination, &made);
    if (!error && durable)
        error = syncFileSystemOf(calls, folder);
    if (error && made) {
        const Descriptor holder(calls, calls.openAt(AT_FDCWD, folder.c_str(), kFolderFlags, 0));
        std::string remaining;
        if (holder)
            removeTreeAt(calls, holder.get(), name.c_str(), &remaining);
    }
    return error;
}

FileOperationResult copyTree(const QString& source, const QString& destination, bool durable)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(destination);
    if (from.isEmpty() || to.isEmpty() || from.contains('\0') || to.contains('\0'))
        return { destination, ENOENT };
    return { destination, copyTreeItem(fileCalls(), from.constData(), to.constData(), durable) };
}

} // namespace filemanager
