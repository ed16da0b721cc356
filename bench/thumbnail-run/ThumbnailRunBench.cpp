// bench_thumbnail_run [pictures ...]
// The thumbnail run as the user waits for it in the grid, per size (default 400 and 4000
// pictures, half without a disk file, half missing, so that every one is InDesign's export):
// Orvella6ID's window (its nib: the exports through the glue) beside Orvella7ID's (the script
// object's exports), each against a simulated InDesign of its own serving a generated document
// on a socket, the main window shown with the grid on the offscreen platform. Timed from the
// run's start (every picture asked for, as scrolling through the grid asks) to the last
// export stored and the run ended, the window redrawing as the exports come in; first the
// cold run (InDesign renders every graphic for the first time), then a warm one. Prints the
// medians of five rounds, the ratio Orvella6ID / Orvella7ID and the longest stretch the main
// thread did not come round while a run went.
#include "apps/Orvella6ID/Orvella6IDProfile.h"
#include "apps/Orvella7ID/Orvella7IDProfile.h"
#include "bench/support/BenchSizes.h"
#include "bench/support/GeneratedDocument.h"
#include "bench/support/SocketHost.h"
#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/prefs/Globals.h"
#include "browser/session/BrowserSession.h"
#include "browser/thumbnails/ThumbnailRules.h"
#include "browser/thumbnails/ThumbnailView.h"
#include "browser/views/MainWindow.h"
#include "browser/window/Window.h"
#include "indesign/common/InDesignRequests.h"
#include "indesign/v6/ClassOperations6.h"
#include "indesign/v6/InDesign6Documents.h"
#include "indesign/v6/InDesign6Nib.h"
#include "indesign/v6/ScriptChannel.h"
#include "indesign/v7/AEInDesignScript.h"
#include "indesign/v7/InDesign7Host.h"
#include "indesign/v7/ThumbnailExports7.h"
#include "indesign/v7/WindowCallbacks.h"
#include "platform/appleevents/SocketTarget.h"
#include "platform/cfprefs/CFPreferences.h"
#include "platform/osa/ASKInitialize.h"
#include "platform/softwareupdate/Updater.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kRunTimeout = std::chrono::minutes(10);
const QString kInDesignPath = QStringLiteral("/Applications/Adobe InDesign CC 2014.app");

// Half the graphics without a disk file, half linking files that are not there.
std::optional<QString> writeDocument(const QString& folder, int pictures)
{
    const auto written = bench::writeGeneratedDocument(folder,
        { QStringLiteral("Thumbnails.indd"), { QStringLiteral("Pictures") }, pictures, 40,
            [&](int i) {
                sim::indesign::Graphic graphic;
                graphic.id = 7000 + i;
                graphic.placement.layer = QStringLiteral("Pictures");
                graphic.placedSize = QSizeF(120 + i % 80, 90 + i % 60);
                if (i % 2) {
                    graphic.link = sim::indesign::Link {
                        QDir(folder).filePath(QStringLiteral("gone/scan %1.jpg").arg(i)),
                        QDateTime::currentDateTimeUtc(), 4096, QStringLiteral("JPEG"), false
                    };
                } else {
                    graphic.kind = sim::indesign::GraphicKind::pict;
                    graphic.name = QStringLiteral("Pasted Graphic %1").arg(i);
                }
                return graphic;
            } });
    return written ? std::optional(written.value()) : std::nullopt;
}

// The scanned lists of the document, as its load leaves them.
void fillLists(int pictures)
{
    InitializePictureListsInMemory(pictures);
    for (int i = 0; i < pictures; ++i) {
        picinfo record;
        record.pictureID = 7000 + i;
        record.status
            = i % 2 ? kApplicationStatusProfile.missing : kApplicationStatusProfile.noDiskFile;
        record.posixPath = i % 2 ? QStringLiteral("/gone/scan %1.jpg").arg(i) : QString();
        G_FULLPICLIST[std::size_t(i)] = record;
        G_DISPLAYPICLIST[std::size_t(i)] = record;
    }
    G_FULLPICCOUNT = G_DISPLAYPICCOUNT = pictures;
}

// The longest stretch in which the main thread's event loop did not come round.
class StallMeter {
public:
    StallMeter()
    {
        ticks_.setInterval(1);
        QObject::connect(&ticks_, &QTimer::timeout,
            [this] { longest_ = std::max(longest_, sinceTick_.restart()); });
        sinceTick_.start();
        ticks_.start();
    }
    qint64 longestMilliseconds() const { return longest_; }

private:
    QTimer ticks_;
    QElapsedTimer sinceTick_;
    qint64 longest_ = 0;
};

struct RunTimes {
    double coldMilliseconds = 0;
    double warmMilliseconds = 0;
    qint64 longestStallMilliseconds = 0;
};

constexpr int kRounds = 5;

// The median times of the rounds, and the longest stall of any.
RunTimes medians(std::vector<RunTimes> rounds)
{
    const auto median = [&](double RunTimes::*member) {
        std::sort(rounds.begin(), rounds.end(),
            [&](const RunTimes& a, const RunTimes& b) { return a.*member < b.*member; });
        return rounds[rounds.size() / 2].*member;
    };
    RunTimes result { median(&RunTimes::coldMilliseconds), median(&RunTimes::warmMilliseconds), 0 };
    for (const RunTimes& round : rounds)
        result.longestStallMilliseconds
            = std::max(result.longestStallMilliseconds, round.longestStallMilliseconds);
    return result;
}

