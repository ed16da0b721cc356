// bench_orvella31_move [graphics ...]
// What the user waits for when Orvella31ID moves 200 selected pictures into a folder of the
// same file system (default documents of 200 and 20,000 graphics): each file moved, its
// graphic relinked and read back over the simulated InDesign's socket (served from a thread
// of this process, registered as the running InDesign), then the one re-read of what is left
// marked, the re-sort and the table's refill and paint. The 200 moved files are placed once
// each, scattered through the document; the other graphics share 200 further files. A first
// move and a warm one (the same files on to a second folder); beside them `mv` of the same
// 200 files in one process. Prints per size and run the move loop's time per picture, the
// time after it, mv's time per file and the loop's ratio to mv; then the loop's time per
// picture in the largest document against the smallest.
#include "bench/orvella7-load/ExifPictures.h"
#include "bench/orvella7-load/InDesignServer.h"
#include "bench/support/GeneratedDocument.h"
#include "bench/support/IsolatedHome.h"
#include "bench/support/Milliseconds.h"
#include "bench/support/SocketHost.h"
#include "platform/appkit/AlertService.h"
#include "platform/osa/WindowWidget.h"
#include "platform/spotlight/EmbeddedMetadata.h"
#include "platform/workspace/Bundle.h"
#include "platform/workspace/Registration.h"
#include "scriptapp/bridge/MoveActions.h"
#include "scriptapp/bridge/PictureReload.h"
#include "scriptapp/engine/EngineAlerts.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/engine/SortKeys.h"
#include "scriptapp/scriptside/ScriptSide.h"
#include "scriptapp/scriptside/fakes/ScriptSideTestWindows.h"
#include "scriptapp/window/ListViewRoutines.h"
#include "scriptapp/window/PictureTable.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTableView>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

using namespace scriptapp;

namespace {

constexpr int kMoved = 200;

// No one to ask: every alert is noted as failed, every panel answers the folder.
class Answers final : public appkit::AlertService {
public:
    void beep() override { }
    int runAlert(const appkit::AlertRequest& request) override
    {
        std::fprintf(stderr, "alert: %s %s\n", qPrintable(request.message),
            qPrintable(request.informativeText));
        ++alerts;
        return 0;
    }
    QStringList runPanel(const appkit::PanelRequest&) override { return { folder }; }

