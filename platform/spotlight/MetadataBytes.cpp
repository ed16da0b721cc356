#include "platform/spotlight/MetadataBytes.h"

#include <QFile>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace spotlight {

namespace {

// The header segments of a JPEG are at most 64 KiB each: most files need one read.
constexpr qint64 kReadStep = 64 * 1024;

class FileBytes {
public:
    // Not blocking: a named pipe put in a file's place must not hold the reader.
    explicit FileBytes(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK))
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

} // namespace

std::optional<QByteArray> ReadMetadataBytes(const QString& path)
{
    FileBytes file(path);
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

} // namespace spotlight
