// The built programs beside the built simulated InDesigns, all as processes of their own that
// share this test's HOME and XDG folders (so its registry): Orvella6ID beside InDesign CC 2014,
// and Orvella5ID beside CS5 (without a document) and CS6 started after it. Each registers,
// loads the front document of the InDesign it chooses through its glue and its bundle's
// CalledMethods (its grid asks Quick Look for the pictures it lists, which land in the
// thumbnail cache, and InDesign for the missing and the pasted ones, which land in its own),
// and all quit cleanly on SIGTERM.
#include "browser/prefs/OlderFormPreferences.h"
#include "platform/cfprefs/CFPreferences.h"
#include "platform/cfprefs/PropertyList.h"
#include "platform/filemanager/Folders.h"
#include "platform/filemanager/XdgFolders.h"
#include "platform/workspace/Bundle.h"
#include "platform/workspace/Registry.h"
#include "sim/common/HostProcess.h"
#include "sim/indesign/app/launch/InDesignBundles.h"
#include "sim/indesign/tools/PrepareExample.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

bool isRegistered(qint64 pid, const QString& identifier)
{
    for (const auto& app : workspace::readRunningApplications(workspace::registryFolder())) {
        if (app.pid == pid && app.bundleIdentifier == identifier)
            return true;
    }
    return false;
}

// The files the thumbnail cache holds thumbnails of.
QStringList thumbnailedFiles()
{
    QStringList files;
    QDirIterator thumbnails(filemanager::xdgCacheHome() + "/thumbnails", { "*.png" }, QDir::Files,
        QDirIterator::Subdirectories);
    while (thumbnails.hasNext())
        files << QUrl(QImage(thumbnails.next()).text("Thumb::URI")).toLocalFile();
    return files;
}

using testsupport::waitUntil;

struct ProgramCase {
    const char* what;
    QString bundlePath;
    QString identifier;
    // Started in turn; only the last, in front, has the example open.
    std::vector<sim::indesign::InDesignRelease> indesigns;
};

void runBesideInDesign(const ProgramCase& c)
{
    testsupport::FixtureTree tree;
    const auto documents
        = sim::indesign::prepareExample(QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("work"));
    ASSERT_TRUE(documents);
    QString error;
    // Opened in turn, the last in front: the sample, with its missing and pasted pictures.
    QStringList opened = documents.value();
    std::reverse(opened.begin(), opened.end());
    std::vector<std::unique_ptr<sim::HostProcess>> indesigns;
    for (const sim::indesign::InDesignRelease& release : c.indesigns) {
        indesigns.push_back(sim::HostProcess::start(sim::indesign::builtInDesignBundlePath(release),
            &release == &c.indesigns.back() ? opened : QStringList(), &error));
        ASSERT_TRUE(indesigns.back()) << error.toStdString();
    }

    const std::optional<NSBundle> bundle = NSBundle::bundleWithPath(c.bundlePath);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->bundleIdentifier(), c.identifier);
    EXPECT_FALSE(bundle->pathForResource("CalledMethods", "scpt", "Scripts").isEmpty());
    EXPECT_FALSE(bundle->pathForResource("Orvella6UserGuide", "pdf").isEmpty());
    // The grid view, whose thumbnails show what was loaded: a dictionary of the 113 keys.
    const QString preferences = cfprefs::preferencesFilePath(c.identifier).value_or(QString());
    ASSERT_FALSE(preferences.isEmpty());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(preferences).absolutePath()));
    QVariantMap stored = OlderFormPreferenceSchema().defaults();
    stored.insert("viewType", qint64(1));
    stored.insert("gridViewRowSize", qint64(120)); // every picture in sight
    ASSERT_TRUE(
        cfprefs::writePropertyListFile(preferences, QVariantMap { { "Preferences", stored } }));

    QProcess orvella;
    orvella.start(bundle->executablePath(), {});
    ASSERT_TRUE(orvella.waitForStarted(10000)) << orvella.errorString().toStdString();
    const qint64 pid = orvella.processId();
    EXPECT_TRUE(waitUntil([&] { return isRegistered(pid, c.identifier); }, 10000));
    const QString harbour = tree.path("work/pictures/harbour.jpg");
    EXPECT_TRUE(waitUntil([&] { return thumbnailedFiles().contains(harbour); }, 20000))
        << thumbnailedFiles().join(", ").toStdString();
    // InDesign's exports: the pasted graphic as "nodisk_<n>.jpg", the missing boats.jpg for
    // the web.
    const QDir exports(
        FindFolderPath(kUserDomain, kCachedDataFolderType, kDontCreateFolder).value_or(QString())
        + "/" + c.identifier + "/Thumbnails");
    EXPECT_TRUE(waitUntil(
        [&] {
            return !exports.entryList({ "nodisk_*.jpg" }).isEmpty()
                && !exports.entryList({ "boats*.jpg" }).isEmpty();
        },
        20000))
        << exports.entryList().join(", ").toStdString();
    EXPECT_NE(orvella.state(), QProcess::NotRunning) << "ended with " << orvella.exitCode();

    ::kill(pid_t(pid), SIGTERM);
    EXPECT_TRUE(orvella.waitForFinished(10000)) << "still running after SIGTERM";
    EXPECT_EQ(orvella.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(orvella.exitCode(), 0);
    EXPECT_FALSE(isRegistered(pid, c.identifier));
    const QString errors = QString::fromUtf8(orvella.readAllStandardError());
    std::fprintf(stderr, "%s", errors.toUtf8().constData());
    EXPECT_FALSE(errors.contains("could not be saved")) << errors.toStdString();

    for (const auto& indesign : indesigns) {
        ASSERT_TRUE(isRegistered(indesign->pid(), QStringLiteral("com.adobe.InDesign")));
        indesign->terminate();
        EXPECT_EQ(indesign->waitForExit(), 0);
    }
}

TEST(Version6Programs, LoadBesideTheirInDesignsAndQuitCleanly)
{
    const ProgramCase cases[] = {
        { "Orvella6ID", QStringLiteral(ORVELLA6ID_BUNDLE_PATH),
            QStringLiteral("com.kestrinsoftware.Orvella6ID"), { sim::indesign::kInDesignCC2014 } },
        { "Orvella5ID", QStringLiteral(ORVELLA5ID_BUNDLE_PATH),
            QStringLiteral("com.kestrinsoftware.Orvella5ID"),
            { sim::indesign::kInDesignCS5, sim::indesign::kInDesignCS6 } },
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.what);
        runBesideInDesign(c);
    }
}

} // namespace
