// Installing, updating and removing the product item beside hosts the tests make: the user is
// never left without a working copy, nothing but the earlier copy is ever replaced or removed,
// and links beside the host lead nowhere.
#include "installer/InstallerGlobals.h"
#include "installer/tests/InstallerFixture.h"
#include "platform/filemanager/tests/FaultInjectingFileCalls.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace installer::test {
namespace {

using testsupport::CallKind;
using testsupport::FaultInjectingFileCalls;

namespace fs = std::filesystem;

// Handed on by reference, and it must be the same object at each call:
// AForeignItemOfTheItemsNameIsNeverReplaced tells the two profiles apart by their addresses.
const InstallerProfile& q2015()
{
    return orvella7ForQ2015Profile();
}

const InstallerProfile& cc2015()
{
    return orvella7ForCC2015Profile();
}

// The text starts with a carriage return of its own. It is the whole detail when a folder or the
// product is missing; after a copy error the alert puts one more "\r" before it, which makes an
// empty line between the error and the instructions.
const QString kManualQuarkXPress = QStringLiteral(
    "\rManual Installation:\r\r- The folder with the product will open in the Finder.\r\r- Please "
    "copy 'Kestrin Orvella 7.xnt' to the XTensions folder inside your QuarkXPress folder.\r");
const QString kManualInDesign = QStringLiteral(
    "\rManual Installation:\r\r- The folder with the product will open in the Finder.\r\r- Please "
    "copy 'Orvella 7 Menu Plug-In' to the 'Scripts' folder inside your InDesign folder.\r");

// A host folder "Host" with the application and, unless told, its destination folder.
struct Host {
    QString folder;
    QString application;
    // Filled in even when the folder is not made, so that a test can put a link there or check
    // that the installer did not create it.
    QString destination;
};

// Both applications get version 11.0.0, which either installer accepts without an alert, so the
// alerts a test counts come from its own steps. Tests with two hosts in one tree must give them
// different names.
Host makeHost(InstallerUnderTest& under, bool withDestination = true, const QString& name = "Host")
{
    const InstallerProfile& profile = under.installer().profile();
    const bool quark = profile.hostWord == QLatin1String("QuarkXPress");
    Host host;
    host.application = makeApplication(
        under.tree, name, quark ? "QuarkXPress 2015.app" : "Adobe InDesign CC 2015.app", "11.0.0");
    host.folder = under.tree.path(name);
    host.destination = host.folder + u'/' + profile.destinationFolder;
    if (withDestination)
        under.tree.addFolder(name + u'/' + profile.destinationFolder);
    return host;
}

// The item as it was made, named as it would be found anywhere.
QStringList itemListing(const InstallerProfile& profile, const QByteArray& version)
{
    // The expected listing comes from the same maker as the items under test, built in a tree of
    // its own that is gone on return. Comparing the two works only because a listing does not
    // depend on where the item lies.
    testsupport::FixtureTree tree;
    makeProductItem(tree, tree.path(profile.productItem), profile, version);
    return listing(tree.path(profile.productItem));
}

// Hidden entries are included on purpose: stage and aside items have names that begin with a dot,
// and a plain listing would miss them. QDir::System adds links whose target is gone.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Runs one host through update and removal. The earlier copy lies in a folder other than the
// destination, so the new copy cannot be exchanged with it: it is put in place first, and the old
// one is taken away afterwards.
TEST(InstallUpdate, EarlierCopyBesideTheHostIsUpdatedThenRemoved)
{
    InstallerUnderTest under(q2015());
    const Host host = makeHost(under);
    const QString disabled = host.folder + "/XTensions Disabled/Kestrin Orvella 7.xnt";
    makeProductItem(under.tree, disabled, q2015(), "old");
    // What an interrupted run left behind goes with the next one.
    under.tree.addFolder("Host/XTensions/.orvella-installer-0000000000000001/part");
    // The leftovers are a folder with content in the destination and a single file beside the
    // earlier copy, so the sweep has to handle both kinds and both places.
    under.tree.add("Host/XTensions Disabled/.orvella-installer-0000000000000002", "partial");

    ASSERT_TRUE(under.choose(host.application));
    Installer& in = under.installer();
    EXPECT_TRUE(in.uninstallButton->isEnabled());
    EXPECT_EQ(in.installButton->text(), "Update");
    // The search covers the folders directly inside the host's folder, so a copy in "XTensions
    // Disabled" counts as the earlier one and turns Install into Update.
    EXPECT_EQ(globals().gPreviousProductPath, disabled);

    ASSERT_TRUE(under.install());
    EXPECT_TRUE(under.alerts.alerts.empty()) << under.alerts.messages().join('|').toStdString();
    // The update goes to the destination and not back to where the earlier copy was. The next two
    // checks then show that the old copy, its aside item and both leftovers are gone.
    EXPECT_EQ(listing(host.destination + "/Kestrin Orvella 7.xnt"), itemListing(q2015(), "new"));
    EXPECT_EQ(entries(host.destination), QStringList { "Kestrin Orvella 7.xnt" });
    EXPECT_TRUE(entries(host.folder + "/XTensions Disabled").isEmpty());
    EXPECT_EQ(in.afterInstallationMessage->text(), "The XTension was successfully updated.");
    EXPECT_FALSE(in.afterInstallationMessage->isHidden());
    EXPECT_FALSE(in.howToUseProductTextField->isHidden());
    EXPECT_EQ(under.sound.played,
        QStringList { QStringLiteral(INSTALLER_RESOURCES) + "/completed.aiff" });
    // A finished run switches both buttons off. The application has to be chosen again before the
    // next run, which also makes the installer look for the copy it has just placed.
    EXPECT_FALSE(in.installButton->isEnabled());
    EXPECT_FALSE(in.uninstallButton->isEnabled());

    ASSERT_TRUE(under.choose(host.application));
    EXPECT_EQ(globals().gPreviousProductPath, host.destination + "/Kestrin Orvella 7.xnt");
    ASSERT_TRUE(under.uninstall());
    EXPECT_TRUE(entries(host.destination).isEmpty());
    EXPECT_EQ(in.afterInstallationMessage->text(), "The XTension was successfully removed.");
    EXPECT_FALSE(in.installButton->isEnabled());
    EXPECT_FALSE(in.uninstallButton->isEnabled());
    EXPECT_TRUE(under.openedFolders().isEmpty());
}

// A fresh install keeps the window's own message; a file item goes as a file.
TEST(InstallUpdate, FreshInstallOfAFileItemKeepsTheWindowsMessage)
{
    // The item of this profile is a single file, and its destination exists already, so no folder
    // is asked for.
    InstallerUnderTest under(cc2015());
    const Host host = makeHost(under);
    ASSERT_TRUE(under.choose(host.application));
    Installer& in = under.installer();
    EXPECT_EQ(in.applicationName->text(), "Adobe InDesign CC 2015 (11.0.0)");
    ASSERT_TRUE(under.install());
    EXPECT_EQ(listing(host.destination + "/Orvella 7 Menu Plug-In"), itemListing(cc2015(), "new"));
    EXPECT_EQ(in.afterInstallationMessage->text(), "Installation completed successfully.");
    // The new copy does not enable Uninstall by itself; only the next choice of the application
    // looks for it.
    EXPECT_FALSE(in.uninstallButton->isEnabled());
    EXPECT_EQ(under.sound.played.size(), 1);
}

// Whatever step of the update fails, the earlier copy stands whole under its name, nothing else
// is left, and the user reads how to install by hand while the product folder opens.
TEST(InstallUpdate, UpdateFailingPartWayLeavesTheEarlierCopyWhole)
{
    // Each rule breaks one step of the work: linking a file, making a folder, copying data,
    // syncing, or the rename that exchanges the two copies. The last case has its earlier copy in
    // another folder, so the destination must end up empty instead of holding the old item.
    const struct {
        const char* step;
        FaultInjectingFileCalls::Rule rule;
        int error;
        bool earlierInDestination;
    } cases[] = {
        { "a file of the copy",
            FaultInjectingFileCalls::failPath(CallKind::link, "Master.strings", EIO), EIO, true },
        { "a folder of the copy",
            FaultInjectingFileCalls::failPath(CallKind::makeFolder, "Resources", ENOSPC), ENOSPC,
            true },
        { "the disk fills", FaultInjectingFileCalls::failCall(CallKind::copyRange, ENOSPC), ENOSPC,
            true },
        { "syncing the copy", FaultInjectingFileCalls::failCall(CallKind::fsync, EIO), EIO, true },
        { "the exchange", FaultInjectingFileCalls::failCall(CallKind::rename, EIO), EIO, true },
        { "a copy beside a disabled one",
            FaultInjectingFileCalls::failPath(CallKind::link, "Orvella.so", EIO), EIO, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        InstallerUnderTest under(q2015());
        const Host host = makeHost(under);
        const QString earlier
            = (c.earlierInDestination ? host.destination : host.folder + "/XTensions Disabled")
            + "/Kestrin Orvella 7.xnt";
        makeProductItem(under.tree, earlier, q2015(), "old");
        ASSERT_TRUE(under.choose(host.application));

        // Starts as true, so that the check below can pass only when install() itself has reported
        // the failure.
        bool installed = true;
        {
            // The faults last only for this block. The listings afterwards must run on working
            // calls, or they would show the fault and not the state of the disk.
            FaultInjectingFileCalls faults(c.rule);
            installed = under.install();
            // Proves that the step was reached. Without this check, a case whose rule matches no
            // call would not be noticed as such.
            EXPECT_GE(faults.failuresInjected(), 1);
        }
        EXPECT_FALSE(installed);
        EXPECT_EQ(listing(earlier), itemListing(q2015(), "old"));
        // The hidden stage item must be gone too, so the failed run has to clean up after itself
        // and not leave that to the sweep of the next one.
        EXPECT_EQ(entries(host.destination),
            c.earlierInDestination ? QStringList { "Kestrin Orvella 7.xnt" } : QStringList {});
        ASSERT_EQ(under.alerts.alerts.size(), 1u);
        const appkit::AlertRequest& alert = under.alerts.alerts[0];
        EXPECT_EQ(alert.message, "An error occurred while installing.");
        // The alert names the product item as a whole, not the part that failed: a fault on
        // "Master.strings" still reads "Kestrin Orvella 7.xnt". The first arg() fills the three
        // texts together and the second fills the %4 that is left with the error number.
        const QString error
            = QStringLiteral("“%1/Kestrin Orvella 7.xnt” cannot be copied to “%2”: %3 (%4)")
                  .arg(under.productFolder(), host.destination,
                      QString::fromLocal8Bit(std::strerror(c.error)))
                  .arg(c.error);
        EXPECT_EQ(alert.informativeText, error + "\r" + kManualQuarkXPress);
        EXPECT_EQ(alert.buttons, QStringList { "OK" });
        EXPECT_EQ(under.installer().afterInstallationMessage->text(), "Updating failed.");
        EXPECT_EQ(under.openedFolders(), QStringList { under.productFolder() });
        EXPECT_TRUE(under.sound.played.isEmpty());
        // A failed run also ends the choice, so trying again means choosing the application anew.
        EXPECT_FALSE(under.installer().installButton->isEnabled());
    }
}

// An earlier copy that cannot be removed stops the update (and the removal) before anything is
// done; the texts say where it is and what is in the way.
TEST(InstallUpdate, EarlierCopyThatCannotBeRemovedChangesNothing)
{
    // The place is worded differently in one case: the InDesign removal puts Scripts in quotes,
    // while its update does not. The QuarkXPress texts are the same for both actions.
    const struct {
        const InstallerProfile& profile;
        bool uninstall;
        const char* message;
        const char* where;
    } cases[] = {
        { q2015(), false, "Cannot update.", "the XTensions folder of your QuarkXPress folder" },
        { q2015(), true, "Cannot uninstall.", "the XTensions folder of your QuarkXPress folder" },
        { cc2015(), false, "Cannot update.", "the Scripts folder of your InDesign folder" },
        { cc2015(), true, "Cannot uninstall.", "the 'Scripts' folder of your InDesign folder" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            c.profile.programName.toStdString() + (c.uninstall ? " uninstall" : " update"));
        InstallerUnderTest under(c.profile);
        const Host host = makeHost(under);
        const QString earlier = host.destination + u'/' + c.profile.productItem;
        makeProductItem(under.tree, earlier, c.profile, "old");
        ASSERT_TRUE(under.choose(host.application));
        // What is in the way depends on the kind of item. For the ".xnt" folder, access to the
        // bundle inside it is refused, and the text names that bundle; for the single file, the
        // refused check is that of the folder holding it, so the text names the destination.
        const QString blocked = c.profile.productItem.endsWith(".xnt") ? earlier + "/Orvella.bundle"
                                                                       : host.destination;
        {
            // Only access checks are made to fail here. Removal as such would still work, so the
            // item can survive only because the check comes before any change.
            FaultInjectingFileCalls faults(c.profile.productItem.endsWith(".xnt")
                    ? FaultInjectingFileCalls::failPath(CallKind::access, "Orvella.bundle", EACCES)
                    : FaultInjectingFileCalls::failCall(CallKind::access, EACCES));
            EXPECT_FALSE(c.uninstall ? under.uninstall() : under.install());
        }
        EXPECT_EQ(listing(earlier), itemListing(c.profile, "old"));
        EXPECT_EQ(entries(host.destination), QStringList { c.profile.productItem });
        ASSERT_EQ(under.alerts.alerts.size(), 1u);
        EXPECT_EQ(under.alerts.alerts[0].message, "Cannot remove previous version.");
        // The error is written out as "Permission denied (13)", so this expects the English error
        // texts and the number that Linux gives to EACCES.
        EXPECT_EQ(under.alerts.alerts[0].informativeText,
            QStringLiteral("“%1” cannot be removed: Permission denied (13)\r\rPlease remove "
                           "previously installed copy from the Finder, located in %2.\r")
                .arg(blocked, c.where));
        EXPECT_EQ(under.installer().afterInstallationMessage->text(), c.message);
        EXPECT_FALSE(under.installer().installButton->isEnabled());
        // Unlike a failed copy, this does not open the product folder: the user has to remove the
        // old copy first, and installing by hand would not help with that.
        EXPECT_TRUE(under.openedFolders().isEmpty());
    }
}

// When the earlier copy cannot be deleted once the new one is in place, the update stands, the
// user learns what remains, and the next run takes it away.
TEST(InstallUpdate, WhatRemainsOfTheEarlierCopyIsNamedAndSweptLater)
{
    // The earlier copy lies outside the destination, so it is put aside only once the new one
    // stands. A failure to delete it comes too late to undo the update and must not be reported as
    // a failed one.
    InstallerUnderTest under(q2015());
    const Host host = makeHost(under);
    makeProductItem(
        under.tree, host.folder + "/XTensions Disabled/Kestrin Orvella 7.xnt", q2015(), "old");
    ASSERT_TRUE(under.choose(host.application));
    {
        // The renaming aside still works; only the deletion of one file deep inside the item is
        // refused.
        FaultInjectingFileCalls faults(
            FaultInjectingFileCalls::failPath(CallKind::unlink, "Master.strings", EBUSY));
        EXPECT_TRUE(under.install());
    }
    EXPECT_EQ(listing(host.destination + "/Kestrin Orvella 7.xnt"), itemListing(q2015(), "new"));
    Installer& in = under.installer();
    EXPECT_EQ(in.afterInstallationMessage->text(), "The XTension was successfully updated.");
    ASSERT_EQ(under.alerts.alerts.size(), 1u);
    EXPECT_EQ(under.alerts.alerts[0].message, "Cannot remove previous version.");
    const QString text = under.alerts.alerts[0].informativeText;
    // The aside item's name ends in a part that the test cannot know, so the text is compared in
    // two pieces, before and after it.
    EXPECT_TRUE(text.startsWith("“" + host.folder + "/XTensions Disabled/.orvella-installer-"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("/Orvella.bundle/Contents/Resources/Master.strings” cannot be "
                              "removed: Device or resource busy (16)\r\r"));
    // What is left is one hidden aside item. It no longer has the product's name, so the next
    // choice finds the new copy in the destination and not this one.
    EXPECT_EQ(entries(host.folder + "/XTensions Disabled").size(), 1);

    ASSERT_TRUE(under.choose(host.application));
    // The fault is gone by now. Uninstall removes the new copy and sweeps the aside item from the
    // other folder in the same run.
    ASSERT_TRUE(under.uninstall());
    EXPECT_TRUE(entries(host.folder + "/XTensions Disabled").isEmpty());
    EXPECT_TRUE(entries(host.destination).isEmpty());
}

// Every accepted choice says what lies beside its own host; Uninstall and Update never reach
// the copy beside a host chosen before.
TEST(InstallUpdate, ASecondChoiceTouchesNothingOfTheFirstHost)
{
    // Guards against state carried over from one choice to the next. The first host has a copy and
    // the second has none, so a stale path would make Uninstall or Update act on the first host.
    InstallerUnderTest under(q2015());
    const Host first = makeHost(under, true, "First");
    const QString firstCopy = first.destination + "/Kestrin Orvella 7.xnt";
    makeProductItem(under.tree, firstCopy, q2015(), "old");
    const Host second = makeHost(under, true, "Second");

    ASSERT_TRUE(under.choose(first.application));
    Installer& in = under.installer();
    EXPECT_TRUE(in.uninstallButton->isEnabled());
    ASSERT_TRUE(under.choose(second.application));
    EXPECT_FALSE(in.uninstallButton->isEnabled());
    EXPECT_EQ(in.installButton->text(), "Install");
    EXPECT_FALSE(globals().gPreviousProductExists);

    // With Uninstall switched off, nothing is removed and the call reports false; the choice stays
    // valid for the install that follows.
    EXPECT_FALSE(under.uninstall());
    ASSERT_TRUE(under.install());
    // The message says "installed" and not "updated", which shows that the copy beside the first
    // host played no part in this run.
    EXPECT_EQ(in.afterInstallationMessage->text(), "The XTension was successfully installed.");
    EXPECT_EQ(listing(second.destination + "/Kestrin Orvella 7.xnt"), itemListing(q2015(), "new"));
    EXPECT_EQ(listing(firstCopy), itemListing(q2015(), "old"));
}

// A refused choice leaves the accepted one before it in force.
TEST(InstallUpdate, ARefusedChoiceKeepsTheEarlierOne)
{
    InstallerUnderTest under(q2015());
    const Host host = makeHost(under);
    makeProductItem(under.tree, host.destination + "/Kestrin Orvella 7.xnt", q2015(), "old");
    const QString other = makeApplication(under.tree, "Other", "Writer.app", "1.0");
    ASSERT_TRUE(under.choose(host.application));
    // "Writer.app" lacks the host word, so the alert offers "Continue Anyway" first and index 1 is
    // "Cancel".
    EXPECT_FALSE(under.choose(other, { 1 })); // "Cancel"
    Installer& in = under.installer();
    EXPECT_EQ(in.applicationName->text(), "QuarkXPress 2015 11.0.0");
    // The global path and the window must agree after the refusal. If either had moved to the
    // refused application, Update would work on a host that the user did not accept.
    EXPECT_EQ(globals().gChosenAppPath, host.application);
    EXPECT_TRUE(in.uninstallButton->isEnabled());
    EXPECT_TRUE(in.installButton->isEnabled());
    EXPECT_EQ(in.installButton->text(), "Update");
}

// Links beside the host are not followed: a linked folder is no place of an earlier copy, a
// linked item is removed as a link, and a link inside the copy leads the removal nowhere.
TEST(InstallUpdate, LinksBesideTheHostLeadNowhere)
{
    InstallerUnderTest under(q2015());
    const Host host = makeHost(under);
    const QString outside = under.tree.path("Outside/Kestrin Orvella 7.xnt");
    makeProductItem(under.tree, outside, q2015(), "outside");
    // Taken before any link exists and compared at the end, so harm done by any of the three steps
    // would show.
    const QStringList outsideListing = listing(outside);
    fs::create_symlink(
        under.tree.path("Outside").toStdString(), (host.folder + "/Linked Folder").toStdString());

    ASSERT_TRUE(under.choose(host.application));
    // The linked folder does lead to an item of the product's name. It is not reported, because
    // links among the host's folders are passed over.
    EXPECT_FALSE(globals().gPreviousProductExists);

    // The item itself a link, and a link inside a copy.
    fs::create_directory((host.folder + "/XTensions Disabled").toStdString());
    // Here the folder is a real one and only the item is a link. An item of any kind counts as an
    // earlier copy, so it is found and can be uninstalled; the link goes and its target stays.
    fs::create_symlink(outside.toStdString(),
        (host.folder + "/XTensions Disabled/Kestrin Orvella 7.xnt").toStdString());
    // The search runs when an application is chosen, so the link made since the last choice is
    // seen only after choosing again.
    ASSERT_TRUE(under.choose(host.application));
    EXPECT_TRUE(globals().gPreviousProductExists);
    ASSERT_TRUE(under.uninstall());
    EXPECT_TRUE(entries(host.folder + "/XTensions Disabled").isEmpty());

    const QString copy = host.destination + "/Kestrin Orvella 7.xnt";
    makeProductItem(under.tree, copy, q2015(), "old");
    // The link inside the copy points to a whole folder. The removal has to delete the link
    // itself; going through it would empty "Outside".
    fs::create_symlink(under.tree.path("Outside").toStdString(), (copy + "/Escape").toStdString());
    ASSERT_TRUE(under.choose(host.application));
    ASSERT_TRUE(under.uninstall());
    EXPECT_TRUE(entries(host.destination).isEmpty());
    EXPECT_EQ(listing(outside), outsideListing);
    EXPECT_TRUE(under.alerts.alerts.empty()) << under.alerts.messages().join('|').toStdString();
}

// An item of the product's name that is not the earlier copy is never replaced: the copy fails
// with the manual instructions.
TEST(InstallUpdate, AForeignItemOfTheItemsNameIsNeverReplaced)
{
    for (const InstallerProfile* profile : { &q2015(), &cc2015() }) {
        SCOPED_TRACE(profile->programName.toStdString());
        InstallerUnderTest under(*profile);
        // The host is made without its destination, which leaves the name free for the link below.
        const Host host = makeHost(under, false);
        // The QuarkXPress host's XTensions folder is a link to a folder elsewhere that holds
        // such an item (the link is not searched); the InDesign installer is given that folder.
        const QString elsewhere = under.tree.addFolder("Elsewhere");
        const QString foreign = elsewhere + u'/' + profile->productItem;
        under.tree.add("Elsewhere/" + profile->productItem, "someone else's");
        // The two installers reach the same folder by different ways: QuarkXPress through a link
        // in place of its destination, InDesign through the folder chooser.
        if (profile == &q2015())
            fs::create_symlink(elsewhere.toStdString(), host.destination.toStdString());
        ASSERT_TRUE(under.choose(host.application));
        // Queued only after the application has been chosen, because both panels take their paths
        // from the same queue.
        if (profile == &cc2015())
            under.alerts.chosen.push_back({ elsewhere });
        EXPECT_FALSE(globals().gPreviousProductExists);

        EXPECT_FALSE(under.install());
        // The content is compared as well as the name, since an item that had been replaced would
        // still have the same name.
        EXPECT_EQ(listing(foreign), QStringList { profile->productItem + " = someone else's" });
        EXPECT_EQ(entries(elsewhere), QStringList { profile->productItem });
        // The last alert is the one to look at: the InDesign run has shown another before it,
        // asking for the Scripts folder.
        const appkit::AlertRequest& failure = under.alerts.alerts.back();
        EXPECT_EQ(failure.message, "An error occurred while installing.");
        EXPECT_TRUE(failure.informativeText.contains(": File exists (17)\r\r"))
            << failure.informativeText.toStdString();
        // No earlier copy was found, so this counts as a failed installation. The text for a
        // failed update is "Updating failed."
        EXPECT_EQ(under.installer().afterInstallationMessage->text(), "Installation Failed");
        EXPECT_EQ(under.openedFolders(), QStringList { under.productFolder() });
    }
}

// Without its "Scripts" folder the InDesign installer asks for one; the QuarkXPress installer
// fails at once. A cancelled chooser is the same failure.
TEST(InstallUpdate, MissingDestinationIsChosenOrFails)
{
    {
        InstallerUnderTest under(cc2015());
        const Host host = makeHost(under, false);
        // The chosen folder is neither called "Scripts" nor inside the host's folder; the
        // installer takes it as the destination as it is.
        const QString chosen = under.tree.addFolder("My Scripts");
        ASSERT_TRUE(under.choose(host.application));
        under.alerts.chosen.push_back({ chosen });
        ASSERT_TRUE(under.install());
        ASSERT_EQ(under.alerts.alerts.size(), 1u);
        EXPECT_EQ(under.alerts.alerts[0].message,
            "Cannot find the 'Scripts' folder inside your InDesign folder.");
        EXPECT_EQ(under.alerts.alerts[0].informativeText, "Please choose the Scripts folder.");
        EXPECT_EQ(under.alerts.alerts[0].buttons, QStringList { "Choose Folder..." });
        // The first panel was the choice of the application, the second is the one for the folder.
        ASSERT_EQ(under.alerts.panels.size(), 2u);
        EXPECT_EQ(under.alerts.panels[1].kind, appkit::PanelRequest::Kind::OpenFolder);
        EXPECT_EQ(under.alerts.panels[1].message,
            "Choose the 'Scripts' folder inside your InDesign CC 2015 folder:");
        EXPECT_FALSE(under.alerts.panels[1].allowsMultipleSelection);
        EXPECT_EQ(listing(chosen + "/Orvella 7 Menu Plug-In"), itemListing(cc2015(), "new"));
        EXPECT_EQ(under.alerts.beeps, 1);
    }
    const struct {
        const InstallerProfile& profile;
        const char* message;
        const QString& manual;
    } failures[] = {
        { cc2015(), "Cannot find the 'Scripts' folder inside your InDesign folder.",
            kManualInDesign },
        { q2015(), "Cannot find the 'XTensions' folder inside your QuarkXPress folder.",
            kManualQuarkXPress },
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.profile.programName.toStdString());
        InstallerUnderTest under(f.profile);
        const Host host = makeHost(under, false);
        ASSERT_TRUE(under.choose(host.application));
        // Nothing is queued for a chooser. The InDesign installer therefore gets a cancelled
        // panel, while the QuarkXPress one fails without asking.
        EXPECT_FALSE(under.install()); // the chooser, if any, is cancelled
        const appkit::AlertRequest& failure = under.alerts.alerts.back();
        // For InDesign this is the same message as in the question before it; the manual
        // instructions and the "OK" button tell the final alert apart.
        EXPECT_EQ(failure.message, f.message);
        EXPECT_EQ(failure.informativeText, f.manual);
        EXPECT_EQ(failure.buttons, QStringList { "OK" });
        Installer& in = under.installer();
        EXPECT_EQ(in.afterInstallationMessage->text(), "Installation Failed");
        EXPECT_FALSE(in.afterInstallationIcon->isHidden());
        EXPECT_EQ(under.openedFolders(), QStringList { under.productFolder() });
        // The installer does not make the missing folder itself.
        EXPECT_FALSE(QFileInfo::exists(host.destination));
    }
}

// A product missing from the installer fails with its own title; a success after a failure
// shows the window's success, not the failure before it.
TEST(InstallUpdate, MissingProductFailsAndALaterSuccessSaysSo)
{
    InstallerUnderTest under(q2015());
    const Host host = makeHost(under);
    // Kept from before the first run, as the measure for both outcomes: the failure must show
    // another icon, and the later success must bring this one back.
    const QPixmap successIcon = under.installer().afterInstallationIcon->pixmap();
    const QString product = under.productFolder() + "/Kestrin Orvella 7.xnt";
    // The product is moved away and not deleted, so that the same installer window can succeed
    // with it later.
    fs::rename(product.toStdString(), under.tree.path("Aside").toStdString());
    ASSERT_TRUE(under.choose(host.application));
    EXPECT_FALSE(under.install());
    EXPECT_EQ(under.alerts.alerts.back().message, "Cannot find product inside installer.");
    EXPECT_EQ(under.alerts.alerts.back().informativeText, kManualQuarkXPress);
    Installer& in = under.installer();
    EXPECT_EQ(in.afterInstallationMessage->text(), "Installation Failed");
    // Compared as images, because QPixmap has no comparison of its own.
    EXPECT_NE(in.afterInstallationIcon->pixmap().toImage(), successIcon.toImage());

    fs::rename(under.tree.path("Aside").toStdString(), product.toStdString());
    // The failed run ended the earlier choice, so the application is chosen again before the
    // second attempt.
    ASSERT_TRUE(under.choose(host.application));
    ASSERT_TRUE(under.install());
    EXPECT_EQ(in.afterInstallationMessage->text(), "The XTension was successfully installed.");
    EXPECT_EQ(in.afterInstallationIcon->pixmap().toImage(), successIcon.toImage());
}

} // namespace
} // namespace installer::test
