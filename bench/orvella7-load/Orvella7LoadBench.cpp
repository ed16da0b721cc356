// bench_orvella7_load [--rounds N] [graphics:files ...]
// Orvella7ID's full load as the user waits for it, per size (default 1000:200 10000:2000
// 50000:10000 100000:20000): a generated document whose graphics place JPEG and TIFF camera
// pictures in turn, served by the simulated InDesign in a process of its own; in a second
// process the program's session with its main window shown on the offscreen platform, timed
// from the first activation to the list sorted by name and painted, every progress redraw
// painted on the way. Each round starts both processes afresh, the document freshly opened:
// the first load is the user's first wait (the host's caches and the program's empty), the
// second a warm one; one `exiv2 -q -pa` over the same files runs right after each, and the
// files split over as many exiv2 processes as the load reads files on threads (xargs -P) after
// the first. Beside it in the same round, the same two loads of Orvella6ID against the
// simulated InDesign CC 2014 serving the same document (its glue, its bundle's CalledMethods),
// and at the end the median time of one of its handler calls, script load included. Prints per
// size the medians, their ratios, µs per graphic, Orvella7ID's peak resident memory and its
// memory beyond start-up per graphic (a load after the heap was trimmed, against the memory
// held just before its activation, the window already shown); then the rounds' own ratios of
// the warm load to the split and the single exiv2 run and of the first load to the warm one,
// as minimum, median and maximum, with the machine's load average after the size's rounds.
//
// The processes are this program again (LoadRoles.h).
#include "bench/orvella7-load/Exiv2Runs.h"
#include "bench/orvella7-load/LoadRoles.h"
#include "bench/process-timing/ProcessTiming.h"
#include "platform/spotlight/EmbeddedMetadata.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace {

using benchtiming::median;

struct SizeFigures {
    double firstMs = 0;
    double warmMs = 0;
    double exiv2FirstMs = 0; // the exiv2 run beside the first load
    double exiv2WarmMs = 0; // and beside the warm one
    double parallelExiv2Ms = 0;
    double first6Ms = 0; // Orvella6ID's
    double warm6Ms = 0;
    double handlerMicroseconds = 0; // one of Orvella6ID's handler calls
    int threads = 0;
    int redraws = 0; // paints of the count text during a first load
    long peakKiB = 0;
    double beyondStartUpKiBPerGraphic = 0;
    // Each round's own ratios.
    std::vector<double> warmToParallel, warmToExiv2, firstToWarm;
    double loadAverage = 0; // over the last minute, after the rounds
};

struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};

Spread spreadOf(const std::vector<double>& values)
{
    if (values.empty())
        return {};
    const auto [min, max] = std::minmax_element(values.begin(), values.end());
    return { *min, median(values), *max };
}

// The first and the warm load of a fresh pair.
struct PairLoads {
    bench::LoadRun first;
    bench::LoadRun warm;
};

std::optional<PairLoads> firstAndWarm(bench::LoadPair& pair, const std::function<void()>& between)
{
    const std::optional<bench::LoadRun> first = pair.load();
    between();
    const std::optional<bench::LoadRun> warm = pair.load();
    if (!first || !warm)
        return std::nullopt;
    return PairLoads { *first, *warm };
}

std::optional<SizeFigures> measure(
    const bench::ItemsAndFiles& size, const QString& root, int rounds)
{
    const std::optional<bench::LoadInputs> inputs = bench::writeLoadInputs(root, size);
    if (!inputs)
        return std::nullopt;
    const QStringList& pictures = inputs->pictures;
    // The files read once before the first round, by exiv2: every round finds them cached.
    if (bench::timedExiv2(pictures) < 0) {
        std::fprintf(stderr, "exiv2 failed\n");
        return std::nullopt;
    }

    SizeFigures figures;
    std::vector<double> firsts, warms, exiv2Firsts, exiv2Warms, parallels, paints, firsts6, warms6;
    for (int round = 0; round < rounds; ++round) {
        const auto pair = bench::LoadPair::start(
            inputs->document, inputs->bundle, size.items, bench::Deliverable::orvella7ID);
        if (!pair) {
            std::fprintf(stderr, "round %d: the processes did not start\n", round + 1);
            return std::nullopt;
        }
        figures.threads = pair->threads();
        const std::optional<PairLoads> loads
            = firstAndWarm(*pair, [&] { exiv2Firsts.push_back(bench::timedExiv2(pictures)); });
        exiv2Warms.push_back(bench::timedExiv2(pictures));
        parallels.push_back(bench::timedParallelExiv2(pictures, figures.threads));
        const auto pair6 = bench::LoadPair::start(
            inputs->document, inputs->bundle6, size.items, bench::Deliverable::orvella6ID);
        const std::optional<PairLoads> loads6 = pair6 ? firstAndWarm(*pair6, [] {}) : std::nullopt;
        if (!loads || !loads6 || exiv2Firsts.back() < 0 || exiv2Warms.back() < 0
            || parallels.back() < 0) {
            std::fprintf(stderr, "round %d failed\n", round + 1);
            return std::nullopt;
        }
        firsts.push_back(loads->first.ms);
        warms.push_back(loads->warm.ms);
        figures.warmToParallel.push_back(loads->warm.ms / parallels.back());
        figures.warmToExiv2.push_back(loads->warm.ms / exiv2Warms.back());
        figures.firstToWarm.push_back(loads->first.ms / loads->warm.ms);
        paints.push_back(loads->first.paints);
        firsts6.push_back(loads6->first.ms);
        warms6.push_back(loads6->warm.ms);
        if (round + 1 == rounds) {
            figures.handlerMicroseconds = pair6->handlerMicroseconds();
            pair->trim();
            const std::optional<bench::LoadRun> counted = pair->load();
            if (!counted)
                return std::nullopt;
            figures.beyondStartUpKiBPerGraphic = double(counted->extraBytes) / 1000.0 / size.items;
            figures.peakKiB = pair->finish();
        }
    }
    figures.firstMs = median(firsts);
    figures.warmMs = median(warms);
    figures.exiv2FirstMs = median(exiv2Firsts);
    figures.exiv2WarmMs = median(exiv2Warms);
    figures.parallelExiv2Ms = median(parallels);
    figures.first6Ms = median(firsts6);
    figures.warm6Ms = median(warms6);
    figures.redraws = int(median(paints));
    double loadAverage[1] = { 0 };
    if (getloadavg(loadAverage, 1) == 1)
        figures.loadAverage = loadAverage[0];
    return figures;
}

