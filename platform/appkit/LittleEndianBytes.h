#pragma once

// Little-endian integers appended to or stored into a byte buffer, for the binary formats.

#include <QByteArray>
#include <QtEndian>

namespace appkit {

template <typename T> void appendLittleEndian(QByteArray& out, T value)
{
    const T stored = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&stored), sizeof stored);
}

inline void appendU8(QByteArray& out, quint8 value)
{
    out.append(char(value));
}
inline void appendU16(QByteArray& out, quint16 value)
{
    appendLittleEndian(out, value);
}
inline void appendU32(QByteArray& out, quint32 value)
{
    appendLittleEndian(out, value);
}

inline void storeU16(QByteArray& out, qsizetype at, quint16 value)
{
    qToLittleEndian(value, out.data() + at);
}
inline void storeU32(QByteArray& out, qsizetype at, quint32 value)
{
    qToLittleEndian(value, out.data() + at);
}

} // namespace appkit
