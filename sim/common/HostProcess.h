#pragma once

// A simulated host program started as a process of its own, for tests that talk to it the way
// a client does: through the workspace registry (and its Apple-event socket, when it has one).

#include "platform/workspace/RunningApplication.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace sim {

class HostProcess {
public:
    // Starts the program of the bundle with the arguments (documents to open) and waits until
    // it has registered; nothing, with the reason, when it does not start or register in time.
    static std::unique_ptr<HostProcess> start(const QString& bundlePath,
        const QStringList& arguments, QString* error,
        std::chrono::milliseconds timeout = std::chrono::seconds(30));

    // Ends a process that still runs (SIGTERM, then SIGKILL).
    ~HostProcess();
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    qint64 pid() const { return pid_; }
    // Its registry entry as it registered.
    const workspace::RunningApplication& entry() const { return entry_; }
    QString socketPath() const { return entry_.appleEventSocketPath; }

    // Sends SIGTERM.
    void terminate();
    // The exit code once the process has ended by itself; nothing when it has not ended in
    // time or was killed by a signal.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(30));

private:
    HostProcess() = default;

    QProcess process_;
    qint64 pid_ = 0;
    workspace::RunningApplication entry_;
};

} // namespace sim
