// The built program beside the built simulated InDesign, both as processes of their own that
// share this test's HOME and XDG folders (so its registry): Orvella7ID registers, stays up
// while it loads the front document, and quits cleanly on SIGTERM with its preferences
// written, or with what could not be written said on standard error.
#include "platform/cfprefs/CFPreferences.h"
#include "platform/cfprefs/PropertyList.h"
#include "platform/cfprefs/tests/BinaryPropertyLists.h"
#include "platform/workspace/Bundle.h"
#include "platform/workspace/Registry.h"
#include "sim/common/HostProcess.h"
#include "sim/indesign/app/launch/InDesignBundles.h"
#include "sim/indesign/tools/PrepareExample.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <memory>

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

class Orvella7IDProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto documents = sim::indesign::prepareExample(
            QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("work"));
        ASSERT_TRUE(documents);
        QString error;
        indesign = sim::HostProcess::start(
            sim::indesign::builtInDesignBundlePath(), documents.value(), &error);
        ASSERT_TRUE(indesign) << error.toStdString();
        const std::optional<NSBundle> bundle
            = NSBundle::bundleWithPath(QStringLiteral(ORVELLA7ID_BUNDLE_PATH));
        ASSERT_TRUE(bundle);
        EXPECT_EQ(bundle->bundleIdentifier(), kIdentifier);
        executable = bundle->executablePath();
        preferences = cfprefs::preferencesFilePath(kIdentifier).value_or(QString());
        ASSERT_FALSE(preferences.isEmpty());
    }

    // Starts the program and waits until it has registered and the load has run a while.
    void start(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        orvella.setProcessEnvironment(environment);
        orvella.start(executable, {});
        ASSERT_TRUE(orvella.waitForStarted(10000)) << orvella.errorString().toStdString();
        pid = orvella.processId();
        EXPECT_TRUE(waitUntil([&] { return isRegistered(pid, kIdentifier); }, 10000));
        // The load runs meanwhile; the program must survive it.
        EXPECT_FALSE(orvella.waitForFinished(3000)) << "ended with " << orvella.exitCode();
    }

    // Ends it with SIGTERM and answers what it wrote on standard error.
    QString terminate()
    {
        QElapsedTimer timer;
        timer.start();
        ::kill(pid_t(pid), SIGTERM);
        const bool ended = orvella.waitForFinished(10000);
        EXPECT_TRUE(ended) << "still running after SIGTERM";
        EXPECT_LT(timer.elapsed(), 10000);
        EXPECT_EQ(orvella.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(orvella.exitCode(), 0);
        EXPECT_FALSE(isRegistered(pid, kIdentifier));
        EXPECT_TRUE(isRegistered(indesign->pid(), QStringLiteral("com.adobe.InDesign")));
        const QString errors = QString::fromUtf8(orvella.readAllStandardError());
        std::fprintf(stderr, "%s", errors.toUtf8().constData());
        return errors;
    }

    testsupport::FixtureTree tree;
    std::unique_ptr<sim::HostProcess> indesign;
    QString executable;
    QString preferences;
    QProcess orvella;
    qint64 pid = 0;
};

TEST_F(Orvella7IDProgram, LoadsBesideInDesignAndQuitsCleanlyOnSIGTERM)
{
    ASSERT_FALSE(QFile::exists(preferences));
    start();
    const QString errors = terminate();
    EXPECT_TRUE(QFile::exists(preferences)) << preferences.toStdString();
    EXPECT_FALSE(errors.contains("could not be saved")) << errors.toStdString();
}

// A preference file whose texts no property list can hold again (UTF-16 with U+0000): the
// program runs with the defaults in their place and rewrites the file without them.
TEST_F(Orvella7IDProgram, PreferencesThatCannotBeWrittenBackAreRewrittenWithoutThem)
{
    using namespace plisttest;
    const Objects objects {
        dictionaryObject({ 1, 2 }, { 3, 4 }),
        asciiObject("Preferences"),
        asciiObject("Other"),
        dictionaryObject({ 5, 6 }, { 4, 7 }),
        utf16Object(std::u16string(u"Report\0.rtf", 11)),
        asciiObject("exportFileName"),
        asciiObject("viewType"),
        integerObject(1),
    };
    ASSERT_TRUE(QDir().mkpath(QFileInfo(preferences).absolutePath()));
    QFile file(preferences);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(binaryPropertyList(objects));
    file.close();

    start();
    const QString errors = terminate();
    EXPECT_FALSE(errors.contains("could not be saved")) << errors.toStdString();

    QFile rewritten(preferences);
    ASSERT_TRUE(rewritten.open(QIODevice::ReadOnly));
    EXPECT_TRUE(rewritten.readAll().startsWith("<?xml")) << "the binary file is still there";
    const QVariantMap root
        = cfprefs::readPropertyListFile(preferences).value_or(QVariant()).toMap();
    EXPECT_FALSE(root.contains("Other"));
    const QVariantMap stored = root.value("Preferences").toMap();
    EXPECT_EQ(stored.value("exportFileName"), QVariant(QString("Untitled.rtf")));
    EXPECT_EQ(stored.value("viewType"), QVariant(qint64(1)));
}

// Preferences that cannot be written at all: the quit's alert is said on standard error, once,
// instead of waiting for a click, and the program ends.
TEST_F(Orvella7IDProgram, AFailedSaveIsSaidOnStandardErrorWhenASignalEndsIt)
{
    // The configuration folder lies under a plain file: it can never be made.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", tree.add("not-a-folder", "x") + "/config");
    start(environment);
    const QString errors = terminate();
    EXPECT_EQ(errors.count("Your settings could not be saved."), 1) << errors.toStdString();
    EXPECT_TRUE(errors.contains("not-a-folder/config/" + kIdentifier + ".plist"))
        << errors.toStdString();
}

} // namespace
