/*
 * Creates, opens, reads, writes, resizes and closes plain files of a folder through POSIX
 * descriptors, and answers in the host's result codes. Opening checks the name and the permission,
 * then enters the descriptor in open_ under a fresh number; later operations look that number up
 * first and refuse one that is not there. Reads and writes carry their own offsets, so calls do
 * not depend on a shared file position. Descriptors still open are closed by clear, which the
 * destructor runs.
 */
#include "sim/quarkxpress/host/PreferenceFiles.h"

#include "platform/filemanager/FileNames.h"
#include "platform/filemanager/XdgFolders.h"
#include "platform/xtkit/xtcarbon.h"
#include "sim/quarkxpress/host/HostErrors.h"
#include "sim/quarkxpress/host/HostKits.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace sim::quarkxpress {

namespace {

// Takes errno as the failed call left it, so nothing may run between the two. Errors without a
// closer match become kIOErr.
XTError resultOf(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    // Opening a folder for writing fails this way. The answer matches the one open gives for a
    // folder opened for reading.
    case EISDIR:
        return kFileNotFoundErr;
    case EEXIST:
        return kDuplicateFileErr;
    case EACCES:
    case EPERM:
    case EROFS:
        return kPermissionErr;
    case ENOSPC:
    case EDQUOT:
        return kDiskFullErr;
    default:
        return kIOErr;
    }
}

// The path of the named file of the folder; nothing for a name that names no file there.
std::optional<QString> pathOf(const QString& folder, const QString& name)
{
    if (filemanager::checkFileName(name) != filemanager::FileNameProblem::none)
        return std::nullopt;
    return filemanager::pathInFolder(folder, name);
}

int openFlags(std::int32_t permission)
{
    switch (permission) {
    case XT_PERM_READ:
        return O_RDONLY;
    case XT_PERM_WRITE:
        return O_WRONLY;
    case XT_PERM_READWRITE:
        return O_RDWR;
    default:
        // Zero could not mark an unknown permission, because O_RDONLY is itself 0.
        return -1;
    }
}

} // namespace

// Builds the path only; create makes the folder when it is missing.
QString hostPreferencesFolder(HostKit kit)
{
    return filemanager::xdgConfigHome() + QStringLiteral("/QuarkXPress ")
        + QLatin1String(hostKitTraits(kit).name) + QStringLiteral("/Preferences");
}

PreferenceFiles::~PreferenceFiles()
{
    clear();
}

XTError PreferenceFiles::open(
    const QString& folder, const QString& name, std::int32_t permission, std::int32_t* file)
{
    *file = -1;
    const std::optional<QString> path = pathOf(folder, name);
    if (!path)
        return kBadNameErr;
    const int flags = openFlags(permission);
    if (flags < 0)
        return kParamErr;
    // O_CLOEXEC keeps the descriptor out of programs the host starts.
    const int fd = ::open(QFile::encodeName(*path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return resultOf(errno);
    struct stat info { };
    // A folder can be opened for reading without an error, so the kind of file is checked on the
    // descriptor itself.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return kFileNotFoundErr;
    }
    *file = ++next_;
    // Numbers are not taken up again after a close, so an old one does not reach a file opened
    // later. The permission is kept for the checks in read, write and setLength.
    open_[*file] = { fd, permission };
    return XT_NOERR;
}

XTError PreferenceFiles::create(const QString& folder, const QString& name)
{
    const std::optional<QString> path = pathOf(folder, name);
    if (!path)
        return kBadNameErr;
    if (!QDir().mkpath(folder))
        return kPermissionErr;
    // O_EXCL makes the test and the creation one step: an existing file keeps its content and
    // gives EEXIST, which becomes kDuplicateFileErr.
    const int fd = ::open(
        QFile::encodeName(*path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return resultOf(errno);
    ::close(fd);
    return XT_NOERR;
}

// The pointer leads into open_ and holds until close or clear removes the entry.
const PreferenceFiles::OpenFile* PreferenceFiles::find(std::int32_t file) const
{
    const auto it = open_.find(file);
    return it == open_.end() ? nullptr : &it->second;
}

// The answer has 32 bits, so a larger size is cut to the greatest value: 3000000000 bytes are
// answered as 2147483647.
XTError PreferenceFiles::length(std::int32_t file, std::int32_t* length) const
{
    const OpenFile* open = find(file);
    if (!open)
        return kBadFileRefErr;
    struct stat info { };
    if (::fstat(open->fd, &info) != 0)
        return resultOf(errno);
    *length = std::int32_t(std::min<off_t>(info.st_size, std::numeric_limits<std::int32_t>::max()));
    return XT_NOERR;
}

XTError PreferenceFiles::setLength(std::int32_t file, std::int32_t length)
{
    const OpenFile* open = find(file);
    if (!open)
        return kBadFileRefErr;
    if (length < 0)
        return kParamErr;
    if (open->permission == XT_PERM_READ)
        return kWritePermissionErr;
    return ::ftruncate(open->fd, length) == 0 ? XT_NOERR : resultOf(errno);
}

XTError PreferenceFiles::read(
    std::int32_t file, std::int32_t offset, std::int32_t count, void* buffer, std::int32_t* done)
{
    *done = 0;
    const OpenFile* open = find(file);
    if (!open)
        return kBadFileRefErr;
    if (offset < 0 || count < 0 || (count > 0 && !buffer))
        return kParamErr;
    if (open->permission == XT_PERM_WRITE)
        return kPermissionErr;
    auto* bytes = static_cast<char*>(buffer);
    // One pread may bring less than was asked for. With count 10 and 6 bytes left, the first pass
    // sets *done to 6, the next gets 0 and the answer is kEndOfFileErr. A count of 0 succeeds
    // without touching the buffer.
    while (*done < count) {
        const ssize_t got = ::pread(
            open->fd, bytes + *done, std::size_t(count - *done), off_t(offset) + off_t(*done));
        // A signal came before any byte was read, so the same range is asked for again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return resultOf(errno);
        if (got == 0)
            return kEndOfFileErr;
        *done += std::int32_t(got);
    }
    return XT_NOERR;
}

XTError PreferenceFiles::write(std::int32_t file, std::int32_t offset, std::int32_t count,
    const void* buffer, std::int32_t* done)
{
    *done = 0;
    const OpenFile* open = find(file);
    if (!open)
        return kBadFileRefErr;
    if (offset < 0 || count < 0 || (count > 0 && !buffer))
        return kParamErr;
    if (open->permission == XT_PERM_READ)
        return kWritePermissionErr;
    const auto* bytes = static_cast<const char*>(buffer);
    while (*done < count) {
        const ssize_t put = ::pwrite(
            open->fd, bytes + *done, std::size_t(count - *done), off_t(offset) + off_t(*done));
        if (put < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes sets no errno and would keep the loop going without progress, so it
        // ends as kIOErr.
        if (put <= 0)
            return put < 0 ? resultOf(errno) : kIOErr;
        *done += std::int32_t(put);
    }
    return XT_NOERR;
}

XTError PreferenceFiles::close(std::int32_t file)
{
    const auto it = open_.find(file);
    if (it == open_.end())
        return kBadFileRefErr;
    // Copied first, because erase destroys the entry that holds it.
    const int fd = it->second.fd;
    open_.erase(it);
    return ::close(fd) == 0 ? XT_NOERR : kIOErr;
}

void PreferenceFiles::clear()
{
    for (const auto& [file, open] : open_)
        ::close(open.fd);
    open_.clear();
}

} // namespace sim::quarkxpress
