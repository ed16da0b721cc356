#pragma once

// The system calls under the file operations and the folder walker. Every call goes through
// one installed FileCalls object, so a test (or a drill) can make any step fail — a full disk,
// a vanished source, a refused permission, an I/O error — by installing a subclass, without a
// real faulty disk. Each member answers as the system call does: -1 with errno set.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

namespace filemanager {

class FileCalls {
public:
    virtual ~FileCalls() = default;

    virtual int openAt(int dirFd, const char* path, int flags, mode_t mode);
    virtual int close(int fd);
    virtual int statxAt(int dirFd, const char* path, int flags, unsigned mask, struct statx* out);
    virtual ssize_t read(int fd, void* buffer, size_t size);
    virtual ssize_t write(int fd, const void* buffer, size_t size);
    // From the current offset of each descriptor, as copy_file_range with null offsets.
    virtual ssize_t copyFileRange(int inFd, int outFd, size_t size);
    virtual int fsync(int fd);
    // Everything written to the file system that holds the descriptor's file reaches the disk.
    virtual int syncFs(int fd);
    virtual int fchmod(int fd, mode_t mode);
    virtual int futimens(int fd, const struct timespec times[2]);
    virtual ssize_t flistxattr(int fd, char* list, size_t size);
    virtual ssize_t fgetxattr(int fd, const char* name, void* value, size_t size);
    virtual int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags);
    virtual int linkAt(
        int oldDirFd, const char* oldPath, int newDirFd, const char* newPath, int flags);
    virtual int renameAt2(
        int oldDirFd, const char* oldPath, int newDirFd, const char* newPath, unsigned flags);
    virtual int unlinkAt(int dirFd, const char* path, int flags);
    virtual ssize_t getdents64(int fd, void* buffer, size_t size);
    virtual int mkdirAt(int dirFd, const char* path, mode_t mode);
    virtual int symlinkAt(const char* target, int newDirFd, const char* linkPath);
    virtual ssize_t readlinkAt(int dirFd, const char* path, char* buffer, size_t size);
    virtual int utimensAt(int dirFd, const char* path, const struct timespec times[2], int flags);
    virtual int faccessAt(int dirFd, const char* path, int mode, int flags);
};

// The installed calls, else the system's.
FileCalls& fileCalls();

// Installs calls for every later operation of the process (nullptr: the system's again). The
// object must outlive its installation.
void installFileCalls(FileCalls* calls);

// No calls are installed: the system's are used, and may be made from several threads.
bool systemFileCallsInUse();

} // namespace filemanager
