// bench_rename_relink [pictures ...]
// The rename tool's batch on a generated document whose pictures place each file twice, far
// apart in the document, all files in one folder: the rename list built from the picture
// records, then every file renamed, both occurrences relinked through the version 7 script
// object over the socket transport to the simulated InDesign serving from a second thread,
// the links read back, and the document saved, the batch on its own thread reporting to the
// main thread as the sheet's does. Beside it the bare renames of as many files (renameat2, no
// replacing) in a folder of its own, and Orvella6ID's rename of the same document as its user
// waits for it (Orvella6Rename.h: the preview, the batch on the main thread through the
// handlers of the built bundle's CalledMethods, each file's occurrences relinked and read
// again, the save, the sheet's end). Prints, per size (200, 2,000 and 20,000 pictures by
// default), the median of each in milliseconds per picture (Orvella6ID's first run too), their
// ratios, and how the time per picture grows with the size.
#include "bench/rename-relink/Orvella6Rename.h"
#include "bench/support/BenchSizes.h"
#include "bench/support/GeneratedDocument.h"
#include "bench/support/SocketHost.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/RunCancel.h"
#include "browser/core/picinfo.h"
#include "browser/tools/rename/BatchRename.h"
#include "browser/tools/rename/RenameList.h"
#include "indesign/v7/AEInDesignScript.h"
#include "indesign/v7/RenameHost7.h"
#include "indesign/v7/WindowCallbacks.h"
#include "platform/appleevents/SocketTarget.h"
#include "platform/filemanager/FileOperations.h"
#include "platform/launchservices/TypeIdentifiers.h"
#include "sim/indesign/model/DocumentJson.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace sim::indesign;

constexpr int kRounds = 3;
const QString kInDesign = QStringLiteral("/Applications/Adobe InDesign CC 2015.app");
const QString kDocumentName = QStringLiteral("Bench Layout.indd");

// A small JPEG file: its bytes, written under each name.
QByteArray jpegBytes()
{
    QFile file(QStringLiteral(ORVELLA_EXAMPLE_JPEG));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<QStringList> writeFiles(const QString& folder, int count, const QByteArray& bytes)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("scan %1.jpg").arg(i));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return std::nullopt;
        paths << path;
    }
    return paths;
}

// Picture i places file i modulo the files: each file's two occurrences lie half the
// document apart.
Result<QString> writeDocument(const QString& folder, const QStringList& files, int pictures)
{
    const auto links
        = bench::linksToPictures(files, [](const QString&) { return QStringLiteral("JPEG"); });
    if (!links)
        return links.error();
    return bench::writeGeneratedDocument(
        folder, { kDocumentName, { QStringLiteral("Pictures") }, pictures, 20, [&](int i) {
                     Graphic graphic;
                     graphic.id = 1000 + i;
                     graphic.placement.layer = QStringLiteral("Pictures");
                     graphic.placedSize = QSizeF(72, 48);
                     graphic.link = links.value()[i % files.size()];
                     return graphic;
                 } });
}

// The full list's records as a load makes them.
std::vector<picinfo> recordsOf(const QStringList& files, int pictures)
{
    std::vector<picinfo> records(static_cast<std::size_t>(pictures));
    for (int i = 0; i < pictures; ++i) {
        picinfo& record = records[std::size_t(i)];
        record.pictureID = 1000 + i;
        record.posixPath = files[i % files.size()];
        record.name = QFileInfo(record.posixPath).fileName();
        record.status = kApplicationStatusProfile.ok;
        record.hasDiskFile = 1;
        record.pageNumber = i / 20 + 1;
        record.pageText = QString::number(record.pageNumber);
    }
    return records;
}

// Reports carried to the main thread, one queued call each, as the sheet's are.
class PostingProgress final : public BatchRenameProgress {
public:
    explicit PostingProgress(QObject& receiver)
        : receiver_(receiver)
    {
    }
    void renaming(qsizetype number, qsizetype total) override
    {
        post([this, number, total] { count_ = { number, total }; });
    }
    void canceling() override { }
    void renamed(std::span<const RenameFileOutcome> outcomes) override
    {
        post([this, outcomes = std::vector(outcomes.begin(), outcomes.end())] {
            for (const RenameFileOutcome& outcome : outcomes)
                renamed_ += outcome.status == RenameStatus::RenamedSuccessfully ? 1 : 0;
        });
    }
    void saving() override { }
    qsizetype renamed() const { return renamed_; }

private:
    void post(std::function<void()> work)
    {
        QMetaObject::invokeMethod(&receiver_, std::move(work), Qt::QueuedConnection);
    }

    QObject& receiver_;
    qsizetype renamed_ = 0;
    std::pair<qsizetype, qsizetype> count_; // "Renaming image n of t"
};

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs the request and adds its time to the total.
template <typename Request> auto timed(double& total, const Request& request)
{
    const auto start = Clock::now();
    auto answer = request();
    total += millisecondsSince(start);
    return answer;
}

