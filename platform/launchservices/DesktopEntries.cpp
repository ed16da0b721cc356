/*
 * Reads desktop entries through GIO and launches applications with URIs, turning GLib's texts,
 * lists and errors into Qt values and freeing what GLib hands over. The path an entry stands for
 * is found by parsing its command line and asking the workspace whether the program lies in a
 * bundle.
 */
#include "platform/launchservices/DesktopEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace launchservices::desktop {

namespace {

// The program an entry's command line starts. GIO's own answer stops at the first space,
// even inside quotes.
QString entryProgram(GDesktopAppInfo* entry)
{
    const char* commandLine = g_app_info_get_commandline(G_APP_INFO(entry));
    gchar** argv = nullptr;
    // Splits by shell quoting rules without running a shell: "/opt/My Viewer/run" in quotes
    // followed by %f gives /opt/My Viewer/run as argv[0]. Success means at least one element;
    // failure leaves nothing to free.
    if (!commandLine || !g_shell_parse_argv(commandLine, nullptr, &argv, nullptr))
        return {};
    const QString program = fromFileName(argv[0]);
    g_strfreev(argv);
    return program;
}

struct GListFree {
    void operator()(GList* list) const { g_list_free_full(list, g_free); }
};

} // namespace

QString fromFileName(const char* name)
{
    return name ? QFile::decodeName(name) : QString();
}

QString errorText(GError* error)
{
    const GErrorPtr owned(error);
    return owned ? QString::fromUtf8(owned->message) : QString();
}

DesktopAppInfoPtr desktopEntryAt(const QString& path)
{
    if (!path.endsWith(QLatin1String(".desktop")) || !QFileInfo(path).isFile())
        return nullptr;
    DesktopAppInfoPtr entry(g_desktop_app_info_new_from_filename(QFile::encodeName(path)));
    if (entry && g_desktop_app_info_get_is_hidden(entry.get()))
        return nullptr;
    return entry;
}

QString entryIconName(GDesktopAppInfo* entry)
{
    // The icon belongs to the entry and is not released here, whereas its text is a new string
    // that GCharPtr frees.
    GIcon* icon = g_app_info_get_icon(G_APP_INFO(entry));
    const GCharPtr name(icon ? g_icon_to_string(icon) : nullptr);
    return name ? QString::fromUtf8(name.get()) : QString();
}

std::optional<NSBundle> bundleOfEntry(GDesktopAppInfo* entry)
{
    const QString program = entryProgram(entry);
    // A bare program name such as "viewer" is not searched for in PATH; it counts as running no
    // bundle.
    if (!QDir::isAbsolutePath(program))
        return std::nullopt;
    const std::optional<QString> bundlePath = workspace::bundlePathOfExecutable(program);
    return bundlePath ? NSBundle::bundleWithPath(*bundlePath) : std::nullopt;
}

QString entryApplicationPath(GDesktopAppInfo* entry)
{
    if (const std::optional<NSBundle> bundle = bundleOfEntry(entry))
        return bundle->bundlePath();
    return fromFileName(g_desktop_app_info_get_filename(entry));
}

QStringList fileURIs(const QStringList& absolutePaths)
{
    QStringList uris;
    for (const QString& path : absolutePaths) {
        // The paths must be absolute: for a relative one GLib returns null, which would put an
        // empty text in the list.
        const GCharPtr uri(g_filename_to_uri(QFile::encodeName(path), nullptr, nullptr));
        uris.append(QString::fromUtf8(uri.get()));
    }
    return uris;
}

bool launchWithURIs(GAppInfo* application, const QStringList& uris, QString* error)
{
    std::unique_ptr<GList, GListFree> list;
    // Walking backwards while prepending keeps the order: for A, B the list is first B, then A, B.
    // The release and reset pass ownership to the new head.
    for (auto uri = uris.crbegin(); uri != uris.crend(); ++uri)
        list.reset(g_list_prepend(list.release(), g_strdup(uri->toUtf8().constData())));
    GError* failure = nullptr;
    if (g_app_info_launch_uris(application, list.get(), nullptr, &failure))
        return true;
    // Runs even when the caller wants no reason, because errorText also frees the GError.
    const QString reason = errorText(failure);
    if (error)
        *error = reason;
    return false;
}

} // namespace launchservices::desktop
