// The built simulated QuarkXPress started with the version 5 kit as its own process with the
// example: it loads Orvella5 from its XTensions folder (and refuses the version 7 XTension
// there), and its remote driver's client opens the main dialog from the menu and closes it.
#include "sim/common/HostProcess.h"
#include "sim/quarkxpress/tools/PrepareExample.h"
#include "tests/support/FixtureTree.h"

#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool waitForText(const QString& path, const QString& text)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (readAll(path).contains(text))
            return true;
        QThread::msleep(20);
    }
    return false;
}

struct Driven {
    int exitCode = -1;
    QString answer;
};

Driven drive(const QString& socket, const QStringList& command)
{
    QProcess client;
    client.start(QStringLiteral(DRIVE_QUARKXPRESS), QStringList { socket } + command);
    if (!client.waitForFinished(30000)) {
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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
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

TEST(Orvella5Program, TheDriverOpensTheMainDialogFromTheMenuAndClosesIt)
{
    testsupport::FixtureTree tree;
    const auto prepared = sim::quarkxpress::prepareQuarkXPressExample(
        QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("work"));
    ASSERT_TRUE(std::holds_alternative<QStringList>(prepared));
    const QString log = tree.path("calls.log");
    const QString socket = tree.path("driver.sock");

    QString error;
    auto program = sim::HostProcess::start(QStringLiteral(SIM_QUARKXPRESS_BUNDLE),
        { "--kit", "5", "--call-log", log, "--driver-socket", socket,
            std::get<QStringList>(prepared).value(0) },
        &error);
    ASSERT_TRUE(program) << error.toStdString();
    ASSERT_TRUE(waitForText(log, "callback 7 update menus (Orvella5.so) -> 0"));
    const QString started = readAll(log);
    EXPECT_TRUE(started.contains("XTActivateCallback (Orvella5.so) -> 0"));
    EXPECT_TRUE(started.contains("XTActivateCallback (Orvella7.so) -> 1358955521"));

    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        const Driven chosen = driveUntil(socket, { "choose-menu-item", "Kestrin Orvella..." },
            [](const Driven& d) { return d.exitCode == 0; });
        ASSERT_EQ(chosen.exitCode, 0) << chosen.answer.toStdString();
        const Driven open = driveUntil(socket, { "windows" },
            [](const Driven& d) { return showsWindow(d, "Kestrin Orvella"); });
        ASSERT_TRUE(showsWindow(open, "Kestrin Orvella")) << open.answer.toStdString();
        EXPECT_EQ(drive(socket, { "close-window", "Kestrin Orvella" }).exitCode, 0);
        const Driven after = driveUntil(socket, { "windows" },
            [](const Driven& d) { return d.exitCode == 0 && !showsWindow(d, "Kestrin Orvella"); });
        EXPECT_FALSE(showsWindow(after, "Kestrin Orvella")) << after.answer.toStdString();
    }
    // Each opening ran the dialog from define to closing.
    const QString worked = readAll(log);
    EXPECT_EQ(worked.count("message 0x80000000, item 0, data 0) -> 1"), 2);
    EXPECT_EQ(worked.count("message 0x48000000, item 0, data 0) -> 0"), 2);

    program->terminate();
    EXPECT_EQ(program->waitForExit(), 0);
}

} // namespace
