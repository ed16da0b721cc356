/*
 * Builds the whole project as one JSON tree in memory and writes it out at the end, so a picture
 * that cannot be stamped leaves no file behind. Each picture file becomes a ready JSON object
 * first; every box then copies one of these, chosen by its index, and adds values of its own.
 * Positions, scales, angles and layers are computed from the box index alone, so the same
 * arguments give the same layout.
 */
#include "bench/support/GeneratedProject.h"

#include "sim/common/FileStamp.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace bench {

namespace {

QJsonObject size(double width, double height)
{
    return { { "width", width }, { "height", height } };
}

} // namespace

std::optional<QString> writeGeneratedProject(const QString& folder, const GeneratedProject& project)
{
    QJsonArray placed;
    for (const QString& path : project.pictures) {
        const std::optional<sim::FileStamp> stamp = sim::fileStamp(path);
        if (!stamp)
            return std::nullopt;
        const bool tiff = path.endsWith(QLatin1String(".tif"));
        placed << QJsonObject { { "path", path },
            { "modified", stamp->modified.toString(Qt::ISODateWithMs) },
            { "type", tiff ? "TIFF" : "JPEG" }, { "size", size(64, 48) } };
    }
    // The boxes below index this list with a remainder by its size, which would divide by zero if
    // it were empty.
    if (placed.isEmpty())
        return std::nullopt;
    // At least one box a page keeps the divisions below defined. The page count rounds up: 41
    // boxes at 20 a page give (41 + 19) / 20 = 3 pages, and no boxes still give one page.
    const int perPage = std::max(project.boxesPerPage, 1);
    const int pages = std::max((project.boxCount + perPage - 1) / perPage, 1);
    QJsonArray spreads;
    for (int page = 0; page < pages; ++page)
        spreads << QJsonObject { { "pages",
            QJsonArray { QJsonObject { { "label", QString::number(page + 1) } } } } };
    const QStringList layers { QStringLiteral("Photos"), QStringLiteral("Retouched") };
    const QStringList spaces { QStringLiteral("RGB"), QStringLiteral("CMYK") };
    QJsonArray boxes;
    for (int i = 0; i < project.boxCount; ++i) {
        QJsonObject picture = placed[i % placed.size()].toObject();
        // The comparison serves as the index: boxes 0, 3, 6 and so on get CMYK, the others RGB.
        picture.insert("colorSpace", spaces[i % 3 == 0]);
        picture.insert("resolution", 72 + i % 5 * 75);
        const double scale = 40 + i % 120;
        // Seven columns 70 apart, rows 90 apart. Box 30 at 20 a page lands on page 2 at x = 20 + 2
        // * 70 = 160 and y = 20 + 10 / 7 * 90 = 110, the division dropping its remainder.
        boxes << QJsonObject { { "id", 1000 + i },
            { "placement", QJsonObject { { "page", i / perPage + 1 } } },
            { "layer", layers[i % 2] },
            { "bounds",
                QJsonObject { { "x", 20 + i % 7 * 70 }, { "y", 20 + i % perPage / 7 * 90 },
                    { "width", 64 }, { "height", 48 } } },
            { "scale", QJsonObject { { "x", scale }, { "y", scale } } }, { "angle", i % 4 * 90 },
            { "picture", picture } };
    }
    const QJsonObject root { { "name", project.name },
        { "layouts",
            QJsonArray { QJsonObject { { "name", "Layout 1" },
                { "layers",
                    QJsonArray { QJsonObject { { "name", layers[0] } },
                        QJsonObject { { "name", layers[1] } } } },
                { "spreads", spreads }, { "boxes", boxes } } } } };
    const QString path = QDir(folder).filePath(project.name);
    QFile file(path);
    // The flush brings an error in writing buffered data to light here, before the path is
    // answered.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(QJsonDocument(root).toJson(QJsonDocument::Compact)) < 0 || !file.flush())
        return std::nullopt;
    return path;
}

} // namespace bench
