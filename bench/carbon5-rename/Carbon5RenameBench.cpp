// bench_carbon5_rename [pictures ...]  (default 200 2000 20000)
// Orvella5's rename window as the user waits for it: the preview built over the scanned
// layout, then the batch renaming every file, relinking each occurrence through the host,
// reading the boxes back and saving the project. The layout's N boxes place N/2 JPEG files,
// each twice, far apart (box i and box i + N/2), so that an occurrence search that walks the
// list per file shows. Beside it, the bare renames of the same files in the same run; per
// picture, and the growth per picture against the first size.
#include "bench/carbon5-support/Carbon5Host.h"
#include "bench/support/BenchSizes.h"
#include "bench/support/Milliseconds.h"
#include "browser/core/RunCancel.h"
#include "browser/prefs/Globals.h"
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/DocumentWalk.h"
#include "carbon/common/RenameSettings.h"
#include "carbon/v5/DocumentScan.h"
#include "carbon/v5/RenameHostForm.h"
#include "carbon/v5/RenamePreview.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>
#include <stdio.h>
#include <vector>

namespace {

constexpr int kBoxesPerPage = 50;

QStringList writeFiles(const QString& folder, int count)
{
    QFile example(QStringLiteral(ORVELLA_EXAMPLE_JPEG));
    if (!example.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = example.readAll();
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("photo-%1.jpg").arg(i));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        paths << path;
    }
    return paths;
}

QString writeProject(const QString& folder, const QStringList& files, int boxes)
{
    const int pages = (boxes + kBoxesPerPage - 1) / kBoxesPerPage;
    QJsonArray spreads;
    for (int page = 1; page <= pages; ++page)
        spreads << QJsonObject { { "pages",
            QJsonArray { QJsonObject { { "label", QString::number(page) } } } } };
    QJsonArray boxArray;
    for (int i = 0; i < boxes; ++i) {
        const QString& path = files[i % files.size()];
        boxArray << QJsonObject { { "id", i + 1 },
            { "placement", QJsonObject { { "page", 1 + i / kBoxesPerPage } } },
            { "bounds",
                QJsonObject { { "x", 10 }, { "y", 10 + i % kBoxesPerPage * 12 }, { "width", 100 },
                    { "height", 10 } } },
            { "picture",
                QJsonObject { { "path", path }, { "type", "JPEG" },
                    { "modified",
                        QFileInfo(path).lastModified().toUTC().toString(Qt::ISODateWithMs) },
                    { "size", QJsonObject { { "width", 200 }, { "height", 150 } } } } } };
    }
    const QJsonObject layout { { "name", "Generated" },
        { "layers", QJsonArray { QJsonObject { { "name", "Default" } } } }, { "spreads", spreads },
        { "boxes", boxArray } };
    const QString path = QDir(folder).filePath(QStringLiteral("Generated.qxp"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QJsonDocument(
        QJsonObject { { "name", "Generated.qxp" }, { "layouts", QJsonArray { layout } } })
                   .toJson(QJsonDocument::Compact));
    return path;
}

// What the window does from its open message to the end of the batch.
qsizetype previewAndRename()
{
    const carbon::PictureList<carbon::v5::picinfo>& full = carbon::v5::Lists().full;
    std::vector<carbon::v5::picinfo> records;
    records.reserve(std::size_t(full.count()));
    for (std::int32_t row = 0; row < full.count(); ++row)
        records.push_back(full[row]);
    carbon::v5::RenamePreview preview = carbon::v5::BuildRenamePreview(records,
        carbon::CarbonNewNameSettings(), [](const QString& p) { return QFileInfo::exists(p); });
    carbon::v5::XTensionRenameHost host;
    RunCancel cancel;
    qsizetype renamed = 0;
    carbon::v5::RenamePreviewRows(preview, carbon::v5::XTensionRenameHost::currentDocument(), host,
        cancel, [&](qsizetype row) {
            renamed
                += preview.list.rows[std::size_t(row)].status == RenameStatus::RenamedSuccessfully;
        });
    return renamed;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::vector<int> sizes = benchSizes(argc, argv, { 200, 2000, 20000 });
    QTemporaryDir work;
    const auto started = bench::startCarbon5Host(work.path());
    sim::quarkxpress::QuarkXPressHost& host = *started;
    // New names of the old names with a prefix: every file renamed, nothing composed twice.
    const std::pair<const char*, QVariant> rule[] = { { "renameNewNameType1", 15 },
        { "renameCustomString1", "renamed-" }, { "renameNewNameType2", 7 },
        { "renameNewNameType3", 0 }, { "renameNewNameType4", 0 }, { "renameNewNameType5", 0 } };
    for (const auto& [key, value] : rule)
        Globals::setPreferenceValue(QString::fromLatin1(key), value);

    std::printf("%8s %8s %10s %10s %8s %9s %9s\n", "pictures", "files", "rename ms", "bare ms",
        "ratio", "us/pict", "growth");
    double firstPerPicture = 0;
    for (const int pictures : sizes) {
        QTemporaryDir folder(work.filePath(QStringLiteral("run")));
        const QStringList files = writeFiles(folder.path(), std::max(1, pictures / 2));
        const QString project = writeProject(folder.path(), files, pictures);
        if (files.isEmpty() || project.isEmpty()
            || std::holds_alternative<QString>(host.openProject(project))) {
            std::fprintf(stderr, "cannot write or open the layout\n");
            return 1;
        }
        const std::int32_t count = carbon::GetNumberOfDocPictures();
        if (carbon::InitializePictureListsInMemory<carbon::v5::picinfo>(count) != noErr)
            return 1;
        carbon::v5::BuildFullPictureList();
        qsizetype renamed = 0;
        const double rename = millisecondsOf([&] { renamed = previewAndRename(); });
        if (renamed != files.size()) {
            std::fprintf(stderr, "renamed %lld of %lld files\n", qlonglong(renamed),
                qlonglong(files.size()));
            return 1;
        }
        // The bare renames of the same files, back to their first names.
        const double bare = millisecondsOf([&] {
            for (const QString& path : files) {
                const QFileInfo file(path);
                const QString renamedPath = file.dir().filePath("renamed-" + file.fileName());
                ::rename(QFile::encodeName(renamedPath).constData(),
                    QFile::encodeName(path).constData());
            }
        });
        const double perPicture = rename * 1000 / pictures;
        if (firstPerPicture == 0)
            firstPerPicture = perPicture;
        std::printf("%8d %8lld %10.1f %10.1f %8.1f %9.2f %9.2f\n", pictures,
            qlonglong(files.size()), rename, bare, rename / bare, perPicture,
            perPicture / firstPerPicture);
        carbon::DisposePictureListsInMemory<carbon::v5::picinfo>();
        host.documents().closeAll();
    }
    carbon::DisposeVersionPictureLists();
    host.quit();
    carbon::ResetCarbonGlobals();
    return 0;
}
