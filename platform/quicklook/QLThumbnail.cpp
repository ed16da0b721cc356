#include "platform/quicklook/QLThumbnail.h"

#include "platform/quicklook/IconFrame.h"
#include "platform/quicklook/PictureFormat.h"
#include "platform/quicklook/Renderers.h"
#include "platform/quicklook/ThumbnailCache.h"
#include "platform/quicklook/ThumbnailGeometry.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

using namespace quicklook;

// Larger requests are made at this size: a page rendered to fill a huge bound would not fit
// in memory.
constexpr int kMaxThumbnailSide = 4096;

QSize pixelBound(QSize maxSize, qreal scaleFactor)
{
    const qreal scale = scaleFactor > 0 && std::isfinite(scaleFactor) ? scaleFactor : 1.0;
    const auto side = [scale](int points) {
        return int(std::clamp(std::floor(points * scale), 0.0, double(kMaxThumbnailSide)));
    };
    return { side(maxSize.width()), side(maxSize.height()) };
}

QImage render(const QString& path, PictureFormat format, QSize bound, const std::stop_token& stop)
{
    const Renderer renderer = rendererFor(format);
    return renderer ? scaledToFit(renderer(path, format, bound, stop), bound) : QImage();
}

// Through the freedesktop cache, at the cache folder's size; thumbnails of the cache's own
// files are not kept.
QImage cachedThumbnail(const QString& path, QSize bound, const std::stop_token& stop)
{
    const std::optional<CacheFolder> folder = cacheFolderFor(bound);
    const std::optional<CachedFile> file = cachedFileFor(path);
    if (!folder || !file || path.startsWith(thumbnailCacheRoot() + '/'))
        return render(path, pictureFormatOfFile(path), bound, stop);
    const QImage cached = readCachedThumbnail(*file, *folder);
    if (!cached.isNull())
        return scaledToFit(cached, bound);
    const PictureFormat format = pictureFormatOfFile(path);
    const QImage made = render(path, format, QSize(folder->size, folder->size), stop);
    if (made.isNull())
        return {};
    writeCachedThumbnail(*file, *folder, made, mimeTypeName(format));
    return scaledToFit(made, bound);
}

} // namespace

namespace quicklook {

QImage thumbnailImage(const QString& path, QSize maxSize, const QLThumbnailOptions& options,
    const std::stop_token& stop)
{
    const QSize bound = pixelBound(maxSize, options.scaleFactor);
    if (path.isEmpty() || bound.isEmpty())
        return {};
    // Only regular files: opening a named pipe or a device could block or never end.
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return {};
    const QImage thumbnail = cachedThumbnail(info.absoluteFilePath(), bound, stop);
    return options.iconMode ? iconModeImage(thumbnail, bound) : thumbnail;
}

} // namespace quicklook

QImage QLThumbnailImageCreate(const QString& path, QSize maxSize, const QLThumbnailOptions& options)
{
    return quicklook::thumbnailImage(path, maxSize, options, {});
}
