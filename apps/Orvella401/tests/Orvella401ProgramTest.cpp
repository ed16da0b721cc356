// The built simulated QuarkXPress started with the 4.01 kit as its own process: it loads
// Orvella401 from its XTensions folder (and refuses Orvella5 there), whose menu item its
// remote driver's client finds disabled without a project and enabled with one open, and
// through which it opens the main dialog with the project's pictures listed and closes it
// (its close box, or Done).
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
        QStringLiteral(SIM_QUARKXPRESS_BUNDLE), tree, run, "4.01", "Orvella401.so", withProject);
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
    // The close box cancels; Done, the bundle's picture button, closes with OK.
    const struct {
        QStringList close;
        const char* answer;
    } cases[] = {
        { { "close-window", "Kestrin Orvella" }, "message 0x08000004" },
        { { "press-item", "item1" }, "message 0x08000001" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const QString run = QString::fromLatin1(c.answer).section(u'x', -1);
        auto program = startHost(tree, run, true);
        ASSERT_TRUE(program);
        openListAndCloseMainDialog(tree.path(run + "/driver.sock"), c.close);
        const QString worked = readCallLogFile(tree.path(run + "/calls.log"));
        EXPECT_TRUE(worked.contains(c.answer));
        EXPECT_TRUE(worked.contains("message 0x48000000")) << "the main dialog's closing";
        EXPECT_FALSE(worked.contains("xterror 9 report error"));
        program->terminate();
        EXPECT_EQ(program->waitForExit(), 0);
    }
}

} // namespace
