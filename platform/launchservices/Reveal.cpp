#include "platform/launchservices/Reveal.h"

#include "platform/launchservices/DesktopEntries.h"

#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>

using namespace launchservices::desktop;

namespace {

const QString kService = QStringLiteral("org.freedesktop.FileManager1");
const QString kObjectPath = QStringLiteral("/org/freedesktop/FileManager1");
const char* const kFolderType = "inode/directory";

// Long enough for a file manager that is started for the call to come up.
constexpr int kReplyTimeoutMs = 5000;

QStringList existingPaths(const QStringList& paths)
{
    QStringList existing;
    for (const QString& path : paths) {
        if (QDir::isAbsolutePath(path) && QFileInfo::exists(path) && !existing.contains(path))
            existing.append(path);
    }
    return existing;
}

QStringList enclosingFolders(const QStringList& paths)
{
    QStringList folders;
    for (const QString& path : paths) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

// Empty when the service took the items of the call (ShowItems, ShowFolders), else why not.
QString askFileManager(const QDBusConnection& bus, const QString& method, const QStringList& uris)
{
    if (!bus.isConnected())
        return QStringLiteral("There is no session bus.");
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kObjectPath, kService, method);
    call << uris << QString(); // no startup notification id
    const QDBusMessage reply = bus.call(call, QDBus::Block, kReplyTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return {};
    return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
}

// Empty when the folders were opened, else why not.
QString openFolders(const QStringList& folders)
{
    const AppInfoPtr application(g_app_info_get_default_for_type(kFolderType, FALSE));
    if (!application)
        return QStringLiteral("No application opens folders.");
    QString error;
    return launchWithURIs(application.get(), fileURIs(folders), &error) ? QString() : error;
}

// The result once the file manager was asked: done when it took the call, else the folders
// opened by the default application for folders.
launchservices::RevealResult answered(launchservices::RevealResult result)
{
    using launchservices::RevealResult;
    if (result.error.isEmpty()) {
        result.action = RevealResult::Action::ShowedItems;
        return result;
    }
    const QString fallbackError = openFolders(result.folders);
    if (fallbackError.isEmpty()) {
        result.action = RevealResult::Action::OpenedFolders;
        return result;
    }
    result.action = RevealResult::Action::Failed;
    result.error += u' ' + fallbackError;
    return result;
}

} // namespace

namespace launchservices {

RevealResult revealInFileViewer(const QStringList& paths, const QDBusConnection& bus)
{
    RevealResult result;
    result.paths = existingPaths(paths);
    if (result.paths.isEmpty())
        return result;
    result.folders = enclosingFolders(result.paths);
    result.error = askFileManager(bus, QStringLiteral("ShowItems"), fileURIs(result.paths));
    return answered(std::move(result));
}

RevealResult openFolderInFileViewer(const QString& folder, const QDBusConnection& bus)
{
    RevealResult result;
    if (!QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir())
        return result;
    result.paths = result.folders = QStringList { folder };
    result.error = askFileManager(bus, QStringLiteral("ShowFolders"), fileURIs(result.folders));
    return answered(std::move(result));
}

} // namespace launchservices
