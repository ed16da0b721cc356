#pragma once

// Which renderer reads a file: taken from its signature, or from its suffix for the formats
// whose signature is too weak to trust alone (PICT, Scitex CT).

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace quicklook {

enum class PictureFormat {
    Unknown,
    JPEG,
    PNG,
    TIFF,
    GIF,
    BMP,
    WebP,
    PDF, // also PDF-compatible Illustrator files
    EPS, // also PostScript Illustrator files and DOS binary EPS
    PSD,
    PICT,
    PhotoCD,
    ScitexCT,
};

// How many leading bytes of a file sniffPictureFormat looks at (the Photo CD signature lies
// at 2048).
inline constexpr qint64 kPictureSignatureLength = 2056;

PictureFormat sniffPictureFormat(const QByteArray& head, const QString& suffix);

// The format of the file at path by its first bytes and suffix; Unknown when it cannot be
// opened. Opens the file: only for regular files, which never block.
PictureFormat pictureFormatOfFile(const QString& path);

// The Mac file type code of the format ('TIFF', '8BPS', ...), 0 for Unknown.
std::uint32_t fileTypeCode(PictureFormat format);

// The shared-mime-info name of the format, empty for Unknown.
QString mimeTypeName(PictureFormat format);

} // namespace quicklook
