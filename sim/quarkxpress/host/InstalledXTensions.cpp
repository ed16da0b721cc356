/*
 * Finds XTension files in two passes, first the folders to look in and then their "*.so" files,
 * reading the disk anew on each call.
 */
#include "sim/quarkxpress/host/InstalledXTensions.h"

#include <QDir>

namespace sim::quarkxpress {

QStringList installedXTensionFolders(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    // The folder itself comes first, so its own files precede those of its "*.xnt" folders. It is
    // listed even when it does not exist.
    QStringList folders { folder };
    const QDir dir(folder);
    for (const QString& name : dir.entryList({ QStringLiteral("*.xnt") }, QDir::Dirs, QDir::Name))
        folders << dir.filePath(name);
    return folders;
}

QStringList installedXTensionFiles(const QString& folder)
{
    QStringList files;
    for (const QString& holder : installedXTensionFolders(folder)) {
        const QDir dir(holder);
        for (const QString& name :
            dir.entryList({ QStringLiteral("*.so") }, QDir::Files, QDir::Name))
            files << dir.filePath(name);
    }
    return files;
}

} // namespace sim::quarkxpress
