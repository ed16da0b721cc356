// A host that runs is refused, however its path is reached: the simulated InDesign started
// from a bundle made by the test and registered as a running application.
#include "installer/InstallerGlobals.h"
#include "installer/tests/InstallerFixture.h"
#include "sim/common/HostProcess.h"
#include "sim/indesign/app/launch/InDesignBundles.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace installer::test {
namespace {

// Covers a refusal by the real path and through a link, then acceptance of the same bundle once
// its process has ended.
TEST(RunningHost, IsRefusedAndTheWindowStaysAsItWas)
{
    InstallerUnderTest under(orvella7ForCC2015Profile());
    const QString idle
        = makeApplication(under.tree, "Idle", "Adobe InDesign CC 2015.app", "11.0.0");
    const QString folder = under.tree.addFolder("Adobe");
    const auto made = sim::indesign::makeInDesignBundle(folder, "Adobe InDesign CC 2015", "11.0.0");
    ASSERT_TRUE(made) << made.error().message.toStdString();
    // The link stands for the parent folder, so the second path differs as text from the one the
    // host was started from but leads to the same bundle.
    std::filesystem::create_symlink(
        folder.toStdString(), under.tree.path("Adobe link").toStdString());
    QString error;
    auto running = sim::HostProcess::start(made.value(), {}, &error);
    ASSERT_TRUE(running) << error.toStdString();

    // An idle host is chosen first, so there is an earlier choice that each refusal has to leave
    // untouched.
    ASSERT_TRUE(under.choose(idle));
    Installer& in = under.installer();
    const QString shown = in.applicationName->text();
    for (const QString& path :
        { made.value(), under.tree.path("Adobe link/Adobe InDesign CC 2015.app") }) {
        SCOPED_TRACE(path.toStdString());
        // Cleared on each pass, so the counts of one alert and one beep belong to this path alone.
        under.alerts.alerts.clear();
        under.alerts.beeps = 0;
        EXPECT_FALSE(under.choose(path));
        ASSERT_EQ(under.alerts.alerts.size(), 1u);
        EXPECT_EQ(under.alerts.alerts[0].message, "InDesign CC 2015 running.");
        EXPECT_EQ(under.alerts.alerts[0].informativeText,
            "Please quit InDesign CC 2015 before running this installer.");
        EXPECT_EQ(under.alerts.alerts[0].buttons, QStringList { "OK" });
        EXPECT_EQ(under.alerts.beeps, 1);
        EXPECT_EQ(in.applicationName->text(), shown);
        // The stored path is compared as well as the label, since either could change without the
        // other.
        EXPECT_EQ(globals().gChosenAppPath, idle);
        EXPECT_TRUE(in.installButton->isEnabled());
    }

    running->terminate();
    // The exit is awaited before choosing again, as the process may still be running just after
    // terminate().
    ASSERT_TRUE(running->waitForExit().has_value());
    under.alerts.alerts.clear();
    // Only the process has changed since the refusal, so success without an alert shows that the
    // running host was the reason.
    EXPECT_TRUE(under.choose(made.value()));
    EXPECT_TRUE(under.alerts.alerts.empty());
    EXPECT_EQ(globals().gChosenAppPath, made.value());
}

} // namespace
} // namespace installer::test
