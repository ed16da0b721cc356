// bench_carbon5_link_move [sizes ...]  (default 200 2000 20000)
// Orvella5's move of N picture files into a folder of the same file system with the relinks
// of every occurrence, each read back from its box, as the link panel runs it over a
// selection of every picture: a generated layout of N boxes (N/2 files placed twice) served
// by the simulated QuarkXPress of the version 5 kit in this process. For each size the median
// of three runs (the files go back and forth between two folders), in milliseconds per
// picture, and the per-picture ratio to the smallest size: 1 when the cost grows linearly.
// link_tool_move_bench times the browser's move of the same kind through the version 7 host.
#include "bench/carbon5-support/Carbon5Host.h"
#include "bench/support/BenchSizes.h"
#include "bench/support/Milliseconds.h"
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/DocumentWalk.h"
#include "carbon/v5/DocumentScan.h"
#include "carbon/v5/FolderRelinks.h"
#include "carbon/v5/LinkPanelRules.h"
#include "carbon/v5/StatusRecheck.h"
#include "platform/filemanager/FSSpecs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 3;
constexpr int kBoxesPerPage = 50;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Small JPEG pictures, each different.
std::optional<QStringList> writePictures(const QString& folder, int count)
{
    QDir().mkpath(folder);
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        QImage image(16, 12, QImage::Format_RGB32);
        image.fill(QColor::fromRgb(uint(0xff000000u | uint(i * 2654435761u))));
        const QString path = QDir(folder).filePath(QStringLiteral("picture-%1.jpg").arg(i));
        if (!image.save(path, "JPEG"))
            return std::nullopt;
        paths << path;
    }
    return paths;
}

QString writeProject(const QString& folder, const QStringList& pictures, int boxes)
{
    const int pages = (boxes + kBoxesPerPage - 1) / kBoxesPerPage;
    QJsonArray spreads;
    for (int page = 1; page <= pages; ++page)
        spreads << QJsonObject { { "pages",
            QJsonArray { QJsonObject { { "label", QString::number(page) } } } } };
    QJsonArray boxArray;
    for (int i = 0; i < boxes; ++i) {
        const QFileInfo file(pictures[i % pictures.size()]);
        boxArray << QJsonObject { { "id", i + 1 },
            { "placement", QJsonObject { { "page", 1 + i / kBoxesPerPage } } },
            { "bounds",
                QJsonObject { { "x", 10 }, { "y", 10 + i % kBoxesPerPage * 12 }, { "width", 100 },
                    { "height", 10 } } },
            { "picture",
                QJsonObject { { "path", file.filePath() }, { "type", "JPEG" },
                    { "modified", file.lastModified().toUTC().toString(Qt::ISODateWithMs) },
                    { "size", QJsonObject { { "width", 16 }, { "height", 12 } } } } } };
    }
    const QJsonObject layout { { "name", "Generated" },
        { "layers", QJsonArray { QJsonObject { { "name", "Default" } } } },
        { "masterSpreads", QJsonArray { QJsonObject { { "name", "Blank Single" } } } },
        { "spreads", spreads }, { "boxes", boxArray } };
    const QString path = QDir(folder).filePath(QStringLiteral("Generated-%1.qxp").arg(boxes));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(QJsonDocument(
        QJsonObject { { "name", "Generated.qxp" }, { "layouts", QJsonArray { layout } } })
                  .toJson(QJsonDocument::Compact));
    return path;
}

bool scan()
{
    const std::int32_t count = carbon::GetNumberOfDocPictures();
    if (carbon::InitializePictureListsInMemory<carbon::v5::picinfo>(count) != noErr)
        return false;
    carbon::v5::BuildFullPictureList();
    return carbon::v5::Lists().full.count() == count;
}

std::optional<FSSpec> folderSpec(const QString& folder)
{
    FSSpec inside;
    if (FSSpecForPath(QDir(folder).filePath(QStringLiteral("probe")), &inside) == paramErr)
        return std::nullopt;
    FSSpec spec;
    spec.vRefNum = inside.vRefNum;
    spec.parID = inside.parID;
    return spec;
}

// Every row moved into the folder, as the panel's loop over a selection of all; the errors.
int moveAll(const FSSpec& folder)
{
    using namespace carbon::v5;
    FolderMoveRun run(kMoveLinks);
    int errors = 0;
    const auto& full = Lists().full;
    for (std::int32_t row = 0; row < full.count(); ++row) {
        picinfo record;
        carbon::GetPictureRowDataFromFullList(row, record);
        if (run.MovePictureToFolder(folder, record) != noErr)
            ++errors;
    }
    RefreshMarkedRowsDataInFullList();
    return errors;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::vector<int> sizes = benchSizes(argc, argv, { 200, 2000, 20000 });
    QTemporaryDir work;
    const auto started = bench::startCarbon5Host(work.path());
    sim::quarkxpress::QuarkXPressHost& host = *started;

    std::printf(
        "%8s %8s %10s %12s %10s\n", "boxes", "files", "first ms", "ms/picture", "per-picture x");
    double smallest = 0;
    for (const int boxes : sizes) {
        const QString here = QDir(work.path()).filePath(QString::number(boxes));
        const QString a = QDir(here).filePath(QStringLiteral("a"));
        const QString b = QDir(here).filePath(QStringLiteral("b"));
        QDir().mkpath(b);
        const std::optional<QStringList> pictures = writePictures(a, std::max(1, boxes / 2));
        const std::optional<FSSpec> folders[2] = { folderSpec(b), folderSpec(a) };
        if (!pictures || !folders[0] || !folders[1]) {
            std::fprintf(stderr, "cannot write the pictures\n");
            return 1;
        }
        const auto opened = host.openProject(writeProject(here, *pictures, boxes));
        if (std::holds_alternative<QString>(opened) || !scan()) {
            std::fprintf(stderr, "cannot open or scan the layout of %d boxes\n", boxes);
            return 1;
        }
        std::vector<double> runs;
        int errors = 0;
        for (int k = 0; k <= kRuns; ++k)
            runs.push_back(millisecondsOf([&] { errors += moveAll(*folders[k % 2]); }));
        if (errors != 0) {
            std::fprintf(stderr, "%d moves failed at %d boxes\n", errors, boxes);
            return 1;
        }
        const double first = runs.front();
        runs.erase(runs.begin());
        const double perPicture = median(runs) / boxes;
        if (smallest == 0)
            smallest = perPicture;
        std::printf("%8d %8lld %10.1f %12.4f %10.2f\n", boxes, qlonglong(pictures->size()), first,
            perPicture, perPicture / smallest);
        carbon::DisposePictureListsInMemory<carbon::v5::picinfo>();
        host.documents().closeAll();
    }
    carbon::DisposeVersionPictureLists();
    host.quit();
    carbon::ResetCarbonGlobals();
    return 0;
}
