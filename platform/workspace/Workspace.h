#pragma once

// The running applications as the workspace reports them: launched applications, the
// front-to-back order, the active application, activation, launching and termination
// notices. Everything is read from the registry folder (Registry.h).

#include "platform/workspace/RunningApplication.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>

#include <map>
#include <optional>
#include <vector>

class NSWorkspace : public QObject {
    Q_OBJECT

public:
    // The one workspace of the process, owned by the application object (which must exist).
    static NSWorkspace* sharedWorkspace();

    // The running applications in launch order.
    std::vector<workspace::RunningApplication> runningApplications();

    // The same as dictionaries (RunningApplication.h lists their keys).
    QVariantList launchedApplications();

    // The dictionary of the front application; nothing when none is registered.
    std::optional<QVariantMap> activeApplication();

    // Brings the application with that pid to the front and tells it to raise its window.
    // A process with several registrations brings forward the one it last had in front.
    // False when no running application has that pid.
    bool activateApplication(qint64 pid);

    // Starts the executable of the bundle at bundlePath, detached, with these arguments (no
    // shell is involved). Without arguments, a running application of that bundle is brought
    // to the front instead. False, with the reason, when it has no executable or cannot start.
    bool launchApplication(const QString& bundlePath, const QStringList& arguments = {},
        qint64* pid = nullptr, QString* error = nullptr);

signals:
    // A running application has ended or unregistered; its dictionary as it was listed.
    void didTerminateApplication(const QVariantMap& application);

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    explicit NSWorkspace(QObject* parent);

    // Reads the registry and announces every application that has gone since the last look.
    std::vector<workspace::RunningApplication> refresh();
    void watchFolder(const QString& folder);

    QString knownFolder_;
    std::map<QString, workspace::RunningApplication> known_; // by entry file name
    bool monitoring_ = false;
    QTimer poll_;
    QFileSystemWatcher watcher_;
};

// The running applications' dictionaries, most recently active first; nothing when none
// is registered.
std::optional<QVariantList> CopyLaunchedApplicationsInFrontToBackOrder();
