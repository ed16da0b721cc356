/*
 * Decodes the fixed 30-byte block at the start of a seekable device: after four magic bytes come
 * three little-endian pairs of offset and length, and each pair becomes a section bounded by the
 * device's size, or nothing.
 */
#include "platform/imageio/EPSBinaryHeader.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>

namespace imageio {

namespace {

std::optional<EPSSection> section(const char* field, qint64 dataSize)
{
    const qint64 offset = qFromLittleEndian<quint32>(field);
    const qint64 length = qFromLittleEndian<quint32>(field + 4);
    if (offset == 0 || length == 0 || offset < kEPSBinaryHeaderSize || offset >= dataSize)
        return std::nullopt;
    // With 1000 bytes of data, offset 530 and length 9000 give min(9000, 1000 - 530) = 470. The
    // subtraction stays positive because offset >= dataSize was ruled out above.
    return EPSSection { offset, std::min(length, dataSize - offset) };
}

} // namespace

std::optional<EPSBinaryHeader> ReadEPSBinaryHeader(QIODevice& device)
{
    if (!device.isReadable() || device.isSequential() || !device.seek(0))
        return std::nullopt;
    const QByteArray head = device.read(kEPSBinaryHeaderSize);
    if (head.size() != kEPSBinaryHeaderSize || !head.startsWith("\xC5\xD0\xD3\xC6"))
        return std::nullopt;
    const qint64 size = device.size();
    const char* p = head.constData();
    return EPSBinaryHeader { section(p + 4, size), section(p + 12, size), section(p + 20, size) };
}

} // namespace imageio
