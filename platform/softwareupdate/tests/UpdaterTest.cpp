/*
 * Runs the updater against a bundle written into a fixture tree and a clock the tests move by
 * hand, so the outcomes depend on neither an installed program nor the real time. An Updater test
 * takes one updater from an Installed, then rewrites Info.plist, moves the clock or changes a
 * stored setting and asks the same updater again. The settings are also read and written directly
 * through CFPreferences, which checks their stored form. The Updater tests share one preferences
 * domain and rely on it holding no last check date when they start.
 */
#include "platform/softwareupdate/Updater.h"

#include "platform/cfprefs/CFPreferences.h"
#include "platform/cfprefs/PropertyList.h"
#include "tests/support/FixtureTree.h"

#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

using softwareupdate::CompareVersions;
using softwareupdate::UpdateCheck;
using softwareupdate::Updater;

const QString kDomain = QStringLiteral("com.example.UpdaterTest");

// The updater's clock captures this object's address, so an Installed must outlive the updaters it
// hands out and must not be moved meanwhile; the tests declare it first.
struct Installed {
    testsupport::FixtureTree tree;
    QDateTime clock = QDateTime(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC);

    QString bundle() const { return tree.path("Test.app"); }
    // The map is the whole Info.plist: a later call is meant to replace the earlier one, so keys
    // not passed again are gone.
    void install(const QVariantMap& info)
    {
        tree.add("Test.app/Contents/Info.plist", cfprefs::toXMLPropertyList(info));
    }
    Updater updater(const QString& running = "6.0.0")
    {
        // The clock is read at each call, so changing the member moves time for an updater that
        // already exists.
        return Updater(kDomain, bundle(), running, [this] { return clock; });
    }
};

TEST(CompareVersions, NumberByNumber)
{
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        { "6.0.0", "6.0.0", 0 },
        { "6", "6.0.0", 0 },
        { "6.0.1", "6.0.0", 1 },
        { "6.10", "6.9", 1 },
        { "6.9", "6.10", -1 },
        { "7.0", "6.99.99", 1 },
        { "6.0b", "6.0", 1 }, // a part that is not a number comes after every number
        { " 6.1 ", "6.1", 0 },
    };
    // The order is matched exactly, so a result must be 1 or -1 here, not merely have the right
    // sign. In 6.10 against 6.9 the parts 10 and 9 decide, where text order would put 6.10 first.
    for (const auto& c : cases)
        EXPECT_EQ(CompareVersions(c.a, c.b), c.order) << c.a << " / " << c.b;
}

TEST(Updater, SettingsInTheApplicationsDomainWithTheirDefaults)
{
    Installed installed;
    Updater updater = installed.updater();
    EXPECT_FALSE(updater.automaticallyChecksForUpdates());
    EXPECT_EQ(updater.updateCheckInterval(), 86400);
    EXPECT_FALSE(updater.lastUpdateCheckDate());

    updater.setAutomaticallyChecksForUpdates(true);
    updater.setUpdateCheckInterval(604800);
    EXPECT_TRUE(updater.automaticallyChecksForUpdates());
    // Reading past the updater pins both the key and the stored integer type.
    EXPECT_EQ(CFPreferencesCopyAppValue("updateCheckInterval", kDomain), QVariant(qint64(604800)));
    // The values are the updater's own, beside the program's dictionary.
    EXPECT_FALSE(CFPreferencesCopyAppValue("Preferences", kDomain).isValid());

    // What it cannot use reads as the default.
    for (const QVariant& stored : { QVariant(qint64(0)), QVariant(qint64(-5)), QVariant(1.5),
             QVariant(QStringLiteral("weekly")), QVariant(true) }) {
        // 1.5 is positive but not whole, and true would pass as 1 if it were simply converted to a
        // number.
        CFPreferencesSetAppValue("updateCheckInterval", stored, kDomain);
        EXPECT_EQ(updater.updateCheckInterval(), 86400) << stored.toString().toStdString();
    }
    // A floating-point value is accepted when it is whole: 3600.0 reads as 3600.
    CFPreferencesSetAppValue("updateCheckInterval", 3600.0, kDomain);
    EXPECT_EQ(updater.updateCheckInterval(), 3600);
    updater.setUpdateCheckInterval(0); // refused
    EXPECT_EQ(updater.updateCheckInterval(), 3600);
    // Only a stored boolean counts as on. The setting was true until here, so the false below
    // comes from the integer 1.
    CFPreferencesSetAppValue("automaticUpdateChecks", qint64(1), kDomain);
    EXPECT_FALSE(updater.automaticallyChecksForUpdates());
}

