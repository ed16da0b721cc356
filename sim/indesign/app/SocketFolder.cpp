/*
 * Creates the socket folder if needed, then checks whatever stands at its path, new or old, before
 * answering it.
 */
#include "sim/indesign/app/SocketFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace sim::indesign {

QString ensureSocketFolder(QString* error)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) {
        *error = QStringLiteral("there is no runtime folder");
        return {};
    }
    const QString folder = QDir(runtime).filePath(QStringLiteral("orvella-indesign"));
    const QByteArray encoded = QFile::encodeName(folder);
    // A folder from an earlier run is no failure; the check below decides.
    if (::mkdir(encoded.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        *error = QStringLiteral("cannot create %1: %2")
                     .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
        return {};
    }
    struct stat info { };
    // lstat() does not follow a link, so a link to a folder is refused. Mode 0700 passes, 0750
    // does not.
    if (::lstat(encoded.constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != ::getuid() || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        *error = QStringLiteral("%1 is not a private folder of this user").arg(folder);
        return {};
    }
    return folder;
}

} // namespace sim::indesign
