#include "bench/orvella7-load/LoadDocument.h"

#include "sim/indesign/model/Document.h"
#include "sim/indesign/model/DocumentJson.h"
#include "sim/indesign/model/LinkStatus.h"

#include <QDir>

namespace bench {

using namespace sim::indesign;

namespace {

constexpr int kGraphicsPerPage = 40;

} // namespace

Result<QString> writeLoadDocument(
    const QString& folder, int graphicCount, const QStringList& pictures)
{
    if (pictures.isEmpty())
        return Error { paramErr, QStringLiteral("A document needs pictures to place.") };
    QList<Link> links;
    for (const QString& path : pictures) {
        const auto stamp = fileStamp(path);
        if (!stamp)
            return Error { ioErr, QStringLiteral("Cannot read %1.").arg(path) };
        const bool tiff = path.endsWith(QLatin1String(".tif"));
        links << Link { path, stamp->modified, stamp->size,
            tiff ? QStringLiteral("TIFF") : QStringLiteral("JPEG"), false };
    }

    const QStringList layers { QStringLiteral("Photos"), QStringLiteral("Retouched") };
    const QStringList profiles { QStringLiteral("Use Document Default"), QStringLiteral("Embedded"),
        QStringLiteral("None") };
    Document document;
    document.name = QStringLiteral("Catalogue.indd");
    document.path = QDir(folder).filePath(document.name);
    for (const QString& layer : layers)
        document.layers << Layer { layer };
    const int pages = (graphicCount + kGraphicsPerPage - 1) / kGraphicsPerPage;
    for (int page = 0; page < std::max(pages, 1); ++page)
        document.spreads << Spread { { Page { QString::number(page + 1), {} } } };
    for (int i = 0; i < graphicCount; ++i) {
        Graphic graphic;
        graphic.id = 5000 + i;
        graphic.placement = { PlacementKind::page, i / kGraphicsPerPage, layers[i % 2] };
        graphic.placedSize = QSizeF(64 + i % 120, 48 + i % 90);
        graphic.scaleX = graphic.scaleY = 40 + i % 120;
        graphic.rotation = i % 4 * 90;
        graphic.colorSpace = i % 3 ? QStringLiteral("RGB") : QStringLiteral("CMYK");
        graphic.profile = profiles[i % 3];
        graphic.link = links[i % links.size()];
        document.graphics << graphic;
    }
    const Status written = writeDocument(document);
    if (!written)
        return written.error();
    return document.path;
}

} // namespace bench
