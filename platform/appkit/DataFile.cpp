#include "platform/appkit/DataFile.h"

#include "platform/cfprefs/AtomicFile.h"

#include <QFile>

#include <sys/stat.h>

namespace appkit {

namespace {

// The process's umask, read without changing it (umask() would, for every thread).
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask & 0777);
            }
        }
    }
    return 022;
}

} // namespace

bool writeToFileAtomically(
    const QByteArray& data, const QString& path, QString* error, int* errorNumber)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat existing { };
    const bool isNew = ::stat(encoded.constData(), &existing) != 0;
    if (!cfprefs::writeFileAtomically(path, data, error, errorNumber))
        return false;
    // The temporary file was made private to the user; a new document is not.
    if (isNew)
        ::chmod(encoded.constData(), 0666 & ~currentUmask());
    return true;
}

} // namespace appkit
