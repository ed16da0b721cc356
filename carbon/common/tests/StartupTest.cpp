// Orvella5's activation, hook callback and set-up in the hosts of every kit, the companions it
// needs, the callbacks it registers and in which order, its menu item, its command and the
// silencing of the host's error messages.
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/tests/HostedCarbon.h"
#include "platform/carbon/MenuManager.h"
#include "sim/quarkxpress/host/HostWindow.h"
#include "sim/quarkxpress/host/xd/XDDialogs.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace carbon::test {
namespace {

using sim::quarkxpress::HostOp;
using sim::quarkxpress::OtherXTension;

// The extension asks the host for a version check, and the host of each kit answers by its own
// version. A refusal must leave no callback behind.
TEST(Orvella5Startup, OnlyTheVersion5KitsHostActivatesIt)
{
    const struct {
        sim::quarkxpress::HostKit kit;
        XTensionRecord::State state;
    } cases[] = {
        { sim::quarkxpress::HostKit::carbon5, XTensionRecord::State::active },
        { sim::quarkxpress::HostKit::carbon401, XTensionRecord::State::refusedAtActivation },
        { sim::quarkxpress::HostKit::carbon301, XTensionRecord::State::refusedAtActivation },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sim::quarkxpress::hostKitTraits(c.kit).name);
        HostedOrvella5 hosted(HostedOrvella5::Example::closed, c.kit);
        EXPECT_EQ(hosted.xtension->state, c.state) << hosted.xtension->problem.toStdString();
        const QStringList checks = argumentsOf(*hosted.host, HostOp::activateVersionCheck);
        ASSERT_EQ(checks.size(), 1);
        // The arguments are the same in the three kits, so it is the host's answer that makes the
        // difference.
        EXPECT_EQ(checks.first(), "0x5854524b, 0, 5, 0x40eb0014, 0");
        if (c.state != XTensionRecord::State::active) {
            EXPECT_TRUE(hosted.host->callbacks().ownedBy(hosted.xtension).isEmpty());
        }
    }
    // The version 7 host's record is not a record of this kit: refused without a check.
    HostedOrvella5 hosted(
        HostedOrvella5::Example::closed, sim::quarkxpress::HostKit::quarkXPress2015);
    // The state is the same as for the older kits, but it is reached earlier, before the version
    // check is called.
    EXPECT_EQ(hosted.xtension->state, XTensionRecord::State::refusedAtActivation);
    EXPECT_TRUE(argumentsOf(*hosted.host, HostOp::activateVersionCheck).isEmpty());
}

// Activation only registers two callbacks. The hook callback then runs before set-up, because
// set-up needs the codes it obtains. The test checks the order of these calls first and then the
// arguments they carry.
TEST(Orvella5Startup, ActivationRegistersSetUpThenHooksAndSetUpFollowsTheParts)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::closed);
    ASSERT_TRUE(hosted.active()) << hosted.xtension->problem.toStdString();
    EXPECT_EQ(G_MYXTINDEX, 0);
    EXPECT_EQ(G_MYXTRESOURCENUMBER, 128);
    const QStringList calls = callsFrom(*hosted.host, "XTActivateCallback");
    const QStringList expected { "XTActivateCallback", "activation record: version check",
        "activation record: further set-up", "activation record: register set-up",
        "activation record: register hooks", "callback 3 add hooks", "callback 1 set-up",
        "set-up record: init", "xtsetupptr 3 bind group", "xtsetupptr 5 function group",
        "xtxrm 11 new resource specification", "xtxrm 12 add strings file", "xtxrm 13 add nib",
        "xtsetupptr 1 register callback", "callback 6 add menus" };
    qsizetype at = 0;
    // Each search starts where the last one ended, so the names must come in this order, while
    // other calls may stand between them.
    for (const QString& name : expected) {
        at = calls.indexOf(name, at);
        // The test has to stop at a missing name: with -1 as its start, the next search would
        // begin at the end of the list.
        ASSERT_GE(at, 0) << name.toStdString();
    }
    EXPECT_EQ(argumentsOf(*hosted.host, HostOp::activateFurtherSetup), QStringList { "200" });
    EXPECT_EQ(
        argumentsOf(*hosted.host, HostOp::setupInitRecord), QStringList { "5, 356, 0x40eb0000" });
    // The hook callback's ten codes, one at a time, in their order.
    EXPECT_EQ(argumentsOf(*hosted.host, HostOp::hookNewCallbackCodes).size(), 10);
    // The order here is the order of the requests, and the host gives out numbers from 0x10000
    // upwards, so the tenth is 0x10009.
    const std::int32_t codes[] = { gXtwapcbcode, myxmlproccbcode, gXtaboutwapcbcode,
        gXtleftplacardwapcbcode, gXtopenwithwapcbcode, gXtsearchwapcbcode, gXtlinkwapcbcode,
        gXtoptionswapcbcode, gXtrenamewapcbcode, gXtrenamewindowcbcode };
    for (std::size_t i = 0; i < std::size(codes); ++i)
        EXPECT_EQ(codes[i], 0x10000 + std::int32_t(i)) << i;
    // 20 prebuilt groups, 48 of the kit, Web's five, colour management's five, one of Layers
    // and one of Drop Shadow, in this order.
    const QStringList binds = argumentsOf(*hosted.host, HostOp::setupBindGroup);
    // The total is 80, and the ASSERT protects the fixed indexes below. They take the edges of the
    // blocks: 20 begins the kit's groups, 68 those of Web, 73 those of colour management, and 78
    // and 79 are the last two.
    ASSERT_EQ(binds.size(), 20 + 48 + 5 + 5 + 1 + 1);
    EXPECT_EQ(binds[0], "0x4c544101");
    EXPECT_EQ(binds[4], "0x4c474102");
    EXPECT_EQ(binds[19], "0x4c4f4101");
    EXPECT_EQ(binds[20], "0x58540105");
    EXPECT_EQ(binds[68], "0x506b5201");
    EXPECT_EQ(binds[73], "0x554c4301");
    EXPECT_EQ(binds[77], "0x554c4305");
    EXPECT_EQ(binds[78], "0x49594c01");
    EXPECT_EQ(binds[79], "0x55414601");
    EXPECT_EQ(argumentsOf(*hosted.host, HostOp::setupFunctionGroup),
        (QStringList { "0x506b5251", "0x554c4358", "0x49594c51", "0x55414651" }));
    EXPECT_EQ(argumentsOf(*hosted.host, HostOp::setupBaseCallbackCode),
        (QStringList { "0x506b5251", "0x524c4358", "0x00594c51", "0x55414651" }));
    // Drop Shadow is optional, so its presence is kept in a global that the code can ask later.
    EXPECT_EQ(G_DROPSHADOWXTPRESENT, 1);
}

