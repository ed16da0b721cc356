/*
 * Exercises the registry folder from both sides: Registration objects and hand-written files put
 * entries in, and the shared workspace reads them back. An entry made by a Registration lasts as
 * long as that object, so tests hold on to the pointers. Hand-written files stand for what other
 * processes might leave behind, such as stale or malformed entries. The last test covers the
 * liveness check by which entries of ended processes are told apart.
 */
#include "platform/workspace/Registry.h"

#include "platform/workspace/Bundle.h"
#include "platform/workspace/ProcessLiveness.h"
#include "platform/workspace/Registration.h"
#include "platform/workspace/Workspace.h"
#include "platform/workspace/tests/WorkspaceTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::FixtureTree;
using workspace::Registration;
using workspace::RunningApplication;

namespace {

QStringList names(const QVariantList& applications)
{
    QStringList list;
    for (const QVariant& app : applications)
        list << app.toMap().value("NSApplicationName").toString();
    return list;
}

// Turns the missing value of an empty registry into an empty list, so the tests can compare lists
// alone.
QStringList frontToBackNames()
{
    const auto list = CopyLaunchedApplicationsInFrontToBackOrder();
    return list ? names(*list) : QStringList();
}

// The registry folder is process-wide state. SetUp() points it into this test's own tree and
// TearDown() returns it to the default, so no test inherits another's entries.
class Registry : public ::testing::Test {
protected:
    void SetUp() override { workspace::setRegistryFolder(folder()); }
    void TearDown() override { workspace::setRegistryFolder({}); }

    QString folder() const { return tree.path("registry"); }

    NSBundle bundle(const QString& name, const QString& identifier = "com.example.App")
    {
        auto b = NSBundle::bundleWithPath(workspacetest::addBundle(tree, name, identifier));
        EXPECT_TRUE(b);
        return *b;
    }

    // The application stays listed while the returned object lives; a caller that drops the result
    // unregisters it at once. All applications made here share one identifier and differ by name.
    std::unique_ptr<Registration> registerApp(const QString& name)
    {
        QString error;
        auto registration = Registration::registerApplication(bundle(name), {}, &error);
        EXPECT_TRUE(registration) << error.toStdString();
        return registration;
    }

