/*
 * Reads a bundle folder's Info.plist once, when the NSBundle is made, and answers later questions
 * from that dictionary. File paths are checked on disk at each call. A folder with a missing or
 * unreadable plist still gives an object, with an empty dictionary and an error text, so callers
 * that depend on the plist must look at the error. Names taken from the plist or from callers pass
 * isPlainFileName before they become part of a path.
 */
#include "platform/workspace/Bundle.h"

#include "platform/cfprefs/PropertyList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <utility>

namespace {

// A single path component that stays where it is put.
bool isPlainFileName(const QString& name)
{
    // Refusing slashes and dot names keeps the joined path inside the folder it is added to. A NUL
    // would end the path early once it reaches the system.
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/')
        && !name.contains(QChar(0));
}

} // namespace

NSBundle::NSBundle(QString path, QVariantMap info, QString infoError)
    : path_(std::move(path))
    , info_(std::move(info))
    , infoError_(std::move(infoError))
{
}

std::optional<NSBundle> NSBundle::bundleWithPath(const QString& path)
{
    const QFileInfo folder(path);
    if (path.isEmpty() || !folder.isDir())
        return std::nullopt;
    // Makes the path absolute and drops a trailing slash, which name() relies on: with the slash
    // left, the file name would be empty. Links are not resolved.
    const QString bundlePath = QDir::cleanPath(folder.absoluteFilePath());
    const QString plistPath = bundlePath + QStringLiteral("/Contents/Info.plist");
    if (!QFileInfo::exists(plistPath))
        return NSBundle(bundlePath, {}, QStringLiteral("The bundle has no Info.plist."));
    QString error;
    const std::optional<QVariant> root = cfprefs::readPropertyListFile(plistPath, &error);
    if (!root)
        return NSBundle(bundlePath, {}, error);
    // A property list may have an array or a single value at its root, which toMap() would turn
    // into an empty map without an error.
    if (root->typeId() != QMetaType::QVariantMap)
        return NSBundle(bundlePath, {}, QStringLiteral("The Info.plist holds no dictionary."));
    return NSBundle(bundlePath, root->toMap(), {});
}

std::optional<NSBundle> NSBundle::mainBundle()
{
    // Empty for a program started outside a bundle. The application object must exist first, since
    // Qt takes the path from it.
    const auto path = workspace::bundlePathOfExecutable(QCoreApplication::applicationFilePath());
    if (!path)
        return std::nullopt;
    return bundleWithPath(*path);
}

QString NSBundle::stringValue(const QString& key) const
{
    const QVariant value = info_.value(key);
    // A value of another type counts as missing: a number is not turned into text.
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

QString NSBundle::bundleIdentifier() const
{
    return stringValue(QStringLiteral("CFBundleIdentifier"));
}

QString NSBundle::shortVersionString() const
{
    return stringValue(QStringLiteral("CFBundleShortVersionString"));
}

QString NSBundle::name() const
{
    const QString name = stringValue(QStringLiteral("CFBundleName"));
    // Just the last suffix is removed, so "Tool 1.2.app" gives "Tool 1.2".
    return name.isEmpty() ? QFileInfo(path_).completeBaseName() : name;
}

QString NSBundle::executablePath() const
{
    const QString executable = stringValue(QStringLiteral("CFBundleExecutable"));
    if (!isPlainFileName(executable))
        return {};
    const QString path = path_ + QStringLiteral("/Contents/MacOS/") + executable;
    // Tells that the file exists, not that it may be executed.
    return QFileInfo(path).isFile() ? path : QString();
}

QString NSBundle::resourcePath() const
{
    return path_ + QStringLiteral("/Contents/Resources");
}

QString NSBundle::iconFilePath() const
{
    const QString file = stringValue(QStringLiteral("CFBundleIconFile"));
    const QString path = pathForResource(file, {});
    // The name is tried as written first. "AppIcon" is then tried as "AppIcon.icns", while
    // "Icon.png" is not tried again. An empty name fails both lookups.
    if (!path.isEmpty() || file.contains(u'.'))
        return path;
    return pathForResource(file, QStringLiteral("icns"));
}

QString NSBundle::pathForResource(const QString& name, const QString& type) const
{
    return pathForResource(name, type, {});
}

QString NSBundle::pathForResource(
    const QString& name, const QString& type, const QString& directory) const
{
    // The directory may be a single folder name and no deeper path. An empty one means the
    // resource folder itself.
    if (!isPlainFileName(name) || (!type.isEmpty() && type.contains(u'/'))
        || (!directory.isEmpty() && !isPlainFileName(directory)))
        return {};
    const QString fileName = type.isEmpty() ? name : name + u'.' + type;
    const QString folder = directory.isEmpty() ? resourcePath() : resourcePath() + u'/' + directory;
    const QString path = folder + u'/' + fileName;
    // The joined name is checked again because the type was tested for slashes alone and could
    // still hold a NUL. A folder of that name is accepted as well as a file.
    return isPlainFileName(fileName) && QFileInfo::exists(path) ? path : QString();
}

namespace workspace {

std::optional<QString> bundlePathOfExecutable(const QString& executablePath)
{
    if (executablePath.isEmpty())
        return std::nullopt;
    // Works on the text of the path and does not ask whether the folders exist.
    const QString path = QDir::cleanPath(QFileInfo(executablePath).absoluteFilePath());
    const QStringList parts = path.split(u'/');
    const qsizetype n = parts.size();
    // The count is tested first, so the indexes below stay in range. The shortest match is
    // "/Foo.app/Contents/MacOS/Foo", whose five parts include the empty one before the first
    // slash. A folder named just ".app" is refused.
    if (n < 5 || parts[n - 2] != u"MacOS" || parts[n - 3] != u"Contents"
        || !parts[n - 4].endsWith(QStringLiteral(".app")) || parts[n - 4].size() <= 4)
        return std::nullopt;
    // "/Applications/Foo.app/Contents/MacOS/Foo" splits into six parts, and the first three join
    // to "/Applications/Foo.app".
    return parts.first(n - 3).join(u'/');
}

} // namespace workspace
