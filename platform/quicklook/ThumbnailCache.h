#pragma once

// The freedesktop thumbnail cache, shared with the other desktop programs:
// $XDG_CACHE_HOME/thumbnails/<size>/<MD5 of the file's URI>.png, each PNG naming the file it
// shows (Thumb::URI) and the file's modification time in seconds (Thumb::MTime). An entry
// whose URI or time (or size, when it records one) differs from the file's is stale.
// Entries are written whole (temporary file, then rename), private to the user, in private
// folders.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace quicklook {

struct CacheFolder {
    const char* name;
    int size; // the longer side of its thumbnails, at most
};

// The smallest folder whose thumbnails cover bound: normal (128), large (256), x-large (512),
// xx-large (1024); none for larger bounds.
std::optional<CacheFolder> cacheFolderFor(QSize bound);

QString thumbnailCacheRoot();

// The file's URI as the other desktop programs make it (GLib's g_filename_to_uri), whose MD5
// names its entries; empty for a path that is not absolute.
QByteArray fileURI(const QString& absolutePath);

// The file's identity as the cache knows it.
struct CachedFile {
    QString path; // absolute
    QByteArray uri; // fileURI(path)
    qint64 modified = 0; // seconds since the epoch
    qint64 size = 0;
};

// Empty when the file cannot be stat'ed.
std::optional<CachedFile> cachedFileFor(const QString& absolutePath);

QString cacheEntryPath(const CachedFile& file, const CacheFolder& folder);

// The entry's thumbnail when it is fresh, else a null image.
QImage readCachedThumbnail(const CachedFile& file, const CacheFolder& folder);

// False when the entry could not be written; the cache is then left as it was.
bool writeCachedThumbnail(const CachedFile& file, const CacheFolder& folder,
    const QImage& thumbnail, const QString& mimeType);

} // namespace quicklook
