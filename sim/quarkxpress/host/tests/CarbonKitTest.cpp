// The host as one of the Carbon-era kits: which XTensions each kit activates, the hook
// callback before set-up, the library groups of 3.01, the companions each kit offers, and the
// callbacks only these kits call (idle with the current event, switching, menu commands,
// error messages).
#include "platform/xtkit/XTCarbonKits.h"
#include "sim/quarkxpress/host/CarbonEvents.h"
#include "sim/quarkxpress/host/HostWindow.h"
#include "sim/quarkxpress/host/MacEvents.h"
#include "sim/quarkxpress/host/tests/HostTestSupport.h"
#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace sim::quarkxpress::test {
namespace {

using xtkit::XTOp;

// Hands back a host that has already started, so clients are added to a running one. The kit and
// the switched-off companions go into the options first, because the host is built from them.
std::unique_ptr<QuarkXPressHost> startedHost(HostKit kit, QSet<OtherXTension> off = {})
{
    HostOptions options;
    options.kit = kit;
    options.switchedOff = std::move(off);
    auto host = std::make_unique<QuarkXPressHost>(options);
    host->start();
    return host;
}

TEST(CarbonKits, EachHostKitActivatesOnlyXTensionsOfItsOwnKit)
{
    // The two hosts without a client in the list below must refuse all three clients. Of the 15
    // pairs only three are expected to become active: 5 with 5, 4.01 with 4.01 and 3.01 with 3.01.
    const HostKit hosts[] = { HostKit::quarkXPress2015, HostKit::quarkXPress10, HostKit::carbon5,
        HostKit::carbon401, HostKit::carbon301 };
    const struct {
        const xtkit::XTKitVersion& kit;
        HostKit host;
    } clients[] = { { xtkit::XTKit5(), HostKit::carbon5 },
        { xtkit::XTKit401(), HostKit::carbon401 }, { xtkit::XTKit301(), HostKit::carbon301 } };
    for (const HostKit host : hosts) {
        for (const auto& client : clients) {
            SCOPED_TRACE(
                std::string(hostKitTraits(host).name) + " host, " + std::string(client.kit.name));
            // Each pair gets a new host, so the callbacks and the call log checked below come from
            // this client alone.
            auto started = startedHost(host);
            const XTensionRecord& record = LinkedCarbonClient::addTo(*started, client.kit);
            const bool own = host == client.host;
            EXPECT_EQ(record.state,
                own ? XTensionRecord::State::active : XTensionRecord::State::refusedAtActivation)
                << record.problem.toStdString();
            // A refused XTension must leave no callbacks behind, and an active one must own at
            // least one.
            EXPECT_EQ(started->callbacks().ownedBy(&record).isEmpty(), !own);
            // The Cocoa-era hosts' record is too short to be one of these kits': the client
            // refuses it without asking.
            const QStringList names = callNames(*started);
            // This depends on the host alone, not on the match: a 4.01 client in the Carbon 5 host
            // is refused too, but only after its version check has been logged.
            EXPECT_EQ(
                names.contains("activation record: version check"), hostKitTraits(host).carbon);
        }
    }
}

// Three hooks are passed, and the host gives each one a code, counting up from 0x10000. The codes
// must not overlap between XTensions, so the count runs on for the whole host.
TEST(CarbonKits, HookCallbacksComeBeforeSetUpAndHandOutCodesOfTheirOwn)
{
    auto host = startedHost(HostKit::carbon5);
    LinkedCarbonClient::addTo(*host, xtkit::XTKit5(),
        { [](void*) { return XT_NOERR; }, [](void*) { return XT_NOERR; },
            [](void*) { return XT_NOERR; } });
    EXPECT_EQ(
        LinkedCarbonClient::codes(), (std::vector<std::int32_t> { 0x10000, 0x10001, 0x10002 }));
    const QStringList names = callNames(*host);
    EXPECT_LT(names.indexOf("callback 3 add hooks"), names.indexOf("callback 1 set-up"));
    // One request for codes is logged for each hook, rather than one request for all three.
    EXPECT_EQ(names.count("hook record: new callback codes"), 3);
    // A second XTension's codes follow the first's.
    std::optional<std::int32_t> next = host->newCallbackCodes(2);
    // The answer is the first code of the run asked for: after 0x10002 a run of two starts at
    // 0x10003.
    EXPECT_EQ(next, 0x10003);
}

// A library group is bound by id, version, sub-group and table size together, and a mismatch in
// one of them is enough for a refusal. The size goes by four bytes a slot: 32 slots make 128.
TEST(CarbonKits, LibraryGroupsAreBoundWithTheirExactTableSizes)
{
    auto host = startedHost(HostKit::carbon301);
    const XTensionRecord& client = LinkedCarbonClient::addTo(*host, xtkit::XTKit301());
    // The calls below need an active client, so a failed activation ends the test here and prints
    // the host's reason.
    ASSERT_EQ(client.state, XTensionRecord::State::active) << client.problem.toStdString();
    const xtfunctable* table = nullptr;
    // The string library's sub-group 2 holds the strings' operations in its 32 slots.
    EXPECT_EQ(LinkedCarbonClient::call<XTOp::setupBindLibraryGroup>(0x53494C51u, 1, 2, 128, &table),
        XT_NOERR);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->slotcount, 32u);
    EXPECT_NE(table->procs[18], nullptr);
    // The first three rows each change one argument of the call accepted above: 124 is one slot
    // short of 128, then comes another version, then another sub-group. The last row asks for a
    // different library.
    const struct {
        std::uint32_t id;
        std::int32_t version;
        std::int32_t subgroup;
        std::int32_t size;
    } refused[] = { { 0x53494C51u, 1, 2, 124 }, { 0x53494C51u, 2, 2, 128 },
        { 0x53494C51u, 1, 3, 128 }, { 0x44494C51u, 1, 12, 4 } };
    for (const auto& r : refused)
        EXPECT_EQ(LinkedCarbonClient::call<XTOp::setupBindLibraryGroup>(
                      r.id, r.version, r.subgroup, r.size, &table),
            -50)
            << r.subgroup << " " << r.size;
    // The strings work through the library group.
    EXPECT_EQ(LinkedCarbonClient::take(LinkedCarbonClient::string("Relinked")), "Relinked");
}

