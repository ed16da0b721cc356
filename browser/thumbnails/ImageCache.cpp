/*
 * Holds rendered images in a list ordered by last use, with a hash map from key to list position.
 * List iterators survive splicing and the removal of other entries, so the map and last_ can keep
 * them. Adding an entry and filling it are two steps, joined by last_.
 */
#include "browser/thumbnails/ImageCache.h"

#include <functional>
#include <iterator>

std::size_t ImageCache::KeyHash::operator()(const ImageCacheKey& key) const noexcept
{
    const std::hash<qint64> hash;
    std::size_t seed = hash(key.pictureID);
    for (const qint64 part : { qint64(key.size.width()), qint64(key.size.height()) })
        seed ^= hash(part) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}

ImageCache::ImageCache(qint64 byteLimit)
    : byteLimit_(byteLimit)
{
}

qint64 ImageCache::addEntry(const ImageCacheKey& key)
{
    // The old entry must go first: emplace would leave an existing key pointing at it.
    if (const auto old = byKey_.find(key); old != byKey_.end())
        remove(old->second);
    entries_.push_front({ key, nextNumber_++, {} });
    last_ = entries_.begin();
    byKey_.emplace(key, last_);
    return last_->number;
}

qint64 ImageCache::lastEntryNumber() const
{
    return last_ == entries_.end() ? -1 : last_->number;
}

void ImageCache::setLastEntryImage(const QImage& image)
{
    if (last_ == entries_.end())
        return;
    // Only the difference counts: replacing 400 bytes with 1000 adds 600.
    bytes_ += image.sizeInBytes() - last_->image.sizeInBytes();
    last_->image = image;
    while (bytes_ > byteLimit_) {
        const auto oldest = std::prev(entries_.end());
        // image() can move other entries ahead, leaving the last entry at the end.
        if (oldest == last_)
            break;
        remove(oldest);
    }
}

QImage ImageCache::image(const ImageCacheKey& key, qint64 entryNumber)
{
    const auto found = byKey_.find(key);
    if (found == byKey_.end() || found->second->number != entryNumber
        || found->second->image.isNull())
        return {};
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->image;
}

void ImageCache::clear()
{
    entries_.clear();
    byKey_.clear();
    bytes_ = 0;
    last_ = entries_.end();
}

void ImageCache::remove(Entries::iterator entry)
{
    bytes_ -= entry->image.sizeInBytes();
    // The key lives in the entry, so the map is cleared of it before the entry is erased.
    byKey_.erase(entry->key);
    if (entry == last_)
        last_ = entries_.end();
    entries_.erase(entry);
}
