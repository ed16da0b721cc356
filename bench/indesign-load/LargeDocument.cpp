#include "bench/indesign-load/LargeDocument.h"

#include "sim/indesign/model/Document.h"
#include "sim/indesign/model/DocumentJson.h"
#include "sim/indesign/model/LinkStatus.h"

#include <QDir>
#include <QImage>

namespace bench {

using namespace sim::indesign;

namespace {

constexpr int kGraphicsPerPage = 50;

} // namespace

Result<QString> writeLargeDocument(const QString& folder, int graphicCount, int pictureCount)
{
    QList<Link> links;
    for (int i = 0; i < pictureCount; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("picture-%1.png").arg(i));
        QImage image(16 + i % 64, 16 + i % 48, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i % 360, 160, 200));
        const auto stamp = image.save(path, "PNG") ? fileStamp(path) : std::nullopt;
        if (!stamp)
            return Error { ioErr, QStringLiteral("Cannot write %1.").arg(path) };
        links << Link { path, stamp->modified, stamp->size,
            QStringLiteral("Portable Network Graphics (PNG)"), false };
    }

    Document document;
    document.name = QStringLiteral("Large Layout.indd");
    document.path = QDir(folder).filePath(document.name);
    document.layers = { Layer { QStringLiteral("Pictures") } };
    const int pages = (graphicCount + kGraphicsPerPage - 1) / kGraphicsPerPage;
    for (int page = 0; page < std::max(pages, 1); ++page)
        document.spreads << Spread { { Page { QString::number(page + 1), {} } } };
    for (int i = 0; i < graphicCount; ++i) {
        Graphic graphic;
        graphic.id = 1000 + i;
        graphic.placement
            = { PlacementKind::page, i / kGraphicsPerPage, QStringLiteral("Pictures") };
        graphic.placedSize = QSizeF(72 + i % 100, 48 + i % 80);
        graphic.scaleX = graphic.scaleY = 50 + i % 100;
        graphic.rotation = i % 360;
        graphic.colorSpace = QStringLiteral("RGB");
        graphic.profile = QStringLiteral("Use Document Default");
        graphic.link = links[i % pictureCount];
        document.graphics << graphic;
    }
    const Status written = writeDocument(document);
    if (!written)
        return written.error();
    return document.path;
}

} // namespace bench
