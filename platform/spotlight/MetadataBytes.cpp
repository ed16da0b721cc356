#include "platform/spotlight/MetadataBytes.h"

#include "platform/imageio/TIFFHeader.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace spotlight {

namespace {

// The header segments of a JPEG are at most 64 KiB each: most files need one read.
constexpr qint64 kReadStep = 64 * 1024;

class FileBytes {
public:
    // Not blocking: a named pipe put in the file's place since it was looked at must not
    // hold the reader.
    explicit FileBytes(const QByteArray& path)
        : fd_(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK))
    {
        struct stat info = {};
        if (fd_ >= 0 && ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode))
            size_ = info.st_size;
    }
    ~FileBytes()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    bool isRegularFile() const { return size_ >= 0; }
    qint64 size() const { return size_; }
    const QByteArray& bytes() const { return bytes_; }

    // Reads on until the first `end` bytes (at most the file) are in; false on a read error.
    bool readUpTo(qint64 end)
    {
        end = std::min(end, size_);
        if (end <= bytes_.size())
            return true;
        qint64 have = bytes_.size();
        bytes_.resize(end);
        while (have < end) {
            const ssize_t got = ::pread(fd_, bytes_.data() + have, std::size_t(end - have), have);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                bytes_.resize(have);
                return false;
            }
            have += got;
        }
        return true;
    }

private:
    int fd_;
    qint64 size_ = -1;
    QByteArray bytes_;
};

bool isStandaloneMarker(uchar marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

// The length of the JPEG's prefix through its first scan header; 0 when the markers cannot
// be walked that far within the limit.
qint64 jpegPrefixLength(FileBytes& file)
{
    const auto byteAt = [&file](qint64 pos) -> int {
        if (pos >= file.bytes().size() && !file.readUpTo(pos + kReadStep))
            return -1;
        return pos < file.bytes().size() ? uchar(file.bytes()[pos]) : -1;
    };
    if (byteAt(0) != 0xFF || byteAt(1) != 0xD8)
        return 0;
    qint64 pos = 2;
    while (pos < kWholeFileReadLimit) {
        if (byteAt(pos) != 0xFF)
            return 0;
        while (byteAt(pos + 1) == 0xFF) // fill bytes
            ++pos;
        const int marker = byteAt(pos + 1);
        if (marker < 0 || marker == 0xD9)
            return 0;
        if (isStandaloneMarker(uchar(marker))) {
            pos += 2;
            continue;
        }
        const int high = byteAt(pos + 2);
        const int low = byteAt(pos + 3);
        if (high < 0 || low < 0)
            return 0;
        const qint64 segmentEnd = pos + 2 + (high << 8 | low);
        if (marker == 0xDA)
            return segmentEnd <= file.size() ? segmentEnd : 0;
        pos = segmentEnd;
    }
    return 0;
}

std::optional<QByteArray> metadataBytes(FileBytes& file)
{
    if (!file.isRegularFile())
        return std::nullopt;
    if (const qint64 prefix = jpegPrefixLength(file); prefix > 0 && file.readUpTo(prefix)) {
        QByteArray bytes = file.bytes();
        bytes.truncate(prefix);
        return bytes;
    }
    if (file.size() > kWholeFileReadLimit || !file.readUpTo(file.size())
        || file.bytes().size() != file.size())
        return std::nullopt;
    return file.bytes();
}

qint64 milliseconds(const struct statx_timestamp& time)
{
    return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1'000'000;
}

QDateTime localTime(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC).toLocalTime();
}

} // namespace

MetadataFile::MetadataFile(const QString& path)
    : path_(path)
{
    const QByteArray name = QFile::encodeName(path);
    struct statx info = {};
    if (path.isEmpty()
        || ::statx(AT_FDCWD, name.constData(), AT_STATX_SYNC_AS_STAT,
               STATX_TYPE | STATX_MTIME | STATX_BTIME, &info)
            != 0)
        return;
    exists_ = true;
    regular_ = S_ISREG(info.stx_mode);
    if (info.stx_mask & STATX_BTIME)
        birthMSecs_ = milliseconds(info.stx_btime);
    modifiedMSecs_ = milliseconds(info.stx_mtime);
    // Only regular files are opened: a named pipe would block the reader, a device could act.
    if (regular_) {
        FileBytes file(name);
        readable_ = file.isOpen() || ::access(name.constData(), R_OK) == 0;
        bytes_ = metadataBytes(file);
    } else {
        readable_ = ::access(name.constData(), R_OK) == 0;
    }
}

QDateTime MetadataFile::created() const
{
    // A time of 0 is none, as QFileInfo has it.
    const qint64 msecs = birthMSecs_ != 0 ? birthMSecs_ : modifiedMSecs_;
    return msecs != 0 ? localTime(msecs) : QDateTime();
}

QByteArray MetadataFile::head(qint64 length) const
{
    if (bytes_) {
        // A shorter prefix is a JPEG's, whose header parsers stop where it ends.
        return bytes_->first(std::min(bytes_->size(), qsizetype(length)));
    }
    QFile file(path_);
    if (!regular_ || !file.open(QIODevice::ReadOnly))
        return {};
    // No more than the file holds is asked for: a read's buffer is the size asked.
    return file.read(std::min(file.size(), length));
}

std::optional<imageio::TIFFHeader> MetadataFile::tiffHeader() const
{
    if (!bytes_)
        return imageio::ReadTIFFHeader(path_);
    // The bytes are the whole file or a JPEG's prefix, which is no TIFF.
    QBuffer buffer;
    buffer.setData(*bytes_);
    buffer.open(QIODevice::ReadOnly);
    return imageio::ReadTIFFHeader(buffer);
}

} // namespace spotlight
