#pragma once

// A JPEG file read in chunks, never whole: the bytes of its marker segments, then the bits of
// a scan with the stuffed zero bytes dropped. A scan's bits end at the next marker or at the
// file's end; what is read past them is zeros, and overran() tells the scan was cut short.
//
// The bits are a cursor of their own (JPEGBits), kept by the decoding loop and handed back
// and forth by value, so that it stays in registers; the common refill is inline.

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>

#include <cstdint>
#include <optional>
#include <vector>

namespace quicklook {

struct JPEGBits {
    std::uint64_t bits = 0; // the next bits, first bit highest
    int count = 0;
    int padded = 0; // zero bits added past the data, still counted in count
    const std::uint8_t* next = nullptr; // in the reader's chunk
    const std::uint8_t* end = nullptr;
    bool dataEnded = false; // at a marker or the file's end
};

class JPEGEntropyReader {
public:
    explicit JPEGEntropyReader(QIODevice& device);

    // Bytes of the marker segments; empty at the file's end.
    std::optional<std::uint8_t> byte();
    // Appends count bytes; false at the file's end.
    bool append(qsizetype count, QByteArray& into);

    // The scan's bits from the next byte on.
    JPEGBits startBits() const;
    // More than 56 bits, zeros past the data.
    JPEGBits refill(JPEGBits bits);
    // Ends a stretch of the scan: the bits left are the last byte's padding and the next
    // marker is the one expected (a restart marker, or the end of the image); the bits after
    // it. Empty when the stretch ran short or long, or another marker follows.
    std::optional<JPEGBits> endStretch(JPEGBits bits, std::uint8_t marker);

private:
    bool fillChunk();

    QIODevice& device_;
    std::vector<std::uint8_t> chunk_;
    std::size_t next_ = 0; // of chunk_
    std::size_t end_ = 0;
    bool fileEnded_ = false;
};

inline bool hasByteFF(std::uint64_t word)
{
    const std::uint64_t inverse = ~word;
    return ((inverse - 0x0101010101010101ULL) & ~inverse & 0x8080808080808080ULL) != 0;
}

// Takes the whole bytes of the next word that fit, when it holds no 0xFF (most words do);
// false otherwise, or with fewer than eight bytes at hand.
inline bool takeWholeBytes(JPEGBits& bits)
{
    if (bits.end - bits.next < 8)
        return false;
    std::uint64_t word = qFromBigEndian<std::uint64_t>(bits.next);
    if (hasByteFF(word))
        return false;
    const int take = (64 - bits.count) >> 3;
    word &= ~std::uint64_t(0) << (64 - 8 * take);
    bits.bits |= word >> bits.count;
    bits.count += 8 * take;
    bits.next += take;
    return true;
}

// At least 32 bits are ready to peek.
inline void ensureBits(JPEGBits& bits, JPEGEntropyReader& reader)
{
    if (bits.count < 32 && !takeWholeBytes(bits))
        bits = reader.refill(bits);
}

inline void skipBits(JPEGBits& bits, int count)
{
    bits.bits <<= count;
    bits.count -= count;
}

// The next count (1 … 16) bits as a number.
inline int takeBits(JPEGBits& bits, int count)
{
    const auto value = int(bits.bits >> (64 - count));
    skipBits(bits, count);
    return value;
}

// Whether bits past the scan's data were taken.
inline bool overran(const JPEGBits& bits)
{
    return bits.count < bits.padded;
}

} // namespace quicklook
