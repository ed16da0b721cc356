// bench_carbon5_scan [boxes ...]  (default 10000 100000)
// Orvella5's count and scan of the current layout as the main dialog runs them when it first
// shows, with the additional EPS information read, then Orvella401's over the same layout
// (the 4.01 kit's host, its own count, EPS readers and form): a generated layout whose picture
// boxes place 2,000 files in turn (JPEG and TIFF camera pictures with Exif, and EPS files, a third
// each), 50 boxes a page on spreads of two pages, served by the simulated QuarkXPress of the
// version 5 kit in this process. For each size the first scan of the process (its caches
// cold) and the median of three warm ones, beside `exiv2 -q -pa` over the same files in the
// same run (one process over all, and the files split over as many processes as the scan
// reads on threads); their ratios, µs per box, the memory of the lists per box, and each size's
// 4.01 time over version 5's.
#include "bench/orvella7-load/ExifPictures.h"
#include "bench/orvella7-load/Exiv2Runs.h"
#include "bench/support/BenchSizes.h"
#include "bench/support/Milliseconds.h"
#include "bench/support/PeakMemory.h"
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/DialogRecords.h"
#include "carbon/common/SettingsBits.h"
#include "carbon/common/XTensionStartup.h"
#include "carbon/v401/Orvella401.h"
#include "carbon/v5/Orvella5.h"
#include "sim/quarkxpress/host/QuarkXPressHost.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFiles = 2000;
constexpr int kBoxesPerPage = 50;
constexpr int kWarmRounds = 3;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// EPS files of a photo editor (an image data line) and of a drawing program (subset fonts),
// in turn.
bool writeEPS(const QString& path, int n)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray text = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 "
        + QByteArray::number(200 + n % 300)
        + " 150\n%%DocumentFonts: Orvella-Sans\n%%EndComments\n";
    if (n % 2 == 0)
        text += "%ImageData: " + QByteArray::number(400 + n % 600)
            + " 300 8 3 0 1 1 \"beginimage\"\n";
    else
        text += "%ADOBeginSubsetFont: Orvella-Sans Initial\n%ADOEndSubsetFont\n";
    text += QByteArray(2000 + n % 4000, 'x') + "\nshowpage\n%%EOF\n";
    return file.write(text) == text.size();
}

std::optional<QStringList> writePictures(const QString& folder)
{
    const int epsCount = kFiles / 3;
    const std::optional<QStringList> camera = bench::writeExifPictures(folder, kFiles - epsCount);
    if (!camera)
        return std::nullopt;
    QStringList pictures = *camera;
    for (int n = 0; n < epsCount; ++n) {
        const QString path = QDir(folder).filePath(QStringLiteral("drawing-%1.eps").arg(n));
        if (!writeEPS(path, n))
            return std::nullopt;
        pictures << path;
    }
    return pictures;
}

QJsonObject pictureOf(const QString& path)
{
    const QFileInfo file(path);
    const QString suffix = file.suffix().toLower();
    const QString type = suffix == u"eps" ? QStringLiteral("EPSF")
        : suffix.startsWith(u"tif")       ? QStringLiteral("TIFF")
                                          : QStringLiteral("JPEG");
    return { { "path", path }, { "type", type },
        { "modified", file.lastModified().toUTC().toString(Qt::ISODateWithMs) },
        { "colorSpace", "RGB" }, { "resolution", 72 },
        { "size", QJsonObject { { "width", 200 }, { "height", 150 } } } };
}

// The boxes place the files in turn, 50 to a page, on spreads of two pages.
QString writeProject(const QString& folder, const QStringList& pictures, int boxes)
{
    const int pages = (boxes + kBoxesPerPage - 1) / kBoxesPerPage;
    QJsonArray spreads;
    for (int page = 1; page <= pages; page += 2) {
        QJsonArray spreadPages { QJsonObject { { "label", QString::number(page) } } };
        if (page + 1 <= pages)
            spreadPages << QJsonObject { { "label", QString::number(page + 1) } };
        spreads << QJsonObject { { "pages", spreadPages } };
    }
    QList<QJsonObject> made;
    for (const QString& path : pictures)
        made << pictureOf(path);
    QJsonArray boxArray;
    for (int i = 0; i < boxes; ++i) {
        boxArray << QJsonObject { { "id", i + 1 },
            { "placement", QJsonObject { { "page", 1 + i / kBoxesPerPage } } },
            { "bounds",
                QJsonObject { { "x", 10 }, { "y", 10 + i % kBoxesPerPage * 12 }, { "width", 100 },
                    { "height", 10 } } },
            { "scale", QJsonObject { { "x", 50 }, { "y", 50 } } },
            { "picture", made[i % made.size()] } };
    }
    const QJsonObject layout { { "name", "Generated" },
        { "layers", QJsonArray { QJsonObject { { "name", "Default" } } } },
        { "masterSpreads",
            QJsonArray { QJsonObject { { "name", "Blank Single" } },
                QJsonObject { { "name", "Blank Facing" }, { "pages", 2 } } } },
        { "spreads", spreads }, { "boxes", boxArray } };
    const QString path = QDir(folder).filePath(QStringLiteral("Generated-%1.qxp").arg(boxes));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QJsonDocument(
        QJsonObject { { "name", "Generated.qxp" }, { "layouts", QJsonArray { layout } } })
                   .toJson(QJsonDocument::Compact));
    return path;
}

