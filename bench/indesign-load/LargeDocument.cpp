/*
 * Writes a folder of small PNG pictures and a layout document whose graphics link to them. The
 * pictures are saved first because the links are made from the files on disk, and the callback
 * then hands each graphic one of those links. The first picture that cannot be saved, or a failure
 * to make the links, ends the work with an error and no document.
 */
#include "bench/indesign-load/LargeDocument.h"

#include "bench/support/GeneratedDocument.h"
#include "platform/carbon/MacTypes.h"

#include <QDir>
#include <QImage>

namespace bench {

using namespace sim::indesign;

Result<QString> writeLargeDocument(const QString& folder, int graphicCount, int pictureCount)
{
    QStringList pictures;
    for (int i = 0; i < pictureCount; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("picture-%1.png").arg(i));
        // Width runs from 16 to 79 and height from 16 to 63, so picture 70 is 22 by 38.
        QImage image(16 + i % 64, 16 + i % 48, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i % 360, 160, 200));
        if (!image.save(path, "PNG"))
            return Error { ioErr, QStringLiteral("Cannot write %1.").arg(path) };
        pictures << path;
    }
    const auto links = linksToPictures(
        pictures, [](const QString&) { return QStringLiteral("Portable Network Graphics (PNG)"); });
    if (!links)
        return links.error();
    return writeGeneratedDocument(folder,
        { QStringLiteral("Large Layout.indd"), { QStringLiteral("Pictures") }, graphicCount, 50,
            [&](int i) {
                Graphic graphic;
                graphic.id = 1000 + i;
                graphic.placement.layer = QStringLiteral("Pictures");
                graphic.placedSize = QSizeF(72 + i % 100, 48 + i % 80);
                graphic.scaleX = graphic.scaleY = 50 + i % 100;
                graphic.rotation = i % 360;
                graphic.colorSpace = QStringLiteral("RGB");
                graphic.profile = QStringLiteral("Use Document Default");
                // Graphics share the pictures in turn: with 300 pictures, graphic 301 links
                // picture 1. Any graphic at all therefore needs a pictureCount of at least 1.
                graphic.link = links.value()[i % pictureCount];
                return graphic;
            } });
}

} // namespace bench
