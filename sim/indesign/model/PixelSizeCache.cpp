#include "sim/indesign/model/PixelSizeCache.h"

#include "sim/indesign/model/PictureFile.h"

namespace sim::indesign {

std::optional<QSize> PixelSizeCache::pixelSize(const QString& path)
{
    return pixelSize(path, fileStamp(path));
}

std::optional<QSize> PixelSizeCache::pixelSize(
    const QString& path, const std::optional<FileStamp>& stamp)
{
    if (!stamp)
        return std::nullopt;
    const qint64 modifiedMs = stamp->modified.toMSecsSinceEpoch();
    const auto it = entries_.constFind(path);
    if (it != entries_.cend() && it->modifiedMs == modifiedMs && it->size == stamp->size)
        return it->pixels;
    if (entries_.size() >= capacity_)
        entries_.clear();
    const std::optional<QSize> pixels = readPixelSize(path);
    entries_.insert(path, Entry { modifiedMs, stamp->size, pixels });
    return pixels;
}

} // namespace sim::indesign
