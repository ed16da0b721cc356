// bench_orvella31_records [graphics ...]
// What the user waits for while the version 3.1 engine builds the records of the front
// document (default 2,000 and 20,000 graphics): the graphics announced and the lists
// allocated, each graphic's values written through the value channel as the script side
// writes them, its path copied and its row filled, then the display list built with
// duplicates and master pages hidden, which is when every row holds its file's details. A
// tenth as many files as graphics: JPEG and TIFF camera pictures with Exif, and one EPS file
// with structuring comments in ten, placed in a scattered order so that every file recurs
// all over the list (a duplicate filter that walked the display list would grow with the
// square of the graphics), with a missing, an embedded and a no-disk graphic now and then.
// Beside it in the same run: one `exiv2 -q -pa` over the camera pictures. The first run of
// each in the process, then the medians of five warm rounds taken in turn; prints their
// times, the engine's against exiv2's and the time per graphic at the largest size against
// the smallest.
#include "bench/orvella7-load/ExifPictures.h"
#include "bench/orvella7-load/Exiv2Runs.h"
#include "bench/support/BenchSizes.h"
#include "bench/support/Milliseconds.h"
#include "scriptapp/bridge/ScriptBridge.h"
#include "scriptapp/engine/DisplayList.h"
#include "scriptapp/engine/EngineState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace scriptapp;

