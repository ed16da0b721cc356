/*
 * Lets one executable act as the measuring parent or as one of its two children: a server holding
 * the document open and a loader that opens it through the window. The parent writes commands to
 * the loader's standard input and reads back lines marked with "@"; closing that input tells a
 * child to end. The server is started first and must report ready before the loader is started. A
 * role is looked for before anything else, since each role makes its own application object.
 */
#include "bench/orvella7-load/LoadRoles.h"

#include "apps/Orvella6ID/Orvella6IDProfile.h"
#include "apps/Orvella7ID/Orvella7IDProfile.h"
#include "bench/orvella7-load/ExifPictures.h"
#include "bench/orvella7-load/InDesignServer.h"
#include "bench/orvella7-load/LoadDocument.h"
#include "bench/orvella7-load/WindowLoad.h"
#include "bench/support/IsolatedHome.h"
#include "indesign/common/ApplicationRun.h"
#include "platform/cfprefs/CFPreferences.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <malloc.h>
#include <string>
#include <sys/resource.h>

namespace bench {

namespace {

// Ten minutes for each single wait, not for a whole run.
constexpr int kAnswerTimeoutMilliseconds = 600'000;

// The load process: answers one line, marked with a leading "@" (what else the process may
// print is passed over), per command line.
//   load  -> "<ms> <count text paints> <peak bytes beyond those in use before>" or "failed"
//   handler -> "<µs>", the median of Orvella6ID's handler calls, or "failed"
//   trim  -> "trimmed", the heap handed back to the system
//   end of input -> "<peak resident KiB of the process>"
int servedLoads(qint64 graphics, Deliverable deliverable)
{
    std::printf("@ready %d\n", QThread::idealThreadCount());
    std::fflush(stdout);
    // Every command the parent sends must print exactly one marked line: a second one would be
    // taken as the answer to the next command.
    for (std::string command; std::getline(std::cin, command);) {
        if (command == "trim") {
            malloc_trim(0);
            std::printf("@trimmed\n");
        } else if (command == "handler") {
            constexpr int kHandlerCalls = 200;
            const std::optional<double> micro = handlerCallMicroseconds(kHandlerCalls);
            if (micro)
                std::printf("@%f\n", *micro);
            else
                std::printf("@failed\n");
        } else if (command == "load") {
            const std::optional<WindowLoadRun> run = loadThroughWindow(graphics, deliverable);
            if (run) {
                std::printf("@%f %d %lld\n", run->milliseconds, run->countTextPaints,
                    static_cast<long long>(run->extraBytes));
            } else {
                std::printf("@failed\n");
            }
        }
        // The parent blocks until the answer arrives, and output into a pipe would otherwise stay
        // in the buffer.
        std::fflush(stdout);
    }
    struct rusage usage { };
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("@%ld\n", usage.ru_maxrss);
    return 0;
}

} // namespace

// Nothing is returned when no role was asked for, or when its two values are missing, and the
// caller then goes on as the parent.
std::optional<int> runLoadRole(int argc, char** argv)
{
    const std::string role = argc > 1 ? argv[1] : "";
    if (role == "--serve" && argc == 4) {
        QCoreApplication app(argc, argv);
        return serveInDesign(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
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
        return servedLoads(
            std::atoll(argv[2]), six ? Deliverable::orvella6ID : Deliverable::orvella7ID);
    }
    return std::nullopt;
}

int runLoadBench(int argc, char** argv,
    const std::function<int(const QStringList& arguments, const QString& home)>& run)
{
    if (const std::optional<int> role = runLoadRole(argc, argv))
        return *role;
    const std::optional<std::filesystem::path> home = isolatedHome();
    if (!home) {
        std::fprintf(stderr, "cannot make a private home folder\n");
        return 1;
    }
    // The child processes inherit this, so the loader's window is drawn offscreen too.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int result = 0;
    {
        // The inner block destroys the application object before its home folder is removed.
        QCoreApplication app(argc, argv);
        result = run(app.arguments(), QString::fromStdString(home->string()));
    }
    std::error_code error;
    // With an error code passed in, a failed removal does not throw and the result of the run
    // stands.
    std::filesystem::remove_all(*home, error);
    return result;
}

// "5000:200" means 5000 items and 200 files. A missing or non-numeric part converts to 0 and is
// refused by the lower bound.
std::optional<ItemsAndFiles> itemsAndFilesOf(const QString& argument)
{
    const QStringList parts = argument.split(u':');
    const ItemsAndFiles size { parts.value(0).toInt(), parts.value(1).toInt() };
    if (parts.size() != 2 || size.items < 1 || size.files < 1)
        return std::nullopt;
    return size;
}

void printGrowth(const char* what, const std::vector<std::pair<int, double>>& microsecondsAt)
{
    const auto reference = std::find_if(microsecondsAt.begin(), microsecondsAt.end(),
        [](const auto& p) { return p.first == 10'000; });
    // Prints only when 10,000 was measured and the last entry is larger: 20 µs there and 25 µs at
    // 100,000 print 1.25. An empty list stops at the first test, before its last entry is read.
    if (reference != microsecondsAt.end() && microsecondsAt.back().first > reference->first)
        std::printf("µs per %s at %d / at 10000: %.2f\n", what, microsecondsAt.back().first,
            microsecondsAt.back().second / reference->second);
}

std::optional<LoadInputs> writeLoadInputs(const QString& root, const ItemsAndFiles& size)
{
    LoadInputs inputs;
    inputs.folder = root + QStringLiteral("/size-%1").arg(size.items);
    inputs.bundle = root + QStringLiteral("/Applications/Adobe InDesign CC 2015.app");
    inputs.bundle6 = root + QStringLiteral("/Applications/Adobe InDesign CC 2014.app");
    // Shared by all sizes under one root, unlike the document's folder, so pictures are reused
    // from size to size.
    const QString pictureFolder = root + QStringLiteral("/pictures");
    if (!QDir().mkpath(pictureFolder) || !QDir().mkpath(inputs.folder)
        || !writeInDesignBundle(inputs.bundle, QStringLiteral("Adobe InDesign CC 2015"), "11.0.0")
        || !writeInDesignBundle(
            inputs.bundle6, QStringLiteral("Adobe InDesign CC 2014"), "10.2.0")) {
        std::fprintf(stderr, "cannot make the folders under %s\n", qPrintable(root));
        return std::nullopt;
    }
    // Graphics take the pictures in turn, so more pictures than items would leave some unplaced:
    // 100 items with 200 files need only 100.
    std::optional<QStringList> pictures
        = writeExifPictures(pictureFolder, std::min(size.files, size.items));
    if (!pictures) {
        std::fprintf(stderr, "cannot write the pictures\n");
        return std::nullopt;
    }
    inputs.pictures = std::move(*pictures);
    const auto document = writeLoadDocument(inputs.folder, size.items, inputs.pictures);
    if (!document) {
        std::fprintf(stderr, "%s\n", qPrintable(document.error().message));
        return std::nullopt;
    }
    inputs.document = document.value();
    return inputs;
}

// A process of this program in one of its roles, spoken to line by line.
class LoadPair::Role {
public:
    explicit Role(const QStringList& arguments)
    {
        process_.setProgram(QCoreApplication::applicationFilePath());
        process_.setArguments(arguments);
        // Only standard output carries answers; a child's error messages pass straight to this
        // process's own error output.
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
    }
    ~Role()
    {
        // The end of input is the child's signal to leave its loop; it is killed only if it has
        // not ended within the timeout.
        process_.closeWriteChannel();
        if (!process_.waitForFinished(kAnswerTimeoutMilliseconds))
            process_.kill();
    }

    // The next line it prints with a leading "@", without it; empty when it ended first.
    QByteArray line()
    {
        for (;;) {
            // True only for a complete line, so an answer that arrives in pieces is waited for
            // until its line break.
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
    // Makes the loader leave its command loop, after which it prints its peak memory as a last
    // line.
    QByteArray finish()
    {
        process_.closeWriteChannel();
        return line();
    }

private:
    QProcess process_;
};

std::unique_ptr<LoadPair> LoadPair::start(
    const QString& document, const QString& bundle, qint64 graphics, Deliverable deliverable)
{
    std::unique_ptr<LoadPair> pair(new LoadPair);
    pair->host_
        = std::make_unique<Role>(QStringList { QStringLiteral("--serve"), document, bundle });
    // By this line the server has registered, so the loader never starts without it. On an early
    // return the pair is destroyed, which also ends any child already started.
    if (pair->host_->line() != "ready")
        return nullptr;
    pair->load_
        = std::make_unique<Role>(QStringList { QStringLiteral("--load"), QString::number(graphics),
            deliverable == Deliverable::orvella6ID ? QStringLiteral("6") : QStringLiteral("7") });
    const QList<QByteArray> ready = pair->load_->line().split(' ');
    if (ready.value(0) != "ready")
        return nullptr;
    // An answer of "ready 8" gives 8; a missing number reads as 0 and is raised to 1.
    pair->threads_ = std::max(ready.value(1).toInt(), 1);
    return pair;
}

// Defined here because Role is complete only in this file, and deleting one needs the whole type.
LoadPair::~LoadPair() = default;

std::optional<LoadRun> LoadPair::load()
{
    const QList<QByteArray> answer = load_->ask("load").split(' ');
    // A successful load answers with three values, while "failed" splits into one.
    if (answer.size() != 3)
        return std::nullopt;
    return LoadRun { answer[0].toDouble(), answer[1].toInt(), answer[2].toLongLong() };
}

void LoadPair::trim()
{
    // The answer is not used but has to be read, or the next question would receive it.
    load_->ask("trim");
}

double LoadPair::handlerMicroseconds()
{
    // The word "failed" converts to 0, so 0 stands for no measurement.
    return load_->ask("handler").toDouble();
}

long LoadPair::finish()
{
    // The peak has to be read while the loader still exists. The loader is then ended before the
    // server it depends on, and the pair cannot be asked anything afterwards.
    const long peak = load_->finish().toLong();
    load_.reset();
    host_.reset();
    return peak;
}

} // namespace bench
