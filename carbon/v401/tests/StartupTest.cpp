// Orvella401's start-up beside Orvella5's: the kit each is activated by, the companions both
// require, the host's groups bound after the kit's, its eight callback codes and fifteen
// registrations, its web pages and its string equality.
#include "carbon/common/CarbonGlobals.h"
#include "carbon/v401/AttributeTexts.h"
#include "carbon/v401/Orvella401.h"
#include "carbon/v401/WebPages.h"
#include "carbon/v401/tests/HostedOrvella401.h"
#include "platform/carbon/PascalString.h"
#include "sim/quarkxpress/host/HostWindow.h"
#include "tests/support/RecordingApplications.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace carbon::test {
namespace {

using sim::quarkxpress::HostKit;
using sim::quarkxpress::HostOp;
using sim::quarkxpress::OtherXTension;

// Each row starts one version with a kit and at most one companion taken away, then compares the
// state it ends in. A wrong kit stops it at activation, a missing Web or Layers at set-up, and a
// missing Drop Shadow or colour management leaves it active.
TEST(Orvella401Startup, EachVersionIsActivatedByItsKitAndBothNeedWebAndLayersButNotDropShadow)
{
    const struct {
        bool v401;
        HostKit kit;
        std::optional<OtherXTension> off;
        XTensionRecord::State state;
    } cases[] = {
        { true, HostKit::carbon401, {}, XTensionRecord::State::active },
        { true, HostKit::carbon5, {}, XTensionRecord::State::refusedAtActivation },
        { true, HostKit::carbon301, {}, XTensionRecord::State::refusedAtActivation },
        { true, HostKit::carbon401, OtherXTension::web, XTensionRecord::State::refusedAtSetUp },
        { true, HostKit::carbon401, OtherXTension::layers, XTensionRecord::State::refusedAtSetUp },
        { true, HostKit::carbon401, OtherXTension::dropShadow, XTensionRecord::State::active },
        { true, HostKit::carbon401, OtherXTension::colorManagement, XTensionRecord::State::active },
        { false, HostKit::carbon5, OtherXTension::web, XTensionRecord::State::refusedAtSetUp },
        { false, HostKit::carbon5, OtherXTension::layers, XTensionRecord::State::refusedAtSetUp },
        { false, HostKit::carbon5, OtherXTension::dropShadow, XTensionRecord::State::active },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.v401 ? "4.01 " : "5 ")
            + sim::quarkxpress::hostKitTraits(c.kit).name
            + (c.off ? std::string(" without ")
                        + sim::quarkxpress::otherXTensionIDs(*c.off).commandLineName
                     : std::string()));
        QSet<OtherXTension> off;
        if (c.off)
            off.insert(*c.off);
        // Only one of the two pointers is filled in a row; the references below pick theirs by the
        // same flag, so the null one is not dereferenced.
        std::unique_ptr<HostedOrvella401> v401;
        std::unique_ptr<HostedOrvella5> v5;
        if (c.v401)
            v401
                = std::make_unique<HostedOrvella401>(HostedOrvella401::Example::closed, c.kit, off);
        else
            v5 = std::make_unique<HostedOrvella5>(HostedOrvella5::Example::closed, c.kit, off);
        const XTensionRecord& xtension = c.v401 ? *v401->xtension : *v5->xtension;
        const QuarkXPressHost& host = c.v401 ? *v401->host : *v5->host;
        EXPECT_EQ(xtension.state, c.state) << xtension.problem.toStdString();
        if (c.state == XTensionRecord::State::refusedAtSetUp) {
            // The problem text carries the number in decimal, so 0x51000401 is looked for as
            // 1358955521.
            EXPECT_TRUE(xtension.problem.contains(QString::number(0x51000401)));
            // A refusal at set-up has to come before the first callback is registered.
            EXPECT_TRUE(argumentsOf(host, HostOp::setupRegisterCallback).isEmpty());
        }
        if (c.v401) {
            // The expected list has one entry, so the check is made exactly once and with the same
            // arguments in each 4.01 row, also where the kit or the set-up is refused.
            EXPECT_EQ(argumentsOf(host, HostOp::activateVersionCheck),
                QStringList { "0x5854524b, 0, 5, 0x40c70014, 0" });
        }
        if (c.off == OtherXTension::dropShadow) {
            // The flag is a global that outlives a row's host, so a value left by an earlier row
            // would show up here.
            EXPECT_EQ(G_DROPSHADOWXTPRESENT, 0);
        }
    }
}

