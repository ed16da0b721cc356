// bench_xtension_window [--rounds N] [boxes:files ...]
// The XTensions' window as the user waits for it, per size (default 1000:200 10000:2000
// 100000:20000): a generated layout of picture boxes placing JPEG and TIFF camera pictures in
// turn, 50 to a page, open in the simulated QuarkXPress, its program started from a copy of
// the host bundle that holds only the XTension, timed from the menu command to the window's
// list holding every box, painted, then checked sorted by name: Orvella7 in the version 7
// host and Orvella6 in the version 10 host. In the same round, beside them: Orvella7ID's first
// load of a freshly opened document of as many graphics over the same files (LoadRoles.h).
// Every round starts every program afresh: each is the user's first wait. Prints per size the
// medians, Orvella7's window beside the load and Orvella6's beside Orvella7's, µs per box and
// per graphic, and how the µs per box grow from 10,000 to the largest size.
//
// Orvella7ID's two processes are this program again (LoadRoles.h).
#include "bench/orvella7-load/LoadRoles.h"
#include "bench/process-timing/ProcessTiming.h"
#include "bench/support/GeneratedProject.h"
#include "bench/xtension-window/HostProgramRun.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kBoxesPerPage = 50;
constexpr int kNameColumn = 2; // of the list as the XTension first shows it
const QString kMenuItem = QStringLiteral("Kestrin Orvella...");

using Size = bench::ItemsAndFiles; // boxes and files
using benchtiming::median;

// An XTension in the host it is made for; its window is titled with its file's base name.
struct XTensionInHost {
    QString xtension;
    QString hostBundle;

    QString window() const { return QFileInfo(xtension).completeBaseName(); }
};
const XTensionInHost kOrvella7 { QStringLiteral(ORVELLA7_XTENSION),
    QStringLiteral(ORVELLA7_HOST_BUNDLE) };
const XTensionInHost kOrvella6 { QStringLiteral(ORVELLA6_XTENSION),
    QStringLiteral(ORVELLA6_HOST_BUNDLE) };

struct Options {
    int rounds = 5;
    std::vector<Size> sizes;
};

