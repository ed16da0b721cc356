// The built program from a copy of its bundle, with the test XTensions in the copy's XTensions
// folder and the prepared example: it loads what it should, registers and quits cleanly.
#include "platform/workspace/Registry.h"
#include "sim/common/HostProcess.h"
#include "sim/quarkxpress/host/tests/HostTestSupport.h"
#include "sim/quarkxpress/tools/PrepareExample.h"
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace sim::quarkxpress::test {
namespace {

// A copy of the built bundle holding the XTensions.
QString copyBundle(testsupport::FixtureTree& tree, const QStringList& xtensions)
{
    // Both paths are macros set by the build. Working on a copy lets each test choose its
    // XTensions and change Info.plist without touching the built bundle.
    const QString built = QStringLiteral(SIM_QUARKXPRESS_BUNDLE);
    const QString copy = tree.addFolder("QuarkXPress 2015.app");
    // QFile::copy does not create missing folders, so both must exist before the copies below.
    QDir().mkpath(copy + "/Contents/MacOS");
    QDir().mkpath(copy + "/Contents/XTensions");
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns one.
    EXPECT_TRUE(QFile::copy(built + "/Contents/Info.plist", copy + "/Contents/Info.plist"));
    // QFile::copy carries the permissions over, which keeps the copied program executable.
    EXPECT_TRUE(QFile::copy(
        built + "/Contents/MacOS/SimQuarkXPress", copy + "/Contents/MacOS/SimQuarkXPress"));
    const QDir test(QStringLiteral(SIM_QUARKXPRESS_TEST_XTENSIONS));
    for (const QString& name : xtensions)
        EXPECT_TRUE(QFile::copy(test.filePath(name), copy + "/Contents/XTensions/" + name));
    return copy;
}

// Reads the registry afresh at each call, so the answer holds for the moment of asking.
bool isRegistered(qint64 pid)
{
    for (const auto& app : workspace::readRunningApplications(workspace::registryFolder())) {
        if (app.pid == pid)
            return true;
    }
    return false;
}

// Follows one run from start to exit through the call log: a matching XTension gets its callbacks,
// while the other is turned away at activation.
TEST(QuarkXPressProgram, LoadsItsXTensionsRegistersAndQuitsCleanly)
{
    testsupport::FixtureTree tree;
    const auto prepared
        = prepareQuarkXPressExample(QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("work"));
    ASSERT_TRUE(std::holds_alternative<QStringList>(prepared));
    const QString bundle = copyBundle(tree, { "XTTest.so", "XTTestWrongKit.so" });
    const QString log = tree.path("calls.log");

    QString error;
    auto program = HostProcess::start(bundle,
        { "--call-log", log, "--language", "2", std::get<QStringList>(prepared).value(0) }, &error);
    ASSERT_TRUE(program) << error.toStdString();
    EXPECT_EQ(program->entry().bundleIdentifier, "com.quark.QuarkXPress");
    EXPECT_EQ(program->entry().name, "QuarkXPress 2015");
    // Updating the menus comes after the callbacks checked below, so once this line is in the log
    // a single reading is enough.
    ASSERT_TRUE(waitForCallLogText(log, "callback 7 update menus (XTTest.so) -> 0"));
    const QString started = readCallLogFile(log);
    EXPECT_TRUE(started.contains("XTActivateCallback (XTTestWrongKit.so) -> 1358955521"));
    // The absence proves something only because the log was read after XTTest.so had got through
    // its own start.
    EXPECT_FALSE(started.contains("callback 1 set-up (XTTestWrongKit.so)"));
    EXPECT_TRUE(started.contains("callback 6 add menus (XTTest.so) -> 0"));

    program->terminate();
    // Waiting for the exit also makes sure that the deactivate line has been written and the
    // registry entry taken out before they are checked.
    EXPECT_EQ(program->waitForExit(), 0);
    EXPECT_TRUE(readCallLogFile(log).contains("callback 4 deactivate (XTTest.so) -> 0"));
    EXPECT_FALSE(isRegistered(program->pid()));
}

// Starts the program with QProcess directly, since the test needs the exit code and the error
// output of a start that fails.
TEST(QuarkXPressProgram, RefusesToStartAsAVersionItDoesNotSimulate)
{
    testsupport::FixtureTree tree;
    const QString bundle = copyBundle(tree, {});
    QFile plist(bundle + "/Contents/Info.plist");
    ASSERT_TRUE(plist.open(QIODevice::ReadOnly));
    QString info = QString::fromUtf8(plist.readAll());
    plist.close();
    // If the version were not found, the replacement would do nothing and the program would start
    // normally, failing the test for a misleading reason.
    ASSERT_TRUE(info.contains("<string>11.0.0</string>"));
    info.replace("<string>11.0.0</string>", "<string>9.1</string>");
    // The new version is three characters shorter, so the old contents must be cut or their tail
    // would stay behind the new text.
    ASSERT_TRUE(plist.open(QIODevice::WriteOnly | QIODevice::Truncate));
    plist.write(info.toUtf8());
    plist.close();

    QProcess program;
    program.start(bundle + "/Contents/MacOS/SimQuarkXPress", {});
    // A program that did start would keep running and fail here after 30 seconds.
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(program.readAllStandardError())
                    .contains("the bundle's version \"9.1\" is none of QuarkXPress 2015 (11) or "
                              "QuarkXPress 10 (10)"));
}

} // namespace
} // namespace sim::quarkxpress::test
