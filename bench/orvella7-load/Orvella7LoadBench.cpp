// bench_orvella7_load [--rounds N] [graphics:files ...]
// Orvella7ID's full load as the user waits for it, per size (default 1000:200 10000:2000
// 50000:10000 100000:20000): a generated document whose graphics place JPEG and TIFF camera
// pictures in turn, served by the simulated InDesign in a process of its own; in a second
// process the program's session with its main window shown on the offscreen platform, timed
// from the first activation to the list sorted by name and painted, every progress redraw
// painted on the way. Beside it, the same for Orvella6ID against the simulated InDesign CC
// 2014 serving the same document (its glue, its bundle's CalledMethods), and the median time
// of one of its handler calls, script load included. Warm caches: a first load and a first exiv2
// run go untimed. Beside it in the same run: one `exiv2 -q -pa` over the same files, and the files
// split over as many exiv2 processes as the load reads files on threads (xargs -P). Prints per size
// the medians, their ratios, µs per graphic, the load process's peak resident memory and its memory
// beyond start-up per graphic (a load after the heap was trimmed, against the memory held just
// before its activation, the window already shown).
//
// The processes are this program again: --serve <document> <bundle> and
// --load <graphics> <7 or 6>.
#include "apps/Orvella6ID/Orvella6IDProfile.h"
#include "apps/Orvella7ID/Orvella7IDProfile.h"
#include "bench/orvella7-load/ExifPictures.h"
#include "bench/orvella7-load/Exiv2Runs.h"
#include "bench/orvella7-load/InDesignServer.h"
#include "bench/orvella7-load/LoadDocument.h"
#include "bench/orvella7-load/WindowLoad.h"
#include "indesign/common/ApplicationRun.h"
#include "platform/cfprefs/CFPreferences.h"
#include "platform/spotlight/EmbeddedMetadata.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <malloc.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kAnswerTimeoutMilliseconds = 600'000;

struct Size {
    int graphics = 0;
    int files = 0;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The load process: answers one line, marked with a leading "@" (what else the process may
// print is passed over), per command line.
//   load  -> "<ms> <count text paints> <peak bytes beyond those in use before>" or "failed"
//   handler -> "<µs>", the median of Orvella6ID's handler calls, or "failed"
//   trim  -> "trimmed", the heap handed back to the system
//   end of input -> "<peak resident KiB of the process>"
int servedLoads(qint64 graphics, bench::Deliverable deliverable)
{
    std::printf("@ready %d\n", QThread::idealThreadCount());
    std::fflush(stdout);
    for (std::string command; std::getline(std::cin, command);) {
        if (command == "trim") {
            malloc_trim(0);
            std::printf("@trimmed\n");
        } else if (command == "handler") {
            constexpr int kHandlerCalls = 200;
            const std::optional<double> micro = bench::handlerCallMicroseconds(kHandlerCalls);
            if (micro)
                std::printf("@%f\n", *micro);
            else
                std::printf("@failed\n");
        } else if (command == "load") {
            const std::optional<bench::WindowLoadRun> run
                = bench::loadThroughWindow(graphics, deliverable);
            if (run) {
                std::printf("@%f %d %lld\n", run->milliseconds, run->countTextPaints,
                    static_cast<long long>(run->extraBytes));
            } else {
                std::printf("@failed\n");
            }
        }
        std::fflush(stdout);
    }
    struct rusage usage { };
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("@%ld\n", usage.ru_maxrss);
    return 0;
}

// A process of this program in one of its roles, spoken to line by line.
class Role {
public:
    explicit Role(const QStringList& arguments)
    {
        process_.setProgram(QCoreApplication::applicationFilePath());
        process_.setArguments(arguments);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
    }
    ~Role()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(kAnswerTimeoutMilliseconds))
            process_.kill();
    }

    // The next line it prints with a leading "@", without it; empty when it ended first.
    QByteArray line()
    {
        for (;;) {
            while (!process_.canReadLine()) {
                if (!process_.waitForReadyRead(kAnswerTimeoutMilliseconds))
                    return {};
            }
            const QByteArray line = process_.readLine().trimmed();
            if (line.startsWith('@'))
                return line.mid(1);
        }
    }
    QByteArray ask(const QByteArray& command)
    {
        process_.write(command + '\n');
        return line();
    }
    QByteArray finish()
    {
        process_.closeWriteChannel();
        return line();
    }

private:
    QProcess process_;
};

struct SizeFigures {
    double loadMs = 0;
    double load6Ms = 0; // Orvella6ID's
    double handlerMicroseconds = 0; // one of Orvella6ID's handler calls
    double exiv2Ms = 0;
    double parallelExiv2Ms = 0;
    int threads = 0;
    int redraws = 0; // paints of the count text during a load
    long peakKiB = 0;
    double beyondStartUpKiBPerGraphic = 0;
};

