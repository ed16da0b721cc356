// Choosing the host: the name and version checks of each installer, the alerts they give and
// what the window shows afterwards.
#include "installer/CocoaFormat.h"
#include "installer/HostApplication.h"
#include "installer/PathControl.h"
#include "installer/tests/InstallerFixture.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace installer::test {
namespace {

// The result depends on the profile as well as on the string: "12.0" gives 12 for the QuarkXPress
// 2015 installer but 0 for the QuarkXPress 10 one. Zero means that the version was not recognised.
TEST(HostChoice, MajorVersionIsTheRecognisedPrefix)
{
    struct Case {
        const InstallerProfile& profile;
        const char* version;
        int major;
    };
    const InstallerProfile& q10 = orvella6ForQ10Profile();
    const InstallerProfile& q2015 = orvella7ForQ2015Profile();
    const InstallerProfile& cc = orvella7ForCC2015Profile();
    // The match starts at the first character and needs a whole known prefix. So "10.5" gives 10,
    // while "1" is too short, "v10" starts with a letter and the empty string has nothing to
    // match; those three give 0.
    const Case cases[] = {
        { q10, "10.5", 10 },
        { q10, "6.5.2", 6 },
        { q10, "11.0", 11 },
        { q10, "12.0", 0 }, // not a prefix of this installer
        { q10, "5.0", 0 },
        { q10, "1", 0 },
        { q10, "", 0 },
        { q10, "v10", 0 },
        { q2015, "12.0", 12 },
        { q2015, "11.2.1", 11 },
        { q2015, "13.0", 0 },
        { cc, "13.1", 13 },
        { cc, "11.0.0", 11 },
        { cc, "14.0", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile.programName.toStdString() + " " + c.version);
        EXPECT_EQ(majorVersion(QString::fromLatin1(c.version), c.profile), c.major);
    }
}

// Placeholders take the arguments from left to right, whichever kind they are: "%@" and "%li" both
// receive ready-made strings here.
TEST(HostChoice, FormatsFillTheirPlacesInOrder)
{
    EXPECT_EQ(cocoaFormat("%@ %@", { "QuarkXPress 2015", "" }), "QuarkXPress 2015 ");
    EXPECT_EQ(cocoaFormat("%@ (%li)", { "gone", "2" }), "gone (2)");
    EXPECT_EQ(cocoaFormat("You selected: QuarkXPress %ld", { "0" }), "You selected: QuarkXPress 0");
    // A doubled percent sign becomes one and uses up no argument. The second "%@" finds no
    // argument left and becomes empty, which leaves the trailing space in "100% a ".
    EXPECT_EQ(cocoaFormat("100%% %@ %@", { "a" }), "100% a ");
    // Inserted text is not scanned again, so a name that contains "%@" comes out as it is.
    EXPECT_EQ(cocoaFormat("%@", { "%@ stays" }), "%@ stays");
}

struct Alert {
    const char* message;
    const char* detail;
    QStringList buttons;
};

// One choice of an application, with the answers to give and the alerts to expect. An answer is
// the index of a button in the order shown, so 0 means "Cancel" under kCancelFirst but "Continue
// Anyway" under kContinueFirst.
struct ChoiceCase {
    const char* name;
    const InstallerProfile& profile;
    const char* fileName;
    // Without a value the application is made with no version string, which is a different case
    // from an unrecognised version.
    std::optional<QString> version;
    std::vector<int> answers;
    std::vector<Alert> alerts;
    bool accepted;
    const char* shownName; // when accepted
};

// The order is part of what is tested: the button lists are compared as a whole, and the answers
// in the cases count on these positions.
const QStringList kCancelFirst { "Cancel", "Continue Anyway" };
const QStringList kContinueFirst { "Continue Anyway", "Cancel" };

// Each installer's checks: a host of the required version passes silently; a wrong version
// asks with "Cancel" first, a wrong name with "Continue Anyway" first (and then the version is
// not looked at); the shown name comes from the file name and the version string.
TEST(HostChoice, NameAndVersionChecksOfEachInstaller)
{
    const InstallerProfile& q10 = orvella6ForQ10Profile();
    const InstallerProfile& q2015 = orvella7ForQ2015Profile();
    const InstallerProfile& cc = orvella7ForCC2015Profile();
    // The detail line differs by installer. The QuarkXPress ones print the major version, so 12.1
    // reads "QuarkXPress 0" where 12 is unknown and "QuarkXPress 12" where it is known; the
    // InDesign one prints the application's name. The InDesign one also puts the version in
    // parentheses, which stay empty when there is none. The host word is matched with regard to
    // case.
    const std::vector<ChoiceCase> cases = {
        { "required version", q2015, "QuarkXPress 2015.app", "11.0.0", {}, {}, true,
            "QuarkXPress 2015 11.0.0" },
        { "version 10", q10, "QuarkXPress 10.app", "10.5", {}, {}, true, "QuarkXPress 10 10.5" },
        { "12 unknown to Q10, cancelled", q10, "QuarkXPress 2016.app", "12.1", { 0 },
            { { "QuarkXPress 10 required.", "You selected: QuarkXPress 0", kCancelFirst } }, false,
            nullptr },
        { "12 named by Q2015, continued", q2015, "QuarkXPress 2016.app", "12.1", { 1 },
            { { "QuarkXPress 2015 required.", "You selected: QuarkXPress 12", kCancelFirst } },
            true, "QuarkXPress 2016 12.1" },
        { "another name, continued", q2015, "Layout Tool.app", "3.0", { 0 },
            { { "Application does not seem to be QuarkXPress.", "", kContinueFirst } }, true,
            "Layout Tool 3.0" },
        { "host word in another case", q10, "quarkxpress 10.app", "10.0", { 1 },
            { { "Application does not seem to be QuarkXPress.", "", kContinueFirst } }, false,
            nullptr },
        { "no version string", cc, "Adobe InDesign CC 2015.app", std::nullopt, { 1 },
            { { "Adobe InDesign CC 2015 required.", "You selected: Adobe InDesign CC 2015",
                kCancelFirst } },
            true, "Adobe InDesign CC 2015 ()" },
        { "InDesign 13, cancelled", cc, "Adobe InDesign CC 2018.app", "13.0", { 0 },
            { { "Adobe InDesign CC 2015 required.", "You selected: Adobe InDesign CC 2018",
                kCancelFirst } },
            false, nullptr },
        { "InDesign CC 2015", cc, "Adobe InDesign CC 2015.app", "11.0.0", {}, {}, true,
            "Adobe InDesign CC 2015 (11.0.0)" },
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, so that the panels, alerts and beeps counted below belong
        // to this case alone.
        InstallerUnderTest under(c.profile);
        const QString app = makeApplication(under.tree, "Applications", c.fileName, c.version);
        // The answers and the path for the panel are queued before the button action runs, because
        // the action asks for them while it is running.
        under.alerts.buttons.assign(c.answers.begin(), c.answers.end());
        under.alerts.chosen.push_back({ app });

        const bool accepted = under.run([&] { under.installer().chooseApplicationButtonAction(); });

        EXPECT_EQ(accepted, c.accepted);
        ASSERT_EQ(under.alerts.panels.size(), 1u);
        const appkit::PanelRequest& panel = under.alerts.panels[0];
        EXPECT_EQ(panel.kind, appkit::PanelRequest::Kind::OpenFile);
        EXPECT_EQ(panel.message, "Choose an application:");
        EXPECT_EQ(panel.bundleExtensions, QStringList { "app" });
        EXPECT_FALSE(panel.allowsMultipleSelection);
        // This has to stop the test when it fails, since the loop below uses the same index for
        // both lists.
        ASSERT_EQ(under.alerts.alerts.size(), c.alerts.size());
        for (std::size_t i = 0; i < c.alerts.size(); ++i) {
            const appkit::AlertRequest& shown = under.alerts.alerts[i];
            EXPECT_EQ(shown.style, appkit::AlertStyle::Critical);
            EXPECT_EQ(shown.message, c.alerts[i].message);
            EXPECT_EQ(shown.informativeText, c.alerts[i].detail);
            EXPECT_EQ(shown.buttons, c.alerts[i].buttons);
        }
        // One beep goes with each alert, and a choice that passes silently gives none.
        EXPECT_EQ(under.alerts.beeps, int(c.alerts.size()));
        Installer& in = under.installer();
        EXPECT_EQ(in.installButton->isEnabled(), c.accepted);
        // Even an accepted choice leaves Uninstall off, because no earlier copy was put beside
        // these applications.
        EXPECT_FALSE(in.uninstallButton->isEnabled());
        EXPECT_EQ(in.installButton->text(), "Install");
        EXPECT_EQ(in.applicationPathControl->isHidden(), !c.accepted);
        // A refused first choice leaves the prompt standing. The shown name is null in those cases
        // and is read only when the choice was accepted.
        EXPECT_EQ(in.applicationName->text(), c.accepted ? c.shownName : c.profile.prompt);
        if (c.accepted) {
            EXPECT_EQ(in.applicationPathControl->path(), app);
        }
    }
}

// The window at start, and a panel cancelled: nothing changes and nothing is asked.
TEST(HostChoice, StartsWithThePromptAndIgnoresACancelledPanel)
{
    // The prompts are written out here and not read from the profiles, so a changed profile text
    // is noticed.
    const struct {
        const InstallerProfile& profile;
        const char* prompt;
    } prompts[] = {
        { orvella6ForQ10Profile(), "Please choose your QuarkXPress 10.5 Application:" },
        { orvella7ForQ2015Profile(), "Please choose your QuarkXPress 2015 Application:" },
        { orvella7ForCC2015Profile(), "Please choose your InDesign CC 2015 Application:" },
    };
    for (const auto& p : prompts) {
        InstallerUnderTest under(p.profile);
        Installer& in = under.installer();
        EXPECT_EQ(in.applicationName->text(), p.prompt);
        EXPECT_TRUE(in.applicationPathControl->isHidden());
        EXPECT_FALSE(in.installButton->isEnabled());
        EXPECT_FALSE(in.uninstallButton->isEnabled());
        EXPECT_FALSE(in.applicationIcon->pixmap().isNull());
        // No path was queued for the panel, which therefore counts as cancelled. That is no
        // refusal to be explained: the prompt stays and no alert appears.
        EXPECT_FALSE(under.run([&] { in.chooseApplicationButtonAction(); }));
        EXPECT_EQ(in.applicationName->text(), p.prompt);
        EXPECT_TRUE(under.alerts.alerts.empty());
    }
}

} // namespace
} // namespace installer::test
