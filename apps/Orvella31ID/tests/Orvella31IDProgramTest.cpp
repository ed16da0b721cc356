// The built program beside the built simulated InDesign, both as processes of their own that
// share this test's HOME and XDG folders (so its registry): Orvella31ID registers, stays up
// while it loads the front document, and quits cleanly on SIGTERM with its preference file
// written; the simulated InDesign keeps running and ends cleanly too.
#include "platform/workspace/Bundle.h"
#include "platform/workspace/Registry.h"
#include "scriptapp/engine/PreferencesFile.h"
#include "sim/common/HostProcess.h"
#include "sim/indesign/app/launch/InDesignBundles.h"
#include "sim/indesign/tools/PrepareExample.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

const QString kIdentifier = QStringLiteral("com.kestrinsoftware.Orvella31ID");

bool isRegistered(qint64 pid, const QString& identifier)
{
    for (const auto& app : workspace::readRunningApplications(workspace::registryFolder())) {
        if (app.pid == pid && app.bundleIdentifier == identifier)
            return true;
    }
    return false;
}

using testsupport::waitUntil;

TEST(Orvella31IDProgram, LoadsBesideInDesignAndBothQuitCleanly)
{
    testsupport::FixtureTree tree;
    const auto documents
        = sim::indesign::prepareExample(QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("work"));
    ASSERT_TRUE(documents);
    QString error;
    std::unique_ptr<sim::HostProcess> indesign = sim::HostProcess::start(
        sim::indesign::builtInDesignBundlePath(), documents.value(), &error);
    ASSERT_TRUE(indesign) << error.toStdString();
    const std::optional<NSBundle> bundle
        = NSBundle::bundleWithPath(QStringLiteral(ORVELLA31ID_BUNDLE_PATH));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->bundleIdentifier(), kIdentifier);
    const QString preferences = scriptapp::PreferencesFilePath();
    ASSERT_FALSE(preferences.isEmpty());
    ASSERT_FALSE(QFile::exists(preferences));

    QProcess orvella;
    orvella.start(bundle->executablePath(), {});
    ASSERT_TRUE(orvella.waitForStarted(10000)) << orvella.errorString().toStdString();
    const qint64 pid = orvella.processId();
    EXPECT_TRUE(waitUntil([&] { return isRegistered(pid, kIdentifier); }, 10000));
    // The load runs meanwhile; the program must survive it.
    EXPECT_FALSE(orvella.waitForFinished(3000)) << "ended with " << orvella.exitCode();

    QElapsedTimer timer;
    timer.start();
    ::kill(pid_t(pid), SIGTERM);
    ASSERT_TRUE(orvella.waitForFinished(10000)) << "still running after SIGTERM";
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_EQ(orvella.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(orvella.exitCode(), 0);
    const QString errors = QString::fromUtf8(orvella.readAllStandardError());
    EXPECT_FALSE(errors.contains("Orvella31ID:")) << errors.toStdString();
    EXPECT_FALSE(isRegistered(pid, kIdentifier));
    EXPECT_TRUE(QFile::exists(preferences)) << preferences.toStdString();

    const qint64 indesignPid = indesign->pid();
    EXPECT_TRUE(isRegistered(indesignPid, QStringLiteral("com.adobe.InDesign")));
    indesign->terminate();
    EXPECT_EQ(indesign->waitForExit(), 0);
    EXPECT_FALSE(isRegistered(indesignPid, QStringLiteral("com.adobe.InDesign")));
}

} // namespace