int runAllSizes(const QStringList& arguments, const QString& root)
{
    int rounds = 5;
    std::vector<bench::ItemsAndFiles> sizes;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--rounds") && i + 1 < arguments.size()) {
            rounds = arguments[++i].toInt();
            continue;
        }
        const std::optional<bench::ItemsAndFiles> size = bench::itemsAndFilesOf(arguments[i]);
        if (!size) {
            std::fprintf(stderr, "usage: bench_orvella7_load [--rounds N] [graphics:files ...]\n");
            return 2;
        }
        sizes.push_back(*size);
    }
    if (sizes.empty())
        sizes = { { 1'000, 200 }, { 10'000, 2'000 }, { 50'000, 10'000 }, { 100'000, 20'000 } };
    if (rounds < 1)
        return 2;

    spotlight::PrepareExiv2();
    std::printf("Orvella7ID's full load through its main window (offscreen, painted), over the "
                "socket: the first load of a freshly opened document and a warm one, each beside "
                "one exiv2 run, and Orvella6ID's the same; median of %d rounds\n",
        rounds);
    std::printf("%9s %7s %9s %9s %9s %9s %11s %8s %8s %11s %8s %8s %9s %7s %9s %9s %7s %7s %10s\n",
        "graphics", "files", "first ms", "exiv2 ms", "warm ms", "exiv2 ms", "exiv2×P ms",
        "first/ex", "warm/ex", "first/ex×P", "µs/gr 1st", "µs/gr wm", "peak MiB", "redraws",
        "6 1st ms", "6 warm ms", "6/7 1st", "6/7 wm", "handler µs");
    std::vector<std::pair<int, double>> firstPerGraphic, warmPerGraphic, first6PerGraphic;
    for (const bench::ItemsAndFiles& size : sizes) {
        const std::optional<SizeFigures> f = measure(size, root, rounds);
        if (!f)
            return 1;
        firstPerGraphic.emplace_back(size.items, f->firstMs * 1000.0 / size.items);
        warmPerGraphic.emplace_back(size.items, f->warmMs * 1000.0 / size.items);
        first6PerGraphic.emplace_back(size.items, f->first6Ms * 1000.0 / size.items);
        std::printf("%9d %7d %9.1f %9.1f %9.1f %9.1f %11.1f %8.2f %8.2f %11.2f %8.2f %8.2f %9.1f "
                    "%7d %9.1f %9.1f %7.2f %7.2f %10.1f\n",
            size.items, size.files, f->firstMs, f->exiv2FirstMs, f->warmMs, f->exiv2WarmMs,
            f->parallelExiv2Ms, f->firstMs / f->exiv2FirstMs, f->warmMs / f->exiv2WarmMs,
            f->firstMs / f->parallelExiv2Ms, firstPerGraphic.back().second,
            warmPerGraphic.back().second, f->peakKiB / 1024.0, f->redraws, f->first6Ms, f->warm6Ms,
            f->first6Ms / f->firstMs, f->warm6Ms / f->warmMs, f->handlerMicroseconds);
        std::printf("  (exiv2×P: %d processes, as many as the load's file-reading threads; "
                    "memory beyond start-up %.2f KB per graphic)\n",
            f->threads, f->beyondStartUpKiBPerGraphic);
        const Spread parallel = spreadOf(f->warmToParallel);
        const Spread single = spreadOf(f->warmToExiv2);
        const Spread firstToWarm = spreadOf(f->firstToWarm);
        std::printf("  rounds' ratios (min / median / max), n %zu, load average %.1f: warm/exiv2×P "
                    "%.2f / %.2f / %.2f, warm/exiv2 %.2f / %.2f / %.2f, first/warm %.2f / %.2f / "
                    "%.2f\n",
            f->warmToParallel.size(), f->loadAverage, parallel.min, parallel.median, parallel.max,
            single.min, single.median, single.max, firstToWarm.min, firstToWarm.median,
            firstToWarm.max);
        std::fflush(stdout);
    }
    bench::printGrowth("graphic of Orvella7ID's first load", firstPerGraphic);
    bench::printGrowth("graphic of Orvella7ID's warm load", warmPerGraphic);
    bench::printGrowth("graphic of Orvella6ID's first load", first6PerGraphic);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::runLoadBench(argc, argv, runAllSizes);
}
