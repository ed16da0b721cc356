/*
 * Decodes PICT, Photo CD and Scitex CT pictures with GraphicsMagick, from bytes held in memory.
 * The format picks the coder by name, the library is set up with its limits on first use, and the
 * decoded picture is converted to RGB, copied into a QImage and scaled to the bound. Renders go
 * through renderOncePerVersion(), and a failure at any step gives a null image.
 */
#include "platform/quicklook/DecodeLimits.h"
#include "platform/quicklook/RenderFailures.h"
#include "platform/quicklook/Renderers.h"
#include "platform/quicklook/ThumbnailGeometry.h"

#include <QFile>

#include <cstdio>
#include <magick/api.h>
#include <memory>
#include <mutex>

namespace quicklook {

namespace {

// GraphicsMagick keeps 8 bytes a pixel.
constexpr qint64 kMaxMagickPixels = 32LL * 1000 * 1000;
// A picture of the largest allowed size takes 32 million * 8 = 256 million bytes, so four of them
// fit at the same time.
constexpr qint64 kMaxMagickHeapBytes = 1024LL * 1024 * 1024; // all threads together

struct ImageInfoDeleter {
    void operator()(ImageInfo* info) const { DestroyImageInfo(info); }
};
struct ImageListDeleter {
    void operator()(Image* image) const { DestroyImageList(image); }
};

// Ties GraphicsMagick's error record to a scope: it has to be initialized before a call fills it
// and destroyed afterwards. It cannot be copied, since two copies would free the same texts.
class Exception {
public:
    Exception() { GetExceptionInfo(&info_); }
    ~Exception() { DestroyExceptionInfo(&info_); }
    Exception(const Exception&) = delete;
    Exception& operator=(const Exception&) = delete;
    ExceptionInfo* get() { return &info_; }

private:
    ExceptionInfo info_;
};

// Callers on several threads may arrive together; call_once holds them back until the limits are
// set, so no decode starts without them.
void initializeGraphicsMagick()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The application keeps its own signal handling.
        Exception exception;
        InitializeMagickEx(nullptr, MAGICK_OPT_NO_SIGNAL_HANDER, exception.get());
        SetMagickResourceLimit(PixelsResource, kMaxMagickPixels);
        SetMagickResourceLimit(WidthResource, kMaxPictureSide);
        SetMagickResourceLimit(HeightResource, kMaxPictureSide);
        SetMagickResourceLimit(MemoryResource, kMaxMagickHeapBytes);
        SetMagickResourceLimit(ReadResource, kMaxBytesReadWhole);
        // Pictures are decoded in memory or not at all: never into files on disk.
        SetMagickResourceLimit(MapResource, 0);
        SetMagickResourceLimit(DiskResource, 0);
        // Callers render on several threads already.
        SetMagickResourceLimit(ThreadsResource, 1);
    });
}

// Null for a format that has no coder here, which magickImage() turns into a null image.
const char* coderName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::PICT:
        return "PICT";
    case PictureFormat::PhotoCD:
        return "PCD";
    case PictureFormat::ScitexCT:
        return "SCT";
    default:
        return nullptr;
    }
}

QImage magickImage(const QString& path, PictureFormat format, QSize bound)
{
    const char* coder = coderName(format);
    QFile file(path);
    if (!coder || !file.open(QIODevice::ReadOnly) || file.size() > kMaxBytesReadWhole)
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return {};
    // This has to come before any other GraphicsMagick call, CloneImageInfo() below included.
    initializeGraphicsMagick();

    const std::unique_ptr<ImageInfo, ImageInfoDeleter> info(CloneImageInfo(nullptr));
    // The coder is named, so GraphicsMagick never guesses another one from the contents.
    std::snprintf(info->filename, sizeof info->filename, "%s:picture", coder);
    Exception exception;
    // A file with several pictures gives a linked list of images; the first is drawn and the
    // deleter frees the whole list.
    const std::unique_ptr<Image, ImageListDeleter> image(
        BlobToImage(info.get(), bytes.constData(), size_t(bytes.size()), exception.get()));
    if (!image || !TransformColorspace(image.get(), RGBColorspace))
        return {};
    const QSize size(int(image->columns), int(image->rows));
    if (!plausiblePictureSize(size) || qint64(size.width()) * size.height() > kMaxMagickPixels)
        return {};
    // Four bytes a pixel leave no padding at the end of a QImage row, so the tightly packed RGBA
    // that DispatchImage() writes fits row for row.
    QImage pixels(size, QImage::Format_RGBA8888);
    if (pixels.isNull()
        || !DispatchImage(image.get(), 0, 0, image->columns, image->rows, "RGBA", CharPixel,
            pixels.bits(), exception.get()))
        return {};
    return scaledToFit(pixels, bound);
}

} // namespace

QImage renderWithGraphicsMagick(
    const QString& path, PictureFormat format, QSize bound, const std::stop_token& stop)
{
    // The decode itself never looks at stop; once begun it runs to its end.
    return renderOncePerVersion(path, stop, [&] { return magickImage(path, format, bound); });
}

} // namespace quicklook
