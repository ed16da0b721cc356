// Activation and set-up as the host sees them: the version check of each kit in each host,
// the groups bound in order, the four other XTensions it needs, its resources and callbacks,
// and deactivation.
#include "sim/quarkxpress/host/HostVocabulary.h"
#include "sim/quarkxpress/host/HostWindow.h"
#include "tests/support/Printers.h"
#include "xtension/common/OrvellaMenu.h"
#include "xtension/common/tests/HostedXTension.h"
#include "xtension/v6/Orvella6XTension.h"
#include "xtension/v7/Orvella7XTension.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace xtension::test {
namespace {

using sim::quarkxpress::CallRecord;
using sim::quarkxpress::HostOp;
using sim::quarkxpress::OtherXTension;
using sim::quarkxpress::test::callNames;

// Writes an id the way the call log does, as 0x and eight lower-case hex digits padded with zeros,
// so that it can be compared as text with what boundGroups returns.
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
            // A refused bind is reported with its logged text, but its id is still collected, so
            // the caller's comparison keeps the full sequence.
            EXPECT_EQ(record.result, XT_NOERR) << record.text().toStdString();
            ids << record.arguments.section(QStringLiteral(", "), 0, 0);
        }
    }
    return ids;
}

// Runs pairings of kit and host through activation and checks how far each one gets: active,
// refused by the activation callback, or refused at the set-up record. The call log shows that
// nothing was asked of the host after a refusal.
TEST(Activation, EachKitIsTakenByItsOwnHostOnly)
{
    using sim::quarkxpress::HostKit;
    // A local copy, so changing its build leaves the shared kit alone. It has to outlive
    // otherBuild, because an XTensionIdentity holds a pointer to its kit and not the kit itself.
    xtkit::XTKitVersion kit10OfAnotherBuild = xtkit::XTKit10();
    kit10OfAnotherBuild.setupBuild = xtkit::XTKit7().setupBuild;
    const XTensionIdentity otherBuild { &kit10OfAnotherBuild, kOrvella6BundleIdentifier };
    const struct {
        const char* what;
        const XTensionIdentity& identity;
        HostKit host;
        XTensionRecord::State state;
    } cases[] = {
        { "Orvella7 in 2015", Orvella7Identity(), HostKit::quarkXPress2015,
            XTensionRecord::State::active },
        { "Orvella6 in 10", Orvella6Identity(), HostKit::quarkXPress10,
            XTensionRecord::State::active },
        { "Orvella7 in 10", Orvella7Identity(), HostKit::quarkXPress10,
            XTensionRecord::State::refusedAtActivation },
        { "Orvella6 in 2015", Orvella6Identity(), HostKit::quarkXPress2015,
            XTensionRecord::State::refusedAtActivation },
        // The version 10 words with the version 7 build: the set-up record is refused.
        { "another build in 10", otherBuild, HostKit::quarkXPress10,
            XTensionRecord::State::refusedAtSetUp },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HostOptions options;
        options.kit = c.host;
        // Each case gets its own host, so the records from index 0 on belong to this activation
        // alone.
        QuarkXPressHost host(options);
        host.start();
        const XTensionRecord& xtension = addLinkedXTension(host, c.identity);
        EXPECT_EQ(xtension.state, c.state) << xtension.problem.toStdString();
        const QList<CallRecord> records = host.callLog().records();
        // The checks below index the first two records, so a shorter log has to end the test here.
        ASSERT_GE(records.size(), 2);
        EXPECT_EQ(records[0].name, "XTActivateCallback");
        EXPECT_EQ(records[1].name, "activation record: version check");
        if (c.state == XTensionRecord::State::refusedAtActivation) {
            // A version check that answers 0 is passed on to the host as the callback's refusal.
            EXPECT_EQ(records[0].result, XT_REFUSE_ACTIVATION);
            EXPECT_EQ(records[1].result, 0);
            // Nothing registered: no set-up, no callbacks, no menu item.
            EXPECT_EQ(records.size(), 2);
            EXPECT_TRUE(host.callbacks().ownedBy(&xtension).isEmpty());
            EXPECT_EQ(MainXT::GetInstance(), nullptr);
        } else if (c.state == XTensionRecord::State::refusedAtSetUp) {
            const auto init = std::find_if(records.begin(), records.end(),
                [](const CallRecord& r) { return r.op == HostOp::setupInitRecord; });
            ASSERT_NE(init, records.end());
            EXPECT_EQ(init->result, -8);
            // callNames lists the calls from the named one on, so a list of one means the init
            // record was the last call logged.
            EXPECT_EQ(callNames(host, init->name).size(), 1); // nothing asked after it
            EXPECT_TRUE(host.callbacks().ownedBy(&xtension).isEmpty());
        }
        // The menu is empty exactly when the XTension is not active, which covers both kinds of
        // refusal in one comparison.
        EXPECT_EQ(host.window()->utilitiesMenu()->actions().isEmpty(),
            c.state != XTensionRecord::State::active);
    }
}

