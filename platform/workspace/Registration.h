#pragma once

// A running program's place in the registry: published when it registers, removed when the
// object is destroyed (a program that crashes leaves an entry that readers remove). While the
// program's application object is active it is the front application.

#include "platform/workspace/RunningApplication.h"

#include <QFileSystemWatcher>
#include <QObject>

#include <memory>

class NSBundle;

namespace workspace {

class Registration : public QObject {
    Q_OBJECT

public:
    // Registers the running program as the application of that bundle, taking Apple events
    // at the socket path (empty for none). Nothing, with the reason, when the bundle has no
    // plausible identifier or the registry cannot be written.
    static std::unique_ptr<Registration> registerApplication(
        const NSBundle& bundle, const QString& appleEventSocketPath, QString* error = nullptr);

    // The same on behalf of another running process of this user, such as a child this
    // program started; it does not follow this program's activation.
    static std::unique_ptr<Registration> registerProcess(qint64 pid, const NSBundle& bundle,
        const QString& appleEventSocketPath, QString* error = nullptr);

    ~Registration() override;

    const RunningApplication& application() const { return app_; }

    // Brings this application to the front; false when its entry is gone.
    bool activate();

signals:
    // Another program brought this application to the front: it should raise its window.
    void activationRequested();

private:
    Registration(QString folder, RunningApplication app);

    void checkForActivation();

    QString folder_;
    RunningApplication app_; // activated is the last stamp this object knows of
    QFileSystemWatcher watcher_;
};

} // namespace workspace
