/*
 * Compares paths purely as strings, without touching the disk, so both arguments must already have
 * the form cleanAbsolutePath gives.
 */
#include "platform/filemanager/Paths.h"

#include <QDir>

namespace filemanager {

bool isPathAtOrBelow(const QString& path, const QString& folder)
{
    return path == folder || isPathBelow(path, folder);
}

bool isPathBelow(const QString& path, const QString& folder)
{
    // The root already ends in its separator, so the general test would miss "/a".
    if (folder == QLatin1String("/"))
        return path.size() > 1 && path.startsWith('/');
    return path.size() > folder.size() + 1 && path.startsWith(folder)
        && path.at(folder.size()) == '/';
}

QString cleanAbsolutePath(const QString& path)
{
    if (!path.startsWith('/') || path.contains(QChar(0)))
        return {};
    return QDir::cleanPath(path);
}

} // namespace filemanager
