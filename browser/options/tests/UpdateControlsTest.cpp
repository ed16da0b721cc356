// The software-update controls over an updater of the test's own: what they show for its
// settings, what each control changes, and what a check tells, by hand and at start.
#include "browser/options/UpdateControls.h"

#include "platform/cfprefs/CFPreferences.h"
#include "platform/cfprefs/PropertyList.h"
#include "platform/softwareupdate/Updater.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/ScriptedAlerts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using softwareupdate::Updater;
using testsupport::waitUntil;

// A domain of the tests' own keeps their settings apart from a real application's. The updater and
// the direct write in the last test must name the same one.
const QString kDomain = QStringLiteral("com.example.UpdateControlsTest");

TEST(UpdateControlsState, FromTheUpdatersSettings)
{
    const QDateTime checked(QDate(2024, 5, 1), QTime(9, 30), Qt::LocalTime);
    // The item is found whether or not checks are automatic; only the enabled state follows the
    // switch, as the two daily rows show.
    const struct {
        bool automatic;
        qint64 interval;
        std::optional<QDateTime> last;
        int item;
        bool enabled;
    } cases[] = {
        { false, 86400, std::nullopt, 0, false },
        { true, 86400, std::nullopt, 0, true },
        { true, 604800, checked, 1, true },
        { true, 2629800, checked, 2, true },
        { true, 3600, std::nullopt, 2, true }, // set elsewhere: shown as monthly
        { false, 31536000, checked, 2, false },
    };
    for (const auto& c : cases) {
        const UpdateControlsState state = UpdateControlsStateFor(c.automatic, c.interval, c.last);
        EXPECT_EQ(state.intervalItem, c.item) << c.interval;
        EXPECT_EQ(state.intervalAndCheckNowEnabled, c.enabled) << c.interval;
        EXPECT_EQ(state.automaticChecks, c.automatic);
        // The date is already in local time, so the conversion in the tested function changes
        // nothing. Both sides format with the default locale, so the test does not depend on which
        // one that is.
        EXPECT_EQ(state.lastCheckText,
            c.last ? QLocale().toString(*c.last, QLocale::ShortFormat) : QStringLiteral("Never"));
    }
}

class UpdateControlsTest : public ::testing::Test {
protected:
    void install(const QString& version)
    {
        // Writes the version into the bundle whose path the updater was given. Until the first
        // call there is no version to read, which is how a failed check is brought about.
        tree.add("Orvella.app/Contents/Info.plist",
            cfprefs::toXMLPropertyList(QVariantMap { { "CFBundleShortVersionString", version } }));
    }
    bool checkTold(std::size_t alertsBefore)
    {
        // The outcome arrives as a queued call, so it needs a running event loop. The count tells
        // a new alert from those of earlier checks, so callers pass how many they have already
        // seen.
        return waitUntil(
            [&] { return !controls.isChecking() && alerts.alerts.size() > alertsBefore; });
    }

    testsupport::FixtureTree tree;
    testsupport::ScriptedAlerts alerts;
    Updater updater { kDomain, tree.path("Orvella.app"), QStringLiteral("6.0.0") };
    int quits = 0;
    // Declared last and so destroyed first: its destructor waits for the checking thread, which
    // still uses the updater.
    UpdateControls controls { updater, QStringLiteral("Orvella6ID"), [this] { ++quits; } };
};

TEST_F(UpdateControlsTest, EachControlChangesTheUpdaterAndTheOthersFollow)
{
    controls.loadUpdateControls();
    EXPECT_FALSE(controls.autoCheckForUpdatesButton()->isChecked());
    EXPECT_FALSE(controls.updateCheckIntervalPopUpButton()->isEnabled());
    EXPECT_FALSE(controls.checkNowButton()->isEnabled());
    EXPECT_EQ(controls.lastCheckTextField()->text(), "Never");

    controls.autoCheckForUpdatesButton()->click();
    EXPECT_TRUE(updater.automaticallyChecksForUpdates());
    EXPECT_TRUE(controls.updateCheckIntervalPopUpButton()->isEnabled());
    EXPECT_TRUE(controls.checkNowButton()->isEnabled());

    // The order 1, 2, 0 makes each step a real change and ends on daily, the value the check after
    // the loop relies on.
    for (const auto& [item, seconds] : { std::pair { 1, 604800 }, { 2, 2629800 }, { 0, 86400 } }) {
        controls.updateCheckIntervalPopUpButton()->setCurrentIndex(item);
        // Setting the index in code does not emit activated, so it is emitted as a user's choice
        // would.
        emit controls.updateCheckIntervalPopUpButton()->activated(item);
        EXPECT_EQ(updater.updateCheckInterval(), seconds) << item;
    }
    // Item 3 is one past the last interval; the 86400 left by the loop has to stay.
    controls.updateCheckIntervalPopUpButtonAction(3); // no such item
    EXPECT_EQ(updater.updateCheckInterval(), 86400);

    controls.autoCheckForUpdatesButton()->click();
    EXPECT_FALSE(updater.automaticallyChecksForUpdates());
    EXPECT_FALSE(controls.updateCheckIntervalPopUpButton()->isEnabled());
    EXPECT_FALSE(controls.checkNowButton()->isEnabled());
}

