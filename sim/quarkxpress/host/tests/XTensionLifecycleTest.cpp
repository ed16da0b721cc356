// The test XTension loaded from the build folder: activation, set-up, callbacks, menus and
// deactivation, in the order the host documents.
#include "platform/xtkit/XTMenuTags.h"
#include "sim/quarkxpress/host/HostWindow.h"
#include "sim/quarkxpress/host/tests/HostTestSupport.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"

#include <QAction>
#include <QFile>
#include <QMenu>

#include <gtest/gtest.h>

namespace sim::quarkxpress::test {
namespace {

// Each test starts a QuarkXPressHost on compiled test XTensions and then checks the host's
// XTension records, its call log and its Utilities menu. The XTensions reach the host through
// HostOptions, either as one named file, as here, or as a folder that the test fills first.
// start() must come before any check, since it produces the records, the log and the menu items.
// The log keeps growing, so tests that look at a later phase clear it first and then see only the
// calls of that phase.
HostOptions withXTension(const QString& file)
{
    HostOptions options;
    options.xtensionFiles = { xtensionPath(file) };
    return options;
}

// True when `expected` appear in `names` in this order (others may come between).
bool inOrder(const QStringList& names, const QStringList& expected)
{
    // The position moves past each match, so a name expected twice needs two entries. With names
    // {a, b} and expected {a, a}, the first match is at 0, the second search starts at 1 and finds
    // nothing, and the result is false. An empty expected list gives true.
    qsizetype at = 0;
    for (const QString& name : expected) {
        at = names.indexOf(name, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

// Takes the first action of the Utilities menu, or null when the menu is empty, so callers assert
// on the pointer before using it. It needs a started host, because the window is null after
// quit().
QAction* probeItem(QuarkXPressHost& host)
{
    const QList<QAction*> items = host.window()->utilitiesMenu()->actions();
    return items.isEmpty() ? nullptr : items.first();
}

TEST(XTensionLifecycle, ActivatesSetsUpAddsItsMenuAndDeactivatesInOrder)
{
    QuarkXPressHost host(withXTension("XTTest.so"));
    host.start();
    ASSERT_EQ(host.xtensions().size(), 1u);
    // The size is asserted first because front() on an empty container is undefined. The reference
    // is read again after quit(), so the record has to outlive the shutdown.
    const XTensionRecord& xtension = *host.xtensions().front();
    ASSERT_EQ(xtension.state, XTensionRecord::State::active) << xtension.problem.toStdString();
    // The lowest byte is 0x58, so a little-endian machine stores 58 54 53 54, which reads XTST.
    EXPECT_EQ(xtension.id, 0x54535458u); // "XTST" in memory
    EXPECT_EQ(xtension.priority, 200);

    // Copied before the log is cleared, and printed whole on failure, because inOrder says only
    // that some name was missing or out of place.
    const QStringList started = callNames(host);
    EXPECT_TRUE(inOrder(started,
        { "XTActivateCallback", "activation record: version check",
            "activation record: register set-up", "activation record: XTension priority",
            "callback 1 set-up", "set-up record: init", "xtsetupptr 3 bind group",
            "xtsetupptr 5 function group", "xtxrm 1 open resource bundle",
            "xtsetupptr 1 register callback", "xtapplication 4 language", "QXPXTCallback: register",
            "callback 5 language", "callback 6 add menus", "xtxmenu 1 new menu id",
            "xtxmenu 3 register item", "callback 7 update menus" }))
        << started.join('\n').toStdString();
    // Every prebuilt and kit group, the Table, Drop Shadow and Layers groups and the four
    // colour-management groups; each bound.
    int binds = 0;
    // Failed binds are counted too, so the total of 157 checks which groups were asked for, while
    // the result check inside the loop names the one that was refused.
    for (const CallRecord& record : host.callLog().records()) {
        if (record.op == HostOp::setupBindGroup) {
            ++binds;
            EXPECT_EQ(record.result, 0) << record.text().toStdString();
        }
    }
    EXPECT_EQ(binds, 20 + 130 + 3 + 4);

    // From here the log holds only what quit() causes. The two unregister entries expected below
    // must be two separate calls, as inOrder never matches one entry twice.
    host.callLog().clear();
    host.quit();
    EXPECT_EQ(xtension.state, XTensionRecord::State::deactivated);
    EXPECT_TRUE(inOrder(callNames(host),
        { "callback 4 deactivate", "QXPXTCallback: unregister", "QXPXTCallback: unregister",
            "xtxrm 2 close resource bundle" }));
    // Every string, file, URI, bundle and box record went back to the host.
    EXPECT_EQ(host.handles().live(), LiveHandles {});
    EXPECT_EQ(host.window(), nullptr);
}

// An installer's XTensions folder beside the application: its own "*.so" files and the one in
// each "*.xnt" folder load after the bundle's, each finding its resource bundle beside it;
// other folders and hidden ones are left alone.
TEST(XTensionLifecycle, LoadsTheXTensionsFolderBesideTheApplication)
{
    testsupport::FixtureTree tree;
    const QString installed = tree.addFolder("XTensions");
    // QFile::copy creates no folders and does not overwrite, so every target folder is added
    // before its copy. ASSERT_TRUE returns from the lambda alone: a failed copy fails the test,
    // but the lines after the call still run.
    const auto copy = [&](const QString& from, const QString& to) {
        ASSERT_TRUE(QFile::copy(xtensionPath(from), tree.path(to))) << to.toStdString();
    };
    tree.addFolder("XTensions/Kestrin Test.xnt/XTTest.bundle/Contents/Resources");
    copy("XTTest.so", "XTensions/Kestrin Test.xnt/XTTest.so");
    copy("XTTest.bundle/Contents/Info.plist",
        "XTensions/Kestrin Test.xnt/XTTest.bundle/Contents/Info.plist");
    copy("XTTestWrongKit.so", "XTensions/Another.so");
    tree.addFolder("XTensions/Not an XTension/");
    // A loadable file name in a folder without the .xnt ending; if the host looked in there, the
    // path would turn up in the list compared below. The next folder has the ending but starts
    // with a dot.
    copy("XTTestWrongKit.so", "XTensions/Not an XTension/Ignored.so");
    tree.addFolder("XTensions/.staging.xnt");
    copy("XTTestWrongKit.so", "XTensions/.staging.xnt/Hidden.so");

    HostOptions options;
    options.installedXTensionsFolder = installed;
    QuarkXPressHost host(options);
    host.start();
    // Refused XTensions have records as well, so Another.so is listed although it is built for
    // another kit. The comparison is exact: an additional path or a different order fails.
    QStringList loaded;
    for (const auto& xtension : host.xtensions())
        loaded << xtension->path;
    EXPECT_EQ(loaded,
        QStringList({ tree.path("XTensions/Another.so"),
            tree.path("XTensions/Kestrin Test.xnt/XTTest.so") }));
    ASSERT_EQ(host.xtensions().size(), 2u);
    EXPECT_EQ(host.xtensions()[1]->state, XTensionRecord::State::active)
        << host.xtensions()[1]->problem.toStdString();
    // One successful open is enough. Another.so is refused at activation, so the success comes
    // from the XTension in the .xnt folder.
    bool bundleOpened = false;
    for (const CallRecord& record : host.callLog().records())
        bundleOpened = bundleOpened || (record.op == HostOp::xrmOpenBundle && record.result == 0);
    EXPECT_TRUE(bundleOpened);
}

TEST(XTensionLifecycle, RefusesAnXTensionOfAnotherKit)
{
    QuarkXPressHost host(withXTension("XTTestWrongKit.so"));
    host.start();
    const XTensionRecord& xtension = *host.xtensions().front();
    EXPECT_EQ(xtension.state, XTensionRecord::State::refusedAtActivation);
    // A refused XTension keeps no library, but its record stays so that the state and the reason
    // can still be read.
    EXPECT_EQ(xtension.library, nullptr);
    const QList<CallRecord> records = host.callLog().records();
    ASSERT_GE(records.size(), 2);
    // The refusal is the result of the first logged call, and set-up must not follow it.
    EXPECT_EQ(records[0].result, XT_REFUSE_ACTIVATION);
    EXPECT_FALSE(callNames(host).contains("callback 1 set-up"));
    EXPECT_TRUE(host.window()->utilitiesMenu()->actions().isEmpty());
}

// What may lie in an XTensions folder under a "*.so" name: each is reported, none stops the
// host, and of two files of one id only the first is activated.
TEST(XTensionLifecycle, ReportsWhatItCannotLoadFromTheXTensionsFolder)
{
    // The file names start with A to F because the records are compared with the table by index,
    // so they must come in this order.
    testsupport::FixtureTree tree;
    const QString folder = tree.addFolder("XTensions");
    // Kept in a variable because the message for the second copy has to quote this full path.
    const QString first = folder + "/A Probe.so";
    ASSERT_TRUE(QFile::copy(xtensionPath("XTTest.so"), first));
    ASSERT_TRUE(QFile::copy(xtensionPath("XTTest.so"), folder + "/B Probe copy.so"));
    ASSERT_TRUE(QFile::copy(xtensionPath("XTTestDataEntry.so"), folder + "/C Data.so"));
    tree.addFolder("XTensions/D Folder.so");
    // A symbolic link can be made without its target existing, so this link dangles. The next one
    // names itself as its target, so resolving it never reaches a file.
    ASSERT_TRUE(QFile::link(folder + "/nowhere.so.1", folder + "/E Gone.so"));
    ASSERT_TRUE(QFile::link(folder + "/F Loop.so", folder + "/F Loop.so"));
    HostOptions options;
    options.xtensionsFolder = folder;
    QuarkXPressHost host(options);
    host.start();

    const struct {
        const char* name;
        XTensionRecord::State state;
        QString problem;
    } expected[] = {
        { "A Probe.so", XTensionRecord::State::active, {} },
        { "B Probe copy.so", XTensionRecord::State::refusedAtActivation,
            "its id “XTST” is that of “" + first + "”, which is loaded" },
        { "C Data.so", XTensionRecord::State::refusedAtActivation,
            "its XTActivateCallback is not a function" },
        { "D Folder.so", XTensionRecord::State::refusedAtActivation,
            "it is a folder, not a shared object" },
        { "E Gone.so", XTensionRecord::State::refusedAtActivation,
            "it is a symbolic link to “" + folder + "/nowhere.so.1”, which does not exist" },
        { "F Loop.so", XTensionRecord::State::refusedAtActivation,
            "it is a symbolic link that leads back to itself" },
    };
    // Fatal on a mismatch, since the loop indexes both the records and the table.
    ASSERT_EQ(host.xtensions().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const XTensionRecord& xtension = *host.xtensions()[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(xtension.name, expected[i].name);
        EXPECT_EQ(xtension.state, expected[i].state);
        EXPECT_EQ(xtension.problem, expected[i].problem);
        // Only the first entry is active, so only it holds a library; for the others, index 1 to
        // 5, the pointer must be null and no callback may remain registered.
        EXPECT_EQ(xtension.library == nullptr, i > 0);
        EXPECT_TRUE(i == 0 || host.callbacks().ownedBy(&xtension).isEmpty());
    }
    // The same XTension lies in the folder twice, yet adds one item, because the copy is refused
    // before its set-up.
    EXPECT_EQ(host.window()->utilitiesMenu()->actions().size(), 1);
    EXPECT_EQ(host.registeredMenuItems().size(), 1);
}

// Switches off one of the other XTensions at a time and expects the test XTension to fail in
// set-up, at the request given in the table, leaving no callbacks and no menu item.
TEST(XTensionLifecycle, SetUpFailsWithoutAnyOfTheOtherXTensions)
{
    const struct {
        OtherXTension off;
        const char* failing; // the request the host refuses
    } cases[] = {
        { OtherXTension::table, "xtsetupptr 5 function group" },
        { OtherXTension::dropShadow, "xtsetupptr 5 function group" },
        { OtherXTension::layers, "xtsetupptr 4 base callback code" },
        { OtherXTension::colorManagement, "xtsetupptr 5 function group" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(otherXTensionIDs(c.off).commandLineName);
        HostOptions options = withXTension("XTTest.so");
        options.switchedOff = { c.off };
        QuarkXPressHost host(options);
        host.start();
        const XTensionRecord& xtension = *host.xtensions().front();
        EXPECT_EQ(xtension.state, XTensionRecord::State::refusedAtSetUp);
        // Held in a local so that both ends of the search and the iterator it returns belong to
        // the same list. The search stops at the first record with result -5, which is the request
        // that ended the set-up.
        const QList<CallRecord> records = host.callLog().records();
        const auto refused = std::find_if(
            records.begin(), records.end(), [](const CallRecord& r) { return r.result == -5; });
        ASSERT_NE(refused, records.end());
        EXPECT_EQ(refused->name, c.failing);
        // None of its callbacks is called after a failed set-up.
        EXPECT_FALSE(callNames(host).contains("callback 6 add menus"));
        EXPECT_TRUE(host.callbacks().ownedBy(&xtension).isEmpty());
        EXPECT_TRUE(host.window()->utilitiesMenu()->actions().isEmpty());
    }
}

TEST(XTensionLifecycle, MenuItemUnderTagNineIsEnabledOnlyWithALayoutOpen)
{
    // Declared before the host and therefore destroyed after it.
    PreparedExample example;
    QuarkXPressHost host(withXTension("XTTest.so"));
    host.start();
    QAction* item = probeItem(host);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "XTTest Probe");
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F13));
    // The tag on the action and the ID in the host's registration must be the same number, as it
    // ties the Qt item to the registered one.
    EXPECT_EQ(xtkit::menuItemTag(item), 1000);
    ASSERT_EQ(host.registeredMenuItems().size(), 1);
    EXPECT_EQ(host.registeredMenuItems()[0].menuID, 1000);
    EXPECT_FALSE(item->isEnabled());

    const auto opened = host.openProject(example.project);
    // Must be fatal, because std::get below throws if the variant holds anything other than a
    // project reference.
    ASSERT_TRUE(std::holds_alternative<XTProjectRef>(opened));
    // The test waits while events run instead of reading the state at once, since the item need
    // not have changed when openProject returns.
    EXPECT_TRUE(testsupport::waitUntil([&] { return item->isEnabled(); }));
    host.closeProject(std::get<XTProjectRef>(opened));
    EXPECT_TRUE(testsupport::waitUntil([&] { return !item->isEnabled(); }));

    // The menu shows updated: the host asks before it opens.
    host.callLog().clear();
    // Emitting the signal by hand gives the host its cue without showing a popup. value(0) yields
    // an empty string for an empty log, so a missing call fails the comparison instead of indexing
    // out of range.
    emit host.window()->utilitiesMenu()->aboutToShow();
    EXPECT_EQ(callNames(host).value(0), "callback 7 update menus");
}

TEST(XTensionLifecycle, LanguageChangesReachTheXTension)
{
    HostOptions options = withXTension("XTTest.so");
    options.language = 3;
    QuarkXPressHost host(options);
    host.start();
    // Starting already calls the language callback once, so that entry has to go. The comparison
    // below is exact, so setLanguage must cause this one call and no other.
    host.callLog().clear();
    host.setLanguage(9);
    EXPECT_EQ(callNames(host), QStringList { "callback 5 language" });
    EXPECT_EQ(host.language(), 9);
}

} // namespace
} // namespace sim::quarkxpress::test
