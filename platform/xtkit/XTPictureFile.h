#pragma once

// Reading and writing the fields of a box's picture-file record (xtcarbon.h): big-endian
// numbers at their offsets and the full path as a Pascal string.

#include "platform/xtkit/xtcarbon.h"

#include <QByteArray>

#include <cstdint>
#include <cstring>

namespace xtkit {

inline std::uint32_t pictureFileNumber(const std::uint8_t* record, int offset, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | record[offset + i];
    return value;
}

inline void setPictureFileNumber(std::uint8_t* record, int offset, int bytes, std::uint32_t value)
{
    for (int i = bytes - 1; i >= 0; --i, value >>= 8)
        record[offset + i] = std::uint8_t(value & 0xFF);
}

inline std::int16_t pictureFileVolume(const std::uint8_t* record)
{
    return std::int16_t(pictureFileNumber(record, XT_PICFILE_VOLUME, 2));
}

inline std::int32_t pictureFileFolder(const std::uint8_t* record)
{
    return std::int32_t(pictureFileNumber(record, XT_PICFILE_FOLDER, 4));
}

inline QByteArray pictureFilePath(const std::uint8_t* record)
{
    return QByteArray(
        reinterpret_cast<const char*>(record + XT_PICFILE_PATH + 1), record[XT_PICFILE_PATH]);
}

// The path's longest form is 255 bytes: false, and the record unchanged, for a longer one.
inline bool setPictureFileLocation(
    std::uint8_t* record, std::int16_t volume, std::int32_t folder, const QByteArray& path)
{
    if (path.size() > 255)
        return false;
    setPictureFileNumber(record, XT_PICFILE_VOLUME, 2, std::uint16_t(volume));
    setPictureFileNumber(record, XT_PICFILE_FOLDER, 4, std::uint32_t(folder));
    std::memset(record + XT_PICFILE_PATH, 0, XT_PICFILE_SIZE - XT_PICFILE_PATH);
    record[XT_PICFILE_PATH] = std::uint8_t(path.size());
    std::memcpy(record + XT_PICFILE_PATH + 1, path.constData(), std::size_t(path.size()));
    return true;
}

} // namespace xtkit