// Reads the set-up back from the call log in two passes: first the ids of the bound groups, then
// the other steps by name. Both are compared as joined text, so a step in the wrong place fails
// just as a lost one does.
TEST(Activation, SetUpBindsTheKitAndTheOtherXTensionsInOrder)
{
    HostedXTension hosted(HostedXTension::Example::closed);
    const MainXT* xt = MainXT::GetInstance();
    ASSERT_NE(xt, nullptr);
    EXPECT_EQ(hosted.xtension->id, kOrvellaXTensionID);
    // 'K' (0x4B) is the lowest byte and 'X' (0x58) the highest, so a little-endian machine stores
    // the bytes in the order K, R, T, X.
    EXPECT_EQ(hosted.xtension->id, 0x5854524Bu); // "KRTX" in memory
    EXPECT_EQ(hosted.xtension->priority, 200);

    // The prebuilt groups, the kit's (130, or 128 without footnotes and XE contexts), then
    // those of the other XTensions.
    const xtkit::XTKitVersion& kit = *testedXTension().identity.kit;
    // The kit under test is chosen outside this test, so what differs between the two is derived
    // from the name: 20 + 130 = 150 groups for Orvella7, 20 + 128 = 148 otherwise.
    const bool withFootnotes = testedXTension().name == "Orvella7";
    QStringList expected;
    for (const std::uint32_t id : kit.prebuiltGroups)
        expected << groupIDText(id);
    for (const xtkit::XTKitGroup& group : kit.kitGroups)
        expected << groupIDText(group.id);
    // The counts are written out because the expected list is built from the kit's own tables: a
    // group lost from a table would otherwise be missing on both sides and go unnoticed.
    ASSERT_EQ(expected.size(), 20 + (withFootnotes ? 130 : 128));
    // Orvella7 has to list both of these ids and the other kit neither, which accounts for the
    // difference of two.
    for (const char* footnotesAndXEContexts : { "0x58541607", "0x58541707" })
        EXPECT_EQ(expected.contains(footnotesAndXEContexts), withFootnotes);
    expected << "0x41545001"
             << "0x55414601"
             << "0x49594c01"
             << "0x554c4301"
             << "0x554c4302"
             << "0x554c4303"
             << "0x554c4304";
    EXPECT_EQ(boundGroups(*hosted.host).join('\n'), expected.join('\n'));

    QStringList steps = callNames(*hosted.host, "callback 1 set-up");
    // The binds were compared above. Taking them out leaves a list short enough to spell out step
    // by step.
    steps.removeAll(loggedName(HostOp::setupBindGroup));
    const QString functionGroup = loggedName(HostOp::setupFunctionGroup);
    const QString baseCode = loggedName(HostOp::setupBaseCallbackCode);
    const QString registerCallback = loggedName(HostOp::setupRegisterCallback);
    const QStringList order { "callback 1 set-up", "set-up record: init",
        // Table, Drop Shadow, Layers (callback code first), colour management
        functionGroup, baseCode, functionGroup, baseCode, baseCode, functionGroup, functionGroup,
        baseCode,
        // the resource bundle, found only beside a loaded XTension's file
        "xtnumstr 4 copy Pascal string", "xtnumstr 4 copy Pascal string", "strings 19 from Pascal",
        "strings 19 from Pascal", "xtxrm 1 open resource bundle", "strings 3 release",
        "strings 3 release", registerCallback, registerCallback, "xtapplication 4 language",
        "QXPXTCallback: register", "QXPXTCallback: register", "callback 5 language",
        "callback 6 add menus", loggedName(HostOp::menuNewID), loggedName(HostOp::menuRegisterItem),
        "callback 7 update menus", "xtdoc 9 current document id" };
    EXPECT_EQ(steps.join('\n'), order.join('\n'));
    // The XTension is linked into the test program and not loaded from a shared object of its own,
    // so no bundle is found although the steps that look for it ran.
    EXPECT_EQ(xt->resourceBundle(), nullptr);

    const OtherXTensionCodes& codes = xt->otherXTensions();
    // The codes the requests above brought back, as MainXT keeps them. The four base codes lie
    // 0x100 apart, so two answers stored in each other's place would show.
    EXPECT_EQ(codes.tableBaseCBCode, 0x4000);
    EXPECT_EQ(codes.dropShadowBaseCBCode, 0x4100);
    EXPECT_EQ(codes.layersBaseCbcode, 0x4200);
    EXPECT_EQ(codes.cmFuncGroupID, 0x554C4301u);
    EXPECT_EQ(codes.cmsCoreBaseCbCode, 0x4300);
}

