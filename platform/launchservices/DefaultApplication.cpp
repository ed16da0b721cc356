/*
 * Answers which application opens a file by default and what name, version and icon to show for a
 * path. A path leads to a content type, the type to GIO's default entry, and the entry to an
 * LSApplicationInfo, whose path and version come from the bundle if the entry runs one. Names,
 * versions and icons try a desktop entry first, then a bundle; names and icons then fall back to
 * the plain file. DefaultApplicationCache puts a locked table in front of the query by type.
 */
#include "platform/launchservices/DefaultApplication.h"

#include "platform/launchservices/ContentTypes.h"
#include "platform/launchservices/DesktopEntries.h"
#include "platform/workspace/Bundle.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>

using namespace launchservices::desktop;

namespace {

const QString kUnknownVersion = QStringLiteral("Unknown");
const QString kGenericApplicationIcon = QStringLiteral("application-x-executable");

QString entryVersion(GDesktopAppInfo* entry)
{
    const GCharPtr version(g_desktop_app_info_get_string(entry, "X-AppVersion"));
    // A key that is present but empty counts as no version.
    return version && *version ? QString::fromUtf8(version.get()) : kUnknownVersion;
}

QString bundleVersion(const NSBundle& bundle)
{
    const QString version = bundle.shortVersionString();
    return version.isEmpty() ? kUnknownVersion : version;
}

std::optional<LSApplicationInfo> applicationInfo(GDesktopAppInfo* entry)
{
    const QString desktopPath = fromFileName(g_desktop_app_info_get_filename(entry));
    // An entry that was not loaded from a file has no path to report.
    if (desktopPath.isEmpty())
        return std::nullopt;
    LSApplicationInfo info;
    info.displayName = QString::fromUtf8(g_app_info_get_display_name(G_APP_INFO(entry)));
    info.iconName = entryIconName(entry);
    // Only path and version depend on the bundle; the name and icon set above stay the entry's
    // own.
    if (const std::optional<NSBundle> bundle = bundleOfEntry(entry)) {
        info.path = bundle->bundlePath();
        info.shortVersion = bundleVersion(*bundle);
    } else {
        info.path = desktopPath;
        info.shortVersion = entryVersion(entry);
    }
    return info;
}

// Both are empty when nothing is at the path. The name may be an absolute image path instead of a
// theme name, which iconForFile tells apart.
struct IconNames {
    QString name;
    QString generic; // the theme's fallback
};

IconNames iconNames(const QString& path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists())
        return {};
    // Tried before the content type, since a desktop file is also an ordinary file with a MIME
    // type and would get that type's icon.
    if (const DesktopAppInfoPtr entry = desktopEntryAt(path))
        return { entryIconName(entry.get()), kGenericApplicationIcon };
    // A folder named "*.app" that does not load as a bundle still gets the generic application
    // icon, not the folder icon.
    if (file.isDir() && path.endsWith(QLatin1String(".app"))) {
        const std::optional<NSBundle> bundle = NSBundle::bundleWithPath(path);
        const QString icon = bundle ? bundle->iconFilePath() : QString();
        return { icon.isEmpty() ? kGenericApplicationIcon : icon, kGenericApplicationIcon };
    }
    const QMimeType type
        = QMimeDatabase().mimeTypeForName(launchservices::contentTypeForPath(path));
    return { type.iconName(), type.genericIconName() };
}

} // namespace

std::optional<LSApplicationInfo> LSCopyDefaultApplicationForContentType(const QString& contentType)
{
    if (contentType.isEmpty())
        return std::nullopt;
    const AppInfoPtr application(
        g_app_info_get_default_for_type(contentType.toUtf8().constData(), FALSE));
    // GIO's answer is typed as the general GAppInfo, and applicationInfo reads keys and a file
    // name that just desktop entries have.
    if (!application || !G_IS_DESKTOP_APP_INFO(application.get()))
        return std::nullopt;
    return applicationInfo(G_DESKTOP_APP_INFO(application.get()));
}

std::optional<QString> LSCopyDefaultApplicationURLForURL(const QString& path)
{
    const std::optional<LSApplicationInfo> application
        = LSCopyDefaultApplicationForContentType(launchservices::contentTypeForPath(path));
    return application ? std::optional(application->path) : std::nullopt;
}

QString LSCopyDisplayNameForURL(const QString& path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists())
        return {};
    if (const DesktopAppInfoPtr entry = desktopEntryAt(path))
        return QString::fromUtf8(g_app_info_get_display_name(G_APP_INFO(entry.get())));
    // If the bundle cannot be loaded, control falls through and the name keeps its ".app" ending.
    if (path.endsWith(QLatin1String(".app"))) {
        if (const std::optional<NSBundle> bundle = NSBundle::bundleWithPath(path))
            return bundle->name();
    }
    return file.fileName();
}

namespace launchservices {

QString applicationShortVersion(const QString& applicationPath)
{
    if (const DesktopAppInfoPtr entry = desktopEntryAt(applicationPath))
        return entryVersion(entry.get());
    if (const std::optional<NSBundle> bundle = NSBundle::bundleWithPath(applicationPath))
        return bundleVersion(*bundle);
    return kUnknownVersion;
}

QString iconNameForFile(const QString& path)
{
    return iconNames(path).name;
}

QIcon iconForFile(const QString& path)
{
    const IconNames names = iconNames(path);
    if (names.name.isEmpty())
        return {};
    const QIcon generic = QIcon::fromTheme(names.generic);
    // An absolute path is an image file to load; anything else is looked up in the theme, with the
    // generic icon as fallback.
    if (!QDir::isAbsolutePath(names.name))
        return QIcon::fromTheme(names.name, generic);
    // An image Qt cannot read gives a null icon.
    const QIcon image(names.name);
    return image.isNull() ? generic : image;
}

QIcon iconForFileType(const QString& type)
{
    if (type == QLatin1String("'unfs'"))
        return QIcon::fromTheme(QStringLiteral("unknown"),
            QIcon::fromTheme(QStringLiteral("application-octet-stream")));
    // The made-up name, "file.tif" for "tif", stands for no real file, so matching is limited to
    // the extension and reads no contents.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(
        QStringLiteral("file.") + type, QMimeDatabase::MatchExtension);
    return QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
}

std::optional<LSApplicationInfo> DefaultApplicationCache::defaultApplicationForFile(
    const QString& path)
{
    // The type is found before the lock is taken, so file reads do not hold up other threads.
    return defaultApplicationForContentType(contentTypeForPath(path));
}

std::optional<LSApplicationInfo> DefaultApplicationCache::defaultApplicationForContentType(
    const QString& contentType)
{
    if (contentType.isEmpty())
        return std::nullopt;
    // Held through the GIO query as well, so threads asking for the same new type cause one query;
    // the others wait and then find its answer.
    const std::lock_guard lock(mutex_);
    const auto found = byContentType_.constFind(contentType);
    // A stored nullopt is an answer too: it says that no application takes the type, and is
    // returned without asking again.
    if (found != byContentType_.constEnd())
        return *found;
    // The result is copied out before the lock is released, so a later insert that moves the
    // table's contents cannot affect it.
    return *byContentType_.insert(contentType, LSCopyDefaultApplicationForContentType(contentType));
}

} // namespace launchservices
