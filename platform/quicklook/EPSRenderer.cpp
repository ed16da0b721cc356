/*
 * Draws an EPS picture from its PostScript and, when that gives no image, from the TIFF preview
 * that a DOS binary header may point to. The header supplies the offsets of both sections; a file
 * without one counts as PostScript from its first byte to its last. The declared bounding box is
 * looked for at both ends of the PostScript section and passed on to Ghostscript, which opens the
 * path itself.
 */
#include "platform/imageio/EPSBinaryHeader.h"
#include "platform/quicklook/DecodeLimits.h"
#include "platform/quicklook/EPSBoundingBox.h"
#include "platform/quicklook/Ghostscript.h"
#include "platform/quicklook/RenderFailures.h"
#include "platform/quicklook/Renderers.h"
#include "platform/quicklook/ThumbnailGeometry.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>

namespace quicklook {

namespace {

// The document structuring comments lie in the first and last few kilobytes.
constexpr qint64 kCommentsLength = 64 * 1024;

QByteArray readAt(QFile& file, qint64 offset, qint64 length)
{
    // A failed seek gives no bytes, rather than bytes from the wrong place.
    return file.seek(offset) ? file.read(length) : QByteArray();
}

std::optional<QRectF> boundingBox(QFile& file, const imageio::EPSSection& postScript)
{
    const qint64 length = std::min(postScript.length, kCommentsLength);
    const QByteArray header = readAt(file, postScript.offset, length);
    // The last 64 KB: in a section of 200 KB they begin 136 KB in. A section shorter than that is
    // read whole both times.
    const QByteArray trailer = readAt(file, postScript.offset + postScript.length - length, length);
    return parseBoundingBox(header, trailer);
}

QImage tiffPreview(QFile& file, const imageio::EPSSection& section, QSize bound)
{
    if (section.length > kMaxBytesReadWhole)
        return {};
    QByteArray bytes = readAt(file, section.offset, section.length);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "tiff");
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    // The size comes from the TIFF's header, so an oversized preview is turned away before its
    // pixels are decoded. The product is taken in 64 bits because two int sides could overflow.
    if (!plausiblePictureSize(size) || qint64(size.width()) * size.height() > kMaxFullDecodePixels)
        return {};
    reader.setScaledSize(fittedSize(size, bound));
    return scaledToFit(reader.read(), bound);
}

} // namespace

QImage renderEPS(const QString& path, PictureFormat, QSize bound, const std::stop_token& stop)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A DOS binary EPS names where its PostScript and its previews lie; Ghostscript reads
    // that header itself.
    const std::optional<imageio::EPSBinaryHeader> binary = imageio::ReadEPSBinaryHeader(file);
    const std::optional<imageio::EPSSection> postScript
        = binary ? binary->postScript : std::optional(imageio::EPSSection { 0, file.size() });
    if (postScript) {
        const QImage image = renderOncePerVersion(path, stop, [&] {
            return renderWithGhostscript(path, boundingBox(file, *postScript), bound, stop);
        });
        // A requested stop also ends here with a null image; going on would start decoding the
        // preview for a caller that no longer wants it.
        if (!image.isNull() || stop.stop_requested())
            return image;
    }
    if (binary && binary->tiffPreview)
        return tiffPreview(file, *binary->tiffPreview, bound);
    return {};
}

} // namespace quicklook
