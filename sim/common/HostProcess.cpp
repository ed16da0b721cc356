/*
 * Launches a bundle's program as a child process and ties the child's life to the returned object.
 * start() succeeds only once the child's pid appears in the running-application registry, and
 * keeps that entry. Afterwards the owner can ask for an exit, wait for the exit code, or drop the
 * object, which stops a child still running.
 */
#include "sim/common/HostProcess.h"

#include "platform/workspace/Bundle.h"
#include "platform/workspace/Registry.h"

#include <QThread>

#include <csignal>

namespace sim {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);

std::optional<workspace::RunningApplication> entryOf(qint64 pid)
{
    for (const auto& app : workspace::readRunningApplications(workspace::registryFolder())) {
        if (app.pid == pid)
            return app;
    }
    return std::nullopt;
}

} // namespace

// The timeout applies twice, to the launch and then afresh to registration: 5 s can mean nearly 10
// s of blocking.
std::unique_ptr<HostProcess> HostProcess::start(const QString& bundlePath,
    const QStringList& arguments, QString* error, std::chrono::milliseconds timeout)
{
    const std::optional<NSBundle> bundle = NSBundle::bundleWithPath(bundlePath);
    const QString executable = bundle ? bundle->executablePath() : QString();
    if (executable.isEmpty()) {
        *error = QStringLiteral("%1 holds no program").arg(bundlePath);
        return nullptr;
    }
    std::unique_ptr<HostProcess> started(new HostProcess);
    QProcess& process = started->process_;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(executable, arguments);
    if (!process.waitForStarted(int(timeout.count()))) {
        *error = QStringLiteral("cannot start %1: %2").arg(executable, process.errorString());
        return nullptr;
    }
    started->pid_ = process.processId();
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (auto entry = entryOf(started->pid_)) {
            started->entry_ = *entry;
            return started;
        }
        // Doubles as the pause between registry reads, and returns early if the child exits.
        if (process.waitForFinished(int(kPollInterval.count()))) {
            *error = QStringLiteral("%1 ended with %2 before it registered")
                         .arg(executable)
                         .arg(process.exitCode());
            return nullptr;
        }
    }
    *error = QStringLiteral("%1 did not register in time").arg(executable);
    // Dropping started runs the destructor, which stops the unregistered child.
    return nullptr;
}

HostProcess::~HostProcess()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

void HostProcess::terminate()
{
    // A reaped child's pid may be reused, so a finished process gets no signal.
    if (process_.state() != QProcess::NotRunning)
        ::kill(pid_t(pid_), SIGTERM);
}

std::optional<int> HostProcess::waitForExit(std::chrono::milliseconds timeout)
{
    // waitForFinished() also returns false for a process that has already ended, so the state is
    // tested first.
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(int(timeout.count())))
        return std::nullopt;
    // Death by a signal gives nothing, just as a timeout does.
    if (process_.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return process_.exitCode();
}

} // namespace sim
