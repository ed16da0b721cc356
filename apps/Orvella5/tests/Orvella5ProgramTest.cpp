// The built simulated QuarkXPress started with the version 5 kit as its own process with the
// example: it loads Orvella5 from its XTensions folder (and refuses the version 7 XTension
// there), and its remote driver's client opens the main dialog from the menu and closes it;
// the preference file that closing writes is read by the host started again.
#include "sim/common/HostProcess.h"
#include "sim/quarkxpress/host/PreferenceFiles.h"
#include "sim/quarkxpress/host/tests/HostTestSupport.h"
#include "sim/quarkxpress/host/tests/ProgramDriver.h"
#include "sim/quarkxpress/tools/PrepareExample.h"
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace sim::quarkxpress::test;

// Started with the example; answers the call log written so far once the menus are built.
std::unique_ptr<sim::HostProcess> startHost(testsupport::FixtureTree& tree, const QString& run)
{
    const auto prepared = sim::quarkxpress::prepareQuarkXPressExample(
        QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path(run + "/work"));
    EXPECT_TRUE(std::holds_alternative<QStringList>(prepared));
    if (!std::holds_alternative<QStringList>(prepared))
        return nullptr;
    const QString log = tree.path(run + "/calls.log");
    QString error;
    auto program = sim::HostProcess::start(QStringLiteral(SIM_QUARKXPRESS_BUNDLE),
        { "--kit", "5", "--call-log", log, "--driver-socket", tree.path(run + "/driver.sock"),
            std::get<QStringList>(prepared).value(0) },
        &error);
    EXPECT_TRUE(program) << error.toStdString();
    EXPECT_TRUE(program && waitForCallLogText(log, "callback 7 update menus (Orvella5.so) -> 0"));
    return program;
}

void openAndCloseMainDialog(const QString& socket)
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
    EXPECT_EQ(drive(socket, { "close-window", "Kestrin Orvella" }).exitCode, 0);
    const Driven after = driveUntil(socket, { "windows" },
        [](const Driven& d) { return d.exitCode == 0 && !showsWindow(d, "Kestrin Orvella"); });
    EXPECT_FALSE(showsWindow(after, "Kestrin Orvella")) << after.answer.toStdString();
}

QString preferenceFilePath()
{
    return QDir(sim::quarkxpress::hostPreferencesFolder(sim::quarkxpress::HostKit::carbon5))
        .filePath("Kestrin Orvella 5.0.0 Preferences.prf");
}

QByteArray preferenceFile()
{
    QFile file(preferenceFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(Orvella5Program, TheDriverOpensAndClosesTheMainDialogAndTheNextStartReadsTheSavedRecord)
{
    testsupport::FixtureTree tree;
    QFile::remove(preferenceFilePath()); // a first start
    auto program = startHost(tree, "first");
    ASSERT_TRUE(program);
    const QString log = tree.path("first/calls.log");
    const QString started = readCallLogFile(log);
    EXPECT_TRUE(started.contains("XTActivateCallback (Orvella5.so) -> 0"));
    EXPECT_TRUE(started.contains("XTActivateCallback (Orvella7.so) -> 1358955521"));

    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        openAndCloseMainDialog(tree.path("first/driver.sock"));
    }
    // Each opening ran the dialog from define to closing, and saved the record silently.
    // The main dialog's procedure is the first defined; its pages have procedures of their own.
    const QString worked = readCallLogFile(log);
    const QRegularExpression mainDefine(
        QStringLiteral("(callback \\d+) dialog \\d+ \\(Orvella5[.a-z]*: "
                       "message 0x80000000, item 0, data 0\\) -> 1"));
    const QString mainProcedure = mainDefine.match(worked).captured(1);
    ASSERT_FALSE(mainProcedure.isEmpty()) << worked.left(2000).toStdString();
    EXPECT_EQ(worked.count(QRegularExpression(QRegularExpression::escape(mainProcedure)
                  + QStringLiteral(" dialog \\d+ \\(Orvella5[.a-z]*: "
                                   "message 0x80000000, item 0, data 0\\) -> 1"))),
        2);
    // The main dialog's closing; its tab pages' dialogs close before it.
    const QRegularExpression mainClosing(QRegularExpression::escape(mainProcedure)
        + QStringLiteral(
            " dialog \\d+ \\(Orvella5[.a-z]*: message 0x48000000, item 0, data 0\\) -> 0"));
    qsizetype closings = 0;
    for (auto found = mainClosing.globalMatch(worked); found.hasNext(); found.next())
        ++closings;
    EXPECT_EQ(closings, 2);
    EXPECT_FALSE(worked.contains("xterror 9 report error"));
    program->terminate();
    EXPECT_EQ(program->waitForExit(), 0);
    QByteArray saved = preferenceFile();
    ASSERT_EQ(saved.size(), 15220);

    // The double-click action (the record's own, 4: open with) changed between the runs.
    saved[15160] = 4;
    {
        QFile file(preferenceFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(saved);
    }
    program = startHost(tree, "again");
    ASSERT_TRUE(program);
    openAndCloseMainDialog(tree.path("again/driver.sock"));
    EXPECT_FALSE(readCallLogFile(tree.path("again/calls.log")).contains("xterror 9 report error"));
    program->terminate();
    EXPECT_EQ(program->waitForExit(), 0);
    // The information panel's dialog id is a run-time value of the record.
    constexpr qsizetype kInfoPanelDialog = 15144;
    QByteArray again = preferenceFile();
    ASSERT_EQ(again.size(), saved.size());
    again.replace(kInfoPanelDialog, 4, saved.mid(kInfoPanelDialog, 4));
    EXPECT_EQ(again, saved);
}

} // namespace