std::optional<SizeFigures> measure(const Size& size, const QString& root, int rounds)
{
    const QString pictureFolder = root + QStringLiteral("/pictures");
    const QString folder = root + QStringLiteral("/size-%1").arg(size.graphics);
    const QString bundle = root + QStringLiteral("/Applications/Adobe InDesign CC 2015.app");
    const QString bundle6 = root + QStringLiteral("/Applications/Adobe InDesign CC 2014.app");
    if (!QDir().mkpath(pictureFolder) || !QDir().mkpath(folder)
        || !bench::writeInDesignBundle(bundle, QStringLiteral("Adobe InDesign CC 2015"), "11.0.0")
        || !bench::writeInDesignBundle(
            bundle6, QStringLiteral("Adobe InDesign CC 2014"), "10.2.0")) {
        std::fprintf(stderr, "cannot make the folders under %s\n", qPrintable(root));
        return std::nullopt;
    }
    const std::optional<QStringList> pictures
        = bench::writeExifPictures(pictureFolder, std::min(size.files, size.graphics));
    if (!pictures) {
        std::fprintf(stderr, "cannot write the pictures\n");
        return std::nullopt;
    }
    const auto document = bench::writeLoadDocument(folder, size.graphics, *pictures);
    if (!document) {
        std::fprintf(stderr, "%s\n", qPrintable(document.error().message));
        return std::nullopt;
    }

    Role host({ QStringLiteral("--serve"), document.value(), bundle });
    Role host6({ QStringLiteral("--serve"), document.value(), bundle6 });
    if (host.line() != "ready" || host6.line() != "ready")
        return std::nullopt;
    Role load({ QStringLiteral("--load"), QString::number(size.graphics), QStringLiteral("7") });
    Role load6({ QStringLiteral("--load"), QString::number(size.graphics), QStringLiteral("6") });
    const QList<QByteArray> ready = load.line().split(' ');
    if (ready.value(0) != "ready" || !load6.line().startsWith("ready"))
        return std::nullopt;
    SizeFigures figures;
    figures.threads = std::max(ready.value(1).toInt(), 1);

    struct Load {
        double ms = 0;
        int paints = 0;
        qint64 extraBytes = 0;
    };
    const auto timedLoadOf = [](Role& role) -> std::optional<Load> {
        const QList<QByteArray> answer = role.ask("load").split(' ');
        if (answer.size() != 3)
            return std::nullopt;
        return Load { answer[0].toDouble(), answer[1].toInt(), answer[2].toLongLong() };
    };
    const auto timedLoad = [&] { return timedLoadOf(load); };
    // The caches warm: files, types, applications, the host's.
    if (!timedLoad() || !timedLoadOf(load6) || bench::timedExiv2(*pictures) < 0
        || bench::timedParallelExiv2(*pictures, figures.threads) < 0) {
        std::fprintf(stderr, "the first load or exiv2 run failed\n");
        return std::nullopt;
    }
    std::vector<double> loads;
    std::vector<double> loads6;
    std::vector<double> singles;
    std::vector<double> parallels;
    std::vector<double> paints;
    for (int round = 0; round < rounds; ++round) {
        const std::optional<Load> timed = timedLoad();
        const std::optional<Load> timed6 = timedLoadOf(load6);
        singles.push_back(bench::timedExiv2(*pictures));
        parallels.push_back(bench::timedParallelExiv2(*pictures, figures.threads));
        if (!timed || !timed6 || singles.back() < 0 || parallels.back() < 0) {
            std::fprintf(stderr, "round %d failed\n", round + 1);
            return std::nullopt;
        }
        loads.push_back(timed->ms);
        loads6.push_back(timed6->ms);
        paints.push_back(timed->paints);
    }
    load.ask("trim");
    const std::optional<Load> counted = timedLoad();
    if (!counted)
        return std::nullopt;
    figures.handlerMicroseconds = load6.ask("handler").toDouble();
    figures.loadMs = median(loads);
    figures.load6Ms = median(loads6);
    figures.exiv2Ms = median(singles);
    figures.parallelExiv2Ms = median(parallels);
    figures.redraws = int(median(paints));
    figures.peakKiB = load.finish().toLong();
    figures.beyondStartUpKiBPerGraphic = double(counted->extraBytes) / 1000.0 / size.graphics;
    return figures;
}

std::optional<Size> sizeOf(const QString& argument)
{
    const QStringList parts = argument.split(u':');
    const Size size { parts.value(0).toInt(), parts.value(1).toInt() };
    if (parts.size() != 2 || size.graphics < 1 || size.files < 1)
        return std::nullopt;
    return size;
}

