#include "platform/filemanager/HFSPath.h"

#include "platform/filemanager/FileManagerState.h"
#include "platform/filemanager/Paths.h"

#include <QStringTokenizer>
#include <QStringView>

namespace {

// Appends a name with the other system's separator in it put back (a ":" inside a POSIX name
// is "/" in the HFS name, and the other way round).
void appendSwapped(QString& to, QStringView name, QChar from, QChar into)
{
    for (const QChar c : name)
        to += c == from ? into : c;
}

} // namespace

// Both run for every picture of a list: they walk the path once, splitting nothing.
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
    QString hfs;
    hfs.reserve(volume->name.size() + path.size() - volume->mountPoint.size() + 1);
    hfs += volume->name + u':';
    bool first = true;
    for (const QStringView name :
        QStringView(path).mid(volume->mountPoint.size()).tokenize(u'/', Qt::SkipEmptyParts)) {
        if (!first)
            hfs += u':';
        first = false;
        appendSwapped(hfs, name, u':', u'/');
    }
    return hfs;
}

std::optional<QString> POSIXPathFromHFSPath(const QString& hfsPath)
{
    const qsizetype colon = hfsPath.indexOf(u':');
    // A path without a colon or starting with one is relative.
    if (hfsPath.contains(QChar(0)) || colon <= 0)
        return std::nullopt;
    QStringView names = QStringView(hfsPath).mid(colon + 1);
    // The volume root "Name:" and a folder written with a trailing colon.
    if (names.endsWith(u':'))
        names.chop(1);
    const auto table = filemanager::volumeTable();
    const std::optional<SInt16> vRefNum = table->refNumForName(hfsPath.left(colon));
    if (!vRefNum)
        return std::nullopt;
    QString posix = table->volume(*vRefNum)->mountPoint;
    if (names.isEmpty())
        return posix;
    posix.reserve(posix.size() + names.size() + 1);
    for (const QStringView name : names.tokenize(u':')) {
        // "::" climbs to the parent in HFS; "." and ".." would climb in POSIX.
        if (name.isEmpty() || name == u"." || name == u"..")
            return std::nullopt;
        if (!posix.endsWith(u'/'))
            posix += u'/';
        appendSwapped(posix, name, u'/', u':');
    }
    return posix;
}
