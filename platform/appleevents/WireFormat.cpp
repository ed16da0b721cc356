/*
 * Grows the output buffer, converts and checks text, and measures what is read. When the inline
 * take() runs out of room, a write passes through takeGrowing() to room(), which enlarges the
 * buffer or records the overflow. While a writer is at work the buffer is longer than what has
 * been written, so finish() must be called before its size means anything. On the reading side
 * span() checks a count and steps over the bytes, and the text and byte readers build on it; a
 * failed read may already have consumed the count.
 */
#include "platform/appleevents/WireFormat.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ae::wire {

namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

constexpr qsizetype kFirstCapacity = 1024;
// The top bit of each of eight bytes. The mask is the same in either byte order, so words can be
// loaded as they lie in memory.
constexpr std::uint64_t kAsciiBytesMask = 0x8080808080808080;

// Whether the eight bytes at `at` are ASCII.
bool isAsciiWord(const void* at)
{
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return (word & kAsciiBytesMask) == 0;
}

// Whether every byte is ASCII, as most texts are: one pass without a branch per byte.
bool isAscii(const char* data, qsizetype size)
{
    std::uint64_t bits = 0;
    qsizetype i = 0;
    for (; size - i >= 8; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, data + i, sizeof word);
        bits |= word;
    }
    for (; i < size; ++i)
        bits |= std::uint8_t(data[i]);
    return (bits & kAsciiBytesMask) == 0;
}

// Writes the ASCII units from `unit` on as bytes at `out`, both advanced; answers the first
// unit that is not ASCII.
const char16_t* narrowAscii(const char16_t* unit, const char16_t* end, char*& out)
{
#if defined(__SSE2__)
    // A unit is ASCII when none of these nine bits is set: 0x0041 gives 0, while 0x0141 gives
    // 0x0100 and ends the loop, although its low byte alone would pass.
    const __m128i high = _mm_set1_epi16(short(0xFF80));
    while (end - unit >= 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(unit));
        const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(units, high), _mm_setzero_si128());
        if (_mm_movemask_epi8(ascii) != 0xFFFF)
            break;
        // The pack saturates, which changes nothing for units below 0x80. Both halves of the
        // result are the same eight bytes, and the low half is stored.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
        unit += 8;
        out += 8;
    }
#endif
    while (unit < end && *unit < 0x80)
        *out++ = char(*unit++);
    return unit;
}

// Bytes of the UTF-8 form of `text`; a lone surrogate counts as U+FFFD.
qsizetype utf8Length(QStringView text)
{
    const char16_t* unit = text.utf16();
    const char16_t* const end = unit + text.size();
    qsizetype length = 0;
    while (unit < end) {
        const char16_t code = *unit++;
        if (code < 0x80) {
            length += 1;
        } else if (code < 0x800) {
            length += 2;
        } else if (QChar::isHighSurrogate(code) && unit < end && QChar::isLowSurrogate(*unit)) {
            // A surrogate pair is one character of four bytes, so its second unit is consumed here
            // too; counted apart, the two would come to six.
            length += 4;
            ++unit;
        } else {
            length += 3;
        }
    }
    return length;
}

} // namespace

bool isValidUtf8(const char* data, qsizetype size)
{
    if (isAscii(data, size))
        return true;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = 0;
    while (i < size) {
        // Runs of ASCII, eight bytes at a time.
        if (size - i >= 8 && isAsciiWord(bytes + i)) {
            i += 8;
            continue;
        }
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int continuations = 0;
        unsigned char low = 0x80; // bounds of the second byte, excluding overlongs and surrogates
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuations = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuations = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuations = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        // The lead byte needs room as well, hence <=: E2 82 has two bytes left and two
        // continuations due, and is refused before the missing third byte is read.
        if (size - i <= continuations)
            return false;
        // The narrowed bounds act on the second byte alone: ED A0 80 fails because A0 is above 9F,
        // and F4 90 80 80 because 90 is above 8F.
        if (bytes[i + 1] < low || bytes[i + 1] > high)
            return false;
        for (int k = 2; k <= continuations; ++k) {
            if (!isContinuation(bytes[i + k]))
                return false;
        }
        i += continuations + 1;
    }
    return true;
}

Writer::Writer(QByteArray& out, qsizetype limit)
    : out_(out)
    , limit_(limit)
    , from_(out.size())
{
    const qsizetype spare = out_.capacity() - from_;
    // Takes over spare capacity the buffer already has, at least 1024 bytes, but stays within the
    // limit. With 5000 bytes spare and a limit of 3000, the writer starts with 3000.
    out_.resize(from_ + std::min(std::max(kFirstCapacity, spare), limit_));
    begin_ = out_.data() + from_;
    next_ = begin_;
    end_ = out_.data() + out_.size();
}

char* Writer::room(qsizetype size)
{
    if (end_ - next_ >= size)
        return next_;
    const qsizetype used = next_ - begin_;
    // Subtracting from the limit, rather than adding size to used, keeps the comparison from
    // overflowing.
    if (overflowed_ || size > limit_ - used) {
        overflowed_ = true;
        end_ = next_; // every later write comes here and is refused
        return nullptr;
    }
    // Doubling keeps repeated small writes from moving the buffer each time: with 1000 of 1024
    // bytes used, 100 more give max(1100, 2048) = 2048. The resize may move the data, so the three
    // pointers are set anew from offsets.
    const qsizetype capacity = std::min(limit_, std::max(used + size, 2 * (out_.size() - from_)));
    out_.resize(from_ + capacity);
    begin_ = out_.data() + from_;
    next_ = begin_ + used;
    end_ = begin_ + capacity;
    return next_;
}

