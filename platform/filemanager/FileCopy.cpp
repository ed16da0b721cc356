/*
 * Copies a regular file into a temporary file in the destination folder, gives it the source's
 * extended attributes, mode and times, and only then its final name. The steps of the copy run in
 * a fixed order and stop at the first error, which is taken from errno before another call can
 * overwrite it. An empty temporaryName tells the later steps that the file has no name yet and
 * must be linked; a filled one is renamed, or removed on failure. The final step fails rather than
 * replace, so two copies racing for one name cannot overwrite each other.
 */
#include "platform/filemanager/FileCopy.h"

#include "platform/filemanager/Descriptor.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace filemanager {

namespace {

// write may take fewer bytes than offered, so the rest is offered again: of 100 bytes with 60
// taken, data moves on by 60 and size becomes 40. With size 0 it succeeds without a call.
int writeAll(FileCalls& calls, int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = calls.write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        // A result of 0 leaves errno unset and would repeat forever, so it is reported as EIO.
        if (written <= 0)
            return written < 0 ? errno : EIO;
        data += written;
        size -= size_t(written);
    }
    return 0;
}

// Starts wherever the two descriptors stand, so it can take over in the middle of a copy as well
// as at its beginning.
int copyByReadAndWrite(FileCalls& calls, int in, int out)
{
    constexpr size_t kBufferSize = 256 * 1024;
    const auto buffer = std::make_unique<char[]>(kBufferSize);
    for (;;) {
        const ssize_t got = calls.read(in, buffer.get(), kBufferSize);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        if (const int error = writeAll(calls, out, buffer.get(), size_t(got)))
            return error;
    }
}

// expectedSize does not limit the copy; it only settles what a first answer of 0 means. The end of
// the file is an answer of 0 after some bytes were copied.
int copyContents(FileCalls& calls, int in, int out, std::uint64_t expectedSize)
{
    constexpr size_t kChunk = size_t(1) << 30;
    std::uint64_t copied = 0;
    for (;;) {
        const ssize_t n = calls.copyFileRange(in, out, kChunk);
        if (n > 0) {
            copied += std::uint64_t(n);
            continue;
        }
        // Some file systems answer 0 at once instead of copying; read them instead.
        if (n == 0 && (copied > 0 || expectedSize == 0))
            return 0;
        if (n < 0 && errno == EINTR)
            continue;
        // A 5000-byte file whose first answer is 0 arrives here with n == 0, and errno is then not
        // consulted. The errno values listed mean that the kernel will not copy between these two
        // files, which plain reads and writes may still do; others, such as ENOSPC, are final.
        if (n == 0 || errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL
            || errno == EBADF)
            return copyByReadAndWrite(calls, in, out);
        return errno;
    }
}

// Attributes the destination cannot hold (its file system lacks the namespace, a security
// attribute needs privileges, a value is too large there) are left behind, as cp -a does;
// a full disk or an I/O error fails the copy.
bool destinationCannotHold(int error)
{
    return error == EOPNOTSUPP || error == EPERM || error == EACCES || error == E2BIG
        || error == ERANGE || error == EINVAL;
}

// The NUL-separated attribute names of the file; empty when its file system keeps none.
int listAttributes(FileCalls& calls, int fd, std::vector<char>* names)
{
    // The list can change between measuring and reading it, so both calls are repeated together,
    // at most four times, before ERANGE is handed back.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = calls.flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == EOPNOTSUPP ? 0 : errno;
        names->resize(size_t(size));
        if (size == 0)
            return 0;
        const ssize_t got = calls.flistxattr(fd, names->data(), names->size());
        if (got >= 0) {
            // The list may have shrunk meanwhile; left uncut, the zero bytes at the end would be
            // walked as empty names.
            names->resize(size_t(got));
            return 0;
        }
        if (errno != ERANGE) // ERANGE: the list grew since it was measured
            return errno;
    }
    return ERANGE;
}

int copyExtendedAttributes(FileCalls& calls, int in, int out)
{
    std::vector<char> names;
    if (const int error = listAttributes(calls, in, &names))
        return error;
    std::vector<char> value;
    // Steps from name to name: "user.a" and "user.bc" fill 15 bytes, so at goes from 0 to 7 and
    // then to 15, which ends the loop.
    for (size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
        const char* name = names.data() + at;
        ssize_t size = calls.fgetxattr(in, name, nullptr, 0);
        if (size >= 0) {
            value.resize(size_t(size));
            size = calls.fgetxattr(in, name, value.data(), value.size());
        }
        if (size < 0) {
            if (errno == ENODATA) // removed since it was listed
                continue;
            return errno;
        }
        if (calls.fsetxattr(out, name, value.data(), size_t(size), 0) != 0
            && !destinationCannotHold(errno))
            return errno;
    }
    return 0;
}

// An unnamed file can only be given a name through /proc/self/fd here, so without it
// createTemporary goes straight to named files. The answer is found once and kept for the process.
bool procFdAvailable()
{
    static const bool available = ::access("/proc/self/fd", X_OK) == 0;
    return available;
}