// Every picture asked for, as drawing leaves them, and the run started, until every export is
// stored; nothing when the run did not end or a picture got no export.
std::optional<std::pair<double, qint64>> timedRun(BrowserSession& session, int pictures)
{
    for (int i = 0; i < pictures; ++i) {
        G_FULLPICLIST[std::size_t(i)].thumbnailState = kThumbnailNone;
        G_DISPLAYPICLIST[std::size_t(i)].thumbnailState = kThumbnailRequested;
    }
    const StallMeter stalls;
    const auto start = Clock::now();
    session.actions().thumbnails.createThumbnailsIfNeeded();
    const auto done = [&] {
        if (session.thumbnails().isThumbCreationInProgress())
            return false;
        return std::all_of(G_FULLPICLIST.begin(), G_FULLPICLIST.begin() + pictures,
            [](const picinfo& r) { return r.thumbnailState == kThumbnailExported; });
    };
    while (!done()) {
        if (Clock::now() - start > kRunTimeout)
            return std::nullopt;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return std::pair { std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
        stalls.longestMilliseconds() };
}

// The session's window started and shown on the grid, the lists filled; cold and warm runs.
std::optional<RunTimes> runIn(BrowserSession& session, int pictures)
{
    session.window().awakeFromNib();
    gInDesignAppPath = kInDesignPath;
    Globals::setPreferenceValue(QStringLiteral("gridViewRowSize"), qint64(160));
    fillLists(pictures);
    session.actions().list.selectView(1); // the grid
    session.actions().list.reloadPictureTable();
    MainWindow& window = session.mainWindow();
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The grid on the screen before the run starts, as the user sees it first.
    window.repaint();
    gInitializationProcessFinish = true;
    const auto cold = timedRun(session, pictures);
    const auto warm = cold ? timedRun(session, pictures) : std::nullopt;
    window.hide();
    DisposePictureListsInMemory();
    if (!warm)
        return std::nullopt;
    return RunTimes { cold->first, warm->first, std::max(cold->second, warm->second) };
}

std::optional<RunTimes> orvella7Run(const QString& socketPath, int pictures)
{
    ResetBrowserState();
    WindowCallbacks callbacks;
    AEInDesignScript script(callbacks, std::make_shared<ae::SocketTarget>(socketPath));
    ThumbnailExports7 exports(script);
    BrowserSession session(
        Orvella7IDProfile(kOrvella7IDBundleIdentifier), InDesign7Host(script, exports));
    return runIn(session, pictures);
}

std::optional<RunTimes> orvella6Run(const QString& socketPath, int pictures)
{
    ResetBrowserState();
    osa::ASKInitialize(InDesign6ClassOperations());
    indesign::InDesignRequests glue(std::make_shared<ae::SocketTarget>(socketPath));
    const ScriptChannel channel(std::nullopt);
    InDesign6Documents documents(glue, channel);
    softwareupdate::Updater updater(kOrvella6IDBundleIdentifier, QString(), QString());
    InDesign6Nib nib(
        Orvella6IDProfile(kOrvella6IDBundleIdentifier), documents, glue, channel, updater);
    return runIn(nib.session(), pictures);
}

// A simulated InDesign of its own for each run: both meet it cold.
template <typename Run>
std::optional<RunTimes> besideInDesign(const QString& folder, int pictures, Run run)
{
    const std::optional<QString> document = writeDocument(folder, pictures);
    if (!document)
        return std::nullopt;
    bench::SocketHost host(*document, folder);
    if (!host.ready())
        return std::nullopt;
    return run(host.socketPath(), pictures);
}

} // namespace

int main(int argc, char** argv)
{
    // No settings, caches or running programs of the user's.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    for (const char* variable : { "HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR" })
        qputenv(variable, QFile::encodeName(home.filePath(QString::fromLatin1(variable))));
    QDir(home.path()).mkpath(QStringLiteral("XDG_RUNTIME_DIR"));
    QFile::setPermissions(home.filePath(QStringLiteral("XDG_RUNTIME_DIR")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::printf("%8s  %12s %12s  %12s %12s  %7s %7s  %10s\n", "pictures", "v7 cold ms",
        "v6 cold ms", "v7 warm ms", "v6 warm ms", "cold", "warm", "stall ms");
    for (const int pictures : benchSizes(argc, argv, { 400, 4000 })) {
        // The two in turn, each round against fresh InDesigns; the medians of the rounds.
        std::vector<RunTimes> sevens;
        std::vector<RunTimes> sixes;
        for (int round = 0; round < kRounds; ++round) {
            QTemporaryDir seven;
            QTemporaryDir six;
            const auto v7 = besideInDesign(seven.path(), pictures, orvella7Run);
            const auto v6 = besideInDesign(six.path(), pictures, orvella6Run);
            if (!v7 || !v6) {
                std::fprintf(stderr, "the run over %d pictures failed\n", pictures);
                return 1;
            }
            sevens.push_back(*v7);
            sixes.push_back(*v6);
        }
        const RunTimes v7 = medians(sevens);
        const RunTimes v6 = medians(sixes);
        std::printf("%8d  %12.0f %12.0f  %12.0f %12.0f  %7.2f %7.2f  %5lld %4lld\n", pictures,
            v7.coldMilliseconds, v6.coldMilliseconds, v7.warmMilliseconds, v6.warmMilliseconds,
            v6.coldMilliseconds / v7.coldMilliseconds, v6.warmMilliseconds / v7.warmMilliseconds,
            static_cast<long long>(v7.longestStallMilliseconds),
            static_cast<long long>(v6.longestStallMilliseconds));
    }
    std::printf("cold, warm: Orvella6ID / Orvella7ID; stall ms: the longest the main thread did "
                "not come round, Orvella7ID then Orvella6ID\n");
    return 0;
}