TEST_F(UpdateControlsTest, ACheckByHandTellsWhatItFound)
{
    // Check Now is enabled only with automatic checks, and click() does nothing on a disabled
    // button. The load below is what brings the setting to the button.
    updater.setAutomaticallyChecksForUpdates(true);
    controls.loadUpdateControls();

    // Nothing to compare with: said so, and no date is claimed.
    controls.checkNowButton()->click();
    ASSERT_TRUE(checkTold(0));
    EXPECT_EQ(
        alerts.messages().back(), "The installed version of Orvella6ID could not be checked.");
    EXPECT_EQ(controls.lastCheckTextField()->text(), "Never");

    install("6.0.0");
    controls.checkNowButton()->click();
    ASSERT_TRUE(checkTold(1));
    EXPECT_EQ(alerts.alerts.back().message, "Orvella6ID 6.0.0 is the version installed.");
    EXPECT_EQ(alerts.alerts.back().informativeText,
        "Updates of Orvella6ID come with the system's packages.");
    // The exact time is not known here, so it is enough that a date has replaced the word.
    EXPECT_NE(controls.lastCheckTextField()->text(), "Never");
    EXPECT_EQ(quits, 0);

    // The packages installed 6.1 meanwhile: offered to quit, "Later" keeps it running.
    install("6.1");
    // One scripted answer, button 1, is used up by the next check. The check after that has none
    // and gets button 0, Quit, which is why the count of quits then becomes 1.
    alerts.buttons = { 1 };
    controls.checkNowButton()->click();
    ASSERT_TRUE(checkTold(2));
    EXPECT_EQ(alerts.alerts.back().message, "A newer version of Orvella6ID is installed.");
    EXPECT_EQ(alerts.alerts.back().buttons, (QStringList { "Quit", "Later" }));
    EXPECT_TRUE(alerts.alerts.back().informativeText.contains("6.1"));
    EXPECT_EQ(quits, 0);
    controls.checkNowButton()->click();
    ASSERT_TRUE(checkTold(3));
    EXPECT_EQ(quits, 1);
}

TEST_F(UpdateControlsTest, AtStartOnlyADueCheckRunsAndOnlyANewerVersionIsTold)
{
    install("6.0.0");
    int ended = 0;
    // A check that finds nothing to tell shows no alert, so checkTold would wait in vain; the
    // count of ended checks is what the test can wait for.
    QObject::connect(&controls, &UpdateControls::checkEnded, [&] { ++ended; });

    controls.checkForUpdatesIfDue(); // automatic checks off
    // A check would be marked as under way before the call returned, so this can be tested at
    // once, without waiting.
    EXPECT_FALSE(controls.isChecking());

    updater.setAutomaticallyChecksForUpdates(true);
    controls.checkForUpdatesIfDue(); // never checked: due, up to date, nothing said
    ASSERT_TRUE(waitUntil([&] { return ended == 1; }));
    EXPECT_TRUE(alerts.alerts.empty());
    EXPECT_TRUE(updater.lastUpdateCheckDate());

    install("7.0");
    controls.checkForUpdatesIfDue(); // checked a moment ago: not due
    EXPECT_FALSE(controls.isChecking());
    // Moves the last check two days back, past the interval in force. It is written straight to
    // the preferences, so the updater has to read the date afresh to find the check due.
    CFPreferencesSetAppValue(
        "lastUpdateCheckDate", QDateTime::currentDateTimeUtc().addDays(-2), kDomain);
    controls.checkForUpdatesIfDue();
    // The count is still 0 because the earlier check at start showed no alert.
    ASSERT_TRUE(checkTold(0));
    EXPECT_EQ(alerts.messages(), QStringList { "A newer version of Orvella6ID is installed." });
    EXPECT_EQ(quits, 1); // "Quit", the default
}

} // namespace
