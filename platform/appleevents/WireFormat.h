#pragma once

// Big-endian primitives of the descriptor wire format. The writer appends to a buffer that
// grows as needed; the reader checks every length against the bytes that remain and accepts
// text only as valid UTF-8.

#include "platform/appleevents/AEUtf8Text.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringEncoder>
#include <QStringView>
#include <QtEndian>

#include <cstdint>
#include <memory>
#include <optional>

namespace ae::wire {

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool isValidUtf8(const char* data, qsizetype size);

class Writer {
public:
    // Writes into `out` after the bytes it holds, which stay as they are, growing it as the
    // writing goes but never by more than `limit` bytes: past that nothing more is written
    // and overflowed() tells. Texts are converted once, straight into the output; nothing is
    // measured in advance. Many small writings share one buffer, whose spare capacity they
    // fill before it grows.
    Writer(QByteArray& out, qsizetype limit);
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void u8(std::uint8_t value)
    {
        if (char* at = take(1))
            *at = char(value);
    }
    void u32(std::uint32_t value)
    {
        if (char* at = take(4))
            qToBigEndian(value, at);
    }
    // A u32, a u8 and the low `valueSize` bytes (0, 1, 4 or 8) of `value`, in one write.
    void header(std::uint32_t word, std::uint8_t byte, std::uint64_t value, int valueSize)
    {
        char* at = take(5 + valueSize);
        if (!at)
            return;
        qToBigEndian(word, at);
        at[4] = char(byte);
        if (valueSize == 8)
            qToBigEndian(value, at + 5);
        else if (valueSize == 4)
            qToBigEndian(std::uint32_t(value), at + 5);
        else if (valueSize == 1)
            at[5] = char(value);
    }
    // A u32 and a u8 (the header() of the data) then a u32 byte count and the UTF-8 bytes.
    void text(QStringView value, std::uint32_t word, std::uint8_t byte);
    void u64(std::uint64_t value)
    {
        if (char* at = take(8))
            qToBigEndian(value, at);
    }
    void text(QStringView value); // the count and the bytes alone
    void bytes(QByteArrayView value); // the count and the bytes
    // The same for bytes as they are (texts kept as UTF-8 too).
    void bytes(QByteArrayView value, std::uint32_t word, std::uint8_t byte);

    // Makes room for `size` more bytes at once (as far as the limit allows), so that writing
    // them moves nothing.
    void reserve(qsizetype size);
    qsizetype size() const { return next_ - begin_; } // of this writer's bytes
    bool overflowed() const { return overflowed_; }
    // Writes a u32 over the four bytes at `offset` of this writer's, already written.
    void patchU32(qsizetype offset, std::uint32_t value);
    // Trims the output to what was written (to what it held before after an overflow). The
    // room not used stays the buffer's capacity.
    void finish();

private:
    // Room for `size` more bytes at the end, not yet taken; nothing once overflowed.
    char* room(qsizetype size);
    char* take(qsizetype size)
    {
        if (end_ - next_ < size)
            return takeGrowing(size);
        char* at = next_;
        next_ += size;
        return at;
    }
    char* takeGrowing(qsizetype size);
    // Room for `prefix` bytes and the count and UTF-8 of `value`.
    char* textRoom(qsizetype prefix, QStringView value);
    // Writes the count and UTF-8 of `value` at `at`; answers where they end.
    char* putText(char* at, QStringView value);

    QByteArray& out_;
    const qsizetype limit_;
    const qsizetype from_; // out_'s bytes before this writer's
    char* begin_; // this writer's first byte in out_
    QStringEncoder encoder_ { QStringConverter::Utf8, QStringConverter::Flag::Stateless };
    char* next_;
    char* end_;
    bool overflowed_ = false;
};

class Reader {
public:
    // Reads the `size` bytes at `offset` in `source`, which outlives the reader.
    Reader(const QByteArray& source, qsizetype offset, qsizetype size)
        : next_(source.constData() + offset)
        , end_(next_ + size)
        , start_(next_)
        , source_(source)
    {
    }
    explicit Reader(const QByteArray& source)
        : Reader(source, 0, source.size())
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
    // Whether texts are kept as their UTF-8 bytes (utf8Text) rather than converted as they
    // are read (text): in all but small readings, whose few texts are read at once.
    bool keepsTexts() const { return end_ - start_ >= kKeptTextsReading; }
    // The text kept as its UTF-8 bytes. The texts of one reader share one buffer: the
    // source's own when the bytes read fill most of it, else a copy of them, so a text kept
    // long never holds much more memory than the bytes it came with.
    std::optional<AEUtf8Text> utf8Text();
    bool bytes(QByteArray& value);
    qsizetype remaining() const { return end_ - next_; }

private:
    static constexpr qsizetype kKeptTextsReading = 4096;

    bool span(const char*& start, std::uint32_t& size);
    void keepBytes();

    const char* next_;
    const char* end_;
    const char* const start_;
    const QByteArray& source_;
    std::shared_ptr<const QByteArray> kept_; // what the texts share, made at the first text
    const char* keptStart_ = nullptr; // where kept_'s bytes are in the source
};

} // namespace ae::wire
