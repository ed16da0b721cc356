// The built simulated QuarkXPress started as its own process with the example: it loads
// Orvella7 from its XTensions folder, adds the menu item, and deactivates it when it quits;
// worked by its remote driver's client, the menu item opens the window, which closes again.
#include "sim/common/HostProcess.h"
#include "sim/quarkxpress/tools/PrepareExample.h"
#include "tests/support/FixtureTree.h"

#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>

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

TEST(Orvella7Program, TheHostLoadsItWithTheExampleAndQuitsCleanly)
{
    testsupport::FixtureTree tree;
    const auto prepared = sim::quarkxpress::prepareQuarkXPressExample(
        QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("work"));
    ASSERT_TRUE(std::holds_alternative<QStringList>(prepared));
    const QString log = tree.path("calls.log");

    QString error;
    auto program = sim::HostProcess::start(QStringLiteral(SIM_QUARKXPRESS_BUNDLE),
        { "--call-log", log, std::get<QStringList>(prepared).value(0) }, &error);
    ASSERT_TRUE(program) << error.toStdString();
    ASSERT_TRUE(waitForText(log, "callback 7 update menus (Orvella7.so) -> 0"));
    const QString started = readAll(log);
    EXPECT_TRUE(started.contains("XTActivateCallback (Orvella7.so) -> 0"));
    EXPECT_TRUE(started.contains("callback 1 set-up (Orvella7.so) -> 0"));
    EXPECT_TRUE(started.contains("xtxrm 1 open resource bundle "
                                 "(\"com.kestrinsoftware.XTension.Orvella7.Bundle\", 1) -> 0"));
    EXPECT_TRUE(started.contains("callback 6 add menus (Orvella7.so) -> 0"));

    program->terminate();
    EXPECT_EQ(program->waitForExit(), 0);
    EXPECT_TRUE(readAll(log).contains("callback 4 deactivate (Orvella7.so) -> 0"));
}

struct Driven {
    int exitCode = -1;
    QString answer;
};

// One command through the driver's client, run as a process of its own.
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

// Asks until the answer is as wanted; the last answer.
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

TEST(Orvella7Program, TheDriverOpensTheWindowFromTheMenuAndClosesIt)
{
    testsupport::FixtureTree tree;
    const auto prepared = sim::quarkxpress::prepareQuarkXPressExample(
        QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("work"));
    ASSERT_TRUE(std::holds_alternative<QStringList>(prepared));
    const QString log = tree.path("calls.log");
    const QString socket = tree.path("driver.sock");

    QString error;
    auto program = sim::HostProcess::start(QStringLiteral(SIM_QUARKXPRESS_BUNDLE),
        { "--call-log", log, "--driver-socket", socket, std::get<QStringList>(prepared).value(0) },
        &error);
    ASSERT_TRUE(program) << error.toStdString();
    ASSERT_TRUE(waitForText(log, "callback 7 update menus (Orvella7.so) -> 0"));

    // Twice: a window still running modally would not open again.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        // The item is enabled once the host has updated its menus with the layout open.
        const Driven chosen = driveUntil(socket, { "choose-menu-item", "Kestrin Orvella..." },
            [](const Driven& d) { return d.exitCode == 0; });
        ASSERT_EQ(chosen.exitCode, 0) << chosen.answer.toStdString();
        const Driven open = driveUntil(
            socket, { "windows" }, [](const Driven& d) { return showsWindow(d, "Orvella7"); });
        ASSERT_TRUE(showsWindow(open, "Orvella7")) << open.answer.toStdString();

        const Driven closed = drive(socket, { "close-window", "Orvella7" });
        EXPECT_EQ(closed.exitCode, 0) << closed.answer.toStdString();
        const Driven after = driveUntil(socket, { "windows" },
            [](const Driven& d) { return d.exitCode == 0 && !showsWindow(d, "Orvella7"); });
        EXPECT_EQ(after.exitCode, 0);
        EXPECT_FALSE(showsWindow(after, "Orvella7")) << after.answer.toStdString();
    }
    // The layout was read for the window.
    EXPECT_EQ(readAll(log).count("xtproject 4 layout count"), 2);
    EXPECT_EQ(drive(socket, { "close-window", "Orvella7" }).answer,
        "error: no window titled \"Orvella7\"");

    program->terminate();
    EXPECT_EQ(program->waitForExit(), 0);
    EXPECT_TRUE(readAll(log).contains("callback 4 deactivate (Orvella7.so) -> 0"));
}

} // namespace
