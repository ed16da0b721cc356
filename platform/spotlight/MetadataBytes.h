#pragma once

// A picture file looked at once for all its metadata: one status of the path, and for a
// regular file one open through which the bytes its metadata lies in are read with plain
// reads. Metadata readers working on many threads at once must not map their files: every
// mapping and unmapping takes the process's address-space lock, and the readers end up
// waiting on each other instead of reading.
//
// A JPEG's metadata precedes its first scan, so only that prefix is read. Any other file, or
// a JPEG whose markers cannot be walked, is read whole up to kWholeFileReadLimit. Nothing
// for a larger file, which the caller reads in place.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace imageio {
struct TIFFHeader;
}

namespace spotlight {

inline constexpr qint64 kWholeFileReadLimit = 16 * 1024 * 1024;

class MetadataFile {
public:
    explicit MetadataFile(const QString& path);

    const QString& path() const { return path_; }
    bool exists() const { return exists_; }
    bool isReadable() const { return readable_; }
    bool isRegularFile() const { return regular_; }
    // When the file was made, where the file system keeps it, else when it was last written;
    // in local time, as QFileInfo gives them.
    QDateTime created() const;

    // Empty for anything but a readable regular file, and for a file beyond the limit.
    const std::optional<QByteArray>& bytes() const { return bytes_; }
    // The file's first bytes, at most `length`, as far as a header parser that stops at a
    // JPEG's first scan needs them: the prefix read for a JPEG ends at that scan.
    QByteArray head(qint64 length) const;
    std::optional<imageio::TIFFHeader> tiffHeader() const;

private:
    QString path_;
    bool exists_ = false;
    bool readable_ = false;
    bool regular_ = false;
    qint64 birthMSecs_ = 0; // 0 when the file system keeps none
    qint64 modifiedMSecs_ = 0;
    std::optional<QByteArray> bytes_;
};

} // namespace spotlight
