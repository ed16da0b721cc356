/*
 * Answers size requests from a table keyed by path and reads a file only when its stamp differs
 * from the stored one. readAhead fills the same table in advance. Its parallel calls each write to
 * their own slot of a list, and entries_ is changed only outside them.
 */
#include "sim/indesign/model/PixelSizeCache.h"

#include "sim/indesign/model/OnThreads.h"
#include "sim/indesign/model/PictureFile.h"

#include <vector>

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
    // A failed read is stored too, so an unreadable file is not tried again until its stamp
    // changes.
    entries_.insert(path, Entry { modifiedMs, stamp->size, pixels });
    return pixels;
}

void PixelSizeCache::readAhead(const QStringList& paths)
{
    struct Read {
        QString path;
        std::optional<FileStamp> stamp;
        std::optional<QSize> pixels;
    };
    std::vector<Read> reads;
    for (const QString& path : paths) {
        if (!entries_.contains(path))
            reads.push_back({ path, {}, {} });
    }
    // A batch that would not fit is skipped whole, so reading ahead does not push out sizes
    // already held.
    if (reads.empty() || qsizetype(entries_.size() + reads.size()) > capacity_)
        return;
    onThreads(reads.size(), [&](std::size_t i) {
        reads[i].stamp = fileStamp(reads[i].path);
        if (reads[i].stamp)
            reads[i].pixels = readPixelSize(reads[i].path);
    });
    for (const Read& read : reads) {
        if (read.stamp)
            entries_.insert(read.path,
                Entry { read.stamp->modified.toMSecsSinceEpoch(), read.stamp->size, read.pixels });
    }
}

} // namespace sim::indesign
