// bench_picture_reads [--rounds N] [files ...]
//
// What a load waits for its picture files: the scan's reader, asked for every file in the
// load's order, against exiv2 printing the same files' metadata split over as many processes
// as the reader has threads, and against one exiv2. Each file is asked for twice and a tenth of
// the paths name no file, as in a document that places a picture more than once and has lost
// some. The first round is the process's first use of the reader; the others are warm. Beside
// the waits, each file's processor time (all threads, user and system) against exiv2×P's.

#include "bench/orvella7-load/ExifPictures.h"
#include "bench/orvella7-load/Exiv2Runs.h"
#include "bench/support/Milliseconds.h"
#include "browser/files/PictureFileDetails.h"
#include "platform/spotlight/EmbeddedMetadata.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/resource.h>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::vector<PictureFileRequest> requestsFor(const QStringList& pictures, const QString& folder)
{
    std::vector<PictureFileRequest> requests;
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        requests.push_back({ pictures[i], false, false, true });
        if (i % 10 == 9)
            requests.push_back({ QDir(folder).filePath(QStringLiteral("gone-%1.jpg").arg(i)), false,
                false, true });
    }
    const std::size_t distinct = requests.size();
    for (std::size_t i = 0; i < distinct; ++i)
        requests.push_back(requests[i]);
    return requests;
}

// Processor time, user and system, of this process or of its ended children.
double cpuMilliseconds(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Timed {
    double ms = 0;
    double cpuMs = 0;
};

Timed timed(int who, const std::function<double()>& work)
{
    const double cpu = cpuMilliseconds(who);
    const double ms = work();
    return { ms, cpuMilliseconds(who) - cpu };
}

// From the first request to the last answer taken, in the load's order.
double timedReads(const std::vector<PictureFileRequest>& requests)
{
    return millisecondsOf([&] {
        PictureFileReader reader;
        reader.prefetch(requests);
        for (const PictureFileRequest& request : requests)
            reader.facts(request);
    });
}

bool measure(int files, int rounds, const QString& folder)
{
    const std::optional<QStringList> pictures = bench::writeExifPictures(folder, files);
    if (!pictures)
        return false;
    const std::vector<PictureFileRequest> requests = requestsFor(*pictures, folder);
    const int threads = std::max(1, QThread::idealThreadCount() - 1);
    // The files read once before: every round finds them cached.
    if (bench::timedExiv2(*pictures) < 0)
        return false;
    std::vector<double> ours, parallel, single, ratios, cpu, exiv2Cpu;
    for (int round = 0; round < rounds; ++round) {
        const Timed reads = timed(RUSAGE_SELF, [&] { return timedReads(requests); });
        ours.push_back(reads.ms);
        cpu.push_back(reads.cpuMs);
        const Timed split
            = timed(RUSAGE_CHILDREN, [&] { return bench::timedParallelExiv2(*pictures, threads); });
        parallel.push_back(split.ms);
        exiv2Cpu.push_back(split.cpuMs);
        single.push_back(bench::timedExiv2(*pictures));
        if (parallel.back() < 0 || single.back() < 0)
            return false;
        ratios.push_back(ours.back() / parallel.back());
    }
    const double first = ours.front();
    ours.erase(ours.begin());
    ratios.erase(ratios.begin());
    const double warm = ours.empty() ? first : median(ours);
    double loadAverage[1] = { 0 };
    getloadavg(loadAverage, 1);
    const double cpuPerFile = median(cpu) * 1000.0 / files;
    const double exiv2CpuPerFile = median(exiv2Cpu) * 1000.0 / files;
    std::printf("%7d %9.1f %9.1f %11.1f %9.1f %10.2f %10.2f %10.1f %10.1f %9.2f\n", files, first,
        warm, median(parallel), median(single), warm / median(parallel), warm / median(single),
        cpuPerFile, exiv2CpuPerFile, cpuPerFile / exiv2CpuPerFile);
    if (!ratios.empty()) {
        std::printf("  warm/exiv2×P min / median / max %.2f / %.2f / %.2f, n %zu, %d threads, "
                    "load average %.1f\n",
            *std::min_element(ratios.begin(), ratios.end()), median(ratios),
            *std::max_element(ratios.begin(), ratios.end()), ratios.size(), threads,
            loadAverage[0]);
    }
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    int rounds = 7;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        if (QByteArrayView(argv[i]) == "--rounds" && i + 1 < argc)
            rounds = std::atoi(argv[++i]);
        else if (std::atoi(argv[i]) > 0)
            sizes.push_back(std::atoi(argv[i]));
        else
            rounds = 0;
    }
    if (rounds < 1) {
        std::fprintf(stderr, "usage: bench_picture_reads [--rounds N] [files ...]\n");
        return 2;
    }
    if (sizes.empty())
        sizes = { 2'000, 20'000, 200'000 };
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    spotlight::PrepareExiv2();
    std::printf("The scan's reads of its picture files (each asked twice, a tenth missing) beside "
                "exiv2; the first round, then the median of the warm ones\n");
    std::printf("%7s %9s %9s %11s %9s %10s %10s %10s %10s %9s\n", "files", "first ms", "warm ms",
        "exiv2×P ms", "exiv2 ms", "warm/ex×P", "warm/ex", "cpu µs/f", "ex cpu µs/f", "cpu/ex");
    for (const int files : sizes) {
        if (!measure(files, rounds, folder.path()))
            return 1;
    }
    return 0;
}
