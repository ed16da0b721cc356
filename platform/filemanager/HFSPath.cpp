#include "platform/filemanager/HFSPath.h"

#include "platform/filemanager/FileManagerState.h"
#include "platform/filemanager/Paths.h"

#include <QStringList>

namespace {

QString swapSeparators(QString name, QChar from, QChar to)
{
    return name.replace(from, to);
}

} // namespace

std::optional<QString> HFSPathFromPOSIXPath(const QString& posixPath)
{
    const QString path = filemanager::cleanAbsolutePath(posixPath);
    if (path.isEmpty())
        return std::nullopt;
    const auto table = filemanager::volumeTable();
    const std::optional<SInt16> vRefNum = table->refNumForPath(path);
    if (!vRefNum)
        return std::nullopt;
    const filemanager::Volume* volume = table->volume(*vRefNum);
    const QStringList names = path.mid(volume->mountPoint.size()).split('/', Qt::SkipEmptyParts);
    QString hfs = volume->name + ':';
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0)
            hfs += ':';
        hfs += swapSeparators(names[i], ':', '/');
    }
    return hfs;
}

std::optional<QString> POSIXPathFromHFSPath(const QString& hfsPath)
{
    if (hfsPath.contains(QChar(0)))
        return std::nullopt;
    QStringList names = hfsPath.split(':');
    const QString volumeName = names.takeFirst();
    // A path without a colon or starting with one is relative.
    if (volumeName.isEmpty() || names.isEmpty())
        return std::nullopt;
    // The volume root "Name:" and a folder written with a trailing colon.
    if (names.last().isEmpty())
        names.removeLast();
    const auto table = filemanager::volumeTable();
    const std::optional<SInt16> vRefNum = table->refNumForName(volumeName);
    if (!vRefNum)
        return std::nullopt;
    QString posix = table->volume(*vRefNum)->mountPoint;
    for (const QString& name : names) {
        // "::" climbs to the parent in HFS; "." and ".." would climb in POSIX.
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
            return std::nullopt;
        if (!posix.endsWith('/'))
            posix += '/';
        posix += swapSeparators(name, '/', ':');
    }
    return posix;
}