// The column of the window's list that shows the names: the one that holds the file names.
bool sortedByName(bench::HostProgramRun& host, const QString& window, const QStringList& files)
{
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (int column = 0; column < 4; ++column) {
        const QStringList names = host.column(window, column);
        if (names.isEmpty() || !files.contains(names.first()))
            continue;
        return std::is_sorted(names.begin(), names.end(),
            [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    }
    return false;
}

struct SizeFigures {
    double orvella7Ms = 0;
    double orvella6Ms = 0;
    double loadMs = 0;
};

// Milliseconds from the menu command to the sorted list of every box; nothing, with the
// reason printed, when the window did not show it.
std::optional<double> openWindow(const XTensionInHost& plugin, const Size& size,
    const QString& project, const QString& folder, const QStringList& fileNames)
{
    QString error;
    std::optional<double> window;
    const auto host = bench::HostProgramRun::start(
        plugin.hostBundle, plugin.xtension, kNameColumn, project, folder, &error);
    if (host) {
        window = host->openWindow(kMenuItem, plugin.window(), size.items);
        if (window && !sortedByName(*host, plugin.window(), fileNames))
            error = QStringLiteral("the list is not sorted by name");
    }
    if (window && error.isEmpty())
        return window;
    std::fprintf(stderr, "%s: %s\n", qPrintable(plugin.window()),
        qPrintable(error.isEmpty() ? QStringLiteral("no complete list in time") : error));
    return std::nullopt;
}

std::optional<SizeFigures> measure(const Size& size, const Options& options, const QString& root)
{
    const std::optional<bench::LoadInputs> inputs = bench::writeLoadInputs(root, size);
    if (!inputs)
        return std::nullopt;
    const std::optional<QString> project = bench::writeGeneratedProject(inputs->folder,
        { QStringLiteral("Catalogue.qxp"), size.items, kBoxesPerPage, inputs->pictures });
    if (!project) {
        std::fprintf(stderr, "cannot write the project into %s\n", qPrintable(inputs->folder));
        return std::nullopt;
    }
    QStringList fileNames;
    for (const QString& picture : inputs->pictures)
        fileNames << QFileInfo(picture).fileName();

    std::vector<double> orvella7, orvella6, loads;
    for (int round = 0; round < options.rounds; ++round) {
        const std::optional<double> window7
            = openWindow(kOrvella7, size, *project, inputs->folder, fileNames);
        const std::optional<double> window6 = window7
            ? openWindow(kOrvella6, size, *project, inputs->folder, fileNames)
            : std::nullopt;
        if (!window6) {
            std::fprintf(stderr, "round %d failed\n", round + 1);
            return std::nullopt;
        }
        const auto pair = bench::LoadPair::start(
            inputs->document, inputs->bundle, size.items, bench::Deliverable::orvella7ID);
        const std::optional<bench::LoadRun> load = pair ? pair->load() : std::nullopt;
        if (!load) {
            std::fprintf(stderr, "round %d failed: no load of Orvella7ID\n", round + 1);
            return std::nullopt;
        }
        orvella7.push_back(*window7);
        orvella6.push_back(*window6);
        loads.push_back(load->ms);
    }
    return SizeFigures { median(orvella7), median(orvella6), median(loads) };
}

std::optional<Options> parse(const QStringList& arguments)
{
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--rounds") && i + 1 < arguments.size())
            options.rounds = arguments[++i].toInt();
        else if (const std::optional<Size> size = bench::itemsAndFilesOf(argument))
            options.sizes.push_back(*size);
        else
            return std::nullopt;
    }
    if (options.rounds < 1)
        return std::nullopt;
    if (options.sizes.empty())
        options.sizes = { { 1'000, 200 }, { 10'000, 2'000 }, { 100'000, 20'000 } };
    return options;
}

int runAllSizes(const QStringList& arguments, const QString& root)
{
    const std::optional<Options> options = parse(arguments);
    if (!options) {
        std::fprintf(stderr, "usage: bench_xtension_window [--rounds N] [boxes:files ...]\n");
        return 2;
    }
    std::printf("The XTensions' window, from the menu command to the list of every box painted: "
                "Orvella7 in %s (v7), Orvella6 in %s (v6), beside Orvella7ID's first load of as "
                "many graphics (offscreen); each the first of its programs; median of %d "
                "rounds\n",
        qPrintable(QFileInfo(kOrvella7.hostBundle).fileName()),
        qPrintable(QFileInfo(kOrvella6.hostBundle).fileName()), options->rounds);
    std::printf("%9s %7s %9s %9s %9s %8s %8s %9s %9s %9s\n", "boxes", "files", "v7 ms", "v6 ms",
        "load ms", "v7/load", "v6/v7", "v7 µs/box", "v6 µs/box", "µs/gr");
    std::vector<std::pair<int, double>> perBox7, perBox6;
    for (const Size& size : options->sizes) {
        const std::optional<SizeFigures> f = measure(size, *options, root);
        if (!f)
            return 1;
        perBox7.emplace_back(size.items, f->orvella7Ms * 1000.0 / size.items);
        perBox6.emplace_back(size.items, f->orvella6Ms * 1000.0 / size.items);
        std::printf("%9d %7d %9.1f %9.1f %9.1f %8.2f %8.2f %9.2f %9.2f %9.2f\n", size.items,
            size.files, f->orvella7Ms, f->orvella6Ms, f->loadMs, f->orvella7Ms / f->loadMs,
            f->orvella6Ms / f->orvella7Ms, perBox7.back().second, perBox6.back().second,
            f->loadMs * 1000.0 / size.items);
        std::fflush(stdout);
    }
    bench::printGrowth("Orvella7 box", perBox7);
    bench::printGrowth("Orvella6 box", perBox6);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::runLoadBench(argc, argv, runAllSizes);
}
