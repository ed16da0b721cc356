/*
 * Reads a regular file into one buffer of the size that fstat reports. The path is opened first
 * and the type and size are checked on that descriptor, so the file checked is the file read even
 * if the path is replaced meanwhile. A failure returns nothing, with the reason in error when the
 * caller gave one.
 */
#include "platform/cfprefs/WholeFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cfprefs {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : fd_(fd)
    {
    }
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Fills the buffer; false at an error or when the file ends first.
bool readFully(int fd, QByteArray& buffer)
{
    qsizetype filled = 0;
    while (filled < buffer.size()) {
        const ssize_t got = ::read(fd, buffer.data() + filled, size_t(buffer.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        filled += got;
    }
    return true;
}

} // namespace

std::optional<QByteArray> readWholeFile(
    const QString& path, qint64 maxSize, QString* error, SymbolicLinks links)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    // O_NONBLOCK lets the open of a named pipe without a writer return at once, for S_ISREG to
    // refuse below. O_NOFOLLOW concerns the last part of the path only: links among its folders
    // are followed either way.
    const int flags
        = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == SymbolicLinks::Refuse ? O_NOFOLLOW : 0);
    const FileDescriptor file(::open(QFile::encodeName(path).constData(), flags));
    if (file.get() < 0)
        return fail(errno == ENOENT ? QStringLiteral("no such file")
                                    : QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st { };
    if (::fstat(file.get(), &st) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(st.st_mode))
        return fail(QStringLiteral("not a regular file"));
    if (st.st_size > maxSize)
        return fail(QStringLiteral("larger than %1 bytes").arg(maxSize));
    QByteArray contents(qsizetype(st.st_size), Qt::Uninitialized);
    char more = 0;
    // With the buffer full, one more byte is asked for: any answer but 0, the end of the file,
    // means the file grew after fstat or the read failed.
    if (!readFully(file.get(), contents) || ::read(file.get(), &more, 1) != 0)
        return fail(QStringLiteral("could not be read whole"));
    return contents;
}

} // namespace cfprefs
