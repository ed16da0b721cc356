#include "sim/quarkxpress/host/tests/ProgramDriver.h"

#include "sim/quarkxpress/host/tests/HostTestSupport.h"
#include "sim/quarkxpress/tools/PrepareExample.h"
#include "tests/support/FixtureTree.h"

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <variant>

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

std::unique_ptr<sim::HostProcess> startBuiltHost(const QString& bundle,
    testsupport::FixtureTree& tree, const QString& run, const QString& kit, const QString& xtension,
    bool withProject)
{
    const auto prepared
        = prepareQuarkXPressExample(QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path(run + "/work"));
    EXPECT_TRUE(std::holds_alternative<QStringList>(prepared));
    if (!std::holds_alternative<QStringList>(prepared))
        return nullptr;
    const QString log = tree.path(run + "/calls.log");
    QStringList arguments { "--kit", kit, "--call-log", log, "--driver-socket",
        tree.path(run + "/driver.sock") };
    if (withProject)
        arguments << std::get<QStringList>(prepared).value(0);
    QString error;
    auto program = sim::HostProcess::start(bundle, arguments, &error);
    EXPECT_TRUE(program) << error.toStdString();
    EXPECT_TRUE(program
        && waitForCallLogText(
            log, QStringLiteral("callback 7 update menus (%1) -> 0").arg(xtension)));
    return program;
}

void openListAndCloseMainDialog(const QString& socket, const QStringList& close)
{
    const Driven chosen = driveUntil(socket, { "choose-menu-item", "Kestrin Orvella..." },
        [](const Driven& d) { return d.exitCode == 0; });
    ASSERT_EQ(chosen.exitCode, 0) << chosen.answer.toStdString();
    const Driven open = driveUntil(
        socket, { "windows" }, [](const Driven& d) { return showsWindow(d, "Kestrin Orvella"); });
    ASSERT_TRUE(showsWindow(open, "Kestrin Orvella")) << open.answer.toStdString();
    // The example's pictures listed and painted: "ok", the rows, the rows when last painted.
    const Driven listed = driveUntil(socket, { "list", "Kestrin Orvella" }, [](const Driven& d) {
        const QStringList parts = d.answer.trimmed().split(u'\t');
        return d.exitCode == 0 && parts.size() == 3 && parts[1].toInt() > 0 && parts[2] == parts[1];
    });
    EXPECT_EQ(listed.exitCode, 0) << listed.answer.toStdString();
    EXPECT_GT(listed.answer.split(u'\t').value(1).toInt(), 0) << listed.answer.toStdString();
    EXPECT_EQ(drive(socket, close).exitCode, 0);
    const Driven after = driveUntil(socket, { "windows" },
        [](const Driven& d) { return d.exitCode == 0 && !showsWindow(d, "Kestrin Orvella"); });
    EXPECT_FALSE(showsWindow(after, "Kestrin Orvella")) << after.answer.toStdString();
}

} // namespace sim::quarkxpress::test
