// bench_quicklook [pictures] [threads]
// Grid-size (240) thumbnails of camera photos (4000 × 3000 JPEGs made here, 300 unless told)
// on every core (or the threads given): (a) through the Quick Look stand-in with an empty
// freedesktop cache, (b) by vipsthumbnail, one process per core over its share of the files,
// writing PNGs as the cache does, (c) through the stand-in again, the cache now warm. Prints the
// three times and their ratios.
#include "bench/quicklook/CameraPictures.h"
#include "platform/quicklook/QLThumbnail.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kGridSize = 240;
constexpr QSize kCameraSize(4000, 3000);

struct Run {
    double seconds = 0;
    int failures = 0;
};

int gThreads = 0;

Run standIn(const QStringList& paths)
{
    std::atomic<int> failures = 0;
    QElapsedTimer timer;
    timer.start();
    QThreadPool pool;
    pool.setMaxThreadCount(gThreads);
    for (const QString& path : paths) {
        pool.start([&failures, path] {
            if (QLThumbnailImageCreate(path, { kGridSize, kGridSize }).isNull())
                ++failures;
        });
    }
    pool.waitForDone();
    return { timer.nsecsElapsed() / 1e9, failures };
}

Run vipsthumbnail(const QString& program, const QStringList& paths, const QString& output)
{
    const int processes = gThreads;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VIPS_CONCURRENCY"), QStringLiteral("1"));
    QElapsedTimer timer;
    timer.start();
    std::vector<std::unique_ptr<QProcess>> running;
    for (int p = 0; p < processes; ++p) {
        QStringList arguments { QStringLiteral("--size"), QString::number(kGridSize),
            QStringLiteral("-o"), output + QStringLiteral("/%s.png") };
        for (qsizetype i = p; i < paths.size(); i += processes)
            arguments << paths[i];
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(program, arguments);
        running.push_back(std::move(process));
    }
    int failures = 0;
    for (const auto& process : running) {
        if (!process->waitForFinished(-1) || process->exitStatus() != QProcess::NormalExit
            || process->exitCode() != 0)
            ++failures;
    }
    return { timer.nsecsElapsed() / 1e9, failures };
}

void print(const char* name, const Run& run, qsizetype pictures)
{
    std::printf("%-36s %8.3f s  %7.2f ms/picture  %d failed\n", name, run.seconds,
        1000.0 * run.seconds / pictures, run.failures);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 300;
    gThreads = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : QThread::idealThreadCount();
    QTemporaryDir work;
    if (!work.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    // A cache of its own, empty, so the user's is neither used nor filled.
    const QString cache = work.filePath(QStringLiteral("cache"));
    const QString pictures = work.filePath(QStringLiteral("pictures"));
    const QString vipsOutput = work.filePath(QStringLiteral("vips"));
    QDir().mkpath(cache);
    QDir().mkpath(pictures);
    QDir().mkpath(vipsOutput);
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));

    std::printf("%d pictures of %dx%d, thumbnails of at most %d, %d threads\n", count,
        kCameraSize.width(), kCameraSize.height(), kGridSize, gThreads);
    std::fflush(stdout);
    const QStringList paths = bench::writeCameraPictures(pictures, count, kCameraSize);
    if (paths.isEmpty()) {
        std::fprintf(stderr, "cannot write the pictures\n");
        return 1;
    }

    const Run cold = standIn(paths);
    print("(a) stand-in, empty cache", cold, count);
    const QString vips = QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail"));
    Run reference;
    if (vips.isEmpty()) {
        std::printf("(b) vipsthumbnail: not installed (package libvips-tools)\n");
    } else {
        reference = vipsthumbnail(vips, paths, vipsOutput);
        print("(b) vipsthumbnail", reference, count);
    }
    const Run warm = standIn(paths);
    print("(c) stand-in, warm cache", warm, count);

    if (!vips.isEmpty())
        std::printf("empty cache vs vipsthumbnail: %.2fx the speed (goal: at least 1)\n",
            reference.seconds / cold.seconds);
    std::printf("warm cache vs empty cache:    %.1fx the speed (goal: at least 10)\n",
        cold.seconds / warm.seconds);
    return cold.failures || warm.failures || reference.failures ? 1 : 0;
}
