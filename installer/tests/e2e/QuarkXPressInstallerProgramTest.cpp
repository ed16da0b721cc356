// A built QuarkXPress installer run in batch mode beside a copy of the built simulated
// QuarkXPress it is made for, which has no XTensions of its own: it installs the built XTension
// into the XTensions folder beside the host, which then loads it; it updates it (also when
// killed part-way, the item is whole); it removes it; and it refuses while the host runs.
// Built once per installer: INSTALLER_BUNDLE, INSTALLER_PROGRAM, INSTALLER_ITEM,
// INSTALLER_XTENSION (the XTension's file), SIM_QUARKXPRESS_BUNDLE and SIM_QUARKXPRESS_NAME
// (the host's name in the texts, "QuarkXPress 2015").
#include "sim/common/HostProcess.h"
#include "tests/support/FixtureTree.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

namespace {

const QString kItem = QStringLiteral(INSTALLER_ITEM);
const QString kXTension = QStringLiteral(INSTALLER_XTENSION);

struct InstallerRun {
    int exitCode = -1;
    QString output;
};

QString installerExecutable()
{
    return QStringLiteral(INSTALLER_BUNDLE "/Contents/MacOS/" INSTALLER_PROGRAM);
}

// No desktop of the test's machine is reached when a failure opens the product folder.
QProcessEnvironment withoutDesktop()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    environment.insert("XDG_DATA_DIRS", environment.value("XDG_DATA_HOME"));
    return environment;
}

InstallerRun runInstaller(const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(withoutDesktop());
    process.start(installerExecutable(), QStringList { "--batch" } + arguments);
    InstallerRun run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    return run;
}

// Every item below the folder with its kind, and the digest of each file's contents.
QStringList digest(const QString& folder)
{
    QStringList items;
    if (!QFileInfo(folder).isDir())
        return items;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        QString line = QDir(folder).relativeFilePath(info.filePath());
        if (info.isSymLink()) {
            line += " -> " + info.symLinkTarget();
        } else if (info.isDir()) {
            line += '/';
        } else {
            QFile file(info.filePath());
            file.open(QIODevice::ReadOnly);
            QCryptographicHash hash(QCryptographicHash::Sha1);
            hash.addData(&file);
            line += ' ' + QString::number(info.size()) + ' ' + hash.result().toHex();
        }
        items << line;
    }
    items.sort();
    return items;
}

class QuarkXPressInstallerProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString built = QStringLiteral(SIM_QUARKXPRESS_BUNDLE);
        host = tree.addFolder("Applications/" + QFileInfo(built).fileName());
        QDir().mkpath(host + "/Contents/MacOS");
        QDir().mkpath(host + "/Contents/XTensions"); // empty: only what is installed loads
        ASSERT_TRUE(QFile::copy(built + "/Contents/Info.plist", host + "/Contents/Info.plist"));
        ASSERT_TRUE(QFile::copy(
            built + "/Contents/MacOS/SimQuarkXPress", host + "/Contents/MacOS/SimQuarkXPress"));
        xtensions = tree.addFolder("Applications/XTensions");
        product = digest(
            QStringLiteral(INSTALLER_BUNDLE) + "/Contents/Resources/KestrinProduct/" + kItem);
        ASSERT_FALSE(product.isEmpty());
    }

    // The host started and quit again; its call log.
    QString hostCalls()
    {
        const QString log = tree.path("calls.log");
        QFile::remove(log);
        QString error;
        auto program = sim::HostProcess::start(host, { "--call-log", log }, &error);
        if (!program) {
            ADD_FAILURE() << error.toStdString();
            return {};
        }
        program->terminate();
        EXPECT_EQ(program->waitForExit(), 0);
        QFile file(log);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    QStringList installed() { return digest(xtensions + '/' + kItem); }

    testsupport::FixtureTree tree;
    QString host;
    QString xtensions;
    QStringList product;
};

