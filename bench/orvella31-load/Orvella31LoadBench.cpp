// bench_orvella31_load [--rounds N] [graphics ...]
// Orvella31ID's load as the user waits for it, per size (default 2000 and 20000 graphics, a
// fifth as many picture files): a generated document whose graphics place JPEG and TIFF camera
// pictures in turn, served by the simulated InDesign on its socket from a thread of this
// process, which is registered as the running InDesign CC 2015. Timed from the first request
// (the front-most InDesign looked up) until the table, sorted by name, has been painted by
// the window's Qt view. Beside it in the same run, Orvella7ID's load of the same document
// through its main window (bench/orvella7-load's), over the same socket. Warm caches: the
// first load of each goes untimed. Prints per size the medians, their ratio and µs per graphic,
// and the growth per graphic from the smallest to the largest size.
//
// Then the engine's sort of the display list by name, at 2,000, 20,000 and 200,000 rows, on
// names sorted, reversed, rising then falling, and one folder placed twice (every name twice,
// in runs): the time against n log n, relative to the smallest size.
#include "bench/orvella7-load/ExifPictures.h"
#include "bench/orvella7-load/InDesignServer.h"
#include "bench/orvella7-load/LoadDocument.h"
#include "bench/orvella7-load/WindowLoad.h"
#include "bench/support/Milliseconds.h"
#include "bench/support/SocketHost.h"
#include "platform/osa/WindowWidget.h"
#include "platform/spotlight/EmbeddedMetadata.h"
#include "platform/workspace/Bundle.h"
#include "platform/workspace/Registration.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/engine/SortKeys.h"
#include "scriptapp/scriptside/ScriptSide.h"
#include "scriptapp/scriptside/fakes/ScriptSideTestWindows.h"

#include <QApplication>
#include <QDir>
#include <QTableView>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

