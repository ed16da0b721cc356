#pragma once

// A message bus of the test's own: dbus-daemon with a configuration that lets everyone
// talk and own names and has no service folders, so nothing is activated on it. The daemon
// is started with posix_spawn, never a fork of this process, so tests may run it beside
// threads of their own (and under ThreadSanitizer).

#include <QDBusConnection>
#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

namespace testsupport {

class PrivateSessionBus {
public:
    PrivateSessionBus(); // throws when the daemon does not start
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    const QString& address() const { return address_; }
    // A new connection to the bus under that name.
    QDBusConnection connect(const QString& name) const;

private:
    void stopDaemon();

    QTemporaryDir folder_; // the configuration and the socket
    pid_t daemon_ = 0;
    QString address_;
};

} // namespace testsupport
