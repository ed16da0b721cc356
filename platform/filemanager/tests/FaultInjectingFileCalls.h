/*
 * Sits between the file operations and the real system calls, so that a test can make a chosen
 * call fail without a faulty disk. Each override describes its call to fail(), which asks the
 * current rule; on a non-zero answer the override returns -1 with errno set and the real call does
 * not run, otherwise it hands its arguments to the FileCalls version. failCall and failPath build
 * two common rules, and a test may pass a lambda of its own. The rule can be swapped between
 * operations, while the count of failures keeps running.
 */
#pragma once

// System calls that fail where a test says. Installed for the life of the object: every file
// operation and folder walk of the process goes through it. A rule sees each call (its kind
// and the path it names, when it names one) and answers the errno to fail it with, or 0 to
// let the real call run.

#include "platform/filemanager/FileCalls.h"

#include <cerrno>
#include <functional>
#include <string>
#include <string_view>

namespace testsupport {

// FileOperationFaultsTest.cpp uses these values as indexes into its table of printed names, from
// open to unlink, so a new kind belongs after those and their order must stay in step with that
// table.
enum class CallKind {
    open,
    stat,
    read,
    write,
    copyRange,
    fsync,
    chmod,
    times,
    listAttributes,
    getAttribute,
    setAttribute,
    link,
    rename,
    unlink,
    readFolder,
    makeFolder,
    makeLink,
    readLink,
    access,
};

// The path is a view of the caller's string, good only while the rule runs; a rule that remembers
// it must copy it.
struct Call {
    CallKind kind;
    std::string_view path; // empty for calls on a descriptor
};

class FaultInjectingFileCalls : public filemanager::FileCalls {
public:
    using Rule = std::function<int(const Call&)>;

    explicit FaultInjectingFileCalls(Rule rule = {})
        : rule_(std::move(rule))
    {
        filemanager::installFileCalls(this);
    }
    // Passes nullptr, not an earlier object, so two of these must not be alive at once.
    ~FaultInjectingFileCalls() override { filemanager::installFileCalls(nullptr); }
    FaultInjectingFileCalls(const FaultInjectingFileCalls&) = delete;
    FaultInjectingFileCalls& operator=(const FaultInjectingFileCalls&) = delete;

    // Fails the occurrence-th call of the kind (counting from 1) and no other.
    static Rule failCall(CallKind kind, int error, int occurrence = 1)
    {
        // The count lives in the closure and moves only for calls of the kind: with open and 2,
        // the sequence open, stat, open fails the second open. Copying the rule copies the count,
        // so a rule kept unused can be installed again and start from zero.
        return [=, seen = 0](const Call& call) mutable {
            return call.kind == kind && ++seen == occurrence ? error : 0;
        };
    }

    // Fails every call of the kind whose path ends with the name.
    static Rule failPath(CallKind kind, std::string_view name, int error)
    {
        // Takes its own string because the rule can outlive the caller's view. Calls on a
        // descriptor have an empty path, so a non-empty name does not match them.
        return [=, name = std::string(name)](const Call& call) {
            return call.kind == kind && call.path.ends_with(name) ? error : 0;
        };
    }

    // An empty rule lets the calls through; failures_ is not reset.
    void setRule(Rule rule) { rule_ = std::move(rule); }
    int failuresInjected() const { return failures_; }

