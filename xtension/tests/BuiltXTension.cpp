/*
 * Checks a built plug-in from the outside, in two ways. The first two checks load it into the
 * test's own process, one with dlopen to look at its exported symbols, the other through a host
 * object whose call log, handles, menu and panels can be read directly. The last two start the
 * host program as a separate process through RunningHost and can see it only through its call log
 * file, its exit status and the answers to driver commands. As that process runs on its own, they
 * wait for a log line or an answer before they go on.
 */
#include "xtension/tests/BuiltXTension.h"

#include "sim/common/HostProcess.h"
#include "sim/quarkxpress/host/HostWindow.h"
#include "sim/quarkxpress/host/tests/HostTestSupport.h"
#include "sim/quarkxpress/host/tests/ProgramDriver.h"
#include "sim/quarkxpress/tools/PrepareExample.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/Printers.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <dlfcn.h>
#include <functional>

namespace xtension::test {

using namespace sim::quarkxpress;
using sim::quarkxpress::test::drive;
using sim::quarkxpress::test::Driven;
using sim::quarkxpress::test::driveUntil;
using sim::quarkxpress::test::readCallLogFile;
using sim::quarkxpress::test::showsWindow;
using sim::quarkxpress::test::waitForCallLogText;

namespace {

// The host program on a prepared example, its calls logged; the arguments go first.
struct RunningHost {
    // Comes first because the log path is made from it, and because members are destroyed in
    // reverse order: the process object goes before the folder it works in.
    testsupport::FixtureTree tree;
    QString log = tree.path("calls.log");
    std::unique_ptr<sim::HostProcess> program;
    QString file; // the plug-in's file name, as the log names it

    RunningHost(const BuiltXTension& xtension, const QStringList& arguments)
        : file(QFileInfo(xtension.pluginPath).fileName())
    {
        const auto prepared
            = prepareQuarkXPressExample(QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("work"));
        // A constructor cannot use gtest's ASSERT macros, so a failure is recorded and program
        // stays null. Tests must check program before they use it.
        if (!std::holds_alternative<QStringList>(prepared)) {
            ADD_FAILURE() << "no example";
            return;
        }
        QString error;
        // The caller's arguments go between the log option and the project file. value(0) gives an
        // empty string when the prepared list is empty, where indexing would be invalid.
        program = sim::HostProcess::start(xtension.hostBundle,
            QStringList { "--call-log", log } + arguments
                + QStringList { std::get<QStringList>(prepared).value(0) },
            &error);
        EXPECT_TRUE(program) << error.toStdString();
    }
    // "callback 7 update menus (Orvella7.so) -> 0"
    QString callback(const QString& name) const { return name + " (" + file + ") -> 0"; }
};

} // namespace

void expectItExportsItsActivationOnly(const BuiltXTension& xtension)
{
    // RTLD_NOW resolves every function the plug-in needs at load time, so a missing one fails here
    // and not at its first call. RTLD_LOCAL keeps its symbols out of later lookups by other
    // libraries.
    void* plugin
        = dlopen(QFile::encodeName(xtension.pluginPath).constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    EXPECT_NE(dlsym(plugin, "XTActivateCallback"), nullptr);
    // The mangled name of xtension::ActivateXTension(xtactivaterec*, const XTensionIdentity&), the
    // inner function that must stay hidden. Keep it in step with the signature: an outdated name
    // would not be found either, and the check would pass without testing anything.
    EXPECT_EQ(
        dlsym(plugin, "_ZN8xtension16ActivateXTensionEP13xtactivaterecRKNS_16XTensionIdentityE"),
        nullptr);
    dlclose(plugin);
}

void expectItLoadsWithItsResourcesAndLeavesNothingBehind(const BuiltXTension& xtension)
{
    sim::quarkxpress::test::PreparedExample example;
    HostOptions options;
    options.kit = xtension.hostKit;
    options.xtensionFiles = { xtension.pluginPath };
    QuarkXPressHost host(options);
    host.start();
    ASSERT_EQ(host.xtensions().size(), 1u);
    const XTensionRecord& loaded = *host.xtensions().front();
    ASSERT_EQ(loaded.state, XTensionRecord::State::active) << loaded.problem.toStdString();
    EXPECT_EQ(loaded.id, 0x5854524Bu);

    // Its bundle and string table open; the host's log shows where.
    QString opened;
    // Only the two opening calls are gathered, in log order, so the comparison also fails if
    // either is made twice or their order changes.
    for (const CallRecord& record : host.callLog().records()) {
        if (record.op == HostOp::xrmOpenBundle || record.op == HostOp::xrmOpenStringTable)
            opened += record.text() + '\n';
    }
    EXPECT_EQ(opened,
        "xtxrm 1 open resource bundle (\"" + xtension.bundleIdentifier
            + "\", 1) -> 0\nxtxrm 5 open string table (\"Master.strings\") -> 0\n");
    // The bundle stays open while the plug-in is active, whereas no string handle may be left once
    // start-up is over.
    EXPECT_EQ(host.handles().live().bundles, 1);
    EXPECT_EQ(host.handles().live().strings, 0);

    const QList<QAction*> items = host.window()->utilitiesMenu()->actions();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->text(), "Kestrin Orvella...");
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F13));
    // The item starts disabled and is enabled only after a project is open. That may come later
    // than openProject's return, hence the wait.
    EXPECT_FALSE(items[0]->isEnabled());
    ASSERT_TRUE(std::holds_alternative<XTProjectRef>(host.openProject(example.project)));
    EXPECT_TRUE(testsupport::waitUntil([&] { return items[0]->isEnabled(); }));

    // The information and rename panels show the bundle's toolbar image.
    const QImage toolbar(QString(xtension.pluginPath).replace(".so", ".bundle")
        + "/Contents/Resources/OrvellaToolbar.png");
    ASSERT_FALSE(toolbar.isNull());
    for (const char* name : { "leftPanelToolbar", "bottomToolbar" }) {
        const QLabel* shown = nullptr;
        // The labels are found by object name in all top-level widgets, hidden ones included, so
        // the panels need not be on screen. The first match is kept.
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            if (!shown)
                shown = window->findChild<QLabel*>(QString::fromLatin1(name));
        }
        ASSERT_TRUE(shown) << name;
        // QImage's comparison also takes the pixel format into account, and a pixmap may hold its
        // image in another one, so the shown image is converted to the file's format first.
        EXPECT_EQ(shown->pixmap().toImage().convertToFormat(toolbar.format()), toolbar) << name;
    }

    // Emptied so that the first four entries afterwards are those of quitting.
    host.callLog().clear();
    host.quit();
    // Deactivation has to come first, then the bundle is closed and two callbacks are
    // unregistered. Only these four calls are compared; later ones are left open.
    EXPECT_EQ(sim::quarkxpress::test::callNames(host).mid(0, 4).join('\n'),
        "callback 4 deactivate\nxtxrm 2 close resource bundle\nQXPXTCallback: unregister\n"
        "QXPXTCallback: unregister");
    // Compared with a default LiveHandles, so a handle of any counted kind that is still open
    // fails the test.
    EXPECT_EQ(host.handles().live(), LiveHandles {});
}