// The host's requests, timed by kind.
class TimedHost final : public RenameHost {
public:
    explicit TimedHost(RenameHost& host)
        : host_(host)
    {
    }
    bool documentIsOpen(const RenameDocument& document) override
    {
        return timed(checkMs, [&] { return host_.documentIsOpen(document); });
    }
    std::vector<std::optional<qint64>> relinkPictures(
        const RenameDocument& document, std::span<const RenameRelink> relinks) override
    {
        return timed(relinkMs, [&] { return host_.relinkPictures(document, relinks); });
    }
    std::vector<RenameLinkState> readLinks(
        const RenameDocument& document, std::span<const qint64> pictureIDs) override
    {
        return timed(readMs, [&] { return host_.readLinks(document, pictureIDs); });
    }
    bool saveDocument(const RenameDocument& document) override
    {
        return timed(saveMs, [&] { return host_.saveDocument(document); });
    }

    double checkMs = 0;
    double relinkMs = 0;
    double readMs = 0;
    double saveMs = 0;

private:
    RenameHost& host_;
};

struct Round {
    double batchMs = -1;
    double bareMs = -1;
    double listMs = 0; // of the batch: building the rename list
    double relinkMs = 0; // the relink requests
    double readMs = 0; // reading the links back
    double otherHostMs = 0; // the document checks and the save
};