TEST(Orvella401Startup, SetUpBindsTheKitBeforeTheHostsGroupsAndRegistersFifteenCallbacks)
{
    HostedOrvella401 hosted(HostedOrvella401::Example::closed);
    ASSERT_TRUE(hosted.active()) << hosted.xtension->problem.toStdString();
    EXPECT_EQ(
        argumentsOf(*hosted.host, HostOp::setupInitRecord), QStringList { "5, 295, 0x40c70000" });
    EXPECT_EQ(argumentsOf(*hosted.host, HostOp::hookNewCallbackCodes).size(), 8);
    const std::int32_t codes[]
        = { gXtwapcbcode, myxmlproccbcode, gXtaboutwapcbcode, gXtleftplacardwapcbcode,
              gXtopenwithwapcbcode, gXtsearchwapcbcode, gXtlinkwapcbcode, gXtoptionswapcbcode };
    // The codes are handed out upwards from 0x10000, so the array's order is the order in which
    // they are asked for: gXtwapcbcode gets 0x10000 and gXtoptionswapcbcode, the eighth, 0x10007.
    for (std::size_t i = 0; i < std::size(codes); ++i)
        EXPECT_EQ(codes[i], 0x10000 + std::int32_t(i)) << i;
    EXPECT_EQ(gXtrenamewapcbcode, 0);

    // The kit's groups, then the host's own (Unicode, graphics ending in 01, strings,
    // OpenType), Web's five, Layers' one and Drop Shadow's one; no colour management.
    const QStringList binds = argumentsOf(*hosted.host, HostOp::setupBindGroup);
    // The host's first group is searched for, not counted to, so the checks hold for any number of
    // kit groups before it.
    const qsizetype unicode = binds.indexOf("0x4c544101");
    // indexOf gives -1 for an absent group, and the entry before this one is read below, so both
    // -1 and 0 have to end the test here.
    ASSERT_GT(unicode, 0);
    EXPECT_EQ(binds.first(), "0x58540104");
    EXPECT_TRUE(binds[unicode - 1].startsWith("0x5854")) << binds[unicode - 1].toStdString();
    EXPECT_EQ(binds.mid(unicode, 5),
        (QStringList { "0x4c544101", "0x4c544201", "0x4c544301", "0x4c544401", "0x4c474101" }));
    EXPECT_EQ(binds[unicode + 15], "0x4c474c01");
    EXPECT_EQ(binds.mid(unicode + 16, 4),
        (QStringList { "0x51534101", "0x51534301", "0x51534201", "0x4c4f4101" }));
    // Twenty host groups at offsets 0 to 19, then 5, 1 and 1 for the companions, make 27 entries
    // from the Unicode group on; one group more, such as colour management's, breaks the sum.
    EXPECT_EQ(binds.size(), unicode + 20 + 5 + 1 + 1);
    EXPECT_EQ(argumentsOf(*hosted.host, HostOp::setupFunctionGroup),
        (QStringList { "0x506b5251", "0x00594c51", "0x55414651" }));
    EXPECT_EQ(argumentsOf(*hosted.host, HostOp::setupBaseCallbackCode),
        (QStringList { "0x506b5251", "0x00594c51", "0x55414651" }));

    QStringList registered;
    for (const QString& arguments : argumentsOf(*hosted.host, HostOp::setupRegisterCallback)) {
        // Only the callback code before the first comma is kept for the order check; the other
        // arguments have to end alike in every registration.
        registered << arguments.section(u',', 0, 0);
        EXPECT_TRUE(arguments.endsWith(", 7, 200, 0")) << arguments.toStdString();
    }
    // Codes given by the host are compared as decimal text, 0x10000 as 65536. Registration does
    // not follow the order of the codes: myxmlproccbcode is the second code but the eleventh
    // registered.
    const auto own = [](std::int32_t code) { return QString::number(code); };
    EXPECT_EQ(registered,
        (QStringList { "6", "618", own(gXtwapcbcode), "11", "12", "7", "365",
            own(gXtaboutwapcbcode), "10", own(gXtleftplacardwapcbcode), own(myxmlproccbcode),
            own(gXtopenwithwapcbcode), own(gXtsearchwapcbcode), own(gXtlinkwapcbcode),
            own(gXtoptionswapcbcode) }));
    const QStringList calls = callsFrom(*hosted.host, "XTActivateCallback");
    EXPECT_TRUE(calls.contains("xtxrm 11 new resource specification"));
    EXPECT_TRUE(calls.contains("xtxrm 13 add nib"));
}

