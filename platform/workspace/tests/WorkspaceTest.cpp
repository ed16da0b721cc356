/*
 * Exercises registering, listing, activating and launching applications through the shared
 * NSWorkspace. Bundles are folders in a fixture tree, and sleeping child processes play the
 * running applications, registered by the test on their behalf. The registry folder lies in the
 * same tree and is set before each test body. Results of a call are checked at once, while
 * announcements, requests and script output are awaited with waitUntil, which keeps the event loop
 * running.
 */
#include "platform/workspace/Workspace.h"

#include "platform/workspace/Bundle.h"
#include "platform/workspace/Registration.h"
#include "platform/workspace/Registry.h"
#include "platform/workspace/tests/WorkspaceTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

using testsupport::FixtureTree;
using workspace::Registration;
using workspacetest::waitUntil;

namespace {

class Workspace : public ::testing::Test {
protected:
    // The folder is set through a free function and outlives the fixture, so TearDown has to reset
    // it. The tree exists before SetUp and goes after TearDown, so the path holds for the whole
    // test.
    void SetUp() override { workspace::setRegistryFolder(tree.path("registry")); }
    void TearDown() override { workspace::setRegistryFolder({}); }

    // The folder holds just an Info.plist. That is enough to register the bundle, but a test that
    // launches it has to add the executable itself.
    NSBundle bundle(const QString& name, const QString& identifier = "com.adobe.InDesign")
    {
        auto b = NSBundle::bundleWithPath(workspacetest::addBundle(tree, name, identifier));
        EXPECT_TRUE(b);
        return *b;
    }

    // A child process registered on its behalf, as a launcher would.
    std::unique_ptr<Registration> registerChild(
        const workspacetest::SleepingChild& child, const QString& name)
    {
        // Using the child's pid lets one test process present several applications. The caller
        // must hold the result, since destroying a registration ends it.
        QString error;
        auto registration = Registration::registerProcess(child.pid(), bundle(name), {}, &error);
        EXPECT_TRUE(registration) << error.toStdString();
        return registration;
    }

    static bool isListed(qint64 pid)
    {
        // The list is fetched anew on each call, so this can serve as a condition for waitUntil.
        for (const QVariant& app : NSWorkspace::sharedWorkspace()->launchedApplications()) {
            if (app.toMap().value("NSApplicationProcessIdentifier").toLongLong() == pid)
                return true;
        }
        return false;
    }

    FixtureTree tree;
};

} // namespace

TEST_F(Workspace, EndedAndUnregisteredApplicationsAreAnnounced)
{
    QList<QVariantMap> terminated;
    // Declared after the list, so it is destroyed first. That cuts the connection to the shared
    // workspace before the list captured by the lambda goes.
    QObject receiver;
    QObject::connect(NSWorkspace::sharedWorkspace(), &NSWorkspace::didTerminateApplication,
        &receiver, [&](const QVariantMap& app) { terminated << app; });

    workspacetest::SleepingChild child;
    auto childRegistration = registerChild(child, "InDesign CS6");
    ASSERT_TRUE(childRegistration);
    auto own = Registration::registerApplication(bundle("Own", "com.example.Own"), {});
    ASSERT_TRUE(own);
    const qint64 childPid = child.pid();
    // Seeing the child listed first gives the later EXPECT_FALSE its meaning: the entry was
    // removed, not missing from the start.
    ASSERT_TRUE(waitUntil([&] { return isListed(childPid); }));

    own.reset();
    ASSERT_TRUE(waitUntil([&] { return terminated.size() == 1; }));
    EXPECT_EQ(terminated[0].value("NSApplicationName").toString(), "Own");

    child.kill(); // no chance to unregister
    // The child's registration object is still alive here, so this announcement can come only from
    // noticing that the process has ended.
    ASSERT_TRUE(waitUntil([&] { return terminated.size() == 2; }));
    EXPECT_EQ(terminated[1].value("NSApplicationProcessIdentifier").toLongLong(), childPid);
    EXPECT_EQ(terminated[1].value("NSApplicationPath").toString(), tree.path("InDesign CS6.app"));
    EXPECT_FALSE(isListed(childPid));
    // Both ways of ending, unregistering and being killed, must remove the entry file.
    EXPECT_TRUE(QDir(tree.path("registry")).entryList({ "*.entry" }).isEmpty());
}