// The call log names a call by its place: two operations in one slot would be logged as one.
TEST(CarbonKits, EachOperationLogsItsOwnPlace)
{
    // The pairs compare the group's text, not its address, so equal names stored in two places
    // still collide. The views don't own that text, which has to outlive the set.
    std::set<std::pair<std::string_view, int>> places;
    for (const HostOpPlace& place : carbonPlaces()) {
        // A place without a group has no slot to share, and a string view must not be made from a
        // null pointer.
        if (!place.group)
            continue;
        // The insertion reports false when the pair is already there, so the message names the
        // second operation to claim a slot.
        EXPECT_TRUE(places.insert({ place.group, place.slot }).second)
            << place.group << " " << place.slot << " " << place.description;
    }
}

TEST(CarbonKits, CompanionsAndTheirGroupsAreTheKits)
{
    // The second row differs from the first only in the switched-off companion: asking for its
    // groups then answers -5, while colour management keeps its five groups.
    const struct {
        HostKit host;
        const xtkit::XTKitVersion& client;
        QSet<OtherXTension> off;
        XTError web;
        int colourManagementGroups;
    } cases[] = {
        { HostKit::carbon5, xtkit::XTKit5(), {}, XT_NOERR, 5 },
        { HostKit::carbon5, xtkit::XTKit5(), { OtherXTension::web }, -5, 5 },
        { HostKit::carbon401, xtkit::XTKit401(), {}, XT_NOERR, 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(hostKitTraits(c.host).name);
        auto host = startedHost(c.host, c.off);
        LinkedCarbonClient::addTo(*host, c.client);
        std::uint32_t web = 0;
        EXPECT_EQ(LinkedCarbonClient::call<XTOp::setupFunctionGroup>(XT_WEB_XTENSION, &web), c.web);
        if (c.web == XT_NOERR) {
            EXPECT_EQ(web, 0x506B5201u);
            // The answer is the id of the first group, and the others follow it without gaps, so
            // adding 0 to 4 reaches all five.
            for (std::uint32_t g = 0; g < 5; ++g)
                EXPECT_EQ(LinkedCarbonClient::groups().bindGroup(xtkit::XTGroup::webForm, web + g),
                    XT_NOERR);
            std::int32_t base = 0;
            EXPECT_EQ(LinkedCarbonClient::call<XTOp::setupBaseCallbackCode>(XT_WEB_XTENSION, &base),
                XT_NOERR);
            EXPECT_EQ(base, 0x4400);
        }
        std::uint32_t cm = 0;
        ASSERT_EQ(LinkedCarbonClient::call<XTOp::setupFunctionGroup>(XT_CM_GROUP_XTENSION, &cm),
            XT_NOERR);
        // Six ids are tried so that the end of the range is tested as well. With four groups, 0 to
        // 3 must bind and 4 and 5 must be refused; with five, only 5 is refused.
        for (int g = 0; g < 6; ++g)
            EXPECT_EQ(LinkedCarbonClient::groups().bindGroup(
                          xtkit::XTGroup::cmProfileList, cm + std::uint32_t(g))
                    == XT_NOERR,
                g < c.colourManagementGroups)
                << g;
    }
}

// The table fixes the event for each key. A held key that repeats gives 5 instead of 3, and a
// modifier can change the word as well as its own field: plain F1 gives 0x067A, F1 with Shift
// 0x7A10. Alt and Meta together set two bits, 0x0900.
TEST(MacEvents, KeysBecomeTheEventsTheCarbonKitsReport)
{
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool repeat;
        std::uint16_t what;
        std::uint32_t word;
        std::uint16_t macModifiers;
    } cases[] = {
        { Qt::Key_F13, Qt::ControlModifier, false, 3, 0x6910, 0x1000 },
        { Qt::Key_F13, Qt::NoModifier, false, 3, 0x6910, 0 },
        { Qt::Key_F1, Qt::NoModifier, false, 3, 0x067A, 0 },
        { Qt::Key_F2, Qt::NoModifier, true, 5, 0x0778, 0 },
        { Qt::Key_F3, Qt::NoModifier, false, 3, 0x0863, 0 },
        { Qt::Key_F4, Qt::NoModifier, false, 3, 0x0976, 0 },
        { Qt::Key_F1, Qt::ShiftModifier, false, 3, 0x7A10, 0x0200 },
        { Qt::Key_F5, Qt::NoModifier, false, 3, 0x6010, 0 },
        { Qt::Key_A, Qt::AltModifier | Qt::MetaModifier, false, 3, 0x0061, 0x0900 },
    };
    for (const auto& c : cases) {
        // Only the letter comes with text, and its word ends in 0x61, the code of that "a". The
        // function keys pass an empty string, so their words must come from the key itself. The 42
        // is the time, which must arrive unchanged.
        const std::optional<xteventrec> event = macKeyEvent(
            c.key, c.modifiers, c.key == Qt::Key_A ? QStringLiteral("a") : QString(), c.repeat, 42);
        ASSERT_TRUE(event) << c.key;
        EXPECT_EQ(event->what, c.what) << c.key;
        EXPECT_EQ(event->message, c.word) << std::hex << c.key;
        EXPECT_EQ(event->modifiers, c.macModifiers) << c.key;
        EXPECT_EQ(event->when, 42u);
    }
    // A key without a counterpart gives no event at all, rather than one with an empty word.
    EXPECT_EQ(macKeyEvent(Qt::Key_MediaPlay, {}, {}, false, 0), std::nullopt);
}

