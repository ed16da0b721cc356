/*
 * Runs a dbus-daemon for one test and connects to it. The constructor writes a configuration into
 * a temporary folder, spawns the daemon with a pipe on a fixed descriptor and waits for the
 * address it prints there; connect() then uses that address. The address has to come from the
 * daemon, since the configuration names only a folder for the socket. stopDaemon() ends and reaps
 * the process, both on destruction and when startup fails.
 */
#include "tests/support/PrivateSessionBus.h"

#include <QDir>
#include <QFile>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testsupport {

namespace {

// The descriptor the daemon writes its address to.
constexpr int kAddressDescriptor = 3;

QByteArray configuration(const QString& socketFolder)
{
    return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n  <type>session</type>\n  <listen>unix:dir="
        + QFile::encodeName(socketFolder)
        + "</listen>\n  <auth>EXTERNAL</auth>\n"
          "  <policy context=\"default\">\n"
          "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
          "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n"
          "  </policy>\n</busconfig>\n";
}

// The first line the descriptor gives within the time, without its line end.
QString readLine(int descriptor, std::chrono::milliseconds time)
{
    // The time left is worked out anew each round, so output arriving in pieces cannot extend the
    // deadline. On a timeout, an error or an early end of file no line end is found, indexOf()
    // gives -1 and the result is empty, which the constructor takes as a failed start.
    QByteArray line;
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (!line.contains('\n')) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready { descriptor, POLLIN, 0 };
        if (left.count() <= 0 || poll(&ready, 1, int(left.count())) <= 0)
            break;
        char bytes[256];
        const ssize_t read = ::read(descriptor, bytes, sizeof bytes);
        if (read <= 0)
            break;
        line.append(bytes, read);
    }
    return QString::fromUtf8(line.left(line.indexOf('\n'))).trimmed();
}

} // namespace

PrivateSessionBus::PrivateSessionBus()
{
    if (!folder_.isValid() || !QDir(folder_.path()).mkdir(QStringLiteral("socket")))
        throw std::runtime_error("no folder for the bus");
    const QString config = folder_.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    const QByteArray contents = configuration(folder_.filePath(QStringLiteral("socket")));
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        throw std::runtime_error("cannot write the bus configuration");
    // Closing flushes the buffered text, which must be on disk before the daemon reads it.
    file.close();

    int address[2];
    // Both ends close on exec; the daemon keeps only the copy that dup2 makes at
    // kAddressDescriptor, which does not inherit that flag.
    if (pipe2(address, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for the bus's address");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, address[1], kAddressDescriptor);
    const QByteArray configArgument = "--config-file=" + QFile::encodeName(config);
    const QByteArray printArgument = "--print-address=" + QByteArray::number(kAddressDescriptor);
    char program[] = "dbus-daemon";
    // Without this the daemon could move to another process, and daemon_ would no longer be the
    // one to signal and wait for.
    char noFork[] = "--nofork";
    char* argv[] = { program, const_cast<char*>(configArgument.constData()),
        const_cast<char*>(printArgument.constData()), noFork, nullptr };
    const int spawned = posix_spawnp(&daemon_, program, &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    // This process must give up its write end before reading: otherwise a daemon that exits early
    // would never cause an end of file, and readLine() would wait the full ten seconds.
    close(address[1]);
    if (spawned == 0)
        address_ = readLine(address[0], std::chrono::seconds(10));
    close(address[0]);
    if (address_.isEmpty()) {
        // The destructor does not run when the constructor throws, so the process is ended here.
        stopDaemon();
        throw std::runtime_error("dbus-daemon did not start");
    }
}

PrivateSessionBus::~PrivateSessionBus()
{
    // Runs before the members are destroyed, so the daemon is gone before folder_ removes its
    // socket and configuration.
    stopDaemon();
}

void PrivateSessionBus::stopDaemon()
{
    if (daemon_ <= 0)
        return;
    kill(daemon_, SIGTERM);
    // Up to 500 waits of 10 ms give the daemon about five seconds to exit by itself; after that it
    // is killed. Either way waitpid() reaps it, and setting daemon_ to 0 makes a further call do
    // nothing.
    for (int tries = 0; tries < 500; ++tries) {
        if (waitpid(daemon_, nullptr, WNOHANG) == daemon_) {
            daemon_ = 0;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(daemon_, SIGKILL);
    waitpid(daemon_, nullptr, 0);
    daemon_ = 0;
}

QDBusConnection PrivateSessionBus::connect(const QString& name) const
{
    return QDBusConnection::connectToBus(address_, name);
}

} // namespace testsupport
