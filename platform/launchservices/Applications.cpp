/*
 * Resolves paths to applications, describes them and opens files in them. Application::atPath
 * classes a path once as desktop entry or bundle; the object then keeps just path and kind, so its
 * later methods load the entry or bundle afresh and cope with its having gone. Opening checks the
 * file first, then the application, and ends in GIO or, for a bundle, in the shared workspace. The
 * lookup by identifier joins the workspace's bundles with GIO's entries.
 */
#include "platform/launchservices/Applications.h"

#include "platform/launchservices/ContentTypes.h"
#include "platform/launchservices/DefaultApplication.h"
#include "platform/launchservices/DesktopEntries.h"
#include "platform/workspace/ApplicationBundles.h"
#include "platform/workspace/Workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <utility>

using namespace launchservices::desktop;

namespace {

// Returns false so that a caller can report and leave in one statement; a null error drops the
// reason.
bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// "org.example.Viewer" passes; "viewer" fails for want of a dot, and "org.7example.Viewer" because
// an element starts with a digit.
bool isReverseDnsName(const QString& name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z_-][A-Za-z0-9_-]*(\\.[A-Za-z_-][A-Za-z0-9_-]*)+$"));
    return pattern.match(name).hasMatch();
}

QString entryBundleIdentifier(GDesktopAppInfo* entry)
{
    const GCharPtr stated(g_desktop_app_info_get_string(entry, "X-BundleIdentifier"));
    if (stated && *stated)
        return QString::fromUtf8(stated.get());
    // The search ends here for an entry that runs a bundle: even an empty identifier is returned,
    // and the desktop id is not tried.
    if (const std::optional<NSBundle> bundle = bundleOfEntry(entry))
        return bundle->bundleIdentifier();
    // The id can be null for an entry loaded by its path, so the file's name takes its place.
    const char* id = g_app_info_get_id(G_APP_INFO(entry));
    QString desktopId = id
        ? QString::fromUtf8(id)
        : QFileInfo(fromFileName(g_desktop_app_info_get_filename(entry))).fileName();
    // Cuts eight characters without looking at them, which relies on the name ending in
    // ".desktop".
    desktopId.chop(QStringLiteral(".desktop").size());
    return isReverseDnsName(desktopId) ? desktopId : QString();
}

// The file's URI; nothing, with the reason, when no file is at the absolute path.
std::optional<QString> fileURI(const QString& filePath, QString* error)
{
    if (!QDir::isAbsolutePath(filePath) || !QFileInfo::exists(filePath)) {
        fail(error, QStringLiteral("There is no file at “%1”.").arg(filePath));
        return std::nullopt;
    }
    return fileURIs({ filePath }).first();
}

struct GListUnref {
    // g_app_info_get_all hands over the list and a reference to each element, so both are
    // released.
    void operator()(GList* list) const { g_list_free_full(list, g_object_unref); }
};

} // namespace

namespace launchservices {

Application::Application(QString path, ApplicationKind kind)
    : path_(std::move(path))
    , kind_(kind)
{
}

std::optional<Application> Application::atPath(const QString& path)
{
    if (desktopEntryAt(path))
        return Application(path, ApplicationKind::DesktopEntry);
    if (workspace::isApplicationBundle(path))
        return Application(path, ApplicationKind::Bundle);
    return std::nullopt;
}

QString Application::displayName() const
{
    return LSCopyDisplayNameForURL(path_);
}

QIcon Application::icon() const
{
    return iconForFile(path_);
}

QString Application::bundleIdentifier() const
{
    if (kind_ == ApplicationKind::Bundle) {
        const std::optional<NSBundle> bundle = NSBundle::bundleWithPath(path_);
        return bundle ? bundle->bundleIdentifier() : QString();
    }
    const DesktopAppInfoPtr entry = desktopEntryAt(path_);
    return entry ? entryBundleIdentifier(entry.get()) : QString();
}

bool Application::openFile(const QString& filePath, QString* error) const
{
    // A bundle is given the plain path, so for it this serves just as the check that the file
    // exists.
    const std::optional<QString> uri = fileURI(filePath, error);
    if (!uri)
        return false;
    const QString gone = QStringLiteral("“%1” is no longer an application.").arg(path_);
    if (kind_ == ApplicationKind::Bundle) {
        if (!workspace::isApplicationBundle(path_))
            return fail(error, gone);
        return NSWorkspace::sharedWorkspace()->launchApplication(
            path_, { filePath }, nullptr, error);
    }
    const DesktopAppInfoPtr entry = desktopEntryAt(path_);
    if (!entry)
        return fail(error, gone);
    return launchWithURIs(G_APP_INFO(entry.get()), { *uri }, error);
}

bool openFileWithApplication(
    const QString& filePath, const QString& applicationPath, QString* error)
{
    // The application is looked up before the file, so when both are missing the reason names the
    // application.
    const std::optional<Application> application = Application::atPath(applicationPath);
    if (!application)
        return fail(error, QStringLiteral("There is no application at “%1”.").arg(applicationPath));
    return application->openFile(filePath, error);
}

bool openFileWithDefaultApplication(const QString& filePath, QString* error)
{
    // Must come before the content type, which is empty for a missing file and would lead to the
    // wrong reason below.
    const std::optional<QString> uri = fileURI(filePath, error);
    if (!uri)
        return false;
    const QString contentType = contentTypeForPath(filePath);
    // FALSE also admits applications that take paths but not URIs.
    const AppInfoPtr application(contentType.isEmpty()
            ? nullptr
            : g_app_info_get_default_for_type(contentType.toUtf8().constData(), FALSE));
    if (!application)
        return fail(error, QStringLiteral("No application opens “%1”.").arg(filePath));
    return launchWithURIs(application.get(), { *uri }, error);
}

} // namespace launchservices

QStringList LSCopyApplicationURLsForBundleIdentifier(const QString& bundleIdentifier)
{
    QStringList found = workspace::applicationBundlesWithIdentifier(bundleIdentifier);
    // An entry without an identifier yields an empty text, so an empty argument would match all
    // such entries below.
    if (bundleIdentifier.isEmpty())
        return found;
    const std::unique_ptr<GList, GListUnref> all(g_app_info_get_all());
    for (GList* item = all.get(); item; item = item->next) {
        if (!G_IS_DESKTOP_APP_INFO(item->data))
            continue;
        auto* entry = G_DESKTOP_APP_INFO(item->data);
        if (g_desktop_app_info_get_is_hidden(entry)
            || entryBundleIdentifier(entry).compare(bundleIdentifier, Qt::CaseInsensitive) != 0)
            continue;
        const QString path = entryApplicationPath(entry);
        // An entry that runs a bundle found above yields that bundle's path and is dropped here as
        // a duplicate; atPath drops paths that no longer hold an application.
        if (!found.contains(path) && launchservices::Application::atPath(path))
            found.append(path);
    }
    return found;
}
