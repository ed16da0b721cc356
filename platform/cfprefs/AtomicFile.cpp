/*
 * Replaces a file by writing a temporary one beside it and renaming it into place, so a reader
 * finds either the old contents or the new. The data is flushed before the rename and the folder
 * after it; in the other order a crash could leave the new name on incomplete data. moveAside uses
 * the opposite kind of rename, one that refuses a taken name, and tries numbered names until one
 * is free.
 */
#include "platform/cfprefs/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cfprefs {

namespace {

QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// write may accept fewer bytes than asked, so the loop goes on from where it stopped. A signal
// that interrupts it before any byte is written counts as a retry, not a failure.
bool writeAll(int fd, const QByteArray& contents)
{
    const char* data = contents.constData();
    qsizetype left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// The rename changes the folder's entry, which flushing the file alone does not cover.
void syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// 0 when moved, else the errno of the failure.
int renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // These two mean that the flag or the call is not supported. Other errors, such as EEXIST, are
    // real answers and go back to the caller.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // File systems without RENAME_NOREPLACE: a hard link fails rather than replace.
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

} // namespace

bool writeFileAtomically(
    const QString& path, const QByteArray& contents, QString* error, int* errorNumber)
{
    int failure = 0; // the errno of the failed step
    const auto fail = [error, errorNumber, &failure](const QString& reason) {
        if (error)
            *error = reason;
        if (errorNumber)
            *errorNumber = failure;
        return false;
    };
    QFileInfo info(path);
    // Renaming over a link would replace the link itself, so the path switches to the file it
    // points at.
    if (info.isSymLink() && !info.symLinkTarget().isEmpty())
        info.setFile(info.symLinkTarget());
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    // The temporary file sits in the target's folder because rename cannot cross file systems.
    // mkostemp fills in the X characters in place, so this array then holds the real name.
    QByteArray temporary = folder + "/." + QFile::encodeName(info.fileName()) + ".XXXXXX";

    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    failure = errno;
    if (fd < 0)
        return fail(QStringLiteral("cannot create a temporary file in %1: %2")
                        .arg(info.absolutePath(), errnoText()));
    struct stat existing { };
    bool ok = true;
    QString reason;
    // mkostemp creates the file readable and writable by its owner alone, so an existing target's
    // mode bits have to be copied over.
    if (::stat(target.constData(), &existing) == 0)
        ::fchmod(fd, existing.st_mode & 07777);
    if (!writeAll(fd, contents) || ::fsync(fd) != 0) {
        ok = false;
        failure = errno;
        reason = QStringLiteral("cannot write %1: %2").arg(info.absoluteFilePath(), errnoText());
    }
    // Closing can report a late write error. The descriptor is closed in any case, but an earlier
    // failure keeps its own reason.
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
        reason = QStringLiteral("cannot write %1: %2").arg(info.absoluteFilePath(), errnoText());
    }
    if (ok && ::rename(temporary.constData(), target.constData()) != 0) {
        ok = false;
        failure = errno;
        reason = QStringLiteral("cannot replace %1: %2").arg(info.absoluteFilePath(), errnoText());
    }
    if (!ok) {
        ::unlink(temporary.constData());
        return fail(reason);
    }
    syncFolder(folder);
    return true;
}

std::optional<QString> moveAside(const QString& path, const QString& suffix)
{
    const QByteArray from = QFile::encodeName(path);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // For a.plist with the suffix .old the names tried are a.plist.old, a.plist.old-1, and so
        // on up to -999.
        const QString candidate
            = path + suffix + (attempt == 0 ? QString() : QStringLiteral("-%1").arg(attempt));
        const int result = renameNoReplace(from, QFile::encodeName(candidate));
        if (result == 0)
            return candidate;
        if (result != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace cfprefs
