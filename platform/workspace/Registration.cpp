/*
 * Publishes an entry for a process, keeps a copy of it in step with the file, and deletes the file
 * on destruction. The factories fill in the entry and pass it to publishEntry(), whose stamped
 * result becomes app_. Activation then runs two ways: activate() writes a new stamp, while a
 * change in the watched folder makes checkForActivation() compare the file's stamp with
 * app_.activated, which both update.
 */
#include "platform/workspace/Registration.h"

#include "platform/workspace/Bundle.h"
#include "platform/workspace/ProcessLiveness.h"
#include "platform/workspace/Registry.h"

#include <QGuiApplication>

#include <unistd.h>
#include <utility>

namespace workspace {

Registration::Registration(QString folder, RunningApplication app)
    : folder_(std::move(folder))
    , app_(std::move(app))
{
    // An activation by another program rewrites the entry, which changes the folder.
    watcher_.addPath(folder_);
    connect(
        &watcher_, &QFileSystemWatcher::directoryChanged, this, &Registration::checkForActivation);
}

Registration::~Registration()
{
    removeEntry(folder_, app_);
}

std::unique_ptr<Registration> Registration::registerProcess(
    qint64 pid, const NSBundle& bundle, const QString& appleEventSocketPath, QString* error)
{
    const auto startTime = processStartTime(pid);
    if (!startTime) {
        if (error)
            *error = QStringLiteral("cannot register the application: no process %1 is running")
                         .arg(pid);
        return nullptr;
    }
    // The launch and activation stamps stay 0 here; publishEntry() sets them while it holds the
    // lock.
    RunningApplication app;
    app.pid = pid;
    app.processStartTime = *startTime;
    app.bundleIdentifier = bundle.bundleIdentifier();
    app.bundlePath = bundle.bundlePath();
    app.name = bundle.name();
    app.appleEventSocketPath = appleEventSocketPath;
    const QString folder = registryFolder();
    const auto published = publishEntry(folder, app, error);
    if (!published)
        return nullptr;
    return std::unique_ptr<Registration>(new Registration(folder, *published));
}

std::unique_ptr<Registration> Registration::registerApplication(
    const NSBundle& bundle, const QString& appleEventSocketPath, QString* error)
{
    auto registration = registerProcess(::getpid(), bundle, appleEventSocketPath, error);
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (registration && application) {
        Registration* self = registration.get();
        // With self as the context object the connection ends with the Registration, so the lambda
        // cannot run on a destroyed one.
        connect(application, &QGuiApplication::applicationStateChanged, self,
            [self](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    self->activate();
            });
    }
    return registration;
}

bool Registration::activate()
{
    const auto updated = activateEntry(folder_, app_);
    if (!updated)
        return false;
    // Taking over the written stamp keeps the folder notice for this write quiet: 8 in the file is
    // not above 8 here, while a later 9 from another program is.
    app_ = *updated;
    return true;
}

void Registration::checkForActivation()
{
    const auto current = readEntry(folder_, app_);
    if (!current || current->activated <= app_.activated)
        return;
    // Recorded before the signal, so a second notice for the same stamp emits nothing.
    app_.activated = current->activated;
    emit activationRequested();
}

} // namespace workspace
