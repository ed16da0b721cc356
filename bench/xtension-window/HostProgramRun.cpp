/*
 * Runs one copy of the host program from start to finish and drives it over a local socket.
 * start() stores the sort preference, builds the bundle copy, launches the program and connects;
 * both must be in place before the launch. Every later request goes through ask(), which sends one
 * line of text and blocks for one line of answer, so no event loop is needed. openWindow() polls
 * with it to time the window, and column() reads the list afterwards. Destroying the object ends
 * the program.
 */
#include "bench/xtension-window/HostProgramRun.h"

#include "platform/cfprefs/CFPreferences.h"
#include "platform/workspace/Bundle.h"
#include "sim/common/HostProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <chrono>
#include <filesystem>

namespace bench {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kWindowTimeout = std::chrono::minutes(10);
// The same ten minutes as kWindowTimeout, in milliseconds because the Qt wait calls take an int.
constexpr int kAnswerTimeoutMs = 600'000;
// Time for the host to draw its window before the user chooses the item.
constexpr int kSettleMs = 300;

// The bundle's Info.plist and program, with the XTension and its resource bundle alone in
// its XTensions folder.
bool copyBundle(const QString& hostBundle, const QString& xtension, const QString& copy)
{
    const QFileInfo plugin(xtension);
    const fs::path from = hostBundle.toStdString();
    const fs::path to = copy.toStdString();
    const fs::path xtensions = to / "Contents" / "XTensions";
    // Only the last suffix is dropped: Name.7.ext looks for Name.7.bundle in the same folder.
    const fs::path resources = fs::path(plugin.absolutePath().toStdString())
        / (plugin.completeBaseName() + QStringLiteral(".bundle")).toStdString();
    std::error_code error;
    // The copies below do not overwrite, so files of an earlier copy would make them fail.
    fs::remove_all(to, error);
    fs::create_directories(xtensions, error);
    fs::copy(from / "Contents" / "Info.plist", to / "Contents" / "Info.plist", error);
    if (!error)
        fs::copy(from / "Contents" / "MacOS", to / "Contents" / "MacOS",
            fs::copy_options::recursive, error);
    if (!error)
        fs::copy(xtension.toStdString(), xtensions / plugin.fileName().toStdString(), error);
    if (!error && fs::exists(resources))
        fs::copy(resources, xtensions / resources.filename(), fs::copy_options::recursive, error);
    return !error;
}

// The XTension's stored preferences (under its resource bundle's identifier) with the list
// sorted by the column.
bool sortBy(const QString& xtension, int column)
{
    const QFileInfo plugin(xtension);
    const std::optional<NSBundle> resources = NSBundle::bundleWithPath(
        QDir(plugin.absolutePath())
            .filePath(plugin.completeBaseName() + QStringLiteral(".bundle")));
    if (!resources || resources->bundleIdentifier().isEmpty())
        return false;
    const QString id = resources->bundleIdentifier();
    // The stored value becomes a map with sortColumn alone. The synchronize call below writes it
    // out, since the reader is another process.
    CFPreferencesSetAppValue(QStringLiteral("Preferences"),
        QVariantMap { { QStringLiteral("sortColumn"), column } }, id);
    return CFPreferencesAppSynchronize(id);
}

} // namespace

std::unique_ptr<HostProgramRun> HostProgramRun::start(const QString& hostBundle,
    const QString& xtension, int sortColumn, const QString& project, const QString& folder,
    QString* error)
{
    const QString copy = QDir(folder).filePath(QFileInfo(hostBundle).fileName());
    if (!sortBy(xtension, sortColumn)) {
        *error = QStringLiteral("cannot store the preferences of %1").arg(xtension);
        return nullptr;
    }
    if (!copyBundle(hostBundle, xtension, copy)) {
        *error = QStringLiteral("cannot copy %1 with %2 into %3").arg(hostBundle, xtension, folder);
        return nullptr;
    }
    const QString socket = QDir(folder).filePath(QStringLiteral("driver.sock"));
    // A socket file left in the folder by an earlier run must not be there when the new program
    // starts to listen.
    QFile::remove(socket);
    // The constructor is private, so make_unique cannot be used. From here each failing return
    // destroys the run and so ends a program already started.
    std::unique_ptr<HostProgramRun> run(new HostProgramRun);
    run->program_ = sim::HostProcess::start(
        copy, { QStringLiteral("--driver-socket"), socket, project }, error, kWindowTimeout);
    if (!run->program_)
        return nullptr;
    // The program serves its driver once it has registered and shown its window.
    const auto deadline = Clock::now() + kWindowTimeout;
    for (;;) {
        // While nothing listens yet, the attempt fails at once instead of using up its timeout, so
        // the pause below keeps the retries from spinning.
        run->driver_.connectToServer(socket);
        if (run->driver_.waitForConnected(kAnswerTimeoutMs))
            return run;
        if (Clock::now() > deadline) {
            *error = QStringLiteral("cannot reach the driver: %1").arg(run->driver_.errorString());
            return nullptr;
        }
        QThread::msleep(10);
    }
}

HostProgramRun::~HostProgramRun()
{
    driver_.disconnectFromServer();
    // Null when the launch failed. Waiting for the exit means the bundle copy and socket are no
    // longer in use when a later run replaces them.
    if (program_) {
        program_->terminate();
        program_->waitForExit();
    }
}

QString HostProgramRun::ask(const QString& command)
{
    driver_.write(command.toUtf8() + '\n');
    // An answer can arrive in pieces, so reading waits for the whole line. A timeout or lost
    // connection gives an empty string, which no caller takes for "ok".
    while (!driver_.canReadLine()) {
        if (!driver_.waitForReadyRead(kAnswerTimeoutMs))
            return {};
    }
    return QString::fromUtf8(driver_.readLine().chopped(1));
}

std::optional<double> HostProgramRun::openWindow(
    const QString& menuItem, const QString& window, int rows)
{
    const auto deadline = Clock::now() + kWindowTimeout;
    // The item is enabled once the host has updated its menus with the project open; the
    // user chooses it once the host has drawn the layout and waits for nothing.
    while (ask(QStringLiteral("menu-item ") + menuItem) != QLatin1String("ok\tenabled")) {
        if (Clock::now() > deadline)
            return std::nullopt;
        QThread::msleep(5);
    }
    QThread::msleep(kSettleMs);
    // Taken before the request is sent, so the time includes the command's own trip to the
    // program.
    const Clock::time_point chosen = Clock::now();
    if (ask(QStringLiteral("choose-menu-item ") + menuItem) != QLatin1String("ok"))
        return std::nullopt;
    // arg() fills both places: 1000 rows expects "ok", 1000 and 1000, separated by tabs.
    const QString shown = QStringLiteral("ok\t%1\t%1").arg(rows);
    while (ask(QStringLiteral("list ") + window) != shown) {
        if (Clock::now() > deadline)
            return std::nullopt;
        QThread::msleep(1);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - chosen).count();
}

QStringList HostProgramRun::column(const QString& window, int column)
{
    // An answer of ok, a, b becomes the list a, b. A refused request gives an empty list, the same
    // as a list without rows.
    QStringList texts
        = ask(QStringLiteral("list-column %1 %2").arg(column).arg(window)).split(u'\t');
    if (texts.value(0) != QLatin1String("ok"))
        return {};
    texts.removeFirst();
    return texts;
}

} // namespace bench
