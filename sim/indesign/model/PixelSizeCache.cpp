#include "sim/indesign/model/PixelSizeCache.h"

#include "sim/indesign/model/PictureFile.h"

#include <QFileInfo>

namespace sim::indesign {

std::optional<QSize> PixelSizeCache::pixelSize(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    const qint64 modifiedMs = info.lastModified().toMSecsSinceEpoch();
    const auto it = entries_.constFind(path);
    if (it != entries_.cend() && it->modifiedMs == modifiedMs && it->size == info.size())
        return it->pixels;
    if (entries_.size() >= kMaxEntries)
        entries_.clear();
    const std::optional<QSize> pixels = readPixelSize(path);
    entries_.insert(path, Entry { modifiedMs, info.size(), pixels });
    return pixels;
}

} // namespace sim::indesign