    QString folder;
    int alerts = 0;
};

bool processEventsUntil(const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Graphic i places moved file i / stride when i is a multiple of the stride, else one of the
// shared files.
std::optional<QString> writeDocument(
    const QString& folder, int graphics, const QStringList& moved, const QStringList& shared)
{
    const auto type = [](const QString& path) {
        return path.endsWith(QLatin1String(".tif")) ? QStringLiteral("TIFF")
                                                    : QStringLiteral("JPEG");
    };
    const auto movedLinks = bench::linksToPictures(moved, type);
    const auto sharedLinks = bench::linksToPictures(shared, type);
    if (!movedLinks || !sharedLinks)
        return std::nullopt;
    const int stride = std::max(1, graphics / kMoved);
    const auto document = bench::writeGeneratedDocument(folder,
        { QStringLiteral("Catalogue.indd"), { QStringLiteral("Photos") }, graphics, 40, [&](int i) {
             sim::indesign::Graphic graphic;
             graphic.id = 5000 + i;
             graphic.placement.layer = QStringLiteral("Photos");
             graphic.placedSize = QSizeF(64, 48);
             graphic.scaleX = graphic.scaleY = 100;
             graphic.colorSpace = QStringLiteral("RGB");
             graphic.link = i % stride == 0 && i / stride < kMoved
                 ? movedLinks.value()[i / stride]
                 : sharedLinks.value()[i % sharedLinks.value().size()];
             return graphic;
         } });
    if (!document)
        return std::nullopt;
    return document.value();
}

struct MoveFigures {
    double loopMs = 0;
    double afterMs = 0;
};

// The pictures linking files of the folder selected, then the move as HandleUserAction runs
// it: the loop, then the bracket's re-read, re-sort and refill, and the table painted.
std::optional<MoveFigures> moveSelected(scriptside::ScriptSideTestWindows& windows,
    QTableView* table, const QString& from, const QString& to, Answers& answers)
{
    std::vector<int> rows;
    for (SInt32 row = 0; row < G_DISPLAYPICCOUNT; ++row) {
        if (QString::fromUtf8(G_DISPLAYPICLIST.record(row).posixPath).startsWith(from + u'/'))
            rows.push_back(row);
    }
    if (rows.size() != std::size_t(kMoved))
        return std::nullopt;
    windows.pictureList().select(rows, false);
    QCoreApplication::processEvents();
    answers.folder = to;
    MoveFigures figures;
    KeepingTheSelection([&] {
        figures.loopMs = millisecondsOf([&] { HandleMoveSelectedPictures(kMoveFiles, to); });
        figures.afterMs = millisecondsOf([&] {
            RefreshMarkedRowsDataInFullList();
            HandleClickOnColumnHeader(kFirstColumnHeaderItemID + G_CURDLGSETTINGS.sortColumn());
        });
    });
    figures.afterMs += millisecondsOf([&] { table->viewport()->repaint(); });
    for (SInt32 row = 0; row < G_FULLPICCOUNT; ++row) {
        if (QString::fromUtf8(G_FULLPICLIST.record(row).posixPath).startsWith(from + u'/'))
            return std::nullopt; // a relink that did not take
    }
    return answers.alerts == 0 ? std::optional(figures) : std::nullopt;
}

double mvOnce(const QStringList& files, const QString& to)
{
    return millisecondsOf([&] {
        QProcess mv;
        mv.start(QStringLiteral("mv"), QStringList { QStringLiteral("-t"), to } + files);
        if (!mv.waitForFinished(-1) || mv.exitCode() != 0)
            std::abort();
    });
}

std::optional<double> measure(int graphics, const QString& root)
{
    const QString folder = root + QStringLiteral("/size-%1").arg(graphics);
    const QString bundlePath = root + QStringLiteral("/Applications/Adobe InDesign CC 2015.app");
    const QString movedFolder = folder + QStringLiteral("/moved");
    const QString sharedFolder = folder + QStringLiteral("/shared");
    for (const QString& path : { movedFolder, sharedFolder, folder + "/mv", folder + "/first",
             folder + "/warm", folder + "/mv-first", folder + "/mv-warm" }) {
        if (!QDir().mkpath(path))
            return std::nullopt;
    }
    if (!bench::writeInDesignBundle(
            bundlePath, QStringLiteral("Adobe InDesign CC 2015"), QStringLiteral("11.0.0")))
        return std::nullopt;
    const std::optional<QStringList> moved = bench::writeExifPictures(movedFolder, kMoved);
    const std::optional<QStringList> shared = bench::writeExifPictures(sharedFolder, kMoved);
    const std::optional<QStringList> mvFiles
        = bench::writeExifPictures(folder + QStringLiteral("/mv"), kMoved);
    if (!moved || !shared || !mvFiles)
        return std::nullopt;
    const std::optional<QString> document = writeDocument(folder, graphics, *moved, *shared);
    if (!document)
        return std::nullopt;
    bench::SocketHost host(*document, folder);
    const std::optional<NSBundle> bundle = NSBundle::bundleWithPath(bundlePath);
    if (!host.ready() || !bundle)
        return std::nullopt;
    QString error;
    const auto registration = workspace::Registration::registerProcess(
        QCoreApplication::applicationPid(), *bundle, host.socketPath(), &error);
    if (!registration)
        return std::nullopt;

    ResetScriptEngineState();
    Answers answers;
    InstallEngineAlertService(&answers);
    scriptside::ScriptSideTestWindows windows;
    scriptside::ScriptSide side(windows.model());
    side.applicationLaunched();
    G_USERPREFS.settings.setSortColumn(1);
    G_USERPREFS.settings.setSortOrder(kSortAscending);
    osa::WindowWidget widget(windows.main());
    widget.show();
    if (!processEventsUntil(
            [&] { return widget.windowHandle() && widget.windowHandle()->isExposed(); }))
        return std::nullopt;
    side.mainWindowLoaded();
    std::optional<scriptside::LoadResult> result;
    if (!side.loadFrontDocument([&](scriptside::LoadResult r) { result = r; })
        || !processEventsUntil([&] { return result.has_value(); })
        || result != scriptside::LoadResult::loaded)
        return std::nullopt;
    auto* table = static_cast<QTableView*>(widget.widgetFor(windows.pictureList()));

    std::optional<double> firstPerPicture;
    QString from = movedFolder;
    QStringList mvFrom = *mvFiles;
    for (const char* run : { "first", "warm" }) {
        const QString to = folder + u'/' + QLatin1String(run);
        const std::optional<MoveFigures> f = moveSelected(windows, table, from, to, answers);
        if (!f) {
            std::fprintf(stderr, "the %s move of %d graphics failed\n", run, graphics);
            return std::nullopt;
        }
        const QString mvTo = folder + QStringLiteral("/mv-") + QLatin1String(run);
        const double mv = mvOnce(mvFrom, mvTo);
        const double perPicture = f->loopMs / kMoved;
        std::printf("%9d %6s %14.3f %12.1f %12.3f %8.1fx\n", graphics, run, perPicture, f->afterMs,
            mv / kMoved, f->loopMs / mv);
        std::fflush(stdout);
        if (!firstPerPicture)
            firstPerPicture = perPicture;
        from = to;
        for (QString& file : mvFrom)
            file = mvTo + u'/' + file.section(u'/', -1);
    }
    side.mainWindowClosed();
    InstallEngineAlertService(nullptr);
    ResetScriptEngineState();
    return firstPerPicture;
}

} // namespace

int main(int argc, char** argv)
{
    // Every setting, cache and registry entry of the run in a private home.
    const std::optional<std::filesystem::path> home = bench::isolatedHome();
    if (!home) {
        std::fprintf(stderr, "cannot make a private home folder\n");
        return 1;
    }
    const QString root = QFile::decodeName(home->c_str());
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::max(kMoved, std::atoi(argv[i])));
    if (sizes.empty())
        sizes = { 200, 20'000 };
    spotlight::PrepareExiv2();
    std::printf("Orvella31ID moving %d selected pictures into a folder, relinked and read back "
                "over the socket; beside mv of %d files\n",
        kMoved, kMoved);
    std::printf("%9s %6s %14s %12s %12s %9s\n", "graphics", "run", "loop ms/pict", "after ms",
        "mv ms/file", "loop/mv");
    std::vector<double> perPicture;
    for (const int graphics : sizes) {
        const std::optional<double> figure = measure(graphics, root);
        if (!figure)
            break;
        perPicture.push_back(*figure);
    }
    if (perPicture.size() > 1 && perPicture.size() == sizes.size())
        std::printf("loop time per picture, largest document against smallest (first runs): "
                    "%.2f\n",
            perPicture.back() / perPicture.front());
    std::filesystem::remove_all(*home);
    return perPicture.size() == sizes.size() ? 0 : 1;
}