// Every process of the run in its own home and XDG folders: no settings, caches or running
// programs of the user's.
std::optional<fs::path> isolatedHome()
{
    std::string pattern = (fs::temp_directory_path() / "orvella-load-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return std::nullopt;
    const fs::path root = pattern;
    const struct {
        const char* variable;
        const char* folder;
    } layout[] = { { "HOME", "home" }, { "XDG_CONFIG_HOME", "home/.config" },
        { "XDG_CACHE_HOME", "home/.cache" }, { "XDG_DATA_HOME", "home/.local/share" },
        { "XDG_RUNTIME_DIR", "run" } };
    std::error_code error;
    for (const auto& entry : layout) {
        fs::create_directories(root / entry.folder, error);
        setenv(entry.variable, (root / entry.folder).c_str(), 1);
    }
    fs::permissions(root / "run", fs::perms::owner_all, fs::perm_options::replace, error);
    return error ? std::nullopt : std::optional(root);
}

int runAllSizes(const QStringList& arguments, const QString& root)
{
    int rounds = 5;
    std::vector<Size> sizes;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--rounds") && i + 1 < arguments.size()) {
            rounds = arguments[++i].toInt();
            continue;
        }
        const std::optional<Size> size = sizeOf(arguments[i]);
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
                "socket, warm caches; median of %d rounds\n",
        rounds);
    std::printf("%9s %7s %9s %9s %11s %9s %11s %8s %8s %11s %7s %9s %7s %8s %10s\n", "graphics",
        "files", "load ms", "exiv2 ms", "exiv2×P ms", "load/ex", "load/ex×P", "µs/gr", "peak MiB",
        "KB/gr beyond", "redraws", "load6 ms", "6/7", "µs/gr 6", "handler µs");
    std::vector<std::pair<int, double>> perGraphic;
    std::vector<std::pair<int, double>> perGraphic6;
    for (const Size& size : sizes) {
        const std::optional<SizeFigures> f = measure(size, root, rounds);
        if (!f)
            return 1;
        const double microseconds = f->loadMs * 1000.0 / size.graphics;
        const double microseconds6 = f->load6Ms * 1000.0 / size.graphics;
        perGraphic.emplace_back(size.graphics, microseconds);
        perGraphic6.emplace_back(size.graphics, microseconds6);
        std::printf("%9d %7d %9.1f %9.1f %11.1f %9.2f %11.2f %8.2f %8.1f %11.2f %7d %9.1f %7.2f "
                    "%8.2f %10.1f\n",
            size.graphics, size.files, f->loadMs, f->exiv2Ms, f->parallelExiv2Ms,
            f->loadMs / f->exiv2Ms, f->loadMs / f->parallelExiv2Ms, microseconds,
            f->peakKiB / 1024.0, f->beyondStartUpKiBPerGraphic, f->redraws, f->load6Ms,
            f->load6Ms / f->loadMs, microseconds6, f->handlerMicroseconds);
        std::printf(
            "  (exiv2×P: %d processes, as many as the load's file-reading threads)\n", f->threads);
        std::fflush(stdout);
    }
    const auto scaling
        = [](const char* program, const std::vector<std::pair<int, double>>& figures) {
              const auto reference = std::find_if(
                  figures.begin(), figures.end(), [](const auto& p) { return p.first == 10'000; });
              if (reference != figures.end() && figures.back().first > reference->first) {
                  std::printf("%s: µs per graphic at %d / at 10000: %.2f\n", program,
                      figures.back().first, figures.back().second / reference->second);
              }
          };
    scaling("Orvella7ID", perGraphic);
    scaling("Orvella6ID", perGraphic6);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string role = argc > 1 ? argv[1] : "";
    if (role == "--serve" && argc == 4) {
        QCoreApplication app(argc, argv);
        return bench::serveInDesign(
            QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (role == "--load" && argc == 4) {
        // As the program's main does.
        const bool six = std::string(argv[3]) == "6";
        keepLoadMemoryAcrossLoads();
        QApplication app(argc, argv);
        QApplication::setApplicationName(
            six ? QStringLiteral("Orvella6ID") : QStringLiteral("Orvella7ID"));
        cfprefs::setCurrentApplicationID(
            six ? kOrvella6IDBundleIdentifier : kOrvella7IDBundleIdentifier);
        return servedLoads(std::atoll(argv[2]),
            six ? bench::Deliverable::orvella6ID : bench::Deliverable::orvella7ID);
    }
    const std::optional<fs::path> home = isolatedHome();
    if (!home) {
        std::fprintf(stderr, "cannot make a private home folder\n");
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int result = 0;
    {
        QCoreApplication app(argc, argv);
        result = runAllSizes(app.arguments(), QString::fromStdString(home->string()));
    }
    std::error_code error;
    fs::remove_all(*home, error);
    return result;
}