TEST_F(QuarkXPressInstallerProgram, InstallsUpdatesAndRemovesTheXTensionTheHostLoads)
{
    const InstallerRun install = runInstaller({ "--host", host, "--install" });
    EXPECT_EQ(install.exitCode, 0) << install.output.toStdString();
    EXPECT_EQ(install.output, "Message: The XTension was successfully installed.\n");
    EXPECT_EQ(installed(), product);
    const QString loaded = hostCalls();
    EXPECT_TRUE(loaded.contains("XTActivateCallback (" + kXTension + ") -> 0"))
        << loaded.toStdString();
    EXPECT_TRUE(loaded.contains("callback 6 add menus (" + kXTension + ") -> 0"));
    EXPECT_TRUE(loaded.contains("xtxrm 1 open resource bundle"));

    // An update killed at any moment leaves a whole item under its name: the earlier one (marked
    // here) or the new one; the next run takes away what the killed one left.
    const QString marker = xtensions + '/' + kItem + "/Earlier.txt";
    for (const int delayMs : { 0, 20, 60, 120, 250, 500 }) {
        SCOPED_TRACE(delayMs);
        if (!QFileInfo::exists(marker)) {
            QFile file(marker);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        const QStringList earlier = installed();
        QProcess update;
        update.setProcessEnvironment(withoutDesktop());
        update.start(installerExecutable(), { "--batch", "--host", host, "--install" });
        ASSERT_TRUE(update.waitForStarted());
        QThread::msleep(delayMs);
        ::kill(pid_t(update.processId()), SIGKILL);
        update.waitForFinished();
        const QStringList now = installed();
        EXPECT_TRUE(now == earlier || now == product) << now.join('\n').toStdString();
    }
    const InstallerRun update = runInstaller({ "--host", host, "--install" });
    EXPECT_EQ(update.exitCode, 0) << update.output.toStdString();
    EXPECT_EQ(update.output, "Message: The XTension was successfully updated.\n");
    EXPECT_EQ(installed(), product);
    EXPECT_EQ(QDir(xtensions).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { kItem });
    EXPECT_TRUE(hostCalls().contains("XTActivateCallback (" + kXTension + ") -> 0"));

    const InstallerRun uninstall = runInstaller({ "--host", host, "--uninstall" });
    EXPECT_EQ(uninstall.exitCode, 0) << uninstall.output.toStdString();
    EXPECT_EQ(uninstall.output, "Message: The XTension was successfully removed.\n");
    EXPECT_TRUE(QDir(xtensions).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_FALSE(hostCalls().contains(kXTension));

    const InstallerRun nothing = runInstaller({ "--host", host, "--uninstall" });
    EXPECT_EQ(nothing.exitCode, 1);
}

TEST_F(QuarkXPressInstallerProgram, RefusesWhileTheHostRunsAndAsksAboutAnotherVersion)
{
    QString error;
    auto running = sim::HostProcess::start(host, {}, &error);
    ASSERT_TRUE(running) << error.toStdString();
    const InstallerRun refused = runInstaller({ "--host", host, "--install" });
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.output,
        "Alert: " SIM_QUARKXPRESS_NAME " is running.\n"
        "Detail: Please quit QuarkXPress before running this installer.\n");
    EXPECT_TRUE(installed().isEmpty());
    running->terminate();
    running->waitForExit();

    const QString other = tree.path("Other/Writer.app");
    QDir().mkpath(other + "/Contents");
    const InstallerRun cancelled = runInstaller({ "--host", other, "--install" });
    EXPECT_EQ(cancelled.exitCode, 1);
    EXPECT_EQ(cancelled.output, "Alert: Application does not seem to be QuarkXPress.\n");
    const InstallerRun continued
        = runInstaller({ "--host", other, "--continue-anyway", "--install" });
    EXPECT_EQ(continued.exitCode, 1) << continued.output.toStdString();
    EXPECT_TRUE(continued.output.endsWith(
        "Alert: Cannot find the 'XTensions' folder inside your QuarkXPress folder.\n"
        "Detail: \n"
        "Manual Installation:\n\n"
        "- The folder with the product will open in the Finder.\n\n"
        "- Please copy '" INSTALLER_ITEM "' to the XTensions folder inside your QuarkXPress "
        "folder.\n\n"
        "Message: Installation Failed\n"))
        << continued.output.toStdString();
}

} // namespace