// The kit's callbacks are plain functions that cannot capture anything, so they leave their
// findings here. The lists outlive a single test, so each test clears those it uses first. The
// last field goes the other way: it tells showingError what to answer.
struct Seen {
    static inline std::vector<xteventrec> idleEvents;
    static inline std::vector<int> switches;
    static inline std::vector<std::int16_t> commands;
    static inline bool silence = false;
};

// Asks for the current event from inside the callback, the way an XTension would, so the host must
// have made the event current before it calls.
XTError idleCallback(void*)
{
    xteventrec event {};
    LinkedCarbonClient::call<XTOp::appCurrentEvent>(&event);
    Seen::idleEvents.push_back(event);
    return XT_NOERR;
}

TEST(CarbonKits, IdleRunsWithEachKeyAsTheCurrentEvent)
{
    Seen::idleEvents.clear();
    auto host = startedHost(HostKit::carbon5);
    LinkedCarbonClient::addTo(*host, xtkit::XTKit5(), {}, { { XT_CB_IDLE, &idleCallback } });
    // The window handle exists only once the widget has a native window, so the window is shown
    // before asking for it.
    host->window()->show();
    QWindow* window = host->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F13, Qt::ControlModifier);
    QCoreApplication::sendEvent(window, &press);
    // The idle callback need not run within sendEvent, so the event loop is given time. The first
    // event recorded is the one checked, since more may have followed it.
    ASSERT_TRUE(testsupport::waitUntil([] { return !Seen::idleEvents.empty(); }));
    EXPECT_EQ(Seen::idleEvents.front().what, XT_EVENT_KEYDOWN);
    EXPECT_EQ(Seen::idleEvents.front().message, 0x6910u);
    EXPECT_EQ(Seen::idleEvents.front().modifiers, 0x1000);
    // Without keys, a null event now and then.
    host->carbonEvents()->idle(nullEvent(1));
    EXPECT_EQ(Seen::idleEvents.back().what, XT_EVENT_NULL);
}

