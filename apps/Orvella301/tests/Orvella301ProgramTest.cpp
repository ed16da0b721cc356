// The built simulated QuarkXPress started with the 3.01 kit as its own process: it loads
// Orvella301 from its XTensions folder (and refuses Orvella5 there); its remote driver's client
// finds the menu item disabled without a project, and with one open opens the main dialog from
// it, sees the example's pictures listed and closes the dialog.
#include "sim/quarkxpress/host/tests/HostTestSupport.h"
#include "sim/quarkxpress/host/tests/ProgramDriver.h"
#include "tests/support/FixtureTree.h"

#include <gtest/gtest.h>

namespace {

using namespace sim::quarkxpress::test;

std::unique_ptr<sim::HostProcess> startHost(
    testsupport::FixtureTree& tree, const QString& run, bool withProject)
{
    return startBuiltHost(
        QStringLiteral(SIM_QUARKXPRESS_BUNDLE), tree, run, "3.01", "Orvella301.so", withProject);
}

TEST(Orvella301Program, TheHostOfThe301KitLoadsItAndItsMenuItemOpensTheMainDialogWithAProject)
{
    testsupport::FixtureTree tree;
    for (const bool withProject : { false, true }) {
        SCOPED_TRACE(withProject);
        const QString run = withProject ? "project" : "none";
        auto program = startHost(tree, run, withProject);
        ASSERT_TRUE(program);
        const QString started = readCallLogFile(tree.path(run + "/calls.log"));
        EXPECT_TRUE(started.contains("XTActivateCallback (Orvella301.so) -> 0"));
        EXPECT_TRUE(started.contains("XTActivateCallback (Orvella5.so) -> 1358955521"));
        const QString expected = withProject ? "ok\tenabled" : "ok\tdisabled";
        const Driven item
            = driveUntil(tree.path(run + "/driver.sock"), { "menu-item", "Kestrin Orvella..." },
                [&](const Driven& d) { return d.answer.trimmed() == expected; });
        EXPECT_EQ(item.answer.trimmed(), expected);
        if (withProject)
            openListAndCloseMainDialog(tree.path(run + "/driver.sock"));
        program->terminate();
        EXPECT_EQ(program->waitForExit(), 0);
    }
}

} // namespace
