// The built program beside the built simulated InDesign, both as processes of their own that
// share this test's HOME and XDG folders (so its registry): Orvella7ID registers, stays up
// while it loads the front document, and quits cleanly on SIGTERM with its preferences
// written.
#include "platform/cfprefs/CFPreferences.h"
#include "platform/workspace/Bundle.h"
#include "platform/workspace/Registry.h"
#include "sim/common/HostProcess.h"
#include "sim/indesign/app/launch/InDesignBundles.h"
#include "sim/indesign/tools/PrepareExample.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

namespace {

const QString kIdentifier = QStringLiteral("com.kestrinsoftware.Orvella7ID");

bool isRegistered(qint64 pid, const QString& identifier)
{
    for (const auto& app : workspace::readRunningApplications(workspace::registryFolder())) {
        if (app.pid == pid && app.bundleIdentifier == identifier)
            return true;
    }
    return false;
}

using testsupport::waitUntil;

TEST(Orvella7IDProgram, LoadsBesideInDesignAndQuitsCleanlyOnSIGTERM)
{
    testsupport::FixtureTree tree;
    const auto documents
        = sim::indesign::prepareExample(QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("work"));
    ASSERT_TRUE(documents);
    QString error;
    auto indesign = sim::HostProcess::start(
        sim::indesign::builtInDesignBundlePath(), documents.value(), &error);
    ASSERT_TRUE(indesign) << error.toStdString();

    const std::optional<NSBundle> bundle
        = NSBundle::bundleWithPath(QStringLiteral(ORVELLA7ID_BUNDLE_PATH));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->bundleIdentifier(), kIdentifier);
    const std::optional<QString> preferences = cfprefs::preferencesFilePath(kIdentifier);
    ASSERT_TRUE(preferences);
    ASSERT_FALSE(QFile::exists(*preferences));

    QProcess orvella;
    orvella.setProcessChannelMode(QProcess::ForwardedChannels);
    orvella.start(bundle->executablePath(), {});
    ASSERT_TRUE(orvella.waitForStarted(10000)) << orvella.errorString().toStdString();
    const qint64 pid = orvella.processId();

    EXPECT_TRUE(waitUntil([&] { return isRegistered(pid, kIdentifier); }, 10000));
    // The load runs meanwhile; the program must survive it.
    EXPECT_FALSE(orvella.waitForFinished(3000)) << "ended with " << orvella.exitCode();

    ::kill(pid_t(pid), SIGTERM);
    ASSERT_TRUE(orvella.waitForFinished(10000));
    EXPECT_EQ(orvella.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(orvella.exitCode(), 0);
    EXPECT_FALSE(isRegistered(pid, kIdentifier));
    EXPECT_TRUE(QFile::exists(*preferences)) << preferences->toStdString();
    EXPECT_TRUE(isRegistered(indesign->pid(), QStringLiteral("com.adobe.InDesign")));
}

} // namespace
