/*
 * A chunk buffer slides over the device, and two cursors take turns on it: next_ for marker bytes
 * and the JPEGBits pointers for a scan. startBits passes the position from the first to the
 * second, refill brings next_ up to date when it needs more of the file, and endStretch passes it
 * back at a marker. While a stretch is open next_ may lag behind, so byte and append must wait for
 * endStretch.
 */
#include "platform/quicklook/JPEGEntropyReader.h"

#include <cstring>

namespace quicklook {

namespace {

// Large enough that the refills stay rare, small enough for many threads at once.
constexpr std::size_t kChunkBytes = 64 * 1024;

} // namespace

JPEGEntropyReader::JPEGEntropyReader(QIODevice& device)
    : device_(device)
    , chunk_(kChunkBytes)
{
}

// Moves the unread bytes to the chunk's front and reads behind them, so that a word or marker
// split between two reads becomes whole. Pointers held in a JPEGBits are stale afterwards and must
// be rebuilt from next_ and end_. A read error counts as the file's end.
bool JPEGEntropyReader::fillChunk()
{
    const std::size_t left = end_ - next_;
    std::memmove(chunk_.data(), chunk_.data() + next_, left);
    next_ = 0;
    end_ = left;
    const qint64 read
        = device_.read(reinterpret_cast<char*>(chunk_.data() + left), qint64(kChunkBytes - left));
    if (read <= 0) {
        fileEnded_ = true;
        return false;
    }
    end_ += std::size_t(read);
    return true;
}

std::optional<std::uint8_t> JPEGEntropyReader::byte()
{
    if (next_ == end_ && (fileEnded_ || !fillChunk()))
        return std::nullopt;
    return chunk_[next_++];
}

bool JPEGEntropyReader::append(qsizetype count, QByteArray& into)
{
    while (count > 0) {
        if (next_ == end_ && (fileEnded_ || !fillChunk()))
            return false;
        const auto part = qsizetype(std::min(end_ - next_, std::size_t(count)));
        into.append(reinterpret_cast<const char*>(chunk_.data() + next_), part);
        next_ += std::size_t(part);
        count -= part;
    }
    return true;
}

JPEGBits JPEGEntropyReader::startBits() const
{
    JPEGBits bits;
    bits.next = chunk_.data() + next_;
    bits.end = chunk_.data() + end_;
    return bits;
}

JPEGBits JPEGEntropyReader::refill(JPEGBits bits)
{
    while (bits.count <= 56) {
        if (bits.dataEnded) {
            // The bits below count are already zero, so padding only has to be counted: with 20
            // bits left, padded grows by 44 and count becomes 64.
            bits.padded += 64 - bits.count;
            bits.count = 64;
            break;
        }
        if (bits.end - bits.next < 8 && !fileEnded_) {
            // fillChunk keeps what lies from next_ on, so without this bytes already taken would
            // be read again.
            next_ = std::size_t(bits.next - chunk_.data());
            fillChunk();
            bits.next = chunk_.data() + next_;
            bits.end = chunk_.data() + end_;
            continue;
        }
        if (takeWholeBytes(bits))
            continue;
        if (bits.next == bits.end) {
            bits.dataEnded = true;
            continue;
        }
        const std::uint8_t value = *bits.next;
        if (value == 0xFF) {
            // 0xFF 0x00 stands for 0xFF; 0xFF before anything else starts a marker.
            if (bits.end - bits.next < 2 || bits.next[1] != 0) {
                bits.dataEnded = true;
                continue;
            }
            bits.next += 2;
        } else {
            ++bits.next;
        }
        bits.bits |= std::uint64_t(value) << (56 - bits.count);
        bits.count += 8;
    }
    return bits;
}

std::optional<JPEGBits> JPEGEntropyReader::endStretch(JPEGBits bits, std::uint8_t marker)
{
    if (overran(bits) || bits.count - bits.padded >= 8)
        return std::nullopt;
    next_ = std::size_t(bits.next - chunk_.data());
    std::optional<std::uint8_t> value = byte();
    if (value != 0xFF)
        return std::nullopt;
    // Extra 0xFF bytes may stand before a marker's code.
    do
        value = byte();
    while (value == 0xFF);
    if (value != marker)
        return std::nullopt;
    return startBits();
}

} // namespace quicklook