TEST(Orvella401Startup, ItsMenuItemIsEnabledOnlyWithAProjectOpen)
{
    HostedOrvella401 hosted(HostedOrvella401::Example::closed);
    QAction* item = nullptr;
    for (QAction* action : hosted.host->window()->utilitiesMenu()->actions()) {
        if (action->text() == "Kestrin Orvella...")
            item = action;
    }
    // A fatal check, because the item is dereferenced from here on.
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled());
    const auto opened = hosted.host->openProject(hosted.example.project);
    ASSERT_TRUE(std::holds_alternative<XTProjectRef>(opened));
    // The enabled state is read again only after the host has refreshed its menus for the opened
    // project.
    hosted.host->updateMenus();
    EXPECT_TRUE(item->isEnabled());
}

TEST(Orvella401Startup, WebPagesZeroFiveAndSixOpenAndNoOtherIndex)
{
    // The user's web browser: a recording desktop entry that handles https addresses.
    testsupport::FixtureTree tree;
    // The recording browser has to be installed before the first launch, or the launches would not
    // be recorded.
    const testsupport::LaunchRecords browsed = testsupport::installRecordingBrowser(tree);
    // The indexes that must open nothing come first, so a launch made for one of them would be
    // started before the three awaited ones.
    for (const std::int16_t index : { -1, 1, 4, 7, 0, 5, 6 })
        v401::LaunchWebPageURL(index);
    QStringList opened;
    // The arguments of all launches go into one list, so an extra argument fails as an extra
    // launch does. Sorting makes the comparison independent of the order in which the launches are
    // recorded.
    for (const QStringList& launch : browsed.waitForLaunches(3))
        opened << launch;
    opened.sort();
    EXPECT_EQ(opened,
        (QStringList { "https://www.kestrinsoftware.com/",
            "https://www.kestrinsoftware.com/orvella/",
            "https://www.kestrinsoftware.com/orvella/Orvella401UserGuide.pdf" }));
}

TEST(Orvella401Startup, StringsAreEqualOnlyWhenTheSystemsComparisonFindsNoDifference)
{
    // Case, a trailing space and an accent each count as a difference, while two empty strings are
    // equal.
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        { "TIFF", "TIFF", true }, { "", "", true }, { "TIFF", "tiff", false },
        { "TIFF", "TIFF ", false }, { "Caf\x8E", "Cafe", false }, // an accent makes it another text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        Str255 a {};
        Str255 b {};
        SetPascalBytes(a, c.a);
        SetPascalBytes(b, c.b);
        EXPECT_EQ(v401::StringsAreEqual(a, b), c.equal);
    }
}

} // namespace
} // namespace carbon::test
