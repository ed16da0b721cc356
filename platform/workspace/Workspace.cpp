/*
 * Answers queries about running applications by reading the registry folder anew, and reports
 * applications that have gone. Queries, the poll timer and the folder watcher all meet in
 * refresh(), which compares the new reading with the stored one and emits the termination signal
 * for the difference. The stored snapshot serves that comparison alone; no query is answered from
 * it. The timer and the watcher stay idle until something connects to the signal.
 */
#include "platform/workspace/Workspace.h"

#include "platform/workspace/Bundle.h"
#include "platform/workspace/Registry.h"
#include "platform/workspace/WorkspaceGlobals.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaMethod>
#include <QProcess>

#include <algorithm>

using workspace::RunningApplication;

namespace {

// Often enough that a crashed application is noticed promptly, rarely enough to cost nothing.
constexpr int kPollIntervalMs = 500;

QVariantList dictionaries(const std::vector<RunningApplication>& apps)
{
    QVariantList list;
    for (const RunningApplication& app : apps)
        list.append(workspace::applicationDictionary(app));
    return list;
}

// Returns false whatever it is given, so a caller can report a reason and leave in one statement.
// A null error drops the reason.
bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

NSWorkspace::NSWorkspace(QObject* parent)
    : QObject(parent)
{
    // Sets the interval without starting the timer; connectNotify() does that.
    poll_.setInterval(kPollIntervalMs);
    connect(&poll_, &QTimer::timeout, this, &NSWorkspace::refresh);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &NSWorkspace::refresh);
}

NSWorkspace* NSWorkspace::sharedWorkspace()
{
    auto& shared = workspace::globals().sharedWorkspace;
    // The QPointer turns null when the application object deletes its child, so a later call
    // creates a new workspace instead of returning a dangling pointer.
    if (!shared)
        shared = new NSWorkspace(QCoreApplication::instance());
    return shared;
}

void NSWorkspace::connectNotify(const QMetaMethod& signal)
{
    if (monitoring_ || signal != QMetaMethod::fromSignal(&NSWorkspace::didTerminateApplication))
        return;
    monitoring_ = true;
    poll_.start();
    // Takes the baseline and sets the folder watch at once; otherwise an application ending before
    // the first tick could go unannounced.
    refresh();
}

void NSWorkspace::watchFolder(const QString& folder)
{
    // Keeps at most one folder watched. A folder that does not exist yet is passed over, and the
    // next poll tick tries again.
    const QStringList watched = watcher_.directories();
    if (watched.contains(folder) || !QFileInfo(folder).isDir())
        return;
    if (!watched.isEmpty())
        watcher_.removePaths(watched);
    watcher_.addPath(folder);
}

std::vector<RunningApplication> NSWorkspace::refresh()
{
    const QString folder = workspace::registryFolder();
    std::vector<RunningApplication> apps = workspace::readRunningApplications(folder);
    std::map<QString, RunningApplication> current;
    for (const RunningApplication& app : apps)
        current.emplace(workspace::entryFileName(app), app);
    std::vector<RunningApplication> gone;
    // After a change of registry folder, entries absent from the new one have not ended, so
    // nothing is announced and this reading becomes the baseline.
    if (folder == knownFolder_) {
        for (const auto& [name, app] : known_) {
            if (!current.contains(name))
                gone.push_back(app);
        }
    }
    // Stored before the signals go out: a receiver that calls back into refresh() then compares
    // with the new snapshot and does not announce the same application twice.
    knownFolder_ = folder;
    known_ = std::move(current);
    if (monitoring_)
        watchFolder(folder);
    // Announced only now, so a receiver that looks again sees the registry as it is.
    for (const RunningApplication& app : gone)
        emit didTerminateApplication(workspace::applicationDictionary(app));
    return apps;
}

std::vector<RunningApplication> NSWorkspace::runningApplications()
{
    return refresh();
}

QVariantList NSWorkspace::launchedApplications()
{
    return dictionaries(refresh());
}

std::optional<QVariantMap> NSWorkspace::activeApplication()
{
    const std::vector<RunningApplication> apps = workspace::frontToBack(refresh());
    if (apps.empty())
        return std::nullopt;
    return workspace::applicationDictionary(apps.front());
}

bool NSWorkspace::activateApplication(qint64 pid)
{
    for (const RunningApplication& app : workspace::frontToBack(refresh())) {
        if (app.pid == pid)
            return workspace::activateEntry(workspace::registryFolder(), app).has_value();
    }
    return false;
}

bool NSWorkspace::launchApplication(
    const QString& bundlePath, const QStringList& arguments, qint64* pid, QString* error)
{
    const auto bundle = NSBundle::bundleWithPath(bundlePath);
    if (!bundle)
        return fail(error, QStringLiteral("There is no application at “%1”.").arg(bundlePath));
    // As the system does, an application that already runs is brought forward, not started
    // again, unless it is given files.
    if (arguments.isEmpty()) {
        // Canonical paths let a symbolic link match the registered bundle. A registered bundle
        // deleted since gives an empty path, which matches nothing here.
        const QString canonical = QFileInfo(bundlePath).canonicalFilePath();
        for (const RunningApplication& app : refresh()) {
            if (QFileInfo(app.bundlePath).canonicalFilePath() != canonical)
                continue;
            // The caller gets the pid even if the activation below fails.
            if (pid)
                *pid = app.pid;
            return workspace::activateEntry(workspace::registryFolder(), app).has_value()
                || fail(
                    error, QStringLiteral("“%1” could not be brought forward.").arg(bundlePath));
        }
    }
    const QString executable = bundle->executablePath();
    if (executable.isEmpty())
        return fail(
            error, QStringLiteral("The application “%1” has no executable.").arg(bundlePath));
    if (!QFileInfo(executable).isExecutable())
        return fail(error, QStringLiteral("“%1” is not executable.").arg(executable));
    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    if (!process.startDetached(pid))
        return fail(error,
            QStringLiteral("“%1” could not be started: %2").arg(executable, process.errorString()));
    // True means the process was started; nothing here waits for it to register.
    return true;
}

std::optional<QVariantList> CopyLaunchedApplicationsInFrontToBackOrder()
{
    // Goes through refresh(), so this call can emit termination notices too.
    const auto apps = workspace::frontToBack(NSWorkspace::sharedWorkspace()->runningApplications());
    if (apps.empty())
        return std::nullopt;
    return dictionaries(apps);
}
