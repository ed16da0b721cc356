#include "platform/quicklook/DecodeLimits.h"
#include "platform/quicklook/JPEGStructure.h"
#include "platform/quicklook/Renderers.h"
#include "platform/quicklook/ThumbnailGeometry.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <memory>

namespace quicklook {

namespace {

QByteArray readerFormat(PictureFormat format)
{
    switch (format) {
    case PictureFormat::JPEG:
        return "jpeg";
    case PictureFormat::PNG:
        return "png";
    case PictureFormat::TIFF:
        return "tiff";
    case PictureFormat::GIF:
        return "gif";
    case PictureFormat::BMP:
        return "bmp";
    case PictureFormat::WebP:
        return "webp";
    default:
        return {};
    }
}

// Formats the reader decodes reduced, so their full size never has to fit in memory.
bool decodesReduced(PictureFormat format)
{
    return format == PictureFormat::JPEG;
}

} // namespace

QImage renderWithImageReader(
    const QString& path, PictureFormat format, QSize bound, const std::stop_token&)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return {};
    // A JPEG is checked whole before it is decoded; it is then decoded from memory.
    QByteArray contents;
    std::unique_ptr<QIODevice> device = std::move(file);
    if (format == PictureFormat::JPEG) {
        if (device->size() > kMaxBytesReadWhole)
            return {};
        contents = device->readAll();
        if (!isJPEGSafeToDecode(contents))
            return {};
        device = std::make_unique<QBuffer>(&contents);
        device->open(QIODevice::ReadOnly);
    }

    QImageReader reader(device.get(), readerFormat(format));
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!plausiblePictureSize(stored))
        return {};
    if (!decodesReduced(format) && qint64(stored.width()) * stored.height() > kMaxFullDecodePixels)
        return {};
    // The reduced size is of the picture as stored; the EXIF orientation is applied after.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize shown = turned ? stored.transposed() : stored;
    const QSize target = fittedSize(shown, bound);
    reader.setScaledSize(turned ? target.transposed() : target);
    return scaledToFit(reader.read(), bound);
}

} // namespace quicklook
