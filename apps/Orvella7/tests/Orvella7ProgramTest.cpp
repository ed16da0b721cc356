// The built simulated QuarkXPress started as its own process with the example: it loads
// Orvella7 from its XTensions folder, adds the menu item, and deactivates it when it quits;
// worked by its remote driver's client, the menu item opens the window, which closes again.
#include "sim/common/HostProcess.h"
#include "sim/quarkxpress/host/tests/ProgramDriver.h"
#include "sim/quarkxpress/tools/PrepareExample.h"
#include "tests/support/FixtureTree.h"

#include <gtest/gtest.h>

namespace {

using namespace sim::quarkxpress::test;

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
    const QString started = readText(log);
    EXPECT_TRUE(started.contains("XTActivateCallback (Orvella7.so) -> 0"));
    EXPECT_TRUE(started.contains("callback 1 set-up (Orvella7.so) -> 0"));
    EXPECT_TRUE(started.contains("xtxrm 1 open resource bundle "
                                 "(\"com.kestrinsoftware.XTension.Orvella7.Bundle\", 1) -> 0"));
    EXPECT_TRUE(started.contains("callback 6 add menus (Orvella7.so) -> 0"));

    program->terminate();
    EXPECT_EQ(program->waitForExit(), 0);
    EXPECT_TRUE(readText(log).contains("callback 4 deactivate (Orvella7.so) -> 0"));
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
    EXPECT_EQ(readText(log).count("xtproject 4 layout count"), 2);
    EXPECT_EQ(drive(socket, { "close-window", "Orvella7" }).answer,
        "error: no window titled \"Orvella7\"");

    program->terminate();
    EXPECT_EQ(program->waitForExit(), 0);
    EXPECT_TRUE(readText(log).contains("callback 4 deactivate (Orvella7.so) -> 0"));
}

} // namespace
