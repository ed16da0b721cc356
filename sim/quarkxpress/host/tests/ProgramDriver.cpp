/*
 * Works a built host program from outside: starts it on a prepared copy of the example, then sends
 * it commands and reads its answers. A command is a separate run of the client against the
 * driver's socket, so nothing is kept here between calls; the state lives in the host.
 * startBuiltHost comes first and puts the socket at driver.sock under the run's folder, the path
 * the other functions must then be given. As the program answers in its own time, the helpers poll
 * until an answer fits and check the last one again, since polling may end without it.
 */
#include "sim/quarkxpress/host/tests/ProgramDriver.h"

#include "sim/quarkxpress/host/tests/HostTestSupport.h"
#include "sim/quarkxpress/tools/PrepareExample.h"
#include "tests/support/FixtureTree.h"

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <variant>

namespace sim::quarkxpress::test {

namespace {

// Bounds a single client run, and in driveUntil the time during which new runs are begun.
constexpr auto kPatience = std::chrono::seconds(30);

// The main dialog's list answers "ok", its rows, and the same rows when last painted.
Driven waitForMainList(const QString& socket)
{
    // The answer "ok", 12, 12, parted by tabs, ends the wait. With 12 and 0 the rows are listed
    // but not yet painted, and with 0 and 0 there is nothing to test.
    return driveUntil(socket, { "list", "Kestrin Orvella" }, [](const Driven& d) {
        const QStringList parts = d.answer.trimmed().split(u'\t');
        return d.exitCode == 0 && parts.size() == 3 && parts[1].toInt() > 0 && parts[2] == parts[1];
    });
}

} // namespace

Driven drive(const QString& socket, const QStringList& command)
{
    QProcess client;
    client.start(QStringLiteral(DRIVE_QUARKXPRESS), QStringList { socket } + command);
    // This is false also when the client could not be started. After the kill, the second wait
    // lets the process end before its QProcess is destroyed. The default Driven returned has exit
    // code -1, which no check for 0 takes as success.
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
    // Skips the leading "ok" and compares whole titles, so a longer title that contains this one
    // does not count.
    return windows.exitCode == 0 && windows.answer.split(u'\t').mid(1).contains(title);
}

std::unique_ptr<sim::HostProcess> startBuiltHost(const QString& bundle,
    testsupport::FixtureTree& tree, const QString& run, const QString& kit, const QString& xtension,
    bool withProject, const QStringList& options)
{
    const auto prepared
        = prepareQuarkXPressExample(QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path(run + "/work"));
    EXPECT_TRUE(std::holds_alternative<QStringList>(prepared));
    // EXPECT does not leave the function, and ASSERT cannot be used where a value is returned,
    // hence the return by hand.
    if (!std::holds_alternative<QStringList>(prepared))
        return nullptr;
    const QString log = tree.path(run + "/calls.log");
    QStringList arguments { "--kit", kit, "--call-log", log, "--driver-socket",
        tree.path(run + "/driver.sock") };
    arguments << options;
    if (withProject)
        arguments << std::get<QStringList>(prepared).value(0);
    QString error;
    auto program = sim::HostProcess::start(bundle, arguments, &error);
    EXPECT_TRUE(program) << error.toStdString();
    // The log line tells that the menus were updated. If it does not come, the test has failed,
    // but the running program is still returned.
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
    const Driven listed = waitForMainList(socket);
    EXPECT_EQ(listed.exitCode, 0) << listed.answer.toStdString();
    EXPECT_GT(listed.answer.split(u'\t').value(1).toInt(), 0) << listed.answer.toStdString();
    EXPECT_EQ(drive(socket, close).exitCode, 0);
    // The exit code is asked for too, since showsWindow is also false when the command itself
    // failed.
    const Driven after = driveUntil(socket, { "windows" },
        [](const Driven& d) { return d.exitCode == 0 && !showsWindow(d, "Kestrin Orvella"); });
    EXPECT_FALSE(showsWindow(after, "Kestrin Orvella")) << after.answer.toStdString();
}

int openMainDialogOnMissingPicture(const QString& socket, const QString& name)
{
    const auto ok = [](const Driven& d) { return d.exitCode == 0; };
    const Driven chosen = driveUntil(socket, { "choose-menu-item", "Kestrin Orvella..." }, ok);
    EXPECT_EQ(chosen.exitCode, 0) << chosen.answer.toStdString();
    const Driven listed = waitForMainList(socket);
    EXPECT_EQ(listed.exitCode, 0) << listed.answer.toStdString();
    const QStringList statuses = statusesOf(socket, name);
    EXPECT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.count("Missing"), statuses.size()) << statuses.join(", ").toStdString();
    const std::vector<QStringList> columns = mainListColumns(socket);
    const auto names = std::find_if(
        columns.begin(), columns.end(), [&](const QStringList& c) { return c.contains(name); });
    if (names == columns.end() || statuses.count("Missing") != statuses.size())
        return 0;
    const QString row = QString::number(names->indexOf(name));
    const Driven selected = driveUntil(socket, { "select-row", "item5", row }, ok);
    EXPECT_EQ(selected.exitCode, 0) << selected.answer.toStdString();
    return selected.exitCode == 0 ? int(statuses.size()) : 0;
}

std::vector<QStringList> mainListColumns(const QString& socket)
{
    std::vector<QStringList> columns;
    // The number of columns is not known beforehand: the first one that is not answered ends the
    // list.
    for (int n = 0;; ++n) {
        const Driven column
            = drive(socket, { "list-column", QString::number(n), "Kestrin Orvella" });
        if (column.exitCode != 0)
            return columns;
        columns.push_back(column.answer.trimmed().split(u'\t').mid(1));
    }
}

QStringList statusesOf(const QString& socket, const QString& name)
{
    const std::vector<QStringList> columns = mainListColumns(socket);
    const auto names = std::find_if(
        columns.begin(), columns.end(), [&](const QStringList& c) { return c.contains(name); });
    QStringList statuses;
    for (const QStringList& column : columns) {
        // The status column is known by its texts, not by its number. With names A, B, A beside
        // OK, OK, Missing, asking for A gives OK, Missing.
        if (names == columns.end() || !(column.contains("Missing") || column.contains("OK")))
            continue;
        for (qsizetype row = 0; row < names->size(); ++row) {
            if (names->at(row) == name)
                statuses << column.value(row);
        }
    }
    return statuses;
}

QStringList waitForStatuses(const QString& socket, const QString& name, const QString& status)
{
    QStringList statuses;
    for (int tries = 0; tries < 100; ++tries) {
        statuses = statusesOf(socket, name);
        // An empty list is tested apart, because 0 of 0 rows would pass for every row.
        if (!statuses.isEmpty() && statuses.count(status) == statuses.size())
            break;
        QThread::msleep(100);
    }
    return statuses;
}

} // namespace sim::quarkxpress::test