void expectTheProgramLoadsItAndQuitsCleanly(const BuiltXTension& xtension)
{
    RunningHost running(xtension, {});
    ASSERT_TRUE(running.program);
    // The menu update is awaited first, and one copy of the log is then searched for the start-up
    // calls that should stand before it.
    ASSERT_TRUE(waitForCallLogText(running.log, running.callback("callback 7 update menus")));
    const QString started = readCallLogFile(running.log);
    EXPECT_TRUE(started.contains("XTActivateCallback (" + running.file + ") -> 0"));
    EXPECT_TRUE(started.contains(running.callback("callback 1 set-up")));
    EXPECT_TRUE(started.contains(
        "xtxrm 1 open resource bundle (\"" + xtension.bundleIdentifier + "\", 1) -> 0"));
    EXPECT_TRUE(started.contains(running.callback("callback 6 add menus")));

    running.program->terminate();
    // The log is read only after the process has ended, so the deactivation, written while it
    // quits, is already there. Status 0 shows that terminate led to an orderly exit.
    EXPECT_EQ(running.program->waitForExit(), 0);
    EXPECT_TRUE(readCallLogFile(running.log).contains(running.callback("callback 4 deactivate")));
}

void expectTheDriverOpensTheWindowFromTheMenuAndClosesIt(const BuiltXTension& xtension)
{
    // The socket path is an argument of RunningHost, whose own folder does not exist until it is
    // constructed, so the socket gets a separate one.
    testsupport::FixtureTree sockets;
    const QString socket = sockets.path("driver.sock");
    RunningHost running(xtension, { "--driver-socket", socket });
    ASSERT_TRUE(running.program);
    ASSERT_TRUE(waitForCallLogText(running.log, running.callback("callback 7 update menus")));

    // Twice: a window still running modally would not open again.
    const QString& title = xtension.windowTitle;
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        // The item is enabled once the host has updated its menus with the layout open.
        const Driven chosen = driveUntil(socket, { "choose-menu-item", "Kestrin Orvella..." },
            [](const Driven& d) { return d.exitCode == 0; });
        ASSERT_EQ(chosen.exitCode, 0) << chosen.answer.toStdString();
        // The menu command may succeed before the window is listed, so the list is asked for until
        // the title appears.
        const Driven open = driveUntil(
            socket, { "windows" }, [&](const Driven& d) { return showsWindow(d, title); });
        ASSERT_TRUE(showsWindow(open, title)) << open.answer.toStdString();

        const Driven closed = drive(socket, { "close-window", title });
        EXPECT_EQ(closed.exitCode, 0) << closed.answer.toStdString();
        // The exit code is part of the condition because a failed command shows no title either
        // and would pass for a closed window.
        const Driven after = driveUntil(socket, { "windows" },
            [&](const Driven& d) { return d.exitCode == 0 && !showsWindow(d, title); });
        EXPECT_EQ(after.exitCode, 0);
        EXPECT_FALSE(showsWindow(after, title)) << after.answer.toStdString();
    }
    // The layout was read for the window, at the host's own slots.
    EXPECT_EQ(readCallLogFile(running.log).count("xtproject 4 layout count"), 2);
    // The call's logged name depends on the host kit, so it is looked up and not written out.
    EXPECT_TRUE(
        readCallLogFile(running.log).contains(hostOpName(xtension.hostKit, HostOp::pictureOfBox)));
    // With the window closed, the same command has to be refused, which shows that the two closes
    // above acted on a real window.
    EXPECT_EQ(drive(socket, { "close-window", title }).answer,
        "error: no window titled \"" + title + "\"");

    running.program->terminate();
    EXPECT_EQ(running.program->waitForExit(), 0);
    EXPECT_TRUE(readCallLogFile(running.log).contains(running.callback("callback 4 deactivate")));
}

} // namespace xtension::test
