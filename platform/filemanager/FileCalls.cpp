/*
 * Passes each member's arguments straight to the matching Linux call and hands back its result and
 * errno untouched, so short counts and EINTR are left to the caller. One process-wide atomic
 * pointer decides which object answers. fileCalls() reads it anew each time, so a reference taken
 * before an installation still leads to the former object.
 */
#include "platform/filemanager/FileCalls.h"

#include <atomic>
#include <dirent.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace filemanager {

// The mode counts only when flags create a file (O_CREAT or O_TMPFILE); otherwise the kernel
// ignores it.
int FileCalls::openAt(int dirFd, const char* path, int flags, mode_t mode)
{
    return ::openat(dirFd, path, flags, mode);
}

int FileCalls::close(int fd)
{
    return ::close(fd);
}

int FileCalls::statxAt(int dirFd, const char* path, int flags, unsigned mask, struct statx* out)
{
    return ::statx(dirFd, path, flags, mask, out);
}

ssize_t FileCalls::read(int fd, void* buffer, size_t size)
{
    return ::read(fd, buffer, size);
}

ssize_t FileCalls::write(int fd, const void* buffer, size_t size)
{
    return ::write(fd, buffer, size);
}

// The null offsets make the kernel advance both descriptors: if 60 of 100 bytes are copied, the
// next call starts 60 bytes further on in each file.
ssize_t FileCalls::copyFileRange(int inFd, int outFd, size_t size)
{
    return ::copy_file_range(inFd, nullptr, outFd, nullptr, size, 0);
}

int FileCalls::fsync(int fd)
{
    return ::fsync(fd);
}

int FileCalls::syncFs(int fd)
{
    return ::syncfs(fd);
}

int FileCalls::fchmod(int fd, mode_t mode)
{
    return ::fchmod(fd, mode);
}

int FileCalls::futimens(int fd, const struct timespec times[2])
{
    return ::futimens(fd, times);
}

// A size of 0 writes nothing and answers the length needed; a list that has grown since then fails
// with ERANGE.
ssize_t FileCalls::flistxattr(int fd, char* list, size_t size)
{
    return ::flistxattr(fd, list, size);
}

ssize_t FileCalls::fgetxattr(int fd, const char* name, void* value, size_t size)
{
    return ::fgetxattr(fd, name, value, size);
}

int FileCalls::fsetxattr(int fd, const char* name, const void* value, size_t size, int flags)
{
    return ::fsetxattr(fd, name, value, size, flags);
}

int FileCalls::linkAt(
    int oldDirFd, const char* oldPath, int newDirFd, const char* newPath, int flags)
{
    return ::linkat(oldDirFd, oldPath, newDirFd, newPath, flags);
}

int FileCalls::renameAt2(
    int oldDirFd, const char* oldPath, int newDirFd, const char* newPath, unsigned flags)
{
    return ::renameat2(oldDirFd, oldPath, newDirFd, newPath, flags);
}

int FileCalls::unlinkAt(int dirFd, const char* path, int flags)
{
    return ::unlinkat(dirFd, path, flags);
}

ssize_t FileCalls::getdents64(int fd, void* buffer, size_t size)
{
    return ::getdents64(fd, buffer, size);
}

int FileCalls::mkdirAt(int dirFd, const char* path, mode_t mode)
{
    return ::mkdirat(dirFd, path, mode);
}

int FileCalls::symlinkAt(const char* target, int newDirFd, const char* linkPath)
{
    return ::symlinkat(target, newDirFd, linkPath);
}

// The kernel adds no NUL, and a result equal to size may be a truncated target.
ssize_t FileCalls::readlinkAt(int dirFd, const char* path, char* buffer, size_t size)
{
    return ::readlinkat(dirFd, path, buffer, size);
}

int FileCalls::utimensAt(int dirFd, const char* path, const struct timespec times[2], int flags)
{
    return ::utimensat(dirFd, path, times, flags);
}

int FileCalls::faccessAt(int dirFd, const char* path, int mode, int flags)
{
    return ::faccessat(dirFd, path, mode, flags);
}

namespace {

// Null stands for the system's calls.
std::atomic<FileCalls*> installed { nullptr };

} // namespace

FileCalls& fileCalls()
{
    static FileCalls system;
    FileCalls* calls = installed.load(std::memory_order_acquire);
    return calls ? *calls : system;
}

// The release store pairs with the acquire load in fileCalls(), so a thread that sees the pointer
// also sees the object fully built. It does not wait for calls still running on the former object.
void installFileCalls(FileCalls* calls)
{
    installed.store(calls, std::memory_order_release);
}

bool systemFileCallsInUse()
{
    return installed.load(std::memory_order_acquire) == nullptr;
}

} // namespace filemanager
