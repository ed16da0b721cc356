// Activation and set-up as the host sees them: the version check, the groups bound in order,
// the four other XTensions it needs, its resources and callbacks, and deactivation.
#include "sim/quarkxpress/host/HostVocabulary.h"
#include "sim/quarkxpress/host/HostWindow.h"
#include "tests/support/Printers.h"
#include "xtension/common/OrvellaMenu.h"
#include "xtension/common/tests/HostedXTension.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace xtension::test {
namespace {

using sim::quarkxpress::CallRecord;
using sim::quarkxpress::HostOp;
using sim::quarkxpress::OtherXTension;
using sim::quarkxpress::test::callNames;

QString groupIDText(std::uint32_t id)
{
    return QStringLiteral("0x%1").arg(id, 8, 16, QLatin1Char('0'));
}

// The group ids of the bind requests, in order.
QStringList boundGroups(const QuarkXPressHost& host)
{
    QStringList ids;
    for (const CallRecord& record : host.callLog().records()) {
        if (record.op == HostOp::setupBindGroup) {
            EXPECT_EQ(record.result, XT_NOERR) << record.text().toStdString();
            ids << record.arguments.section(QStringLiteral(", "), 0, 0);
        }
    }
    return ids;
}

TEST(Activation, RefusedForAnotherKitsWord)
{
    xtkit::XTKitVersion otherKit = xtkit::XTKit7();
    otherKit.activationWord = 0x40ED0014;
    const XTensionIdentity identity { &otherKit, kOrvella7BundleIdentifier };
    QuarkXPressHost host({});
    host.start();
    const XTensionRecord& xtension = addLinkedXTension(host, identity);
    EXPECT_EQ(xtension.state, XTensionRecord::State::refusedAtActivation);
    const QList<CallRecord> records = host.callLog().records();
    ASSERT_GE(records.size(), 2);
    EXPECT_EQ(records[0].name, "XTActivateCallback");
    EXPECT_EQ(records[0].result, XT_REFUSE_ACTIVATION);
    EXPECT_EQ(records[1].name, "activation record: version check");
    EXPECT_FALSE(callNames(host).contains("activation record: register set-up"));
    EXPECT_EQ(MainXT::GetInstance(), nullptr);
}

TEST(Activation, SetUpBindsTheKitAndTheOtherXTensionsInOrder)
{
    HostedXTension hosted(HostedXTension::Example::closed);
    const MainXT* xt = MainXT::GetInstance();
    ASSERT_NE(xt, nullptr);
    EXPECT_EQ(hosted.xtension->id, kOrvellaXTensionID);
    EXPECT_EQ(hosted.xtension->id, 0x5854524Bu); // "KRTX" in memory
    EXPECT_EQ(hosted.xtension->priority, 200);

    // The prebuilt groups, the 130 of the kit, then those of the other XTensions.
    const xtkit::XTKitVersion& kit = xtkit::XTKit7();
    QStringList expected;
    for (const std::uint32_t id : kit.prebuiltGroups)
        expected << groupIDText(id);
    for (const xtkit::XTKitGroup& group : kit.kitGroups)
        expected << groupIDText(group.id);
    ASSERT_EQ(expected.size(), 20 + 130);
    expected << "0x41545001"
             << "0x55414601"
             << "0x49594c01"
             << "0x554c4301"
             << "0x554c4302"
             << "0x554c4303"
             << "0x554c4304";
    EXPECT_EQ(boundGroups(*hosted.host).join('\n'), expected.join('\n'));

    QStringList steps = callNames(*hosted.host, "callback 1 set-up");
    steps.removeAll("xtsetupptr 3 bind group");
    const QStringList order { "callback 1 set-up", "set-up record: init",
        // Table, Drop Shadow, Layers (callback code first), colour management
        "xtsetupptr 5 function group", "xtsetupptr 4 base callback code",
        "xtsetupptr 5 function group", "xtsetupptr 4 base callback code",
        "xtsetupptr 4 base callback code", "xtsetupptr 5 function group",
        "xtsetupptr 5 function group", "xtsetupptr 4 base callback code",
        // the resource bundle, found only beside a loaded XTension's file
        "xtnumstr 4 copy Pascal string", "xtnumstr 4 copy Pascal string", "strings 19 from Pascal",
        "strings 19 from Pascal", "xtxrm 1 open resource bundle", "strings 3 release",
        "strings 3 release", "xtsetupptr 1 register callback", "xtsetupptr 1 register callback",
        "xtapplication 4 language", "QXPXTCallback: register", "QXPXTCallback: register",
        "callback 5 language", "callback 6 add menus", "xtxmenu 1 new menu id",
        "xtxmenu 3 register item", "callback 7 update menus", "xtdoc 9 current document id" };
    EXPECT_EQ(steps.join('\n'), order.join('\n'));
    EXPECT_EQ(xt->resourceBundle(), nullptr);

    const OtherXTensionCodes& codes = xt->otherXTensions();
    EXPECT_EQ(codes.tableBaseCBCode, 0x4000);
    EXPECT_EQ(codes.dropShadowBaseCBCode, 0x4100);
    EXPECT_EQ(codes.layersBaseCbcode, 0x4200);
    EXPECT_EQ(codes.cmFuncGroupID, 0x554C4301u);
    EXPECT_EQ(codes.cmsCoreBaseCbCode, 0x4300);
}

TEST(Activation, SetUpNeedsEachOfTheFourOtherXTensions)
{
    const struct {
        OtherXTension off;
        const char* refused; // the request the host refuses
    } cases[] = {
        { OtherXTension::table, "xtsetupptr 5 function group" },
        { OtherXTension::dropShadow, "xtsetupptr 5 function group" },
        { OtherXTension::layers, "xtsetupptr 4 base callback code" },
        { OtherXTension::colorManagement, "xtsetupptr 5 function group" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sim::quarkxpress::otherXTensionIDs(c.off).commandLineName);
        HostOptions options;
        options.switchedOff = { c.off };
        QuarkXPressHost host(options);
        host.start();
        const XTensionRecord& xtension = addLinkedXTension(host);
        EXPECT_EQ(xtension.state, XTensionRecord::State::refusedAtSetUp);
        const QList<CallRecord> records = host.callLog().records();
        const auto refused = std::find_if(
            records.begin(), records.end(), [](const CallRecord& r) { return r.result == -5; });
        ASSERT_NE(refused, records.end());
        EXPECT_EQ(refused->name, c.refused);
        // Nothing after the refusal: no resources, callbacks or menu.
        const QStringList after = callNames(host, refused->name);
        EXPECT_FALSE(after.contains("xtxrm 1 open resource bundle"));
        EXPECT_FALSE(after.contains("QXPXTCallback: register"));
        EXPECT_TRUE(host.window()->utilitiesMenu()->actions().isEmpty());
    }
}

TEST(Activation, LanguageAndDeactivation)
{
    HostOptions options;
    options.language = 3;
    HostedXTension hosted(HostedXTension::Example::open, options);
    EXPECT_EQ(MainXT::GetInstance()->languageID(), 3);
    hosted.host->setLanguage(9);
    EXPECT_EQ(MainXT::GetInstance()->languageID(), 9);

    hosted.host->callLog().clear();
    hosted.host->quit();
    EXPECT_EQ(hosted.xtension->state, XTensionRecord::State::deactivated);
    EXPECT_EQ(callNames(*hosted.host).join('\n'),
        "callback 4 deactivate\nQXPXTCallback: unregister\nQXPXTCallback: unregister");
    EXPECT_EQ(MainXT::GetInstance(), nullptr);
    EXPECT_EQ(ActivatedXTension(), nullptr);
    EXPECT_EQ(hosted.host->handles().live(), sim::quarkxpress::LiveHandles {});
    // Once more without an object: nothing happens.
    EXPECT_EQ(DeactivateCB(nullptr), XT_NOERR);
}

} // namespace
} // namespace xtension::test