XTError activateOrvella5(xtactivaterec* record)
{
    return carbon::ActivateCarbonXTension(record, carbon::v5::Orvella5Version());
}

XTError activateOrvella401(xtactivaterec* record)
{
    return carbon::ActivateCarbonXTension(record, carbon::v401::Orvella401Version());
}

// What the main dialog does when it first shows: count, allocate, scan.
std::int32_t countAndScan()
{
    carbon::DialogRecords& records = carbon::Version().dialogRecords();
    if (records.allocate(records.countPictures()) != noErr)
        return -1;
    records.buildFullList();
    return records.fullCount();
}

struct Version {
    const char* name;
    sim::quarkxpress::HostKit kit;
    XTError (*activate)(xtactivaterec*);
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::vector<int> sizes = benchSizes(argc, argv, { 10000, 100000 });
    mapLargeBlocks();
    QTemporaryDir work;
    const std::optional<QStringList> pictures = writePictures(work.path());
    if (!pictures) {
        std::fprintf(stderr, "cannot write the pictures\n");
        return 1;
    }
    const int threads = QThread::idealThreadCount();
    std::printf("%d files (JPEG, TIFF, EPS), %d reading threads\n", kFiles, threads);
    const Version versions[] = { { "5", sim::quarkxpress::HostKit::carbon5, &activateOrvella5 },
        { "4.01", sim::quarkxpress::HostKit::carbon401, &activateOrvella401 } };
    std::vector<double> version5Warm;
    for (const Version& version : versions) {
        sim::quarkxpress::HostOptions options;
        options.kit = version.kit;
        options.xtensionsFolder = work.path();
        options.keepCallRecords = false;
        sim::quarkxpress::QuarkXPressHost host(options);
        host.start();
        host.addLinkedXTension(QStringLiteral("Orvella"), version.activate);
        carbon::SetSettingsBit(carbon::kReadAdditionalEPSInfoBit, true);
        std::printf("version %s\n%8s %10s %10s %10s %10s %8s %8s %9s %9s %8s\n", version.name,
            "boxes", "first ms", "warm ms", "exiv2 ms", "exiv2 -P", "warm/x", "warm/xP", "us/box",
            "KiB/box", "of v5");
        double firstPerBox = 0;
        for (std::size_t size = 0; size < sizes.size(); ++size) {
            const int boxes = sizes[size];
            const QString project = writeProject(work.path(), *pictures, boxes);
            const auto opened = host.openProject(project);
            if (std::holds_alternative<QString>(opened)) {
                std::fprintf(stderr, "%s\n", qPrintable(std::get<QString>(opened)));
                return 1;
            }
            std::int32_t rows = 0;
            const double first = millisecondsOf([&] { rows = countAndScan(); });
            if (rows != boxes) {
                std::fprintf(stderr, "scanned %d rows of %d boxes\n", rows, boxes);
                return 1;
            }
            std::vector<double> warm;
            qint64 memory = 0;
            for (int round = 0; round < kWarmRounds; ++round) {
                carbon::DisposeVersionPictureLists();
                const PeakMemory peak;
                warm.push_back(millisecondsOf([&] { countAndScan(); }));
                memory = std::max(memory, peak.extraBytes());
            }
            bench::timedExiv2(*pictures); // the files in the page cache for both
            const double exiv2 = bench::timedExiv2(*pictures);
            const double parallel = bench::timedParallelExiv2(*pictures, threads);
            const double warmMedian = median(warm);
            if (version5Warm.size() < sizes.size())
                version5Warm.push_back(warmMedian);
            std::printf("%8d %10.1f %10.1f %10.1f %10.1f %8.2f %8.2f %9.2f %9.2f %8.2f\n", boxes,
                first, warmMedian, exiv2, parallel, warmMedian / exiv2, warmMedian / parallel,
                warmMedian * 1000 / boxes, double(memory) / 1024 / boxes,
                warmMedian / version5Warm[size]);
            if (firstPerBox == 0)
                firstPerBox = warmMedian / boxes;
            else
                std::printf("%8s per box %.2f times the first size's\n", "",
                    warmMedian / boxes / firstPerBox);
            carbon::DisposeVersionPictureLists();
            host.documents().closeAll();
        }
        carbon::DisposeVersionPictureLists();
        host.quit();
        carbon::ResetCarbonGlobals();
    }
    return 0;
}