// Only the first argument, the callback code, is compared for the order. The three arguments that
// close each call are the same for all the registrations and are checked apart.
TEST(Orvella5Startup, TheSeventeenRegistrationsComeInTheirOrder)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::closed);
    QStringList codes;
    for (const QString& arguments : argumentsOf(*hosted.host, HostOp::setupRegisterCallback))
        codes << arguments.section(u',', 0, 0);
    // The extension's own codes are given out at run time, so they are taken from the globals; the
    // others are fixed numbers of the host.
    const auto own = [](std::int32_t code) { return QString::number(code); };
    EXPECT_EQ(codes,
        (QStringList { "6", "618", own(gXtwapcbcode), "11", "12", "7", "365",
            own(gXtaboutwapcbcode), "10", own(gXtleftplacardwapcbcode), own(myxmlproccbcode),
            own(gXtopenwithwapcbcode), own(gXtsearchwapcbcode), own(gXtlinkwapcbcode),
            own(gXtoptionswapcbcode), own(gXtrenamewapcbcode), own(gXtrenamewindowcbcode) }));
    for (const QString& arguments : argumentsOf(*hosted.host, HostOp::setupRegisterCallback))
        EXPECT_TRUE(arguments.endsWith(", 7, 200, 0")) << arguments.toStdString();
}

// Each case starts the host with one other extension switched off. Without a required one the
// set-up is refused; without an optional or unrelated one it goes on.
TEST(Orvella5Startup, WebColourManagementAndLayersAreRequiredDropShadowIsNot)
{
    const struct {
        OtherXTension off;
        bool active;
    } cases[] = {
        { OtherXTension::web, false },
        { OtherXTension::colorManagement, false },
        { OtherXTension::layers, false },
        { OtherXTension::dropShadow, true },
        { OtherXTension::table, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sim::quarkxpress::otherXTensionIDs(c.off).commandLineName);
        HostedOrvella5 hosted(
            HostedOrvella5::Example::closed, sim::quarkxpress::HostKit::carbon5, { c.off });
        EXPECT_EQ(hosted.active(), c.active) << hosted.xtension->problem.toStdString();
        // Activation itself succeeds in these cases, and the refusal comes later, at set-up.
        if (!c.active) {
            EXPECT_EQ(hosted.xtension->state, XTensionRecord::State::refusedAtSetUp);
            // The problem text has the error number in decimal, so 0x51000401 is looked for as
            // 1358955521.
            EXPECT_TRUE(hosted.xtension->problem.contains(QString::number(0x51000401)));
            // Nothing after the refusing step ran.
            EXPECT_TRUE(argumentsOf(*hosted.host, HostOp::setupRegisterCallback).isEmpty());
        }
        if (c.off == OtherXTension::dropShadow) {
            // The missing extension is only noted as 0 and does not stop the set-up.
            EXPECT_EQ(G_DROPSHADOWXTPRESENT, 0);
        }
    }
}

