// The built simulated QuarkXPress started with the 4.01 kit as its own process: it loads
// Orvella401 from its XTensions folder (and refuses Orvella5 there), whose menu item its
// remote driver's client finds disabled without a project and enabled with one open, and
// through which it opens the main dialog with the project's pictures listed and closes it.
#include "sim/common/HostProcess.h"
#include "sim/quarkxpress/host/tests/HostTestSupport.h"
#include "sim/quarkxpress/host/tests/ProgramDriver.h"
#include "sim/quarkxpress/tools/PrepareExample.h"
#include "tests/support/FixtureTree.h"

#include <gtest/gtest.h>

namespace {

using namespace sim::quarkxpress::test;

std::unique_ptr<sim::HostProcess> startHost(
    testsupport::FixtureTree& tree, const QString& run, bool withProject)
{
    const auto prepared = sim::quarkxpress::prepareQuarkXPressExample(
        QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path(run + "/work"));
    EXPECT_TRUE(std::holds_alternative<QStringList>(prepared));
    if (!std::holds_alternative<QStringList>(prepared))
        return nullptr;
    const QString log = tree.path(run + "/calls.log");
    QStringList arguments { "--kit", "4.01", "--call-log", log, "--driver-socket",
        tree.path(run + "/driver.sock") };
    if (withProject)
        arguments << std::get<QStringList>(prepared).value(0);
    QString error;
    auto program
        = sim::HostProcess::start(QStringLiteral(SIM_QUARKXPRESS_BUNDLE), arguments, &error);
    EXPECT_TRUE(program) << error.toStdString();
    EXPECT_TRUE(program && waitForCallLogText(log, "callback 7 update menus (Orvella401.so) -> 0"));
    return program;
}

TEST(Orvella401Program, TheHostOfThe401KitLoadsItAndItsMenuItemIsEnabledWithAProjectOpen)
{
    testsupport::FixtureTree tree;
    for (const bool withProject : { false, true }) {
        SCOPED_TRACE(withProject);
        const QString run = withProject ? "project" : "none";
        auto program = startHost(tree, run, withProject);
        ASSERT_TRUE(program);
        const QString started = readCallLogFile(tree.path(run + "/calls.log"));
        EXPECT_TRUE(started.contains("XTActivateCallback (Orvella401.so) -> 0"));
        EXPECT_TRUE(started.contains("XTActivateCallback (Orvella5.so) -> 1358955521"));
        const QString expected = withProject ? "ok\tenabled" : "ok\tdisabled";
        const Driven item
            = driveUntil(tree.path(run + "/driver.sock"), { "menu-item", "Kestrin Orvella..." },
                [&](const Driven& d) { return d.answer.trimmed() == expected; });
        EXPECT_EQ(item.answer.trimmed(), expected);
        program->terminate();
        EXPECT_EQ(program->waitForExit(), 0);
    }
}

TEST(Orvella401Program, TheDriverOpensTheMainDialogFromTheMenuAndClosesIt)
{
    testsupport::FixtureTree tree;
    auto program = startHost(tree, "dialog", true);
    ASSERT_TRUE(program);
    const QString socket = tree.path("dialog/driver.sock");
    const Driven chosen = driveUntil(socket, { "choose-menu-item", "Kestrin Orvella..." },
        [](const Driven& d) { return d.exitCode == 0; });
    ASSERT_EQ(chosen.exitCode, 0) << chosen.answer.toStdString();
    const Driven open = driveUntil(
        socket, { "windows" }, [](const Driven& d) { return showsWindow(d, "Kestrin Orvella"); });
    ASSERT_TRUE(showsWindow(open, "Kestrin Orvella")) << open.answer.toStdString();
    const Driven listed = driveUntil(socket, { "list", "Kestrin Orvella" }, [](const Driven& d) {
        const QStringList parts = d.answer.trimmed().split(u'\t');
        return d.exitCode == 0 && parts.size() == 3 && parts[1].toInt() > 0 && parts[2] == parts[1];
    });
    EXPECT_GT(listed.answer.split(u'\t').value(1).toInt(), 0) << listed.answer.toStdString();
    EXPECT_EQ(drive(socket, { "close-window", "Kestrin Orvella" }).exitCode, 0);
    const Driven after = driveUntil(socket, { "windows" },
        [](const Driven& d) { return d.exitCode == 0 && !showsWindow(d, "Kestrin Orvella"); });
    EXPECT_FALSE(showsWindow(after, "Kestrin Orvella")) << after.answer.toStdString();
    const QString worked = readCallLogFile(tree.path("dialog/calls.log"));
    EXPECT_TRUE(worked.contains("message 0x48000000")) << "the main dialog's closing";
    EXPECT_FALSE(worked.contains("xterror 9 report error"));
    program->terminate();
    EXPECT_EQ(program->waitForExit(), 0);
}

} // namespace
