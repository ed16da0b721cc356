#pragma once

// Binary property lists made byte by byte, holding what no writer of ours produces: UTF-16
// texts with U+0000, objects shared many times over. Object 0 is the root; references are two
// bytes, offsets four.

#include <QByteArray>
#include <QtEndian>

#include <vector>

namespace plisttest {

using Objects = std::vector<QByteArray>;

// The marker of a type (high nibble) and count, with a following integer for counts of 15
// and more.
inline QByteArray marker(int type, quint32 count)
{
    if (count < 15)
        return QByteArray(1, char((type << 4) | int(count)));
    QByteArray bytes(6, '\0');
    bytes[0] = char((type << 4) | 0xF);
    bytes[1] = char(0x12);
    qToBigEndian(count, bytes.data() + 2);
    return bytes;
}

inline QByteArray integerObject(quint32 value)
{
    QByteArray bytes(5, '\0');
    bytes[0] = char(0x12);
    qToBigEndian(value, bytes.data() + 1);
    return bytes;
}

inline QByteArray asciiObject(const QByteArray& text)
{
    return marker(0x5, quint32(text.size())) + text;
}

inline QByteArray utf16Object(const std::u16string& text)
{
    QByteArray bytes = marker(0x6, quint32(text.size()));
    for (const char16_t unit : text) {
        bytes += char(unit >> 8);
        bytes += char(unit & 0xFF);
    }
    return bytes;
}

inline QByteArray dataObject(const QByteArray& data)
{
    return marker(0x4, quint32(data.size())) + data;
}

inline QByteArray references(const std::vector<quint16>& objects)
{
    QByteArray bytes;
    for (const quint16 object : objects) {
        bytes += char(object >> 8);
        bytes += char(object & 0xFF);
    }
    return bytes;
}

inline QByteArray arrayObject(const std::vector<quint16>& items)
{
    return marker(0xA, quint32(items.size())) + references(items);
}

inline QByteArray dictionaryObject(
    const std::vector<quint16>& keys, const std::vector<quint16>& values)
{
    return marker(0xD, quint32(keys.size())) + references(keys) + references(values);
}

inline QByteArray binaryPropertyList(const Objects& objects)
{
    QByteArray body("bplist00");
    QByteArray offsets;
    for (const QByteArray& object : objects) {
        offsets.append(4, '\0');
        qToBigEndian(quint32(body.size()), offsets.data() + offsets.size() - 4);
        body += object;
    }
    QByteArray trailer(32, '\0');
    trailer[6] = 4; // offset size
    trailer[7] = 2; // reference size
    qToBigEndian(quint64(objects.size()), trailer.data() + 8);
    qToBigEndian(quint64(0), trailer.data() + 16);
    qToBigEndian(quint64(body.size()), trailer.data() + 24);
    return body + offsets + trailer;
}

} // namespace plisttest