// Switches off one of the needed XTensions per case and expects the whole set-up to be refused at
// the request that asks for it.
TEST(Activation, SetUpNeedsEachOfTheFourOtherXTensions)
{
    // Layers is asked for its callback code before its function group, so its refusal falls on the
    // base code request, while the other three already fail on the function group.
    const struct {
        OtherXTension off;
        HostOp refused; // the request the host refuses
    } cases[] = {
        { OtherXTension::table, HostOp::setupFunctionGroup },
        { OtherXTension::dropShadow, HostOp::setupFunctionGroup },
        { OtherXTension::layers, HostOp::setupBaseCallbackCode },
        { OtherXTension::colorManagement, HostOp::setupFunctionGroup },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sim::quarkxpress::otherXTensionIDs(c.off).commandLineName);
        HostOptions options;
        options.switchedOff = { c.off };
        QuarkXPressHost host(testedHost(options));
        host.start();
        const XTensionRecord& xtension = addLinkedXTension(host);
        EXPECT_EQ(xtension.state, XTensionRecord::State::refusedAtSetUp);
        const QList<CallRecord> records = host.callLog().records();
        // The refused request is found by its result, -5, and its name is checked afterwards, so a
        // refusal at another request is reported by that request's name.
        const auto refused = std::find_if(
            records.begin(), records.end(), [](const CallRecord& r) { return r.result == -5; });
        ASSERT_NE(refused, records.end());
        EXPECT_EQ(refused->name, loggedName(c.refused));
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

    // Emptied so that the comparison below sees just what quitting logs.
    hosted.host->callLog().clear();
    hosted.host->quit();
    EXPECT_EQ(hosted.xtension->state, XTensionRecord::State::deactivated);
    // One unregister for each of the two callbacks that set-up registers.
    EXPECT_EQ(callNames(*hosted.host).join('\n'),
        "callback 4 deactivate\nQXPXTCallback: unregister\nQXPXTCallback: unregister");
    EXPECT_EQ(MainXT::GetInstance(), nullptr);
    EXPECT_EQ(ActivatedXTension(), nullptr);
    // A default LiveHandles stands for nothing held, so anything the XTension took from the host
    // has to be given back by now.
    EXPECT_EQ(hosted.host->handles().live(), sim::quarkxpress::LiveHandles {});
    // Once more without an object: nothing happens.
    EXPECT_EQ(DeactivateCB(nullptr), XT_NOERR);
}

} // namespace
} // namespace xtension::test
