// GLib's headers use "signals" as a field name, which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#pragma pop_macro("signals")

#include "platform/launchservices/ContentTypes.h"
#include "platform/launchservices/DefaultApplication.h"
#include "platform/workspace/Bundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <memory>

namespace {

const QString kUnknownVersion = QStringLiteral("Unknown");
const QString kGenericApplicationIcon = QStringLiteral("application-x-executable");

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using AppInfoPtr = std::unique_ptr<GAppInfo, GObjectUnref>;
using DesktopAppInfoPtr = std::unique_ptr<GDesktopAppInfo, GObjectUnref>;

struct GFreeString {
    void operator()(char* text) const { g_free(text); }
};
using GString = std::unique_ptr<char, GFreeString>;

QString fromFileName(const char* name)
{
    return name ? QFile::decodeName(name) : QString();
}

bool isDesktopFile(const QString& path)
{
    return path.endsWith(QLatin1String(".desktop")) && QFileInfo(path).isFile();
}

DesktopAppInfoPtr desktopEntryAt(const QString& path)
{
    if (!isDesktopFile(path))
        return nullptr;
    return DesktopAppInfoPtr(g_desktop_app_info_new_from_filename(QFile::encodeName(path)));
}

// The program an entry's command line starts. GIO's own answer stops at the first space,
// even inside quotes.
QString entryProgram(GDesktopAppInfo* entry)
{
    const char* commandLine = g_app_info_get_commandline(G_APP_INFO(entry));
    gchar** argv = nullptr;
    if (!commandLine || !g_shell_parse_argv(commandLine, nullptr, &argv, nullptr))
        return {};
    const QString program = fromFileName(argv[0]);
    g_strfreev(argv);
    return program;
}

// The bundle an entry's command runs, when its program lies inside one.
std::optional<NSBundle> bundleOfEntry(GDesktopAppInfo* entry)
{
    const QString program = entryProgram(entry);
    if (!QDir::isAbsolutePath(program))
        return std::nullopt;
    const std::optional<QString> bundlePath = workspace::bundlePathOfExecutable(program);
    return bundlePath ? NSBundle::bundleWithPath(*bundlePath) : std::nullopt;
}

QString entryIconName(GDesktopAppInfo* entry)
{
    GIcon* icon = g_app_info_get_icon(G_APP_INFO(entry));
    const GString name(icon ? g_icon_to_string(icon) : nullptr);
    return name ? QString::fromUtf8(name.get()) : QString();
}

QString entryVersion(GDesktopAppInfo* entry)
{
    const GString version(g_desktop_app_info_get_string(entry, "X-AppVersion"));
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
    if (desktopPath.isEmpty())
        return std::nullopt;
    LSApplicationInfo info;
    info.displayName = QString::fromUtf8(g_app_info_get_display_name(G_APP_INFO(entry)));
    info.iconName = entryIconName(entry);
    if (const std::optional<NSBundle> bundle = bundleOfEntry(entry)) {
        info.path = bundle->bundlePath();
        info.shortVersion = bundleVersion(*bundle);
    } else {
        info.path = desktopPath;
        info.shortVersion = entryVersion(entry);
    }
    return info;
}

struct IconNames {
    QString name;
    QString generic; // the theme's fallback
};

IconNames iconNames(const QString& path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists())
        return {};
    if (const DesktopAppInfoPtr entry = desktopEntryAt(path))
        return { entryIconName(entry.get()), kGenericApplicationIcon };
    if (file.isDir() && path.endsWith(QLatin1String(".app")))
        return { kGenericApplicationIcon, kGenericApplicationIcon };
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
    if (QDir::isAbsolutePath(names.name))
        return QIcon(names.name);
    return QIcon::fromTheme(names.name, QIcon::fromTheme(names.generic));
}

std::optional<LSApplicationInfo> DefaultApplicationCache::defaultApplicationForFile(
    const QString& path)
{
    return defaultApplicationForContentType(contentTypeForPath(path));
}

std::optional<LSApplicationInfo> DefaultApplicationCache::defaultApplicationForContentType(
    const QString& contentType)
{
    if (contentType.isEmpty())
        return std::nullopt;
    const std::lock_guard lock(mutex_);
    const auto found = byContentType_.constFind(contentType);
    if (found != byContentType_.constEnd())
        return *found;
    return *byContentType_.insert(contentType, LSCopyDefaultApplicationForContentType(contentType));
}

} // namespace launchservices
