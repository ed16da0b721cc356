// bench_xtension_window [--rounds N] [--xtension <file.so>] [--host-bundle <Name.app>]
//                       [--menu-item <title>] [--window <title>] [boxes:files ...]
// The XTension's window as the user waits for it, per size (default 1000:200 10000:2000
// 100000:20000): a generated layout of picture boxes placing JPEG and TIFF camera pictures in
// turn, 50 to a page, open in the simulated QuarkXPress, its program started from a copy of
// the host bundle that holds only the XTension (default Orvella7 in the version 7 host), timed
// from the menu command to the window's list holding every box, painted, then checked sorted
// by name. In the same round, beside it: Orvella7ID's first load of a freshly opened document
// of as many graphics over the same files (LoadRoles.h). Every round starts every program
// afresh: both are the user's first wait. Prints per size the medians, their ratio, µs per
// box and per graphic, and how the µs per box grow from 10,000 to the largest size.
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

using Size = bench::ItemsAndFiles; // boxes and files
using benchtiming::median;

struct Options {
    int rounds = 5;
    QString xtension = QStringLiteral(DEFAULT_XTENSION);
    QString hostBundle = QStringLiteral(DEFAULT_HOST_BUNDLE);
    QString menuItem = QStringLiteral("Kestrin Orvella...");
    QString window; // the XTension's file name without ".so" unless given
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
    double windowMs = 0;
    double loadMs = 0;
};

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

    std::vector<double> windows, loads;
    for (int round = 0; round < options.rounds; ++round) {
        QString error;
        std::optional<double> window;
        {
            const auto host = bench::HostProgramRun::start(options.hostBundle, options.xtension,
                kNameColumn, *project, inputs->folder, &error);
            if (host) {
                window = host->openWindow(options.menuItem, options.window, size.items);
                if (window && !sortedByName(*host, options.window, fileNames))
                    error = QStringLiteral("the list is not sorted by name");
            }
        }
        const auto pair = bench::LoadPair::start(
            inputs->document, inputs->bundle, size.items, bench::Deliverable::orvella7ID);
        const std::optional<bench::LoadRun> load = pair ? pair->load() : std::nullopt;
        if (!window || !load || !error.isEmpty()) {
            std::fprintf(stderr, "round %d failed: %s\n", round + 1,
                qPrintable(error.isEmpty() ? QStringLiteral("no complete list in time") : error));
            return std::nullopt;
        }
        windows.push_back(*window);
        loads.push_back(load->ms);
    }
    return SizeFigures { median(windows), median(loads) };
}

std::optional<Options> parse(const QStringList& arguments)
{
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool valued = argument.startsWith(QLatin1String("--")) && i + 1 < arguments.size();
        if (valued && argument == QLatin1String("--rounds"))
            options.rounds = arguments[++i].toInt();
        else if (valued && argument == QLatin1String("--xtension"))
            options.xtension = QFileInfo(arguments[++i]).absoluteFilePath();
        else if (valued && argument == QLatin1String("--host-bundle"))
            options.hostBundle = QFileInfo(arguments[++i]).absoluteFilePath();
        else if (valued && argument == QLatin1String("--menu-item"))
            options.menuItem = arguments[++i];
        else if (valued && argument == QLatin1String("--window"))
            options.window = arguments[++i];
        else if (const std::optional<Size> size = bench::itemsAndFilesOf(argument))
            options.sizes.push_back(*size);
        else
            return std::nullopt;
    }
    if (options.rounds < 1)
        return std::nullopt;
    if (options.window.isEmpty())
        options.window = QFileInfo(options.xtension).completeBaseName();
    if (options.sizes.empty())
        options.sizes = { { 1'000, 200 }, { 10'000, 2'000 }, { 100'000, 20'000 } };
    return options;
}

int runAllSizes(const QStringList& arguments, const QString& root)
{
    const std::optional<Options> options = parse(arguments);
    if (!options) {
        std::fprintf(stderr,
            "usage: bench_xtension_window [--rounds N] [--xtension <file.so>] [--host-bundle "
            "<Name.app>] [--menu-item <title>] [--window <title>] [boxes:files ...]\n");
        return 2;
    }
    std::printf("%s's window in %s, from the menu command to the list of every box painted, "
                "beside Orvella7ID's first load of as many graphics (offscreen); each the first "
                "of its programs; median of %d rounds\n",
        qPrintable(options->window), qPrintable(QFileInfo(options->hostBundle).fileName()),
        options->rounds);
    std::printf("%9s %7s %11s %11s %9s %9s %9s\n", "boxes", "files", "window ms", "load ms",
        "win/load", "µs/box", "µs/gr");
    std::vector<std::pair<int, double>> perBox;
    for (const Size& size : options->sizes) {
        const std::optional<SizeFigures> f = measure(size, *options, root);
        if (!f)
            return 1;
        perBox.emplace_back(size.items, f->windowMs * 1000.0 / size.items);
        std::printf("%9d %7d %11.1f %11.1f %9.2f %9.2f %9.2f\n", size.items, size.files,
            f->windowMs, f->loadMs, f->windowMs / f->loadMs, perBox.back().second,
            f->loadMs * 1000.0 / size.items);
        std::fflush(stdout);
    }
    bench::printGrowth("box", perBox);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::runLoadBench(argc, argv, runAllSizes);
}
