// The built plug-in, loaded from the host bundle's XTensions folder by the simulated
// QuarkXPress of the version 5 kit in the test's process, with its resource bundle beside it:
// its item, its main dialog and its About dialog, with screenshots of both.
#include "sim/quarkxpress/host/HostWindow.h"
#include "sim/quarkxpress/host/tests/HostTestSupport.h"
#include "sim/quarkxpress/host/xd/XDDialogs.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/RecordingApplications.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

using namespace sim::quarkxpress;

// The kit decides whether the plug-in loads: the default, carbon5, activates it, and the refusal
// test passes other kits with the same plug-in path.
HostOptions withOrvella5(HostKit kit = HostKit::carbon5)
{
    HostOptions options;
    options.kit = kit;
    options.xtensionFiles = { QStringLiteral(ORVELLA5_PLUGIN_PATH) };
    return options;
}

// Looks the item up by its exact text and gives null when the Utilities menu has none, which is
// what the refusal test expects of a host that turned the plug-in away.
QAction* orvellaItem(QuarkXPressHost& host)
{
    for (QAction* item : host.window()->utilitiesMenu()->actions()) {
        if (item->text() == "Kestrin Orvella...")
            return item;
    }
    return nullptr;
}

// Runs `during` once the dialog `open` runs shows; closes it afterwards.
void whileShown(QuarkXPressHost& host, const std::function<void()>& open,
    const std::function<void(XDDialog&)>& during)
{
    // The timer is local, so it can fire only from an event loop that runs inside `open`; it is
    // therefore started before `open` is called.
    QTimer waiting;
    waiting.setInterval(5);
    QObject::connect(&waiting, &QTimer::timeout, &waiting, [&] {
        // A tick that comes before the dialog exists or is visible does nothing, and the next one,
        // 5 ms later, looks again.
        XDDialog* front = host.dialogs()->front();
        if (!front || !front->shown)
            return;
        // Stopped first, so that events handled inside `during` cannot bring a second tick and run
        // it twice.
        waiting.stop();
        during(*front);
        host.dialogs()->closeAll();
    });
    waiting.start();
    open();
}

TEST(Orvella5Plugin, ExportsItsActivationOnly)
{
    // RTLD_NOW resolves the undefined functions at load, so a missing one fails here with
    // dlerror's text and not at a later call.
    void* plugin = dlopen(ORVELLA5_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    EXPECT_NE(dlsym(plugin, "XTActivateCallback"), nullptr);
    // The mangled name of carbon::ActivateCarbonXTension, a C++ function that must stay hidden
    // from the plug-in's users.
    EXPECT_EQ(
        dlsym(plugin, "_ZN6carbon22ActivateCarbonXTensionEP13xtactivaterecRKNS_13CarbonVersionE"),
        nullptr);
    dlclose(plugin);
}

TEST(Orvella5Plugin, TheVersion5HostLoadsItWithItsResourcesOthersRefuseIt)
{
    test::PreparedExample example;
    {
        // The block destroys this host before the loop below starts others on the same plug-in.
        QuarkXPressHost host(withOrvella5());
        host.start();
        ASSERT_EQ(host.xtensions().size(), 1u);
        const XTensionRecord& xtension = *host.xtensions().front();
        ASSERT_EQ(xtension.state, XTensionRecord::State::active) << xtension.problem.toStdString();
        EXPECT_EQ(xtension.id, 0x5854524Bu);
        QAction* item = orvellaItem(host);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->shortcut().toString(), "Ctrl+F13");
        // No project is open yet. The same QAction is checked again after openProject and
        // updateMenus, so the menu update must keep it and not build a new one.
        EXPECT_FALSE(item->isEnabled());
        host.openProject(example.project);
        host.updateMenus();
        EXPECT_TRUE(item->isEnabled());
        // Its resource specification found its bundle and both files.
        for (const CallRecord& record : host.callLog().records()) {
            if (record.op == HostOp::xrmNewResSpec || record.op == HostOp::xrmAddStringsFile
                || record.op == HostOp::xrmAddNib) {
                EXPECT_EQ(record.result, 0) << record.text().toStdString();
            }
        }
    }
    for (const HostKit kit : { HostKit::quarkXPress2015, HostKit::quarkXPress10, HostKit::carbon401,
             HostKit::carbon301 }) {
        QuarkXPressHost host(withOrvella5(kit));
        host.start();
        // A refused XTension keeps its record in the list; its state tells the refusal, and
        // neither a menu item nor a callback may remain of it.
        const XTensionRecord& xtension = *host.xtensions().front();
        EXPECT_EQ(xtension.state, XTensionRecord::State::refusedAtActivation)
            << hostKitTraits(kit).name;
        EXPECT_EQ(orvellaItem(host), nullptr);
        EXPECT_TRUE(host.callbacks().ownedBy(&xtension).isEmpty());
    }
}

TEST(Orvella5Plugin, TheMainDialogOpensFromTheMenuAndTheAboutDialogOpensTheMakersSite)
{
    // The user's web browser: a recording desktop entry that handles https addresses.
    testsupport::FixtureTree tree;
    // Installed before any dialog opens, so that the click on the link further down starts the
    // recorder and not the user's real browser.
    const testsupport::LaunchRecords browsed = testsupport::installRecordingBrowser(tree);

    test::PreparedExample example;
    QuarkXPressHost host(withOrvella5());
    host.start();
    host.openProject(example.project);
    host.updateMenus();
    const QDir screenshots(testsupport::screenshotsFolder());

    // Filled in while the dialog is up and compared after it closes. If the callback never ran, it
    // would still be QSize(-1, -1) and the comparison would fail.
    QSize mainSize;
    whileShown(
        host, [&] { orvellaItem(host)->trigger(); },
        [&](XDDialog& dialog) {
            mainSize = dialog.window()->size();
            dialog.window()->grab().save(screenshots.filePath("orvella5-main-dialog.png"));
        });
    EXPECT_EQ(mainSize, QSize(1000, 720));

    // The About dialog's procedure has the third of the XTension's own codes.
    const std::int32_t about = XT_CB_FIRSTALLOCATED + 2;
    QString title;
    whileShown(
        host, [&] { host.dialogs()->run(about); },
        [&](XDDialog& dialog) {
            title = dialog.window()->windowTitle();
            dialog.window()->grab().save(screenshots.filePath("orvella5-about.png"));
            // Clicked after the title and the screenshot are taken, as the click may change what
            // the dialog shows.
            dialog.window()->findChild<QAbstractButton*>("item3")->click();
        });
    EXPECT_EQ(title, "About Kestrin Orvella");
    // The browser entry runs as a separate process, so its record can arrive after the dialog has
    // closed.
    const auto launches = browsed.waitForLaunches(1);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches.front(), QStringList { "https://www.kestrinsoftware.com/" });
}

} // namespace
