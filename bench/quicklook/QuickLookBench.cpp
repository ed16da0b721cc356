// bench_quicklook [pictures] [threads] [runs]
// Grid-size (240) thumbnails of camera photos (4000 × 3000 JPEGs made here, 300 unless told)
// on every core (or the threads given), each run timed from outside the process that makes
// them: (a) a process of ours making them through the Quick Look stand-in with an empty
// freedesktop cache, (b) vipsthumbnail, as many processes as (a) has threads, each over its
// share of the files, writing PNGs as the cache does, (c) the process of (a) again, the cache
// now warm. The runs interleave; prints each run, the ratios' minimum, median and maximum, the
// peak resident memory of (a)'s process and the load average.
//
// bench_quicklook --thumbnails THREADS FOLDER is the process of (a) and (c): the thumbnails of
// the folder's JPEGs on that many threads; prints its peak resident memory in KiB, exit code 1
// when one could not be made.
#include "bench/process-timing/ProcessTiming.h"
#include "bench/quicklook/CameraPictures.h"
#include "platform/quicklook/QLThumbnail.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using benchtiming::CommandRun;

constexpr int kGridSize = 240;
constexpr QSize kCameraSize(4000, 3000);
constexpr int kDefaultRuns = 5;
constexpr long kMemoryGoalKiB = 64 * 1024;
constexpr double kSpeedGoal = 0.6;

// The peak resident memory of this process, as the kernel counts it (VmHWM).
long peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line; !(line = status.readLine()).isEmpty();) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// Prints the process's peak memory; 1 when a thumbnail could not be made.
int makeThumbnails(int threads, const QString& folder)
{
    const QDir dir(folder);
    std::atomic<int> failures = 0;
    QThreadPool pool;
    pool.setMaxThreadCount(threads);
    for (const QString& name : dir.entryList({ QStringLiteral("*.jpg") }, QDir::Files)) {
        pool.start([&failures, path = dir.filePath(name)] {
            if (QLThumbnailImageCreate(path, { kGridSize, kGridSize }).isNull())
                ++failures;
        });
    }
    pool.waitForDone();
    std::printf("%ld\n", peakResidentKiB());
    return failures ? 1 : 0;
}

struct Run {
    double seconds = 0;
    long peakKiB = 0;
    bool failed = false;
};

Run ours(int threads, const QString& folder)
{
    const CommandRun run
        = benchtiming::runCommand({ QCoreApplication::applicationFilePath().toStdString(),
            "--thumbnails", std::to_string(threads), folder.toStdString() });
    return { run.seconds, std::atol(run.output.c_str()), run.exitCode != 0 };
}

Run vipsthumbnail(
    const QString& program, int processes, const QStringList& paths, const QString& output)
{
    std::vector<CommandRun> runs(processes);
    const auto start = benchtiming::Clock::now();
    std::vector<std::jthread> running;
    for (int p = 0; p < processes; ++p) {
        std::vector<std::string> arguments { program.toStdString(), "--size",
            std::to_string(kGridSize), "-o", (output + QStringLiteral("/%s.png")).toStdString() };
        for (qsizetype i = p; i < paths.size(); i += processes)
            arguments.push_back(paths[i].toStdString());
        running.emplace_back(
            [&run = runs[p], arguments] { run = benchtiming::runCommand(arguments); });
    }
    running.clear();
    const bool failed = std::any_of(
        runs.begin(), runs.end(), [](const CommandRun& run) { return run.exitCode != 0; });
    return { benchtiming::secondsSince(start), 0, failed };
}

struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};

Spread spreadOf(const std::vector<double>& values)
{
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return { *low, benchtiming::median(values), *high };
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(file.readLine()).section(u' ', 0, 2);
}

double mebibytes(long kib)
{
    return kib / 1024.0;
}