void Writer::reserve(qsizetype size)
{
    // The request is cut to what the limit leaves, so asking for too much here does not mark the
    // writer as overflowed.
    if (!overflowed_)
        room(std::min(size, limit_ - this->size()));
}

char* Writer::takeGrowing(qsizetype size)
{
    char* at = room(size);
    if (at)
        next_ += size;
    return at;
}

char* Writer::textRoom(qsizetype prefix, QStringView value)
{
    // At most three bytes a unit (a lone surrogate becomes U+FFFD); only a text too long for
    // that bound is measured first.
    const qsizetype bound = 3 * value.size();
    const qsizetype fixed = prefix + 4;
    return room(fixed + (bound <= limit_ - size() - fixed ? bound : utf8Length(value)));
}

char* Writer::putText(char* at, QStringView value)
{
    // ASCII, the common case, is narrowed here; from the first other character on the
    // encoder takes over.
    char* out = at + 4;
    const char16_t* const end = value.utf16() + value.size();
    const char16_t* const rest = narrowAscii(value.utf16(), end, out);
    // The encoder is stateless, so a high surrogate at the end of one text is not carried over
    // into the next.
    if (rest != end)
        out = encoder_.appendToBuffer(out, QStringView(rest, end));
    // The count goes in last, since the byte length is known only after conversion.
    qToBigEndian(std::uint32_t(out - at - 4), at);
    return out;
}

void Writer::text(QStringView value)
{
    // textRoom() does not advance next_; putText()'s end does. Room for three bytes a unit that
    // the text did not need is thus left to the next write.
    if (char* const at = textRoom(0, value))
        next_ = putText(at, value);
}

void Writer::text(QStringView value, std::uint32_t word, std::uint8_t byte)
{
    char* const at = textRoom(5, value);
    if (!at)
        return;
    qToBigEndian(word, at);
    at[4] = char(byte);
    next_ = putText(at + 5, value);
}

void Writer::bytes(QByteArrayView value)
{
    char* const at = take(4 + value.size());
    if (!at)
        return;
    qToBigEndian(std::uint32_t(value.size()), at);
    if (!value.isEmpty())
        std::memcpy(at + 4, value.data(), size_t(value.size()));
}

void Writer::bytes(QByteArrayView value, std::uint32_t word, std::uint8_t byte)
{
    char* const at = take(9 + value.size());
    if (!at)
        return;
    qToBigEndian(word, at);
    at[4] = char(byte);
    qToBigEndian(std::uint32_t(value.size()), at + 5);
    if (!value.isEmpty())
        std::memcpy(at + 9, value.data(), size_t(value.size()));
}

void Writer::patchU32(qsizetype offset, std::uint32_t value)
{
    if (!overflowed_)
        qToBigEndian(value, begin_ + offset);
}

void Writer::finish()
{
    // After an overflow the partial output goes too, and the buffer returns to its earlier length.
    out_.resize(from_ + (overflowed_ ? 0 : size()));
}

bool Reader::span(const char*& start, std::uint32_t& size)
{
    if (!u32(size) || size > std::uint64_t(remaining()))
        return false;
    start = next_;
    next_ += size;
    return true;
}

bool Reader::text(QString& value)
{
    const char* start = nullptr;
    std::uint32_t size = 0;
    if (!span(start, size) || !isValidUtf8(start, size))
        return false;
    value = fromValidUtf8({ start, qsizetype(size) });
    return true;
}

std::optional<AEUtf8Text> Reader::utf8Text()
{
    const char* start = nullptr;
    std::uint32_t size = 0;
    if (!span(start, size) || !isValidUtf8(start, size))
        return std::nullopt;
    if (!kept_)
        keepBytes();
    // The text is stored as an offset into the shared buffer, counted from keptStart_, which
    // keepBytes() must have set first.
    return AEUtf8Text(kept_, std::uint32_t(start - keptStart_), size);
}

void Reader::keepBytes()
{
    const qsizetype size = end_ - start_;
    const qsizetype capacity = source_.capacity(); // none for raw data, which is not shared
    // A reading of 5000 bytes shares a buffer of capacity 8192, as that is within 10000, but
    // copies its bytes out of one of 20000.
    if (capacity > 0 && capacity <= 2 * size) {
        kept_ = std::make_shared<const QByteArray>(source_);
        // The shared buffer begins at the source's first byte, not where the reading began, so
        // offsets must count from there; the copy below begins at start_.
        keptStart_ = source_.constData();
    } else {
        kept_ = std::make_shared<const QByteArray>(start_, size);
        keptStart_ = start_;
    }
}

bool Reader::bytes(QByteArray& value)
{
    const char* start = nullptr;
    std::uint32_t size = 0;
    if (!span(start, size))
        return false;
    // This constructor copies the bytes, so the value does not depend on the source staying alive.
    value = QByteArray(start, qsizetype(size));
    return true;
}

} // namespace ae::wire
