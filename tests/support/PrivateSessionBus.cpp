#include "tests/support/PrivateSessionBus.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace testsupport {

PrivateSessionBus::PrivateSessionBus()
{
    if (!folder_.isValid() || !QDir(folder_.path()).mkdir(QStringLiteral("socket")))
        throw std::runtime_error("no folder for the bus");
    const QString socketFolder = folder_.filePath(QStringLiteral("socket"));
    const QString config = folder_.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    const QByteArray contents
        = "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
          " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
          "<busconfig>\n  <type>session</type>\n  <listen>unix:dir="
        + socketFolder.toUtf8()
        + "</listen>\n  <auth>EXTERNAL</auth>\n"
          "  <policy context=\"default\">\n"
          "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
          "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n"
          "  </policy>\n</busconfig>\n";
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        throw std::runtime_error("cannot write the bus configuration");
    file.close();
    daemon_.start(QStringLiteral("dbus-daemon"),
        { QStringLiteral("--config-file=") + config, QStringLiteral("--print-address"),
            QStringLiteral("--nofork") });
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(10000)) { }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    if (address_.isEmpty())
        throw std::runtime_error(
            "dbus-daemon did not start: " + daemon_.readAllStandardError().toStdString());
}

PrivateSessionBus::~PrivateSessionBus()
{
    daemon_.terminate();
    if (!daemon_.waitForFinished(5000)) {
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
}

QDBusConnection PrivateSessionBus::connect(const QString& name) const
{
    return QDBusConnection::connectToBus(address_, name);
}

} // namespace testsupport
