/*
 * Finds, reads and writes the PNG files of the shared thumbnail folders. A bound picks the folder,
 * a stat and the URI make the CachedFile, and the entry's path follows from those two, so reading
 * and writing agree on it without further state. Writing stores the file's URI, time and size
 * inside the PNG, and reading compares them with the CachedFile given, which therefore has to be
 * taken before the picture is rendered if a change made meanwhile is to show as stale.
 */
#include "platform/quicklook/ThumbnailCache.h"

#include "platform/filemanager/XdgFolders.h"
#include "platform/quicklook/PNGTextChunks.h"
#include "platform/quicklook/QuickLookGlobals.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quicklook {

namespace {

// Kept in ascending order, as cacheFolderFor takes the first one large enough.
constexpr CacheFolder kCacheFolders[] = {
    { "normal", 128 },
    { "large", 256 },
    { "x-large", 512 },
    { "xx-large", 1024 },
};

// zlib's fastest level: thumbnails are written far more often than a few bytes matter.
constexpr int kPNGWriteQuality = 80;

// Larger files are no thumbnail of ours and not read.
constexpr qint64 kMaxEntryBytes = 16 * 1024 * 1024;

bool makePrivateFolder(const QString& path)
{
    // EEXIST is also what a plain file of that name gives, hence the look at isDir; a folder
    // already there keeps its permissions.
    if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0 || errno == EEXIST)
        return QFileInfo(path).isDir();
    return false;
}

// The file replaced whole by the contents, private to the user: written beside it, then
// renamed over it. Not synced to the disk: an entry lost or cut short in a crash is read as
// no thumbnail and made again, and a sync for each would cost more than making it.
bool replaceFile(const QString& path, const QByteArray& contents)
{
    // The same folder means the same file system, without which rename would fail.
    QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data()); // mode 0600
    if (fd < 0)
        return false;
    qsizetype written = 0;
    while (written < contents.size()) {
        // A write may take only part of the bytes, so the loop goes on from where it stopped.
        const ssize_t n
            = ::write(fd, contents.constData() + written, size_t(contents.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    // Closed whether or not all was written, and its result counts, since some file systems report
    // a failed write only here.
    const bool closed = ::close(fd) == 0;
    if (written == contents.size() && closed
        && ::rename(temporary.constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    ::unlink(temporary.constData());
    return false;
}

} // namespace

std::optional<CacheFolder> cacheFolderFor(QSize bound)
{
    // A bound of 300 × 200 has the longer side 300, passes 128 and 256 and gets x-large; 256
    // exactly still gets large.
    const int longer = std::max(bound.width(), bound.height());
    for (const CacheFolder& folder : kCacheFolders) {
        if (longer <= folder.size)
            return folder;
    }
    return std::nullopt;
}

QString thumbnailCacheRoot()
{
    return filemanager::xdgCacheHome() + QStringLiteral("/thumbnails");
}

QByteArray fileURI(const QString& absolutePath)
{
    GError* error = nullptr;
    gchar* uri = g_filename_to_uri(QFile::encodeName(absolutePath).constData(), nullptr, &error);
    if (!uri) {
        g_clear_error(&error);
        return {};
    }
    const QByteArray result(uri);
    g_free(uri);
    return result;
}

std::optional<CachedFile> cachedFileFor(const QString& absolutePath)
{
    // stat follows symbolic links: time and size are the target's, while the URI names the link.
    struct stat st;
    if (::stat(QFile::encodeName(absolutePath).constData(), &st) != 0)
        return std::nullopt;
    QByteArray uri = fileURI(absolutePath);
    if (uri.isEmpty())
        return std::nullopt;
    return CachedFile { absolutePath, std::move(uri), qint64(st.st_mtime), qint64(st.st_size) };
}

QString cacheEntryPath(const CachedFile& file, const CacheFolder& folder)
{
    const QByteArray md5 = QCryptographicHash::hash(file.uri, QCryptographicHash::Md5).toHex();
    return thumbnailCacheRoot() + '/' + QLatin1String(folder.name) + '/' + QLatin1String(md5)
        + QStringLiteral(".png");
}

QImage readCachedThumbnail(const CachedFile& file, const CacheFolder& folder)
{
    QFile entry(cacheEntryPath(file, folder));
    if (!entry.open(QIODevice::ReadOnly) || entry.size() > kMaxEntryBytes)
        return {};
    QImageReader reader(&entry, "png");
    reader.setAutoDetectImageFormat(false);
    // Taken from the header, so an oversized picture is refused before its pixels are decoded.
    const QSize size = reader.size();
    if (size.isEmpty() || std::max(size.width(), size.height()) > folder.size)
        return {};
    // The reader's own text lookup splits keys at their colons; the image's keeps them.
    const QImage thumbnail = reader.read();
    if (thumbnail.text(QStringLiteral("Thumb::URI")).toUtf8() != file.uri
        || thumbnail.text(QStringLiteral("Thumb::MTime")) != QString::number(file.modified))
        return {};
    const QString recordedSize = thumbnail.text(QStringLiteral("Thumb::Size"));
    if (!recordedSize.isEmpty() && recordedSize != QString::number(file.size))
        return {};
    return thumbnail;
}

bool writeCachedThumbnail(const CachedFile& file, const CacheFolder& folder,
    const QImage& thumbnail, const QString& mimeType)
{
    const QString root = thumbnailCacheRoot();
    // mkdir makes one level only, so the parents come first, with the usual permissions, and the
    // root before the size's folder.
    if (thumbnail.isNull() || !QDir().mkpath(filemanager::xdgCacheHome())
        || !makePrivateFolder(root) || !makePrivateFolder(root + '/' + QLatin1String(folder.name)))
        return false;
    std::vector<PNGText> texts { { "Thumb::URI", file.uri },
        { "Thumb::MTime", QByteArray::number(file.modified) },
        { "Thumb::Size", QByteArray::number(file.size) } };
    if (!mimeType.isEmpty())
        texts.push_back({ "Thumb::Mime", mimeType.toLatin1() });
    texts.push_back({ "Software", kThumbnailSoftware });
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, "png");
    writer.setQuality(kPNGWriteQuality);
    // An encoding that failed leaves png empty, and the old entry is then not touched.
    const QByteArray png
        = writer.write(thumbnail) ? withTextChunks(encoded.data(), texts) : QByteArray();
    return !png.isEmpty() && replaceFile(cacheEntryPath(file, folder), png);
}

} // namespace quicklook
