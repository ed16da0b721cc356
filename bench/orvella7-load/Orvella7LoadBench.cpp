// bench_orvella7_load [graphics] [pictures] [rounds]
// Orvella7ID's full load of a generated document (10,000 graphics placing 2,000 JPEG and TIFF
// camera pictures by default): the document scan through the Apple-event script object, over
// the socket transport to the simulated InDesign serving from a second thread, with warm
// caches. Beside it one `exiv2 -q -pa` run over the same pictures. Prints the median of each
// and their ratio.
#include "bench/orvella7-load/ExifPictures.h"
#include "bench/orvella7-load/LoadDocument.h"
#include "bench/support/SocketHost.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/core/PictureStatus.h"
#include "browser/core/picinfo.h"
#include "browser/prefs/Globals.h"
#include "indesign/v7/AEInDesignScript.h"
#include "indesign/v7/DocumentScan7.h"
#include "indesign/v7/WindowCallbacks.h"
#include "platform/appleevents/SocketTarget.h"
#include "platform/spotlight/EmbeddedMetadata.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const QString kInDesign = QStringLiteral("/Applications/Adobe InDesign CC 2015.app");

class SilentProgress final : public ScanProgress {
public:
    void showProgressBar(qint64, qint64, qint64) override { }
    void setProgressValue(qint64) override { }
    void hideProgressBar() override { }
    void startSpinner() override { }
    void stopSpinner() override { }
    void setCountText(const QString&) override { }
    void reloadCurrentTableAndRedisplay() override { }
    void clearCachedList() override { }
};

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A loaded list must hold every graphic with what the host and the files give.
bool loadedCompletely(qint64 graphics)
{
    if (G_FULLPICCOUNT != graphics)
        return false;
    return std::all_of(
        G_FULLPICLIST.begin(), G_FULLPICLIST.begin() + graphics, [](const picinfo& record) {
            return !record.layer.isEmpty() && record.colorProfile != QLatin1String("-")
                && record.cameraModel != QLatin1String("-") && record.pixelWidth == 64;
        });
}

// Milliseconds of one full load; negative when the list came out incomplete.
double timedLoad(AEInDesignScript& script, qint64 graphics)
{
    DisposePictureListsInMemory();
    SilentProgress progress;
    const auto start = Clock::now();
    DocumentScan7(script, progress).TraverseImages(0, DocumentScan7::kAllGraphics);
    const double elapsed = millisecondsSince(start);
    return loadedCompletely(graphics) ? elapsed : -1;
}

// Milliseconds of one exiv2 run printing every picture's metadata; negative when it failed.
double timedExiv2(const QStringList& pictures)
{
    QProcess exiv2;
    exiv2.setStandardOutputFile(QProcess::nullDevice());
    exiv2.setStandardErrorFile(QProcess::nullDevice());
    const auto start = Clock::now();
    exiv2.start(QStringLiteral("exiv2"),
        QStringList { QStringLiteral("-q"), QStringLiteral("-pa") } + pictures);
    const bool finished = exiv2.waitForFinished(120'000);
    const double elapsed = millisecondsSince(start);
    return finished && exiv2.exitStatus() == QProcess::NormalExit && exiv2.exitCode() == 0 ? elapsed
                                                                                           : -1;
}

} // namespace

int main(int argc, char** argv)
{
    // As Orvella7ID does: the scan's many small allocations on many threads would otherwise
    // hand memory back to the system and fault it in again at every load.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int graphics = arguments.size() > 1 ? arguments[1].toInt() : 10'000;
    const int pictureCount = arguments.size() > 2 ? arguments[2].toInt() : 2'000;
    const int rounds = arguments.size() > 3 ? arguments[3].toInt() : 7;
    if (graphics < 1 || pictureCount < 1 || rounds < 1) {
        std::fprintf(stderr, "usage: bench_orvella7_load [graphics] [pictures] [rounds]\n");
        return 2;
    }

    spotlight::PrepareExiv2();
    QTemporaryDir folder;
    const std::optional<QStringList> pictures
        = bench::writeExifPictures(folder.path(), std::min(pictureCount, graphics));
    if (!pictures) {
        std::fprintf(stderr, "cannot write the pictures\n");
        return 1;
    }
    const auto document = bench::writeLoadDocument(folder.path(), graphics, *pictures);
    if (!document) {
        std::fprintf(stderr, "%s\n", qPrintable(document.error().message));
        return 1;
    }
    bench::SocketHost host(document.value(), folder.path());
    if (!host.ready()) {
        std::fprintf(stderr, "cannot serve the generated document on a socket\n");
        return 1;
    }

    LoadApplicationCGlobals();
    gPictureStatusProfile = kApplicationStatusProfile;
    gInDesignAppPath = kInDesign;
    Globals::setPreferencesValue({ { QStringLiteral("readAdditionalTIFFInfo"), true } });
    WindowCallbacks callbacks;
    AEInDesignScript script(callbacks, std::make_shared<ae::SocketTarget>(host.socketPath()));
    script.loadDocumentGlobals(kInDesign);

    // The first load and the first exiv2 run warm the caches: files, types, applications.
    if (timedLoad(script, graphics) < 0 || timedExiv2(*pictures) < 0) {
        std::fprintf(stderr, "the first load or exiv2 run failed\n");
        return 1;
    }
    std::vector<double> loadTimes;
    std::vector<double> exiv2Times;
    for (int round = 0; round < rounds; ++round) {
        loadTimes.push_back(timedLoad(script, graphics));
        exiv2Times.push_back(timedExiv2(*pictures));
        if (loadTimes.back() < 0 || exiv2Times.back() < 0) {
            std::fprintf(stderr, "round %d failed\n", round + 1);
            return 1;
        }
    }
    DisposePictureListsInMemory();

    const double loadMs = median(loadTimes);
    const double exiv2Ms = median(exiv2Times);
    std::printf("full load of %d graphics placing %lld pictures over the socket, median of %d\n",
        graphics, qint64(pictures->size()), rounds);
    std::printf("Orvella7ID full load:  %9.2f ms\n", loadMs);
    std::printf("exiv2 -q -pa:          %9.2f ms\n", exiv2Ms);
    std::printf("ratio load / exiv2: %.2f\n", loadMs / exiv2Ms);
    return 0;
}