int benchmark(int count, int threads, int runs)
{
    QTemporaryDir work;
    if (!work.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    // A cache of its own, emptied before each cold run, so the user's is neither used nor
    // filled.
    const QString cacheHome = work.filePath(QStringLiteral("cache"));
    const QString pictures = work.filePath(QStringLiteral("pictures"));
    const QString vipsOutput = work.filePath(QStringLiteral("vips"));
    QDir().mkpath(pictures);
    QDir().mkpath(vipsOutput);
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome));
    qputenv("VIPS_CONCURRENCY", "1");

    std::printf("%d pictures of %dx%d, thumbnails of at most %d, %d threads, %d runs\n", count,
        kCameraSize.width(), kCameraSize.height(), kGridSize, threads, runs);
    std::fflush(stdout);
    const QStringList paths = bench::writeCameraPictures(pictures, count, kCameraSize);
    if (paths.isEmpty()) {
        std::fprintf(stderr, "cannot write the pictures\n");
        return 1;
    }
    const QString vips = QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail"));
    if (vips.isEmpty())
        std::printf("vipsthumbnail: not installed (package libvips-tools)\n");

    std::printf("%-4s %12s %12s %8s %14s %12s %10s\n", "run", "ours empty", "vipsthumb.", "ratio",
        "ours peak MiB", "ours warm", "vips/warm");
    std::vector<double> ratios;
    std::vector<double> warmRatios; // the peer making them again over ours reading the cache
    std::vector<double> warmOverEmpty;
    long peakKiB = 0;
    bool failed = false;
    for (int r = 0; r < runs; ++r) {
        QDir(cacheHome).removeRecursively();
        const Run cold = ours(threads, pictures);
        const Run reference
            = vips.isEmpty() ? Run {} : vipsthumbnail(vips, threads, paths, vipsOutput);
        const Run warm = ours(threads, pictures);
        failed = failed || cold.failed || reference.failed || warm.failed;
        peakKiB = std::max(peakKiB, cold.peakKiB);
        const double ratio = reference.seconds > 0 ? cold.seconds / reference.seconds : 0;
        ratios.push_back(ratio);
        warmRatios.push_back(reference.seconds / warm.seconds);
        warmOverEmpty.push_back(cold.seconds / warm.seconds);
        std::printf("%-4d %10.3f s %10.3f s %8.2f %14.1f %10.3f s %9.1fx\n", r + 1, cold.seconds,
            reference.seconds, ratio, mebibytes(cold.peakKiB), warm.seconds, warmRatios.back());
        std::fflush(stdout);
    }
    const Spread speed = spreadOf(ratios);
    const Spread warm = spreadOf(warmRatios);
    const Spread overEmpty = spreadOf(warmOverEmpty);
    if (!vips.isEmpty()) {
        std::printf("empty cache ours/vipsthumbnail: min %.2f median %.2f max %.2f, n %d "
                    "(goal: at most %.1f)\n",
            speed.min, speed.median, speed.max, runs, kSpeedGoal);
        std::printf("warm cache vipsthumbnail/ours: min %.1f median %.1f max %.1f, n %d "
                    "(goal: at least 10)\n",
            warm.min, warm.median, warm.max, runs);
    }
    std::printf("warm cache speed-up over ours empty: min %.1f median %.1f max %.1f, n %d\n",
        overEmpty.min, overEmpty.median, overEmpty.max, runs);
    std::printf("peak resident memory of ours: %.1f MiB (goal: at most %.0f MiB)\n",
        mebibytes(peakKiB), mebibytes(kMemoryGoalKiB));
    std::printf("load average: %s\n", qPrintable(loadAverage()));
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--thumbnails")
        return makeThumbnails(std::max(1, std::atoi(argv[2])), QFile::decodeName(argv[3]));
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const int threads = argc > 2 ? std::max(1, std::atoi(argv[2])) : QThread::idealThreadCount();
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : kDefaultRuns;
    return benchmark(count, threads, runs);
}