// The item is found by its text, as its position depends on what else is in the menu. The result
// is null if it is absent, and the menu keeps the ownership of the action.
QAction* orvellaItem(QuarkXPressHost& host)
{
    const QList<QAction*> items = host.window()->utilitiesMenu()->actions();
    for (QAction* item : items) {
        if (item->text() == "Kestrin Orvella...")
            return item;
    }
    return nullptr;
}

TEST(Orvella5Startup, TheMenuItemIsAddedWithItsShortcutAndEnabledOnlyWithADocument)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::closed);
    QAction* item = orvellaItem(*hosted.host);
    ASSERT_NE(item, nullptr);
    // Menu positions count from 1 and the list of actions from 0, hence the added 1.
    EXPECT_EQ(
        G_ORVELLAMENUPOSITION, hosted.host->window()->utilitiesMenu()->actions().indexOf(item) + 1);
    EXPECT_EQ(
        MenuItemKeyEquivalentText(G_UTILMENU, MenuItemIndex(G_ORVELLAMENUPOSITION)), "Ctrl+F13");
    // No project is open yet, so the item starts disabled.
    EXPECT_FALSE(item->isEnabled());
    const auto opened = hosted.host->openProject(hosted.example.project);
    // The variant holds something else if opening fails, and std::get below would then throw.
    ASSERT_TRUE(std::holds_alternative<XTProjectRef>(opened));
    // The state changes when the host updates its menus, so the update is asked for after opening
    // and again after closing.
    hosted.host->updateMenus();
    EXPECT_TRUE(item->isEnabled());
    hosted.host->closeProject(std::get<XTProjectRef>(opened));
    hosted.host->updateMenus();
    EXPECT_FALSE(item->isEnabled());
}

// A command that is not its own must be ignored, while its own opens the main dialog. The dialog's
// id is held in a global only as long as the dialog is up.
TEST(Orvella5Startup, ItsOwnCommandOpensTheMainDialogAndAnotherCommandDoesNothing)
{
    HostedOrvella5 hosted;
    hosted.host->callLog().clear();
    // The id one above its own stands for a command of someone else.
    hosted.host->chooseMenuCommand(std::int16_t(G_MYMENUITEMID + 1));
    EXPECT_FALSE(callsFrom(*hosted.host).contains("xtxdcore 1 open dialog"));

    QString title;
    std::int32_t whileOpen = 0;
    whileDialogShows(
        *hosted.host, [&] { orvellaItem(*hosted.host)->trigger(); },
        [&](QWidget& window) {
            title = window.windowTitle();
            // The id is read while the dialog shows, because closing sets the global back to 0, as
            // checked below.
            whileOpen = g_orvelladlgid;
        });
    EXPECT_EQ(title, "Kestrin Orvella");
    EXPECT_NE(whileOpen, 0);
    EXPECT_EQ(g_orvelladlgid, 0);
    // The command is told done before the dialog opens, and again when it closes.
    const QStringList calls = callsFrom(*hosted.host, "callback 618 menu command");
    const qsizetype posted = calls.indexOf("xtmenu 7 post command");
    ASSERT_GE(posted, 0);
    // The first post comes before the dialog's opening callback. If that callback were absent, its
    // index would be -1 and the comparison would fail too.
    EXPECT_LT(posted, calls.indexOf(QString("callback %1 dialog 1").arg(gXtwapcbcode)));
    EXPECT_EQ(calls.count("xtmenu 7 post command"), 2);
}

// The flag is asked at each report: while it is 1 the host counts the message as silenced and does
// not list it.
TEST(Orvella5Startup, ErrorMessagesAreSilencedOnlyWhileBatchWorkAsksIt)
{
    HostedOrvella5 hosted;
    g_supresserrors = 1;
    hosted.host->reportError(-43);
    hosted.host->reportError(-36);
    EXPECT_TRUE(hosted.host->errorReports().isEmpty());
    EXPECT_EQ(hosted.host->silencedErrorReports(), 2);
    g_supresserrors = 0;
    hosted.host->reportError(-43);
    // The list holds the third report alone, so the two silenced ones are not made up for once the
    // flag is cleared.
    EXPECT_EQ(hosted.host->errorReports().size(), 1);
}

// The global is 1 while another application is in front and returns to 0 when the host comes back.
TEST(Orvella5Startup, SwitchingFollowsTheHost)
{
    HostedOrvella5 hosted;
    hosted.host->applicationActivated(false);
    EXPECT_EQ(G_DOCSTATUS, 1);
    hosted.host->applicationActivated(true);
    EXPECT_EQ(G_DOCSTATUS, 0);
}

} // namespace
} // namespace carbon::test
