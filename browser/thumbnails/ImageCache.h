#pragma once

// The rendered thumbnails, kept so that redraws do not render them again. An entry holds one
// picture's image at one thumbnail size; it is found by both and by the number it got when it
// was added, which the display record keeps. The images together stay under a byte limit:
// beyond it the entries drawn longest ago go, and their pictures are rendered again when next
// drawn. Main thread only.

#include <QImage>
#include <QSize>

#include <cstddef>
#include <list>
#include <unordered_map>

struct ImageCacheKey {
    qint64 pictureID = 0;
    QSize size;

    bool operator==(const ImageCacheKey&) const = default;
};

class ImageCache {
public:
    // Room for several screens of the largest grid thumbnails on a high-density display.
    static constexpr qint64 kDefaultByteLimit = qint64(256) << 20;

    explicit ImageCache(qint64 byteLimit = kDefaultByteLimit);
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // An empty entry for the key, in place of the key's earlier one, becomes the last entry.
    // Answers its number; numbers are never given twice, not even after clear().
    qint64 addEntry(const ImageCacheKey& key);
    // The last entry's number; -1 when there is none.
    qint64 lastEntryNumber() const;
    // Puts the image into the last entry, then lets the entries drawn longest ago go while
    // the images pass the limit. The last entry stays, even when it alone passes it.
    void setLastEntryImage(const QImage& image);
    // The image of the key's entry when that entry has the number and holds an image, else a
    // null image. A found entry counts as drawn now.
    QImage image(const ImageCacheKey& key, qint64 entryNumber);
    void clear();

    std::size_t entryCount() const { return entries_.size(); }
    qint64 byteCount() const { return bytes_; }

private:
    struct Entry {
        ImageCacheKey key;
        qint64 number = 0;
        QImage image;
    };
    struct KeyHash {
        std::size_t operator()(const ImageCacheKey& key) const noexcept;
    };
    using Entries = std::list<Entry>; // most recently drawn first

    void remove(Entries::iterator entry);

    qint64 byteLimit_;
    qint64 bytes_ = 0;
    qint64 nextNumber_ = 0;
    Entries entries_;
    std::unordered_map<ImageCacheKey, Entries::iterator, KeyHash> byKey_;
    Entries::iterator last_ = entries_.end();
};