    // An entry file written as another process would, bypassing the registry's own checks.
    void writeEntry(const QString& fileName, const QByteArray& contents)
    {
        QDir().mkpath(folder());
        QFile file(folder() + "/" + fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    // The launch stamp also serves as the activation stamp, as for an application not activated
    // since its launch. A start time of 0 leaves the pid alone to decide whether the process is
    // alive.
    RunningApplication handWritten(qint64 pid, qint64 startTime, qint64 launched)
    {
        return { pid, startTime, "com.example.Hand", tree.path("Hand.app"), "Hand", {}, launched,
            launched };
    }

    FixtureTree tree;
};

} // namespace

TEST_F(Registry, FrontToBackOrderFollowsActivation)
{
    EXPECT_FALSE(CopyLaunchedApplicationsInFrontToBackOrder());
    EXPECT_FALSE(NSWorkspace::sharedWorkspace()->activeApplication());

    // Three registrations of one process are three applications.
    auto a = registerApp("A");
    auto b = registerApp("B");
    auto c = registerApp("C");
    ASSERT_TRUE(a && b && c);
    NSWorkspace* ws = NSWorkspace::sharedWorkspace();
    EXPECT_EQ(names(ws->launchedApplications()), QStringList({ "A", "B", "C" }));
    EXPECT_EQ(frontToBackNames(), QStringList({ "C", "B", "A" })); // the newest starts in front

    // A's new stamp is higher than C's, so C, B, A becomes A, C, B. The launch order checked
    // further down must stay A, B, C throughout.
    ASSERT_TRUE(a->activate());
    EXPECT_EQ(frontToBackNames(), QStringList({ "A", "C", "B" }));
    EXPECT_EQ(ws->activeApplication()->value("NSApplicationName").toString(), "A");
    ASSERT_TRUE(b->activate());
    EXPECT_EQ(frontToBackNames(), QStringList({ "B", "A", "C" }));
    EXPECT_EQ(names(ws->launchedApplications()), QStringList({ "A", "B", "C" }));

    const QVariantMap active = *ws->activeApplication();
    EXPECT_EQ(active.value("NSApplicationBundleIdentifier").toString(), "com.example.App");
    EXPECT_EQ(active.value("NSApplicationPath").toString(), tree.path("B.app"));
    EXPECT_EQ(active.value("NSApplicationProcessIdentifier").toLongLong(), ::getpid());

    b.reset(); // unregisters
    EXPECT_EQ(frontToBackNames(), QStringList({ "A", "C" }));
    EXPECT_EQ(QDir(folder()).entryList({ "*.entry" }).size(), 2);
}

TEST_F(Registry, DamagedSequenceCounterDoesNotReorderAndIsReset)
{
    auto a = registerApp("A");
    auto b = registerApp("B");
    ASSERT_TRUE(a && b);
    // None of these may be used as the last stamp given out. Were 0 believed, A's next stamp would
    // be 1, no higher than the one B already has, and B would wrongly stay in front. The new stamp
    // therefore has to lie above those in the entries.
    const QByteArray counters[] = {
        "0\n",
        "garbage",
        "12abc\n",
        "-5\n",
        "1.5\n",
        "9007199254740992\n", // 2^53: later stamps would not be exact
        "9223372036854775807\n", // one more overflows
        "000000000000000000000000000000000001\n",
    };
    for (const QByteArray& counter : counters) {
        SCOPED_TRACE(counter.constData());
        writeEntry("sequence", counter);
        // A's activation meets the damaged counter; B's then shows that the counter left behind
        // works.
        ASSERT_TRUE(a->activate());
        EXPECT_EQ(frontToBackNames(), QStringList({ "A", "B" }));
        ASSERT_TRUE(b->activate());
        EXPECT_EQ(frontToBackNames(), QStringList({ "B", "A" }));

        // The activations above have repaired the counter, so it is damaged again to test
        // registration as well.
        writeEntry("sequence", counter);
        // Unregisters at the end of the pass, so the next counter starts with A and B alone again.
        const auto later = registerApp("Later");
        ASSERT_TRUE(later);
        EXPECT_EQ(frontToBackNames(), QStringList({ "Later", "B", "A" }));
        QFile stored(folder() + "/sequence");
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        // The file holds the last stamp given out, not the next free one.
        EXPECT_EQ(stored.readAll().trimmed().toLongLong(), later->application().launched);
    }
}

TEST_F(Registry, UsedUpSequenceRefusesRegistration)
{
    // The entry carries this process's pid and true start time, so it counts as alive and is not
    // cleaned away. Its stamp is the highest allowed, which leaves no higher one for a newcomer.
    // No counter file is written, so the limit has to be noticed from the entry.
    const qint64 self = ::getpid();
    const RunningApplication last = handWritten(
        self, workspace::processStartTime(self).value_or(0), workspace::kMaxRegistrySequence);
    writeEntry(workspace::entryFileName(last), workspace::serializeEntry(last));

    QString error;
    EXPECT_FALSE(Registration::registerApplication(bundle("Next"), {}, &error));
    EXPECT_TRUE(error.contains("used up")) << error.toStdString();
    // The refused registration must leave no entry of its own behind.
    EXPECT_EQ(frontToBackNames(), QStringList({ "Hand" }));
}

TEST_F(Registry, EntriesOfEndedProcessesAreRemovedByReaders)
{
    const qint64 deadPid = workspacetest::endedProcessId();
    ASSERT_GT(deadPid, 0);
    const qint64 self = ::getpid();
    const qint64 selfStart = workspace::processStartTime(self).value_or(0);
    ASSERT_GT(selfStart, 0);

    auto live = registerApp("Live");
    ASSERT_TRUE(live);
    // Both entries are well formed, so it is the process that makes them stale. The first has a
    // pid with no process; the second has this test's pid with a start time one higher than the
    // real one, so it describes some other process.
    const struct {
        const char* what;
        RunningApplication app;
    } stale[] = {
        { "dead pid", handWritten(deadPid, 0, 100) },
        { "pid reused by a later process", handWritten(self, selfStart + 1, 101) },
    };
    for (const auto& s : stale)
        writeEntry(workspace::entryFileName(s.app), workspace::serializeEntry(s.app));

    // Reading is what removes the stale files, so this call has to come before the checks on them.
    EXPECT_EQ(
        names(NSWorkspace::sharedWorkspace()->launchedApplications()), QStringList({ "Live" }));
    for (const auto& s : stale)
        EXPECT_FALSE(QFile::exists(folder() + "/" + workspace::entryFileName(s.app))) << s.what;
    EXPECT_TRUE(QFile::exists(folder() + "/" + workspace::entryFileName(live->application())));
}

TEST_F(Registry, MalformedEntriesAreSkipped)
{
    auto live = registerApp("Live");
    ASSERT_TRUE(live);
    const QString self = QString::number(::getpid());
    // Acceptable in itself, so the files that carry it below must be skipped for another reason: a
    // stamp in the name that is not 200, a suffix after .entry, or being a link.
    const RunningApplication valid = handWritten(::getpid(), 0, 200);
    writeEntry(self + "-300.entry", "not json at all");
    writeEntry(self + "-301.entry", workspace::serializeEntry(valid)); // name disagrees
    writeEntry(self + "-302.entry", QByteArray(workspace::kMaxEntryFileSize + 1, '{'));
    writeEntry(self + "-303.entry.tmp", workspace::serializeEntry(valid));
    // Name and contents agree here; being a symbolic link is all that keeps this entry out.
    ASSERT_TRUE(QFile::link(tree.add("elsewhere.json", workspace::serializeEntry(valid)),
        folder() + "/" + workspace::entryFileName(valid)));

    EXPECT_EQ(
        names(NSWorkspace::sharedWorkspace()->launchedApplications()), QStringList({ "Live" }));
    // A malformed entry of a running process is left alone: only its owner may remove it.
    EXPECT_TRUE(QFile::exists(folder() + "/" + self + "-300.entry"));

    // One whose pid (from its name) has ended is cleaned up.
    const qint64 deadPid = workspacetest::endedProcessId();
    ASSERT_GT(deadPid, 0);
    const QString dead = QString::number(deadPid) + "-304.entry";
    writeEntry(dead, "{broken");
    // Called for its cleaning up; the list itself is not needed.
    NSWorkspace::sharedWorkspace()->launchedApplications();
    EXPECT_FALSE(QFile::exists(folder() + "/" + dead));
}

TEST_F(Registry, RegistrationRefusesWhatReadersWouldSkip)
{
    QString error;
    // NoIdentifier has a single label, while an identifier needs at least two, as in com.example.
    EXPECT_FALSE(Registration::registerApplication(bundle("NoId", "NoIdentifier"), {}, &error));
    EXPECT_TRUE(error.contains("NoIdentifier")) << error.toStdString();

    EXPECT_FALSE(Registration::registerApplication(bundle("Sock"), "relative.sock", &error));
    EXPECT_FALSE(error.isEmpty());

    const qint64 deadPid = workspacetest::endedProcessId();
    ASSERT_GT(deadPid, 0);
    EXPECT_FALSE(Registration::registerProcess(deadPid, bundle("Gone"), {}, &error));
    EXPECT_FALSE(error.isEmpty());

    // The registry folder must be private to this user.
    const QString shared = tree.addFolder("shared");
    // Set with chmod because the umask can take bits away from the mode a folder is created with.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
    workspace::setRegistryFolder(shared);
    EXPECT_FALSE(Registration::registerApplication(bundle("Open"), {}, &error));
    EXPECT_TRUE(error.contains("others may write")) << error.toStdString();
    workspace::setRegistryFolder(tree.add("plain-file"));
    EXPECT_FALSE(Registration::registerApplication(bundle("File"), {}, &error));
    // The refusal has to come before anything is written, so not even the counter file may appear.
    EXPECT_FALSE(QDir(shared).entryList(QDir::Files).contains("sequence"));
}

TEST_F(Registry, DefaultFolderIsPrivateInTheRuntimeFolder)
{
    // Undoes the folder set by SetUp(). The entry below therefore goes into the real runtime
    // folder, and XDG_RUNTIME_DIR must be set for the test process.
    workspace::setRegistryFolder({});
    const QString expected = qEnvironmentVariable("XDG_RUNTIME_DIR") + "/orvella-workspace";
    EXPECT_EQ(workspace::registryFolder(), expected);
    auto registration = registerApp("Default");
    ASSERT_TRUE(registration);
    struct stat st { };
    ASSERT_EQ(::stat(QFile::encodeName(expected).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(ProcessLiveness, ZombiesAndReusedPidsAreNotAlive)
{
    const qint64 self = ::getpid();
    const auto start = workspace::processStartTime(self);
    ASSERT_TRUE(start);
    EXPECT_TRUE(workspace::isProcessAlive(self, *start));
    // A start time of 0 means it is not known, so the pid alone decides.
    EXPECT_TRUE(workspace::isProcessAlive(self, 0));
    EXPECT_FALSE(workspace::isProcessAlive(self, *start + 1));
    // To kill(), 0 and -1 stand for groups of processes and could succeed, so pids below 1 have to
    // be refused beforehand.
    EXPECT_FALSE(workspace::isProcessAlive(0, 0));
    EXPECT_FALSE(workspace::isProcessAlive(-1, 0));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit() so that it does not run the exit handlers and buffer
    // flushes copied from the test program.
    if (child == 0)
        ::_exit(0);
    // Not yet reaped: kill(pid, 0) still succeeds, but the process has ended.
    EXPECT_TRUE(workspacetest::waitUntil([&] { return !workspace::processStartTime(child); }));
    EXPECT_FALSE(workspace::isProcessAlive(child, 0));
    // Reaping frees the pid, so the check is repeated for a process that is gone altogether.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_FALSE(workspace::isProcessAlive(child, 0));
}