// One round on fresh files; negative times when something came out wrong.
Round runRound(int pictures, const QByteArray& bytes)
{
    Round round;
    const int fileCount = pictures / 2;
    QTemporaryDir folder;
    const QString pictureFolder = QDir(folder.path()).filePath(QStringLiteral("Pictures"));
    const QString bareFolder = QDir(folder.path()).filePath(QStringLiteral("Bare"));
    QDir().mkpath(pictureFolder);
    QDir().mkpath(bareFolder);
    const std::optional<QStringList> files = writeFiles(pictureFolder, fileCount, bytes);
    const std::optional<QStringList> bare = writeFiles(bareFolder, fileCount, bytes);
    if (!files || !bare)
        return round;
    const auto document = writeDocument(folder.path(), *files, pictures);
    if (!document)
        return round;
    bench::SocketHost host(document.value(), folder.path());
    if (!host.ready())
        return round;
    WindowCallbacks callbacks;
    AEInDesignScript script(callbacks, std::make_shared<ae::SocketTarget>(host.socketPath()));
    RenameHost7 scriptHost(script);
    TimedHost renameHost(scriptHost);
    const std::vector<picinfo> records = recordsOf(*files, pictures);

    NewNameSettings settings;
    settings.rules = RenameRulesFromPreferences(
        [](const QString&) { return QVariant(); }, kApplicationRenameProfile);
    settings.rules.leadingZerosDigits = 5;
    settings.documentName = kDocumentName;
    settings.standardExtension = StandardFileExtensionForPath;

    QObject receiver;
    PostingProgress progress(receiver);
    RunCancel cancel;
    const auto start = Clock::now();
    const RenameListRecords list = BuildRenameListRecords(
        records, settings, [](const QString& path) { return QFileInfo::exists(path); });
    BatchRenameJob job { { kInDesign, document.value() },
        RenameFileJobs(list.rows, records, kApplicationRenameProfile), 50 };
    round.listMs = millisecondsSince(start);
    std::atomic_bool done { false };
    BatchRenameResult result;
    std::thread batch([&] {
        result = RunBatchRename(job, renameHost, cancel, progress);
        QMetaObject::invokeMethod(
            &receiver, [&] { done = true; }, Qt::QueuedConnection);
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    batch.join();
    const double batchMs = millisecondsSince(start);

    // Every file renamed, and the saved document links each graphic to its file's new name.
    const auto saved = readDocument(document.value());
    const bool relinked = saved
        && std::all_of(saved.value().graphics.begin(), saved.value().graphics.end(),
            [](const Graphic& graphic) {
                return graphic.link && graphic.link->path.contains(u"Bench Layout_");
            });
    if (!result.saved || progress.renamed() != fileCount || !relinked)
        return round;
    round.batchMs = batchMs;
    round.relinkMs = renameHost.relinkMs;
    round.readMs = renameHost.readMs;
    round.otherHostMs = renameHost.checkMs + renameHost.saveMs;

    const auto bareStart = Clock::now();
    for (int i = 0; i < fileCount; ++i) {
        if (!filemanager::renameFile((*bare)[i], QStringLiteral("renamed %1.jpg").arg(i)).ok())
            return round;
    }
    round.bareMs = millisecondsSince(bareStart);
    return round;
}

// Orvella6ID's rename of a fresh document of that size; nothing when it came out wrong.
std::optional<bench::Rename6Run> runRound6(int pictures, const QByteArray& bytes)
{
    QTemporaryDir folder;
    const QString pictureFolder = QDir(folder.path()).filePath(QStringLiteral("Pictures"));
    QDir().mkpath(pictureFolder);
    const std::optional<QStringList> files = writeFiles(pictureFolder, pictures / 2, bytes);
    if (!files)
        return std::nullopt;
    const auto document = writeDocument(folder.path(), *files, pictures);
    if (!document)
        return std::nullopt;
    return bench::renameThroughOrvella6ID(document.value(), folder.path(), pictures / 2);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // Orvella6ID's session has a window, never shown.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const std::vector<int> sizes = benchSizes(argc, argv, { 200, 2'000, 20'000 });
    if (std::any_of(sizes.begin(), sizes.end(), [](int n) { return n < 2; })) {
        std::fprintf(stderr, "usage: bench_rename_relink [pictures ...], each at least 2\n");
        return 2;
    }
    const QByteArray bytes = jpegBytes();
    if (bytes.isEmpty()) {
        std::fprintf(stderr, "cannot read the example JPEG\n");
        return 1;
    }

    std::printf("batch rename and relink, each file placed twice, socket transport, median of "
                "%d\n",
        kRounds);
    std::printf("%9s %14s %14s %10s   of the batch: %s\n", "pictures", "batch ms/pic",
        "bare ms/pic", "ratio", "list / relinks / read-back / checks and save, ms/pic");
    std::vector<double> perPicture;
    for (int pictures : sizes) {
        LoadApplicationCGlobals();
        gPictureStatusProfile = kApplicationStatusProfile;
        std::vector<double> batch;
        std::vector<double> bare;
        std::vector<Round> made;
        for (int round = 0; round < kRounds; ++round) {
            made.push_back(runRound(pictures, bytes));
            if (made.back().batchMs < 0 || made.back().bareMs < 0) {
                std::fprintf(stderr, "a round of %d pictures failed\n", pictures);
                return 1;
            }
            batch.push_back(made.back().batchMs);
            bare.push_back(made.back().bareMs);
        }
        // The parts of the median round.
        std::sort(made.begin(), made.end(),
            [](const Round& a, const Round& b) { return a.batchMs < b.batchMs; });
        const Round& middle = made[made.size() / 2];
        const double batchPer = median(batch) / pictures;
        const double barePer = median(bare) / pictures;
        perPicture.push_back(batchPer);
        std::printf("%9d %14.4f %14.4f %10.1f   %.4f / %.4f / %.4f / %.4f\n", pictures, batchPer,
            barePer, batchPer / barePer, middle.listMs / pictures, middle.relinkMs / pictures,
            middle.readMs / pictures, middle.otherHostMs / pictures);
    }
    for (std::size_t i = 1; i < sizes.size(); ++i)
        std::printf("time per picture at %d / at %d: %.2f\n", sizes[i], sizes[i - 1],
            perPicture[i] / perPicture[i - 1]);

    // Orvella6ID beside it: a first run, then the median of the runs after it.
    std::printf("\nOrvella6ID: preview, batch on the main thread through CalledMethods, save, "
                "sheet end; median of %d after a first run\n",
        kRounds);
    std::printf("%9s %14s %14s %12s   %s\n", "pictures", "first ms/pic", "ms/pic", "/ Orvella7ID",
        "preview / batch / end, ms/pic");
    std::vector<double> perPicture6;
    for (std::size_t s = 0; s < sizes.size(); ++s) {
        const int pictures = sizes[s];
        std::vector<bench::Rename6Run> runs;
        for (int round = 0; round <= kRounds; ++round) {
            const std::optional<bench::Rename6Run> run = runRound6(pictures, bytes);
            if (!run) {
                std::fprintf(stderr, "an Orvella6ID round of %d pictures failed\n", pictures);
                return 1;
            }
            runs.push_back(*run);
        }
        const double first = runs.front().totalMs() / pictures;
        std::vector<bench::Rename6Run> warm(runs.begin() + 1, runs.end());
        std::sort(
            warm.begin(), warm.end(), [](const bench::Rename6Run& a, const bench::Rename6Run& b) {
                return a.totalMs() < b.totalMs();
            });
        const bench::Rename6Run& middle = warm[warm.size() / 2];
        const double per = middle.totalMs() / pictures;
        perPicture6.push_back(per);
        std::printf("%9d %14.4f %14.4f %12.2f   %.4f / %.4f / %.4f\n", pictures, first, per,
            per / perPicture[s], middle.previewMs / pictures, middle.batchMs / pictures,
            middle.endMs / pictures);
    }
    for (std::size_t i = 1; i < sizes.size(); ++i)
        std::printf("Orvella6ID time per picture at %d / at %d: %.2f\n", sizes[i], sizes[i - 1],
            perPicture6[i] / perPicture6[i - 1]);
    return 0;
}