TEST(Updater, ACheckComparesWithTheInstalledBundleAndIsDatedOnlyWhenMade)
{
    Installed installed;
    Updater updater = installed.updater("6.0.0");

    // No bundle, or one without a version: nothing is claimed and nothing dated.
    UpdateCheck check = updater.checkForUpdates();
    EXPECT_EQ(check.outcome, UpdateCheck::Outcome::NotChecked);
    EXPECT_FALSE(check.problem.isEmpty());
    installed.install({ { "CFBundleName", "Test" } });
    EXPECT_EQ(updater.checkForUpdates().outcome, UpdateCheck::Outcome::NotChecked);
    // Neither failed check, the one without a bundle nor the one without a version, may leave a
    // date.
    EXPECT_FALSE(updater.lastUpdateCheckDate());

    installed.install({ { "CFBundleShortVersionString", "6.0.0" } });
    check = updater.checkForUpdates();
    EXPECT_EQ(check.outcome, UpdateCheck::Outcome::UpToDate);
    EXPECT_EQ(check.runningVersion, "6.0.0");
    EXPECT_EQ(updater.lastUpdateCheckDate(), installed.clock);

    // The packages installed a newer one while the program ran.
    installed.install({ { "CFBundleShortVersionString", "6.1" } });
    // A minute later, so that the date read below can only come from the second check.
    installed.clock = installed.clock.addSecs(60);
    check = updater.checkForUpdates();
    EXPECT_EQ(check.outcome, UpdateCheck::Outcome::NewerVersionInstalled);
    EXPECT_EQ(check.installedVersion, "6.1");
    // Written at once: another process reads it.
    CFPreferencesAppSynchronize(kDomain);
    EXPECT_EQ(
        CFPreferencesCopyAppValue("lastUpdateCheckDate", kDomain).toDateTime(), installed.clock);

    // An older one (a downgrade) is not offered; CFBundleVersion serves without a short one.
    installed.install({ { "CFBundleVersion", "5.9" } });
    // UpToDate rather than NotChecked shows that a version was found under CFBundleVersion.
    EXPECT_EQ(updater.checkForUpdates().outcome, UpdateCheck::Outcome::UpToDate);
}

TEST(Updater, AnAutomaticCheckIsDueOnceTheIntervalHasPassed)
{
    Installed installed;
    installed.install({ { "CFBundleShortVersionString", "6.0.0" } });
    Updater updater = installed.updater();
    EXPECT_FALSE(updater.checkIsDue()); // automatic checks off
    updater.setAutomaticallyChecksForUpdates(true);
    EXPECT_TRUE(updater.checkIsDue()); // never checked
    updater.checkForUpdates();
    EXPECT_FALSE(updater.checkIsDue());
    // One second short of the default interval of 86400; the next step reaches it exactly, which
    // already counts as due.
    installed.clock = installed.clock.addSecs(86399);
    EXPECT_FALSE(updater.checkIsDue());
    installed.clock = installed.clock.addSecs(1);
    EXPECT_TRUE(updater.checkIsDue());
    // A clock set back does not put the next check off.
    installed.clock = installed.clock.addDays(-10);
    // The last check now lies in the future: 86400 - 864000 gives -777600 seconds elapsed, which a
    // plain comparison with the interval would call not due.
    EXPECT_TRUE(updater.checkIsDue());
}

} // namespace