    int openAt(int dirFd, const char* path, int flags, mode_t mode) override
    {
        return fail({ CallKind::open, path }) ? -1 : FileCalls::openAt(dirFd, path, flags, mode);
    }
    int statxAt(int dirFd, const char* path, int flags, unsigned mask, struct statx* out) override
    {
        return fail({ CallKind::stat, path }) ? -1
                                              : FileCalls::statxAt(dirFd, path, flags, mask, out);
    }
    ssize_t read(int fd, void* buffer, size_t size) override
    {
        return fail({ CallKind::read, {} }) ? -1 : FileCalls::read(fd, buffer, size);
    }
    ssize_t write(int fd, const void* buffer, size_t size) override
    {
        return fail({ CallKind::write, {} }) ? -1 : FileCalls::write(fd, buffer, size);
    }
    ssize_t copyFileRange(int inFd, int outFd, size_t size) override
    {
        return fail({ CallKind::copyRange, {} }) ? -1 : FileCalls::copyFileRange(inFd, outFd, size);
    }
    int fsync(int fd) override { return fail({ CallKind::fsync, {} }) ? -1 : FileCalls::fsync(fd); }
    // Reported as fsync too, so an occurrence number runs over both calls.
    int syncFs(int fd) override
    {
        return fail({ CallKind::fsync, {} }) ? -1 : FileCalls::syncFs(fd);
    }
    int fchmod(int fd, mode_t mode) override
    {
        return fail({ CallKind::chmod, {} }) ? -1 : FileCalls::fchmod(fd, mode);
    }
    int futimens(int fd, const struct timespec times[2]) override
    {
        return fail({ CallKind::times, {} }) ? -1 : FileCalls::futimens(fd, times);
    }
    ssize_t flistxattr(int fd, char* list, size_t size) override
    {
        return fail({ CallKind::listAttributes, {} }) ? -1 : FileCalls::flistxattr(fd, list, size);
    }
    ssize_t fgetxattr(int fd, const char* name, void* value, size_t size) override
    {
        return fail({ CallKind::getAttribute, {} }) ? -1
                                                    : FileCalls::fgetxattr(fd, name, value, size);
    }
    int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) override
    {
        return fail({ CallKind::setAttribute, {} })
            ? -1
            : FileCalls::fsetxattr(fd, name, value, size, flags);
    }
    // A rule sees the new path here, while renameAt2 shows it the old one.
    int linkAt(
        int oldDirFd, const char* oldPath, int newDirFd, const char* newPath, int flags) override
    {
        return fail({ CallKind::link, newPath })
            ? -1
            : FileCalls::linkAt(oldDirFd, oldPath, newDirFd, newPath, flags);
    }
    int renameAt2(int oldDirFd, const char* oldPath, int newDirFd, const char* newPath,
        unsigned flags) override
    {
        return fail({ CallKind::rename, oldPath })
            ? -1
            : FileCalls::renameAt2(oldDirFd, oldPath, newDirFd, newPath, flags);
    }
    int unlinkAt(int dirFd, const char* path, int flags) override
    {
        return fail({ CallKind::unlink, path }) ? -1 : FileCalls::unlinkAt(dirFd, path, flags);
    }
    ssize_t getdents64(int fd, void* buffer, size_t size) override
    {
        return fail({ CallKind::readFolder, {} }) ? -1 : FileCalls::getdents64(fd, buffer, size);
    }
    int mkdirAt(int dirFd, const char* path, mode_t mode) override
    {
        return fail({ CallKind::makeFolder, path }) ? -1 : FileCalls::mkdirAt(dirFd, path, mode);
    }
    // Rules match where the link is made, not what it points to.
    int symlinkAt(const char* target, int newDirFd, const char* linkPath) override
    {
        return fail({ CallKind::makeLink, linkPath })
            ? -1
            : FileCalls::symlinkAt(target, newDirFd, linkPath);
    }
    ssize_t readlinkAt(int dirFd, const char* path, char* buffer, size_t size) override
    {
        return fail({ CallKind::readLink, path })
            ? -1
            : FileCalls::readlinkAt(dirFd, path, buffer, size);
    }
    int utimensAt(int dirFd, const char* path, const struct timespec times[2], int flags) override
    {
        return fail({ CallKind::times, path }) ? -1
                                               : FileCalls::utimensAt(dirFd, path, times, flags);
    }
    int faccessAt(int dirFd, const char* path, int mode, int flags) override
    {
        return fail({ CallKind::access, path }) ? -1
                                                : FileCalls::faccessAt(dirFd, path, mode, flags);
    }

private:
    // errno is set last, so that neither the rule nor the count can disturb the value the caller
    // reads after the -1. The test of rule_ matters because calling an empty std::function throws.
    bool fail(const Call& call)
    {
        const int error = rule_ ? rule_(call) : 0;
        if (error == 0)
            return false;
        ++failures_;
        errno = error;
        return true;
    }

    Rule rule_;
    int failures_ = 0;
};

} // namespace testsupport