XTError switchIn(void*)
{
    // Switching in records 12 and switching out 11, so the list shows both which callback ran and
    // in what order.
    Seen::switches.push_back(12);
    return XT_NOERR;
}

XTError switchOut(void*)
{
    Seen::switches.push_back(11);
    return XT_NOERR;
}

XTError menuCommand(void* cbparam)
{
    Seen::commands.push_back(static_cast<xtcommandrec*>(cbparam)->menuitemid);
    return XT_NOERR;
}

XTError showingError(void* cbparam)
{
    // The callback answers by writing into the host's record. The beep is always turned off, while
    // the message is held back only when the test asks for it.
    auto* record = static_cast<xterrormessagerec*>(cbparam);
    record->dontshow = Seen::silence;
    record->dontbeep = 1;
    return XT_NOERR;
}

TEST(CarbonKits, SwitchingMenuCommandsAndErrorMessagesReachTheirCallbacks)
{
    Seen::switches.clear();
    Seen::commands.clear();
    auto host = startedHost(HostKit::carbon5);
    LinkedCarbonClient::addTo(*host, xtkit::XTKit5(), {},
        { { XT_CB_SWITCHIN, &switchIn }, { XT_CB_SWITCHOUT, &switchOut },
            { XT_CB_HANDLECOMMAND, &menuCommand }, { XT_CB_SHOWINGERROR, &showingError } });
    // Leaving comes before returning, which gives 11 and then 12.
    host->applicationActivated(false);
    host->applicationActivated(true);
    EXPECT_EQ(Seen::switches, (std::vector<int> { 11, 12 }));
    host->chooseMenuCommand(1004);
    EXPECT_EQ(Seen::commands, (std::vector<std::int16_t> { 1004 }));

    // Both flags keep the message from being shown; one alone does not.
    Seen::silence = true;
    host->reportError(-43);
    EXPECT_TRUE(host->errorReports().isEmpty());
    EXPECT_EQ(host->silencedErrorReports(), 1);
    // The callback still sets the beep flag, so this is the case with one flag alone, and the
    // message must be reported.
    Seen::silence = false;
    host->reportError(-43);
    EXPECT_EQ(host->errorReports().size(), 1);
}

} // namespace
} // namespace sim::quarkxpress::test
