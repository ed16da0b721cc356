// The built simulated QuarkXPress started with the version 5 kit as its own process with the
// example: it loads Orvella5 from its XTensions folder (and refuses the version 7 XTension
// there), and its remote driver's client opens the main dialog from the menu and closes it.
#include "sim/common/HostProcess.h"
#include "sim/quarkxpress/host/tests/HostTestSupport.h"
#include "sim/quarkxpress/host/tests/ProgramDriver.h"
#include "sim/quarkxpress/tools/PrepareExample.h"
#include "tests/support/FixtureTree.h"

#include <gtest/gtest.h>

namespace {

using namespace sim::quarkxpress::test;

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
    ASSERT_TRUE(waitForCallLogText(log, "callback 7 update menus (Orvella5.so) -> 0"));
    const QString started = readCallLogFile(log);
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
    const QString worked = readCallLogFile(log);
    EXPECT_EQ(worked.count("message 0x80000000, item 0, data 0) -> 1"), 2);
    EXPECT_EQ(worked.count("message 0x48000000, item 0, data 0) -> 0"), 2);

    program->terminate();
    EXPECT_EQ(program->waitForExit(), 0);
}

} // namespace
