/*
 * One helper serves the three lookups: it cleans the variable's value and takes the default under
 * the home folder only when nothing is left, so an unset and an empty variable end alike.
 */
#include "platform/filemanager/XdgFolders.h"

#include "platform/filemanager/Paths.h"

#include <QDir>

namespace filemanager {

namespace {

QString baseFolder(const char* variable, const char* defaultBelowHome)
{
    const QString value = cleanAbsolutePath(qEnvironmentVariable(variable));
    if (!value.isEmpty())
        return value;
    return cleanAbsolutePath(QDir::homePath() + '/' + QLatin1String(defaultBelowHome));
}

} // namespace

QString xdgCacheHome()
{
    return baseFolder("XDG_CACHE_HOME", ".cache");
}

QString xdgConfigHome()
{
    return baseFolder("XDG_CONFIG_HOME", ".config");
}

QString xdgDataHome()
{
    return baseFolder("XDG_DATA_HOME", ".local/share");
}

} // namespace filemanager
