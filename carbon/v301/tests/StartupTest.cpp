// Orvella301's start-up: activated only by the 3.01 kit, its library groups bound at the sizes
// the host's tables have (a wrong size refused), Web required, Layers and colour management
// never asked for, Drop Shadow optional, its six callback codes and thirteen registrations.
#include "carbon/common/CarbonGlobals.h"
#include "carbon/v301/Orvella301.h"
#include "carbon/v301/tests/HostedOrvella301.h"
#include "platform/xtkit/XTCarbonKits.h"
#include "tests/support/RecordingApplications.h"

#include <gtest/gtest.h>

namespace carbon::test {
namespace {

using sim::quarkxpress::HostKit;
using sim::quarkxpress::HostOp;
using sim::quarkxpress::OtherXTension;
using State = XTensionRecord::State;

// A kit of another version is refused at activation, before set-up begins. Without Web the right
// kit passes activation and is refused only at set-up; without any one of the other three the
// start-up still succeeds.
TEST(Orvella301Startup, OnlyThe301KitActivatesItAndOnlyWebIsRequired)
{
    const struct {
        HostKit kit;
        std::optional<OtherXTension> off;
        State state;
    } cases[] = {
        { HostKit::carbon301, {}, State::active },
        { HostKit::carbon401, {}, State::refusedAtActivation },
        { HostKit::carbon5, {}, State::refusedAtActivation },
        { HostKit::carbon301, OtherXTension::web, State::refusedAtSetUp },
        { HostKit::carbon301, OtherXTension::layers, State::active },
        { HostKit::carbon301, OtherXTension::colorManagement, State::active },
        { HostKit::carbon301, OtherXTension::dropShadow, State::active },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(sim::quarkxpress::hostKitTraits(c.kit).name)
            + (c.off ? std::string(" without ")
                        + sim::quarkxpress::otherXTensionIDs(*c.off).commandLineName
                     : std::string()));
        // The host takes a set of the XTensions to leave out. It stays empty when the case names
        // none.
        QSet<OtherXTension> off;
        if (c.off)
            off.insert(*c.off);
        HostedOrvella301 hosted(HostedOrvella301::Example::closed, c.kit, off);
        EXPECT_EQ(hosted.xtension->state, c.state) << hosted.xtension->problem.toStdString();
        // A refusal at set-up must come before the first registration, so that the host holds no
        // callback of an XTension that did not start. The problem text names the required one by
        // its number in decimal, 1358955521.
        if (c.state == State::refusedAtSetUp) {
            EXPECT_TRUE(hosted.xtension->problem.contains(QString::number(0x51000401)));
            EXPECT_TRUE(argumentsOf(*hosted.host, HostOp::setupRegisterCallback).isEmpty());
        }
        // The version check is also expected when set-up is refused later, because activation
        // comes first.
        if (c.kit == HostKit::carbon301) {
            EXPECT_EQ(argumentsOf(*hosted.host, HostOp::activateVersionCheck),
                QStringList { "0x5854524b, 0, 5, 0x40a30014, 0" });
            // An empty optional differs from both values, so the full kit expects true, as do the
            // cases without Layers or colour management. Without Web the flag stays false, since
            // set-up was refused.
            EXPECT_EQ(G_DROPSHADOWXTPRESENT,
                c.off != OtherXTension::dropShadow && c.off != OtherXTension::web);
        }
    }
}

TEST(Orvella301Startup, ALibraryGroupAskedWithAnotherTableSizeIsRefused)
{
    // The drawing library's sub-group 6 asked one slot larger than the host's table.
    const xtkit::XTKitVersion& kit = xtkit::XTKit301();
    // A copy, so that the changed size does not reach the shared kit the other tests use.
    std::vector<xtkit::XTLibraryGroup> libraries(
        kit.libraryGroups.begin(), kit.libraryGroups.end());
    const auto drawing6 = std::find_if(libraries.begin(), libraries.end(),
        [](const xtkit::XTLibraryGroup& g) { return g.id == 0x44494C51 && g.subgroup == 6; });
    ASSERT_NE(drawing6, libraries.end());
    // One slot of a table is 4 bytes.
    drawing6->tableSize += 4;
    // The globals keep the version after the test: both outlive it.
    static xtkit::XTKitVersion wrongKit;
    wrongKit = kit;
    wrongKit.libraryGroups = libraries;
    static CarbonVersion wrong;
    wrong = v301::Orvella301Version();
    // The copied version still points to the real kit, so it has to be turned to the changed one.
    wrong.kit = &wrongKit;
    HostedOrvella301 hosted(
        HostedOrvella301::Example::closed, HostKit::carbon301, {}, std::nullopt, &wrong);
    // A wrong table size ends set-up just as a missing required XTension does: refused, with
    // nothing registered.
    EXPECT_EQ(hosted.xtension->state, State::refusedAtSetUp);
    EXPECT_TRUE(argumentsOf(*hosted.host, HostOp::setupRegisterCallback).isEmpty());
}

TEST(Orvella301Startup, SetUpBindsTheLibraryGroupsAndRegistersThirteenCallbacks)
{
    HostedOrvella301 hosted(HostedOrvella301::Example::closed);
    ASSERT_TRUE(hosted.active()) << hosted.xtension->problem.toStdString();
    EXPECT_EQ(
        argumentsOf(*hosted.host, HostOp::setupInitRecord), QStringList { "5, 259, 0x40a30000" });
    // The order of this array is the order in which the codes are handed out, from 65536 to 65541.
    // Asking for them in another order would change the numbers and fail the loop below.
    const std::int32_t codes[] = { gXtwapcbcode, myxmlproccbcode, gXtrelinkwapcbcode,
        gXtaboutwapcbcode, gXtunlinkwapcbcode, gXtleftplacardwapcbcode };
    for (std::size_t i = 0; i < std::size(codes); ++i)
        EXPECT_EQ(codes[i], 0x10000 + std::int32_t(i)) << i;
    // This version asks for no code here, so the variable keeps 0.
    EXPECT_EQ(gXtopenwithwapcbcode, 0);

    const QStringList libraries = argumentsOf(*hosted.host, HostOp::setupBindLibraryGroup);
    ASSERT_EQ(libraries.size(), 20);
    EXPECT_EQ(libraries.first(), "0x55494c51, 1, 0, 36");
    // The groups at positions 16 to 18 are one library's sub-groups, bound in the order 0, 2, 1.
    // The last number of each entry is the table size asked for.
    EXPECT_EQ(libraries.mid(16, 3),
        (QStringList { "0x53494c51, 1, 0, 48", "0x53494c51, 1, 2, 128", "0x53494c51, 1, 1, 84" }));
    EXPECT_EQ(libraries.last(), "0x514c4f54, 1, 0, 48");
    // No Layers, no colour management.
    EXPECT_EQ(argumentsOf(*hosted.host, HostOp::setupFunctionGroup),
        (QStringList { "0x506b5251", "0x55414651" }));

    QStringList registered;
    // The first field of each call is the callback's code. The rest must end the same way for
    // every registration, so it is checked here and only the codes are collected.
    for (const QString& arguments : argumentsOf(*hosted.host, HostOp::setupRegisterCallback)) {
        registered << arguments.section(u',', 0, 0);
        EXPECT_TRUE(arguments.endsWith(", 7, 200, 0")) << arguments.toStdString();
    }
    // The XTension's own codes are given out while it starts, so the expected texts are made from
    // the variables; the host's codes are fixed numbers.
    const auto own = [](std::int32_t code) { return QString::number(code); };
    // The list is compared in order: seven of the host's codes mixed with the six own ones,
    // thirteen in all.
    EXPECT_EQ(registered,
        (QStringList { "6", "618", own(gXtwapcbcode), own(gXtrelinkwapcbcode), "11", "12", "7",
            "365", own(gXtaboutwapcbcode), own(gXtunlinkwapcbcode), "10",
            own(gXtleftplacardwapcbcode), own(myxmlproccbcode) }));
}

TEST(Orvella301Startup, OnlyPageZeroOfTheWebPagesOpensInTheBrowser)
{
    testsupport::FixtureTree tree;
    // The recording browser must be in place before the first call, or a page would open outside
    // the test.
    const testsupport::LaunchRecords browsed = testsupport::installRecordingBrowser(tree);
    // Index 0 comes last, so the one launch waited for is the last one asked. A launch by an
    // earlier index would add to the list and break the comparison.
    for (const std::int16_t index : { -1, 1, 2, 3, 5, 6, 0 })
        v301::LaunchWebPageURL(index);
    QStringList opened;
    // Each launch is a list of arguments; joined together, they must be the single address.
    for (const QStringList& launch : browsed.waitForLaunches(1))
        opened << launch;
    EXPECT_EQ(opened, QStringList { "https://www.kestrinsoftware.com/" });
}

} // namespace
} // namespace carbon::test
