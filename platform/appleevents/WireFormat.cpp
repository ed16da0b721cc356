#include "platform/appleevents/WireFormat.h"

#include <cstring>

namespace ae::wire {

namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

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
            length += 4;
            ++unit;
        } else {
            length += 3;
        }
    }
    return length;
}

bool isValidUtf8(const char* data, qsizetype size)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = 0;
    while (i < size) {
        // Runs of ASCII, eight bytes at a time.
        std::uint64_t word = 0;
        if (size - i >= 8 && (std::memcpy(&word, bytes + i, 8), (word & 0x8080808080808080) == 0)) {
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
        if (size - i <= continuations)
            return false;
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

void Writer::text(QStringView value)
{
    char* countAt = out_;
    out_ += 4;
    const char16_t* unit = value.utf16();
    const char16_t* const end = unit + value.size();
    while (unit < end) {
        char32_t code = *unit++;
        if (code < 0x80) {
            *out_++ = char(code);
            continue;
        }
        if (QChar::isHighSurrogate(code) && unit < end && QChar::isLowSurrogate(*unit))
            code = QChar::surrogateToUcs4(char16_t(code), *unit++);
        else if (QChar::isSurrogate(code))
            code = QChar::ReplacementCharacter;
        if (code < 0x800) {
            *out_++ = char(0xC0 | (code >> 6));
            *out_++ = char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            *out_++ = char(0xE0 | (code >> 12));
            *out_++ = char(0x80 | ((code >> 6) & 0x3F));
            *out_++ = char(0x80 | (code & 0x3F));
        } else {
            *out_++ = char(0xF0 | (code >> 18));
            *out_++ = char(0x80 | ((code >> 12) & 0x3F));
            *out_++ = char(0x80 | ((code >> 6) & 0x3F));
            *out_++ = char(0x80 | (code & 0x3F));
        }
    }
    qToBigEndian(std::uint32_t(out_ - countAt - 4), countAt);
}

void Writer::bytes(QByteArrayView value)
{
    u32(std::uint32_t(value.size()));
    if (!value.isEmpty())
        std::memcpy(out_, value.data(), size_t(value.size()));
    out_ += value.size();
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
    value = QString::fromUtf8(start, qsizetype(size));
    return true;
}

bool Reader::bytes(QByteArray& value)
{
    const char* start = nullptr;
    std::uint32_t size = 0;
    if (!span(start, size))
        return false;
    value = QByteArray(start, qsizetype(size));
    return true;
}

} // namespace ae::wire
