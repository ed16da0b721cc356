#include "sim/quarkxpress/host/tests/ProgramDriver.h"

#include <QProcess>
#include <QThread>

#include <chrono>

namespace sim::quarkxpress::test {

namespace {

constexpr auto kPatience = std::chrono::seconds(30);

} // namespace

Driven drive(const QString& socket, const QStringList& command)
{
    QProcess client;
    client.start(QStringLiteral(DRIVE_QUARKXPRESS), QStringList { socket } + command);
    if (!client.waitForFinished(int(std::chrono::milliseconds(kPatience).count()))) {
        client.kill();
        client.waitForFinished();
        return {};
    }
    return { client.exitStatus() == QProcess::NormalExit ? client.exitCode() : -1,
        QString::fromUtf8(client.readAllStandardOutput()).trimmed() };
}

Driven driveUntil(const QString& socket, const QStringList& command,
    const std::function<bool(const Driven&)>& wanted)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    Driven last;
    while (std::chrono::steady_clock::now() < deadline) {
        last = drive(socket, command);
        if (wanted(last))
            break;
        QThread::msleep(50);
    }
    return last;
}

bool showsWindow(const Driven& windows, const QString& title)
{
    return windows.exitCode == 0 && windows.answer.split(u'\t').mid(1).contains(title);
}

} // namespace sim::quarkxpress::test
