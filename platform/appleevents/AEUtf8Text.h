#pragma once

// Text that arrived as UTF-8, kept as those bytes until it is read: decoding a list of many
// texts then costs no allocation per text, and texts nobody reads are never converted. The
// bytes are shared with the buffer they arrived in, which lives as long as any text kept
// from it.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <memory>

namespace ae::wire {

// The characters of valid UTF-8, each one kept: a leading byte-order mark is text like any
// other.
QString fromValidUtf8(QByteArrayView utf8);

} // namespace ae::wire

class AEUtf8Text {
public:
    // `size` bytes of valid UTF-8 at `offset` in `buffer`.
    AEUtf8Text(std::shared_ptr<const QByteArray> buffer, std::uint32_t offset, std::uint32_t size)
        : buffer_(std::move(buffer))
        , offset_(offset)
        , size_(size)
    {
    }

    QByteArrayView bytes() const { return { buffer_->constData() + offset_, qsizetype(size_) }; }
    // Every character kept, a leading U+FEFF included.
    QString toString() const;

    bool operator==(const AEUtf8Text& other) const { return bytes() == other.bytes(); }

private:
    std::shared_ptr<const QByteArray> buffer_;
    std::uint32_t offset_;
    std::uint32_t size_;
};
