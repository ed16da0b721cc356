#pragma once

// Big-endian primitives of the descriptor wire format. The writer fills a buffer sized in
// advance; the reader checks every length against the bytes that remain and accepts text only
// as valid UTF-8.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtEndian>

#include <cstdint>

namespace ae::wire {

// Bytes of the UTF-8 form of `text`; a lone surrogate counts as U+FFFD.
qsizetype utf8Length(QStringView text);
// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool isValidUtf8(const char* data, qsizetype size);

class Writer {
public:
    explicit Writer(char* out)
        : out_(out)
    {
    }
    void u8(std::uint8_t value) { *out_++ = char(value); }
    void u32(std::uint32_t value)
    {
        qToBigEndian(value, out_);
        out_ += 4;
    }
    void u64(std::uint64_t value)
    {
        qToBigEndian(value, out_);
        out_ += 8;
    }
    void text(QStringView value); // u32 byte count, then UTF-8
    void bytes(QByteArrayView value); // u32 byte count, then the bytes
    char* position() const { return out_; }

private:
    char* out_;
};

class Reader {
public:
    explicit Reader(QByteArrayView data)
        : next_(data.data())
        , end_(data.data() + data.size())
    {
    }
    bool u8(std::uint8_t& value)
    {
        if (remaining() < 1)
            return false;
        value = std::uint8_t(*next_++);
        return true;
    }
    bool u32(std::uint32_t& value)
    {
        if (remaining() < 4)
            return false;
        value = qFromBigEndian<std::uint32_t>(next_);
        next_ += 4;
        return true;
    }
    bool u64(std::uint64_t& value)
    {
        if (remaining() < 8)
            return false;
        value = qFromBigEndian<std::uint64_t>(next_);
        next_ += 8;
        return true;
    }
    bool text(QString& value);
    bool bytes(QByteArray& value);
    qsizetype remaining() const { return end_ - next_; }

private:
    bool span(const char*& start, std::uint32_t& size);
    const char* next_;
    const char* end_;
};

} // namespace ae::wire
