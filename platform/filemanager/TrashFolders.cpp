/*
 * Works out where Trash folders lie and finds or makes the folders inside them. A path from
 * homeTrashPath or topdirTrashPaths is only a candidate; trashFilesFolder turns it into a usable
 * folder or an empty string. Folders are tested with lstat, so a symbolic link does not count as
 * one.
 */
#include "platform/filemanager/TrashFolders.h"

#include "platform/filemanager/XdgFolders.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace filemanager {

namespace {

bool isRealFolder(const QString& path, struct stat* info)
{
    return ::lstat(QFile::encodeName(path).constData(), info) == 0 && S_ISDIR(info->st_mode);
}

bool isRealFolder(const QString& path)
{
    struct stat info;
    return isRealFolder(path, &info);
}

bool makeOwnerOnlyFolder(const QString& path)
{
    if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0)
        return true;
    // mkdir reports EEXIST for a file or link too, so what exists must prove to be a folder.
    return errno == EEXIST && isRealFolder(path);
}

} // namespace

QString homeTrashPath()
{
    return xdgDataHome() + QStringLiteral("/Trash");
}

QStringList topdirTrashPaths(const QString& topdir, uid_t uid)
{
    // An empty base keeps the root from giving "//.Trash".
    const QString base = topdir == QLatin1String("/") ? QString() : topdir;
    const QString id = QString::number(uid);
    QStringList paths;
    struct stat shared;
    if (isRealFolder(base + QStringLiteral("/.Trash"), &shared) && (shared.st_mode & S_ISVTX))
        paths << base + QStringLiteral("/.Trash/") + id;
    paths << base + QStringLiteral("/.Trash-") + id;
    return paths;
}

QString trashFilesFolder(const QString& trashPath, bool create)
{
    const QString files = trashPath + QStringLiteral("/files");
    if (create) {
        // The parent comes first because mkdir makes one level only.
        const bool made = makeOwnerOnlyFolder(trashPath) && makeOwnerOnlyFolder(files)
            && makeOwnerOnlyFolder(trashPath + QStringLiteral("/info"));
        return made ? files : QString();
    }
    return isRealFolder(trashPath) && isRealFolder(files) ? files : QString();
}

} // namespace filemanager
