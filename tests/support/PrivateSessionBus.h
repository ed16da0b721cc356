#pragma once

// A message bus of the test's own: dbus-daemon with a configuration that lets everyone
// talk and own names and has no service folders, so nothing is activated on it.

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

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
    QTemporaryDir folder_; // the configuration and the socket
    QProcess daemon_;
    QString address_;
};

} // namespace testsupport
