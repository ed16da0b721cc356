// bench_orvella5_poll [graphics:files ...]
// Orvella5ID's quiet poll step in the background beside Orvella7ID's activation re-check of
// the same document, per size (default 1000:200 10000:2000 50000:10000): a generated document
// served by the simulated InDesign in processes of its own, one registered as CC 2015 for
// Orvella7ID and one as CS6 for Orvella5ID. Each program's session, made as its main makes it
// (Orvella5ID's handlers from its built bundle's CalledMethods), loads the document through
// its main window on the offscreen platform; then, timed, its first check and the median of
// ten more, none of which may reload. Prints the times and their ratios.
//
// The servers are this program again (LoadRoles.h).
#include "apps/Orvella5ID/Orvella5IDProfile.h"
#include "apps/Orvella7ID/Orvella7IDProfile.h"
#include "bench/orvella7-load/InDesignServer.h"
#include "bench/orvella7-load/LoadRoles.h"
#include "bench/process-timing/ProcessTiming.h"
#include "bench/support/IsolatedHome.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/session/BrowserSession.h"
#include "browser/views/MainWindow.h"
#include "browser/window/Window.h"
#include "indesign/v5/InDesign5Window.h"
#include "indesign/v6/ClassOperations6.h"
#include "indesign/v6/InDesign6Documents.h"
#include "indesign/v6/InDesign6Host.h"
#include "indesign/v6/NoHostExports.h"
#include "indesign/v6/ScriptChannel.h"
#include "indesign/v7/AEInDesignScript.h"
#include "indesign/v7/InDesign7Host.h"
#include "indesign/v7/ThumbnailExports7.h"
#include "indesign/v7/WindowCallbacks.h"
#include "platform/cfprefs/CFPreferences.h"
#include "platform/osa/ASKInitialize.h"
#include "platform/osa/ClassRegistry.h"

#include <QApplication>
#include <QProcess>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using benchtiming::median;

constexpr int kWarmChecks = 10;
constexpr auto kLoadTimeout = std::chrono::minutes(5);

// The simulated InDesign serving the document, registered with the bundle.
class Server {
public:
    Server(const QString& document, const QString& bundle)
    {
        process_.setProgram(QCoreApplication::applicationFilePath());
        process_.setArguments({ QStringLiteral("--serve"), document, bundle });
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
    }
    ~Server()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10'000))
            process_.kill();
    }
    bool ready()
    {
        while (process_.waitForReadyRead(120'000)) {
            while (process_.canReadLine()) {
                if (process_.readLine().trimmed() == "@ready")
                    return true;
            }
        }
        return false;
    }

private:
    QProcess process_;
};

struct CheckTimes {
    double firstMs = 0;
    double warmMs = 0;
};