// An unnamed file in the folder when its file system has them (temporaryName stays empty),
// else a new hidden name made with O_EXCL.
int createTemporary(FileCalls& calls, int dirFd, std::string* temporaryName)
{
    if (procFdAvailable()) {
        // Mode 0600 keeps other users out while the content is incomplete; copyRegularFile sets
        // the final mode later.
        const int fd = calls.openAt(dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        // EISDIR: a kernel that does not know O_TMPFILE sees O_DIRECTORY in it.
        if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
            return fd;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        std::snprintf(
            name, sizeof name, ".orvella-copy-%08x", QRandomGenerator::global()->generate());
        *temporaryName = name;
        const int fd
            = calls.openAt(dirFd, name, O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a name already taken is worth another random one; other errors would meet the next
        // name too.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

int linkIntoPlace(
    FileCalls& calls, int fd, int dirFd, const std::string& temporaryName, const char* name)
{
    if (!temporaryName.empty())
        return renameNoReplace(calls, dirFd, temporaryName.c_str(), dirFd, name);
    char procPath[40];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", fd);
    // The /proc entry is itself a symbolic link, so AT_SYMLINK_FOLLOW is needed to link the open
    // file behind it. linkat fails with EEXIST when the name is taken.
    return calls.linkAt(AT_FDCWD, procPath, dirFd, name, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

struct timespec timespecOf(const struct statx_timestamp& t)
{
    struct timespec result { };
    result.tv_sec = t.tv_sec;
    result.tv_nsec = t.tv_nsec;
    return result;
}

// Where a path's last component starts, and the folder before it.
std::string folderPart(const char* path)
{
    // "/a/b.jpg" gives "/a", "/b.jpg" gives "/" and "b.jpg" gives ".".
    const char* slash = std::strrchr(path, '/');
    if (!slash)
        return ".";
    return slash == path ? std::string("/") : std::string(path, size_t(slash - path));
}

// The result points into path and lives no longer than it.
const char* namePart(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

int renameNoReplace(
    FileCalls& calls, int oldDirFd, const char* oldPath, int newDirFd, const char* newPath)
{
    if (calls.renameAt2(oldDirFd, oldPath, newDirFd, newPath, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // Between the link and the unlink the file has both names. If the old one cannot be removed,
    // the new one is taken back, so a failure leaves the file under its old name.
    if (calls.linkAt(oldDirFd, oldPath, newDirFd, newPath, 0) != 0)
        return errno;
    if (calls.unlinkAt(oldDirFd, oldPath, 0) == 0)
        return 0;
    const int error = errno;
    calls.unlinkAt(newDirFd, newPath, 0);
    return error;
}

int copyRegularFile(FileCalls& calls, const char* source, const char* destination, bool durable)
{
    // The type is checked only after opening, so O_NONBLOCK keeps a FIFO without a writer from
    // blocking the open. Asking the descriptor rather than the path ensures that the file checked
    // is the file copied.
    const Descriptor in(
        calls, calls.openAt(AT_FDCWD, source, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0));
    if (!in)
        return errno;
    struct statx info { };
    if (calls.statxAt(in.get(), "", AT_EMPTY_PATH, STATX_BASIC_STATS, &info) != 0)
        return errno;
    if (S_ISDIR(info.stx_mode))
        return EISDIR;
    if (!S_ISREG(info.stx_mode))
        return EOPNOTSUPP;

    const char* name = namePart(destination);
    // Holding the folder open keeps the temporary file, the final name and the cleanup in one
    // folder, even if its path is renamed meanwhile.
    const Descriptor folder(calls,
        calls.openAt(
            AT_FDCWD, folderPart(destination).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (!folder)
        return errno;
    // Fails early rather than after copying a large file for nothing; the link decides.
    struct statx existing { };
    if (calls.statxAt(folder.get(), name, AT_SYMLINK_NOFOLLOW, 0, &existing) == 0)
        return EEXIST;

    std::string temporaryName;
    const Descriptor out(calls, createTemporary(calls, folder.get(), &temporaryName));
    if (!out)
        return errno;
    const struct timespec times[2] = { timespecOf(info.stx_atime), timespecOf(info.stx_mtime) };
    // The order matters: an access control list among the attributes can change the mode bits, so
    // the mode follows them, and writing content moves the modification time, so the times come
    // after it.
    int error = copyContents(calls, in.get(), out.get(), info.stx_size);
    if (!error)
        error = copyExtendedAttributes(calls, in.get(), out.get());
    // Set-id bits are not kept: the copy belongs to whoever copies.
    if (!error && calls.fchmod(out.get(), info.stx_mode & 01777) != 0)
        error = errno;
    if (!error && calls.futimens(out.get(), times) != 0)
        error = errno;
    // The data is synced before the name exists, so that after a crash the name does not stand for
    // content that never reached the disk.
    if (!error && durable && calls.fsync(out.get()) != 0)
        error = errno;
    if (!error) {
        error = linkIntoPlace(calls, out.get(), folder.get(), temporaryName, name);
        if (!error) {
            // The temporary name is gone once the file is in place; clearing it keeps the cleanup
            // below from running for it.
            temporaryName.clear();
            if (durable && calls.fsync(folder.get()) != 0) {
                error = errno;
                calls.unlinkAt(folder.get(), name, 0);
            }
        }
    }
    // An unnamed file needs no removal: it vanishes when its descriptor is closed.
    if (error && !temporaryName.empty())
        calls.unlinkAt(folder.get(), temporaryName.c_str(), 0);
    return error;
}

} // namespace filemanager
