/*
 * Turns a graphic into a picture and saves it as a JPEG. Both exports check their target first,
 * then draw through renderGraphic, which reads a linked raster file scaled down or falls back to a
 * drawn placeholder. The folder export searches for a free name and creates the file under it,
 * while the export to a given path writes a temporary file that takes the target's place on
 * commit.
 */
#include "sim/indesign/model/GraphicExport.h"

#include "sim/indesign/model/Errors.h"
#include "sim/indesign/model/PictureFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace sim::indesign {

namespace {

constexpr int kPlaceholderSide = 400;
constexpr int kJpegQuality = 85;
constexpr int kMaxNameTries = 1000;

QString displayName(const Graphic& graphic)
{
    if (graphic.link)
        return QFileInfo(graphic.link->path).fileName();
    if (!graphic.name.isEmpty())
        return graphic.name;
    return QStringLiteral("Graphic %1").arg(graphic.id);
}

bool isRaster(PictureFormat format)
{
    switch (format) {
    case PictureFormat::jpeg:
    case PictureFormat::tiff:
    case PictureFormat::png:
    case PictureFormat::gif:
    case PictureFormat::bmp:
    case PictureFormat::webp:
        return true;
    // Photoshop, EPS and PDF files and unrecognized ones end here and get the placeholder.
    default:
        return false;
    }
}

QImage readScaled(const QString& path, int maxSide)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // A 4000 by 3000 picture and a limit of 1024 give 1024 by 768; smaller pictures are not
    // enlarged. The bounds are square, so the limit still holds when the automatic transform turns
    // the picture on its side.
    if (size.isValid() && (size.width() > maxSide || size.height() > maxSide))
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));
    return reader.read();
}

QImage onWhite(const QImage& image)
{
    // JPEG has no transparency, so see-through pixels are blended with white here.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

QImage placeholder(const Graphic& graphic, int maxSide)
{
    const int longest = std::min(maxSide, kPlaceholderSide);
    const double width = graphic.placedSize.width();
    const double height = graphic.placedSize.height();
    QSize size(longest, longest);
    if (width > 0 && height > 0) {
        // With a longest side of 400, a placed size of 200 by 100 has scale 2 and becomes 400 by
        // 200. The minimum of 16 keeps a thin strip drawable: 1000 by 10 becomes 400 by 16, not
        // 400 by 4.
        const double scale = longest / std::max(width, height);
        size = QSize(std::max(16, int(std::lround(width * scale))),
            std::max(16, int(std::lround(height * scale))));
    }
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0xE4, 0xE4, 0xE4));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x9A, 0x9A, 0x9A), 2));
    const QRect frame = image.rect().adjusted(1, 1, -2, -2);
    painter.drawRect(frame);
    painter.drawLine(frame.topLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomLeft());
    QFont font = painter.font();
    font.setPixelSize(std::max(10, size.height() / 12));
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRect textBox = image.rect().adjusted(8, 8, -8, -8);
    const QString text
        = QFontMetrics(font).elidedText(displayName(graphic), Qt::ElideMiddle, textBox.width());
    // Clears the crossing diagonals behind the text, which must therefore be drawn afterwards.
    painter.fillRect(
        QFontMetrics(font).boundingRect(textBox, Qt::AlignCenter, text).adjusted(-4, -2, 4, 2),
        QColor(0xE4, 0xE4, 0xE4));
    painter.drawText(textBox, Qt::AlignCenter, text);
    return image;
}

// A base name that is safe as one component of a path.
QString exportBaseName(const Graphic& graphic)
{
    QString base = graphic.link ? QFileInfo(graphic.link->path).completeBaseName() : graphic.name;
    base.replace(u'/', u'_').replace(QChar(0), u'_');
    // A file called .tif has an empty base name, and a leading dot would hide the export on Unix
    // systems; both fall back to the id, as in graphic-7.
    if (base.isEmpty() || base.startsWith(u'.'))
        base = QStringLiteral("graphic-%1").arg(graphic.id);
    return base;
}

Error writeFailed(const QString& path, const QString& reason)
{
    return { kIOErr, QStringLiteral("Cannot export to %1: %2.").arg(quoted(path), reason) };
}

} // namespace

QImage renderGraphic(const Graphic& graphic, int maxSide)
{
    if (graphic.link && graphic.kind == GraphicKind::image
        && isRaster(detectPictureFormat(graphic.link->path))) {
        const QImage image = readScaled(graphic.link->path, maxSide);
        // A known signature does not mean that the file decodes: a damaged one can come back null
        // and then gets the placeholder.
        if (!image.isNull())
            return onWhite(image);
    }
    return placeholder(graphic, maxSide);
}

Result<QString> exportGraphicForWeb(const Graphic& graphic, const QString& folder)
{
    if (!QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir())
        return Error { kFolderNotFoundErr,
            QStringLiteral("Cannot export to %1: there is no such folder.").arg(quoted(folder)) };
    const QImage image = renderGraphic(graphic);
    const QString base = exportBaseName(graphic);
    for (int attempt = 1; attempt <= kMaxNameTries; ++attempt) {
        // For photo.tif the names tried are photo.jpg, photo 2.jpg and so on up to photo 1000.jpg.
        const QString name = attempt == 1 ? base + QStringLiteral(".jpg")
                                          : QStringLiteral("%1 %2.jpg").arg(base).arg(attempt);
        QFile file(QDir(folder).filePath(name));
        if (file.exists())
            continue;
        // NewOnly makes the open fail if the file exists, which covers the gap between the test
        // above and the creation.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists()) // taken since the test above
                continue;
            return writeFailed(file.fileName(), file.errorString());
        }
        QImageWriter writer(&file, "jpeg");
        writer.setQuality(kJpegQuality);
        if (!writer.write(image)) {
            // Removes the partly written file, which would otherwise stay behind and hold the
            // name.
            file.remove();
            return writeFailed(file.fileName(), writer.errorString());
        }
        return name;
    }
    return writeFailed(QDir(folder).filePath(base + QStringLiteral(".jpg")),
        QStringLiteral("every name is taken"));
}

Status exportGraphicAsJpeg(const Graphic& graphic, const QString& filePath)
{
    const QFileInfo target(filePath);
    if (!QDir::isAbsolutePath(filePath) || filePath.contains(QChar(0)))
        return Error {
            kParamErr,
            QStringLiteral("Cannot export to %1: expected an absolute path.").arg(quoted(filePath))
        };
    if (!target.dir().exists())
        return Error { kFolderNotFoundErr,
            QStringLiteral("Cannot export to %1: there is no such folder.")
                .arg(quoted(target.absolutePath())) };
    if (target.isDir())
        return writeFailed(filePath, QStringLiteral("it is a folder"));
    // Until commit the data goes to a temporary file, so the early returns below leave an existing
    // target as it was.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return writeFailed(filePath, file.errorString());
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(kJpegQuality);
    // Exporting onto the linked file itself works, since it is read here before commit replaces
    // it.
    if (!writer.write(renderGraphic(graphic)))
        return writeFailed(filePath, writer.errorString());
    if (!file.commit())
        return writeFailed(filePath, file.errorString());
    return {};
}

} // namespace sim::indesign