namespace {

// An EPS file whose header names fonts and custom colours over continuation lines, padded
// past the bytes the reader looks at.
QByteArray epsFile(int n)
{
    QByteArray bytes = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 612 792\n"
                       "%%Title: (page "
        + QByteArray::number(n)
        + ")\n%%DocumentFonts: Helvetica Helvetica-Bold\n%%+ Times-Roman\n%%+ Symbol\n"
          "%%DocumentCustomColors: (PANTONE 185 C)\n%%+ (Gold "
        + QByteArray::number(n % 9) + ")\n%%EndComments\n";
    while (bytes.size() < 40000)
        bytes += "0 0 moveto 612 792 lineto stroke\n";
    return bytes + "%%EOF\n";
}

// The EPS files, with names whose first 63 bytes they share.
std::optional<QStringList> writeEPSFiles(const QString& folder, int count)
{
    QStringList paths;
    for (int n = 0; n < count; ++n) {
        const QString path = folder + QStringLiteral("/%1 %2.eps").arg(QString(60, u'e')).arg(n);
        QFile file(path);
        if (!file.exists() && (!file.open(QIODevice::WriteOnly) || file.write(epsFile(n)) < 0))
            return std::nullopt;
        paths << path;
    }
    return paths;
}

void reportGraphic(SInt32 graphic, const QString& path, SInt32 files)
{
    const SInt32 status = graphic % 211 == 0 ? kStatusNoDiskFile
        : graphic % 97 == 0                  ? kStatusEmbedded
        : graphic % 50 == 0                  ? kStatusMissing
                                             : kStatusOK;
    const bool eps = path.endsWith(QLatin1String(".eps"));
    const QString name = path.section(u'/', -1);
    ASKAOrvella::SetIntValueToCGlobal(119, 1000 + graphic);
    ASKAOrvella::SetIntValueToCGlobal(120, 7);
    ASKAOrvella::SetStringValueToCGlobal(106, name);
    ASKAOrvella::SetStringValueToCGlobal(107, eps ? QStringLiteral("EPS") : QStringLiteral("JPEG"));
    ASKAOrvella::SetIntValueToCGlobal(108, 20000 + graphic % files);
    ASKAOrvella::SetStringValueToCGlobal(109, QStringLiteral("CMYK"));
    ASKAOrvella::SetIntValueToCGlobal(110, status);
    ASKAOrvella::SetFloatValueToCGlobal(111, 300);
    ASKAOrvella::SetStringValueToCGlobal(112, QString::number(1 + graphic / 8));
    ASKAOrvella::SetBoolValueToCGlobal(113, graphic % 40 == 0);
    ASKAOrvella::SetBoolValueToCGlobal(114, false);
    ASKAOrvella::SetIntValueToCGlobal(115, 1 + graphic / 8);
    ASKAOrvella::SetFloatValueToCGlobal(116, 100);
    ASKAOrvella::SetFloatValueToCGlobal(117, 100);
    ASKAOrvella::SetFloatValueToCGlobal(118, 0);
    ASKAOrvella::SetStringValueToCGlobal(121, QStringLiteral("Disk:pictures:") + name);
    for (SInt32 id = 122; id <= 127; ++id)
        ASKAOrvella::SetIntValueToCGlobal(id, id == 122 ? 2021 : 1 + id % 5);
    ASKAOrvella::SetFloatValueToCGlobal(128, 280);
    ASKAOrvella::SetBoolValueToCGlobal(129, false);
    ASKAOrvella::SetBoolValueToCGlobal(132, eps);
    ASKAOrvella::CopyFullPathUsingFileSystemRepresentation(
        status == kStatusMissing ? path + QStringLiteral(".gone") : path);
}

constexpr int kWarmRounds = 5;

double medianOfWarm(std::vector<double> runs)
{
    runs.erase(runs.begin());
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

double timedRecords(SInt32 graphics, const QStringList& files)
{
    ResetScriptEngineState();
    ASKAOrvella::LoadApplicationCGlobals();
    G_CURDLGSETTINGS.setFlags(kExtendedSelectionBit);
    const double ms = millisecondsOf([&] {
        ASKAOrvella::SetIntValueToCGlobal(105, graphics);
        ASKAOrvella::HandleInitialize();
        for (SInt32 graphic = 0; graphic < graphics; ++graphic) {
            const SInt32 file = SInt32((std::int64_t(graphic) * 7919) % files.size());
            reportGraphic(graphic, files[file], SInt32(files.size()));
            ASKAOrvella::GetAndFillOneFullListEntry(graphic);
        }
        BuildDisplayPictureList();
    });
    if (G_DISPLAYPICCOUNT <= 0 || G_DISPLAYPICCOUNT > 2 * files.size() + graphics / 50) {
        std::fprintf(stderr, "the display list holds %d rows\n", G_DISPLAYPICCOUNT);
        std::exit(1);
    }
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    // The run's own home: no desktop entries, caches or settings of the user's.
    const QString home = QDir::tempPath() + QStringLiteral("/orvella31-records-bench");
    QDir(home).removeRecursively();
    for (const char* variable : { "HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME" }) {
        const QString folder = home + u'/' + QLatin1String(variable);
        QDir().mkpath(folder);
        qputenv(variable, QFile::encodeName(folder));
    }
    QCoreApplication app(argc, argv);
    const std::vector<int> sizes = benchSizes(argc, argv, { 2000, 20000 });
    const QString pictures = home + QStringLiteral("/pictures");
    QDir().mkpath(pictures);

    std::printf("%8s %6s %6s %12s %10s %8s %10s\n", "graphics", "files", "run", "records ms",
        "exiv2 ms", "ratio", "us/graphic");
    double firstPerGraphic = 0;
    double lastPerGraphic = 0;
    for (const int graphics : sizes) {
        const int files = std::max(1, graphics / 10);
        const std::optional<QStringList> camera = bench::writeExifPictures(pictures, files);
        const std::optional<QStringList> eps = writeEPSFiles(pictures, std::max(1, files / 10));
        if (!camera || !eps) {
            std::fprintf(stderr, "cannot write the pictures under %s\n", qPrintable(pictures));
            return 1;
        }
        // The first of each in the process, then the medians of warm rounds taken in turn.
        std::vector<double> exiv2Runs;
        std::vector<double> recordRuns;
        for (int round = 0; round <= kWarmRounds; ++round) {
            exiv2Runs.push_back(bench::timedExiv2(*camera));
            recordRuns.push_back(timedRecords(graphics, *camera + *eps));
            if (exiv2Runs.back() < 0) {
                std::fprintf(stderr, "exiv2 failed\n");
                return 1;
            }
        }
        const auto print = [&](const char* run, double records, double exiv2) {
            std::printf("%8d %6d %6s %12.1f %10.1f %7.2fx %10.2f\n", graphics, files, run, records,
                exiv2, records / exiv2, records * 1000 / graphics);
        };
        print("first", recordRuns.front(), exiv2Runs.front());
        const double warm = medianOfWarm(recordRuns);
        print("warm", warm, medianOfWarm(exiv2Runs));
        const double perGraphic = warm * 1000 / graphics;
        if (firstPerGraphic == 0)
            firstPerGraphic = perGraphic;
        lastPerGraphic = perGraphic;
    }
    std::printf("time per graphic, largest against smallest (warm): %.2fx\n",
        lastPerGraphic / firstPerGraphic);
    ResetScriptEngineState();
    QDir(home).removeRecursively();
    return 0;
}
