#include "platform/quicklook/DecodeLimits.h"
#include "platform/quicklook/JPEGEighthReader.h"
#include "platform/quicklook/JPEGStructure.h"
#include "platform/quicklook/Renderers.h"
#include "platform/quicklook/ThumbnailGeometry.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <memory>
#include <optional>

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

// The image turned as its EXIF orientation says, in the order Qt's readers apply it.
QImage transformed(const QImage& image, QImageIOHandler::Transformations transformation)
{
    if (transformation == QImageIOHandler::TransformationRotate270)
        return image.transformed(QTransform().rotate(270));
    const QImage mirrored
        = image.mirrored(transformation.testFlag(QImageIOHandler::TransformationMirror),
            transformation.testFlag(QImageIOHandler::TransformationFlip));
    return transformation.testFlag(QImageIOHandler::TransformationRotate90)
        ? mirrored.transformed(QTransform().rotate(90))
        : mirrored;
}

// A photograph at least eight times the bound each way, decoded at an eighth from its DC
// coefficients and read in chunks: the time of a full-scale reduced decode goes mostly into
// coefficients an eighth never shows, and its memory into the whole file. Empty when the file
// is not one the eighth reader decodes, or not that large.
std::optional<QImage> renderJPEGAtEighth(const QString& path, QSize bound)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    JPEGEighthReader eighth(file);
    if (!eighth.readHeader())
        return std::nullopt;
    // Qt's reader finds the EXIF orientation in the marker segments alone.
    QByteArray header = eighth.header();
    QBuffer headerDevice(&header);
    headerDevice.open(QIODevice::ReadOnly);
    QImageReader reader(&headerDevice, "jpeg");
    reader.setAutoDetectImageFormat(false);
    const QImageIOHandler::Transformations transformation = reader.transformation();
    const bool turned = transformation.testFlag(QImageIOHandler::TransformationRotate90);
    const QSize stored = eighth.size();
    const QSize target = fittedSize(turned ? stored.transposed() : stored, bound);
    const QSize storedTarget = turned ? target.transposed() : target;
    if (stored.width() < 8 * storedTarget.width() || stored.height() < 8 * storedTarget.height())
        return std::nullopt;
    const std::optional<QImage> image = eighth.read();
    if (!image)
        return std::nullopt;
    return scaledToFit(
        transformed(image->scaled(storedTarget, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
            transformation),
        bound);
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
        if (std::optional<QImage> eighth = renderJPEGAtEighth(path, bound))
            return *std::move(eighth);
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
