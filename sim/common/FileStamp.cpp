#include "sim/common/FileStamp.h"

#include <QFile>

#include <sys/stat.h>

namespace sim {

std::optional<FileStamp> fileStamp(const QString& path)
{
    // stat() directly: the file times of QFileInfo come in local time, and converting them
    // reads the zone database on every call.
    // A name holding NUL would be cut short there: it names no file.
    struct stat info { };
    if (path.isEmpty() || path.contains(QChar(0))
        || ::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    const qint64 modifiedMs
        = qint64(info.st_mtim.tv_sec) * 1000 + qint64(info.st_mtim.tv_nsec) / 1'000'000;
    return FileStamp { QDateTime::fromMSecsSinceEpoch(modifiedMs, Qt::UTC), qint64(info.st_size) };
}

} // namespace sim