// Loads the document through the session's window, then times the checks; nothing when the
// load did not list every graphic or a check reloaded.
std::optional<CheckTimes> timedChecks(BrowserSession& session, qint64 graphics,
    const std::function<void(Window&)>& load, const std::function<void(Window&)>& check)
{
    int reloads = 0;
    session.actions().tools.search.clearSearchResultsList
        = [&reloads, clear = session.actions().tools.search.clearSearchResultsList] {
              clear();
              ++reloads;
          };
    Window& window = session.window();
    MainWindow& mainWindow = session.mainWindow();
    window.awakeFromNib();
    mainWindow.show();
    load(window);
    const auto end = Clock::now() + kLoadTimeout;
    while (!(gInitializationProcessFinish && G_FULLPICCOUNT == graphics
        && G_DISPLAYPICCOUNT == graphics)) {
        if (Clock::now() > end)
            return std::nullopt;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QCoreApplication::processEvents();
    std::vector<double> times;
    for (int i = 0; i <= kWarmChecks; ++i) {
        const auto start = Clock::now();
        check(window);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    mainWindow.hide();
    if (reloads != 0)
        return std::nullopt;
    const double first = times.front();
    times.erase(times.begin());
    return CheckTimes { first, median(times) };
}

std::optional<CheckTimes> orvella7Recheck(qint64 graphics)
{
    ResetBrowserState();
    WindowCallbacks callbacks;
    AEInDesignScript script(callbacks);
    ThumbnailExports7 exports(script);
    BrowserSession session(
        Orvella7IDProfile(kOrvella7IDBundleIdentifier), InDesign7Host(script, exports));
    const auto times = timedChecks(
        session, graphics,
        [](Window& window) {
            window.windowDidBecomeKey();
            window.applicationDidBecomeActive();
        },
        [](Window& window) { window.applicationDidBecomeActive(); });
    DisposePictureListsInMemory();
    return times;
}

std::optional<CheckTimes> orvella5Poll(qint64 graphics)
{
    ResetBrowserState();
    osa::ASKInitialize(InDesign6ClassOperations());
    indesign::InDesignRequests glue;
    const ScriptChannel channel(NSBundle::bundleWithPath(QStringLiteral(ORVELLA5ID_BUNDLE)));
    InDesign6Documents documents(glue, channel);
    NoHostExports exports;
    BrowserSession session(Orvella5IDProfile(kOrvella5IDBundleIdentifier),
        InDesign6Host(documents, glue, channel, exports,
            [](MainWindow& mainWindow, const BrowserActions& actions, const BrowserProfile& profile,
                InDesignDocuments& documents, const ScriptChannel& channel) {
                return std::make_unique<InDesign5Window>(
                    mainWindow, actions, profile, documents, channel);
            }));
    const auto times = timedChecks(
        session, graphics,
        [](Window& window) {
            window.windowDidBecomeKey();
            window.applicationDidResignActive();
        },
        [](Window& window) { window.updateOrvella(); });
    osa::ClearClassMethods();
    DisposePictureListsInMemory();
    return times;
}

int run(const QStringList& arguments, const QString& root)
{
    std::vector<bench::ItemsAndFiles> sizes;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const std::optional<bench::ItemsAndFiles> size = bench::itemsAndFilesOf(arguments[i]);
        if (!size) {
            std::fprintf(stderr, "usage: bench_orvella5_poll [graphics:files ...]\n");
            return 2;
        }
        sizes.push_back(*size);
    }
    if (sizes.empty())
        sizes = { { 1'000, 200 }, { 10'000, 2'000 }, { 50'000, 10'000 } };
    const QString cs6 = root + QStringLiteral("/Applications/Adobe InDesign CS6.app");
    if (!bench::writeInDesignBundle(cs6, QStringLiteral("Adobe InDesign CS6"), "8.0.1"))
        return 1;
    std::printf("Orvella5ID's quiet poll step beside Orvella7ID's activation re-check of the same "
                "document, over the socket: the first check after the load and the median of %d "
                "more\n",
        kWarmChecks);
    std::printf("%9s %12s %12s %12s %12s %9s %9s\n", "graphics", "7 first ms", "7 warm ms",
        "5 first ms", "5 warm ms", "5/7 1st", "5/7 warm");
    for (const bench::ItemsAndFiles& size : sizes) {
        const std::optional<bench::LoadInputs> inputs = bench::writeLoadInputs(root, size);
        if (!inputs)
            return 1;
        Server indesign7(inputs->document, inputs->bundle);
        Server indesign5(inputs->document, cs6);
        if (!indesign7.ready() || !indesign5.ready()) {
            std::fprintf(stderr, "the simulated InDesigns did not start\n");
            return 1;
        }
        const std::optional<CheckTimes> seven = orvella7Recheck(size.items);
        const std::optional<CheckTimes> five = orvella5Poll(size.items);
        if (!seven || !five) {
            std::fprintf(stderr, "%d graphics: a load failed or a check reloaded\n", size.items);
            return 1;
        }
        std::printf("%9d %12.2f %12.2f %12.2f %12.2f %9.2f %9.2f\n", size.items, seven->firstMs,
            seven->warmMs, five->firstMs, five->warmMs, five->firstMs / seven->firstMs,
            five->warmMs / seven->warmMs);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> role = bench::runLoadRole(argc, argv))
        return *role;
    const std::optional<std::filesystem::path> home = bench::isolatedHome();
    if (!home) {
        std::fprintf(stderr, "cannot make a private home folder\n");
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int result = 0;
    {
        QApplication app(argc, argv);
        cfprefs::setCurrentApplicationID(kOrvella5IDBundleIdentifier);
        result = run(app.arguments(), QString::fromStdString(home->string()));
    }
    std::error_code error;
    std::filesystem::remove_all(*home, error);
    return result;
}