using namespace scriptapp;

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool processEventsUntil(const std::function<bool()>& condition)
{
    const auto end = Clock::now() + std::chrono::minutes(5);
    while (!condition()) {
        if (Clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Every graphic in the table, ordered by name.
bool tableShownSorted(scriptside::ScriptSideTestWindows& windows, int graphics)
{
    osa::TableView& table = windows.pictureList();
    if (table.rowCount() != graphics || G_DISPLAYPICCOUNT != graphics)
        return false;
    for (int row = 1; row < graphics; ++row) {
        if (table.row(row - 1).cells.value(1) > table.row(row).cells.value(1))
            return false;
    }
    return true;
}

// One load of the front document through a fresh window "Main", shown and exposed first.
std::optional<double> orvella31Load(int graphics)
{
    ResetScriptEngineState();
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
    QCoreApplication::processEvents();
    auto* table = static_cast<QTableView*>(widget.widgetFor(windows.pictureList()));

    std::optional<scriptside::LoadResult> result;
    const auto start = Clock::now();
    if (!side.loadFrontDocument([&](scriptside::LoadResult r) { result = r; })
        || !processEventsUntil([&] { return result.has_value(); }))
        return std::nullopt;
    table->viewport()->repaint();
    const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const bool shown
        = result == scriptside::LoadResult::loaded && tableShownSorted(windows, graphics);
    side.mainWindowClosed();
    ResetScriptEngineState();
    return shown ? std::optional(elapsed) : std::nullopt;
}

struct LoadFigures {
    double orvella31Ms = 0;
    double orvella7Ms = 0;
};

std::optional<LoadFigures> measureLoads(int graphics, const QString& root, int rounds)
{
    const QString folder = root + QStringLiteral("/size-%1").arg(graphics);
    const QString bundlePath = root + QStringLiteral("/Applications/Adobe InDesign CC 2015.app");
    if (!QDir().mkpath(folder)
        || !bench::writeInDesignBundle(
            bundlePath, QStringLiteral("Adobe InDesign CC 2015"), QStringLiteral("11.0.0")))
        return std::nullopt;
    const QString pictureFolder = root + QStringLiteral("/pictures");
    const std::optional<QStringList> pictures = QDir().mkpath(pictureFolder)
        ? bench::writeExifPictures(pictureFolder, std::max(1, graphics / 5))
        : std::nullopt;
    if (!pictures)
        return std::nullopt;
    const auto document = bench::writeLoadDocument(folder, graphics, *pictures);
    if (!document) {
        std::fprintf(stderr, "%s\n", qPrintable(document.error().message));
        return std::nullopt;
    }
    bench::SocketHost host(document.value(), folder);
    const std::optional<NSBundle> bundle = NSBundle::bundleWithPath(bundlePath);
    if (!host.ready() || !bundle)
        return std::nullopt;
    QString error;
    const auto registration = workspace::Registration::registerProcess(
        QCoreApplication::applicationPid(), *bundle, host.socketPath(), &error);
    if (!registration) {
        std::fprintf(stderr, "cannot register as InDesign: %s\n", qPrintable(error));
        return std::nullopt;
    }
    const auto orvella7 = [graphics]() -> std::optional<double> {
        const auto run = bench::loadThroughWindow(graphics, bench::Deliverable::orvella7ID);
        return run ? std::optional(run->milliseconds) : std::nullopt;
    };
    if (!orvella31Load(graphics) || !orvella7()) {
        std::fprintf(stderr, "the first loads failed\n");
        return std::nullopt;
    }
    std::vector<double> loads31;
    std::vector<double> loads7;
    for (int round = 0; round < rounds; ++round) {
        const std::optional<double> load31 = orvella31Load(graphics);
        const std::optional<double> load7 = orvella7();
        if (!load31 || !load7) {
            std::fprintf(stderr, "round %d failed\n", round + 1);
            return std::nullopt;
        }
        loads31.push_back(*load31);
        loads7.push_back(*load7);
    }
    return LoadFigures { median(loads31), median(loads7) };
}

// The display list of n rows named after the pattern, in the order it gives.
void nameRows(int rows, const std::function<int(int)>& nameNumber)
{
    ResetScriptEngineState();
    G_FULLPICCOUNT = rows;
    if (InitializePictureListsInMemory(rows) != noErr)
        std::abort();
    picinfo record;
    std::memset(&record, 0, sizeof record);
    char name[32];
    for (int row = 0; row < rows; ++row) {
        record.firstKeyID = row + 1;
        const int length = std::snprintf(name, sizeof name, "IMG_%07d.jpg", nameNumber(row));
        record.cells[kCellName].text[0] = UInt8(length);
        std::memcpy(record.cells[kCellName].text + 1, name, std::size_t(length));
        G_DISPLAYPICLIST.store(row, record);
    }
    G_DISPLAYPICCOUNT = rows;
    G_CURDLGSETTINGS.setSortColumn(1);
    G_CURDLGSETTINGS.setSortOrder(kSortAscending);
}

void benchSorts()
{
    const struct {
        const char* name;
        std::function<int(int row, int rows)> number;
    } inputs[] = {
        { "sorted", [](int row, int) { return row; } },
        { "reversed", [](int row, int rows) { return rows - row; } },
        { "rise then fall",
            [](int row, int rows) { return row < rows / 2 ? 2 * row : 2 * (rows - row) - 1; } },
        { "one folder twice", [](int row, int rows) { return row % (rows / 2); } },
    };
    const int sizes[] = { 2'000, 20'000, 200'000 };
    std::printf(
        "\nThe engine's sort by name (warm; ms, and time / n log n against %d rows)\n", sizes[0]);
    std::printf("%18s", "input");
    for (const int rows : sizes)
        std::printf(" %12d %8s", rows, "growth");
    std::printf("\n");
    for (const auto& input : inputs) {
        std::printf("%18s", input.name);
        double reference = 0;
        for (const int rows : sizes) {
            std::vector<double> times;
            for (int round = 0; round < 3; ++round) {
                nameRows(rows, [&](int row) { return input.number(row, rows); });
                times.push_back(millisecondsOf(SortPictureList));
            }
            const double perNLogN = median(times) / (rows * std::log2(double(rows)));
            if (reference == 0)
                reference = perNLogN;
            std::printf(" %12.2f %8.2f", median(times), perNLogN / reference);
        }
        std::printf("\n");
    }
    ResetScriptEngineState();
}

int run(const QStringList& arguments, const QString& root)
{
    int rounds = 5;
    std::vector<int> sizes;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--rounds") && i + 1 < arguments.size()) {
            rounds = std::max(1, arguments[++i].toInt());
            continue;
        }
        sizes.push_back(std::max(1, arguments[i].toInt()));
    }
    if (sizes.empty())
        sizes = { 2'000, 20'000 };
    spotlight::PrepareExiv2();
    std::printf("Orvella31ID's and Orvella7ID's loads through their windows (offscreen, painted), "
                "over the socket, warm; median of %d rounds\n",
        rounds);
    std::printf("%9s %12s %11s %7s %10s %9s\n", "graphics", "31 load ms", "7 load ms", "31/7",
        "31 µs/gr", "7 µs/gr");
    std::vector<std::pair<double, double>> perGraphic;
    for (const int graphics : sizes) {
        const std::optional<LoadFigures> f = measureLoads(graphics, root, rounds);
        if (!f)
            return 1;
        perGraphic.emplace_back(f->orvella31Ms * 1000 / graphics, f->orvella7Ms * 1000 / graphics);
        std::printf("%9d %12.1f %11.1f %7.2f %10.2f %9.2f\n", graphics, f->orvella31Ms,
            f->orvella7Ms, f->orvella31Ms / f->orvella7Ms, perGraphic.back().first,
            perGraphic.back().second);
        std::fflush(stdout);
    }
    if (perGraphic.size() > 1) {
        std::printf("µs per graphic, largest size against smallest: Orvella31ID %.2f, "
                    "Orvella7ID %.2f\n",
            perGraphic.back().first / perGraphic.front().first,
            perGraphic.back().second / perGraphic.front().second);
    }
    benchSorts();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Every setting, cache and registry entry of the run in a private home.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    for (const auto& [variable, folder] : { std::pair { "HOME", "home" },
             { "XDG_CONFIG_HOME", "home/.config" }, { "XDG_CACHE_HOME", "home/.cache" },
             { "XDG_DATA_HOME", "home/.local/share" }, { "XDG_RUNTIME_DIR", "run" } }) {
        const QString path = home.filePath(QLatin1String(folder));
        QDir().mkpath(path);
        setenv(variable, QFile::encodeName(path).constData(), 1);
    }
    QFile::setPermissions(home.filePath(QStringLiteral("run")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    return run(app.arguments(), home.path());
}