TEST_F(Workspace, ActivatingByPidBringsTheTargetForwardAndTellsIt)
{
    workspacetest::SleepingChild first, second;
    auto a = registerChild(first, "First");
    auto b = registerChild(second, "Second");
    ASSERT_TRUE(a && b);
    int aRequests = 0, bRequests = 0;
    QObject::connect(a.get(), &Registration::activationRequested, [&] { ++aRequests; });
    QObject::connect(b.get(), &Registration::activationRequested, [&] { ++bRequests; });

    NSWorkspace* ws = NSWorkspace::sharedWorkspace();
    ASSERT_TRUE(ws->activateApplication(first.pid()));
    EXPECT_EQ(ws->activeApplication()->value("NSApplicationName").toString(), "First");
    // The active application is already changed when the call returns; the request to the target
    // arrives through the event loop and needs waiting for.
    EXPECT_TRUE(waitUntil([&] { return aRequests == 1; }));

    // Activating itself is not a request from another program.
    ASSERT_TRUE(b->activate());
    EXPECT_EQ(ws->activeApplication()->value("NSApplicationName").toString(), "Second");
    // Gives a wrongly sent request the chance to arrive before the count is compared with 0.
    QCoreApplication::processEvents();
    EXPECT_EQ(bRequests, 0);
    EXPECT_EQ(aRequests, 1);

    const qint64 deadPid = workspacetest::endedProcessId();
    // A pid of 0 means the helper process did not start, which would make the next check
    // meaningless.
    ASSERT_GT(deadPid, 0);
    EXPECT_FALSE(ws->activateApplication(deadPid));
    EXPECT_EQ(ws->activeApplication()->value("NSApplicationName").toString(), "Second");
}

TEST_F(Workspace, LaunchStartsTheBundleExecutableWithArgumentsAndNoShell)
{
    const QString path = workspacetest::addBundle(tree, "Tool", "com.example.Tool");
    // Writes one argument per line. The three parent steps lead from MacOS through Contents and
    // Tool.app to the tree's root. The final mv makes the file appear complete, so waiting for its
    // existence is enough.
    const QString script = tree.add("Tool.app/Contents/MacOS/Tool",
        "#!/bin/sh\n"
        "out=\"$(dirname \"$0\")/../../../arguments.txt\"\n"
        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.tmp\" && mv \"$out.tmp\" "
        "\"$out\"\n");
    ASSERT_TRUE(
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // A shell would split the first at its spaces, run the second, end the command at the
    // semicolon and expand the star. The last shows that a leading dash passes unchanged.
    const QStringList arguments { tree.path("Job Folder/My Document.indd"), "$(touch injected)",
        "; echo no", "*", "-n" };
    qint64 pid = 0;
    QString error;
    ASSERT_TRUE(NSWorkspace::sharedWorkspace()->launchApplication(path, arguments, &pid, &error))
        << error.toStdString();
    EXPECT_GT(pid, 0);
    const QString output = tree.path("arguments.txt");
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(output); }));
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), arguments.join('\n') + '\n');
}

TEST_F(Workspace, LaunchRefusesBundlesWithoutARunnableExecutable)
{
    // Three separate causes of refusal: no bundle folder at all, a plist that names no executable,
    // and an executable file without execute permission.
    tree.add("NoExe.app/Contents/Info.plist",
        workspacetest::infoPlist({ { "CFBundleIdentifier", "com.example.NoExe" } }));
    const QString plain = workspacetest::addBundle(tree, "Plain", "com.example.Plain");
    const QString exe = tree.add("Plain.app/Contents/MacOS/Plain", "#!/bin/sh\n");
    ASSERT_TRUE(QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner));

    for (const QString& path : { tree.path("Missing.app"), tree.path("NoExe.app"), plain }) {
        QString error;
        qint64 pid = 0;
        EXPECT_FALSE(NSWorkspace::sharedWorkspace()->launchApplication(path, {}, &pid, &error))
            << path.toStdString();
        EXPECT_FALSE(error.isEmpty()) << path.toStdString();
    }
}

TEST_F(Workspace, LaunchingARunningApplicationWithoutFilesBringsItForward)
{
    workspacetest::SleepingChild first, second;
    auto a = registerChild(first, "First");
    auto b = registerChild(second, "Second");
    ASSERT_TRUE(a && b);
    const QString path = tree.path("First.app");
    const QString exe = tree.add("First.app/Contents/MacOS/First",
        "#!/bin/sh\ntouch \"$(dirname \"$0\")/../../../started\"\n");
    ASSERT_TRUE(QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    NSWorkspace* ws = NSWorkspace::sharedWorkspace();
    // Makes Second active, so that First in front afterwards is the work of the launch.
    ASSERT_TRUE(ws->activateApplication(second.pid()));

    qint64 pid = 0;
    ASSERT_TRUE(ws->launchApplication(path, {}, &pid));
    // The pid of the sleeping child shows that the running process was reused and the script not
    // started.
    EXPECT_EQ(pid, first.pid());
    EXPECT_EQ(ws->activeApplication()->value("NSApplicationName").toString(), "First");

    // Files to open start the executable, as before.
    ASSERT_TRUE(ws->launchApplication(path, { tree.path("a.indd") }));
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(tree.path("started")); }));
}
