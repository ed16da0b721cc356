/*
 * Recognizes a picture file by its leading bytes and finds its size. readPixelSize takes the
 * format from detectPictureFormat and then picks a reader: EPS and PDF contents are searched for a
 * box in points, a Photoshop header is read at fixed offsets, and the other known formats go to
 * QImageReader. Sizes found in a file must pass plausible; the default PDF page does not go
 * through it. The same format also decides the link's type name and the graphic's kind.
 */
#include "sim/indesign/model/PictureFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

#include <cmath>
#include <string_view>

namespace sim::indesign {

namespace {

using namespace std::string_view_literals;

constexpr qint64 kCommentWindow = 64 * 1024; // where an EPS file's structuring comments are read
constexpr qint64 kPdfScanLimit = 8 * 1024 * 1024;
constexpr int kLargestSide = 300000; // pixels or points; anything larger is not a real picture

// Answers fewer bytes than asked for near the end of the file and none for a bad range, so callers
// must check the size before indexing.
QByteArray readAt(QFile& file, qint64 offset, qint64 length)
{
    if (offset < 0 || length <= 0 || !file.seek(offset))
        return {};
    return file.read(length);
}

quint32 littleEndian32(const QByteArray& bytes, int offset)
{
    quint32 value = 0;
    // Starts at the last byte, the highest: 1E 00 00 00 gives 30. The cast stops a signed char
    // from spreading its sign over the upper bits. Four bytes must be present from offset on.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(bytes[offset + i]);
    return value;
}

quint32 bigEndian32(const QByteArray& bytes, int offset)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | quint8(bytes[offset + i]);
    return value;
}

std::optional<QSize> plausible(double width, double height)
{
    // The lower bound of 0.5 is the smallest value that rounds to 1, so no side comes out as zero.
    // Written as a negation, the test also refuses a value that is not a number.
    if (!(width >= 0.5 && height >= 0.5 && width <= kLargestSide && height <= kLargestSide))
        return std::nullopt;
    return QSize(int(std::lround(width)), int(std::lround(height)));
}

// A box of four numbers (llx lly urx ury) as a width and a height.
std::optional<QSize> boxSize(const QRegularExpressionMatch& match)
{
    if (!match.hasMatch())
        return std::nullopt;
    double corner[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // The patterns also let through text such as 1.2.3, which fails here.
        corner[i] = match.captured(i + 1).toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    // The corners 10 20 110 70 give 100 by 50.
    return plausible(corner[2] - corner[0], corner[3] - corner[1]);
}

std::optional<QSize> epsBoundingBox(const QByteArray& comments)
{
    static const QRegularExpression box(QStringLiteral(
        R"(%%BoundingBox:[ \t]*([-+]?[\d.]+)[ \t]+([-+]?[\d.]+)[ \t]+([-+]?[\d.]+)[ \t]+([-+]?[\d.]+))"));
    return boxSize(box.match(QString::fromLatin1(comments)));
}

std::optional<QSize> epsPixelSize(QFile& file)
{
    // A binary EPS wraps its PostScript section between a preview and other data.
    qint64 start = 0;
    qint64 length = file.size();
    const QByteArray header = readAt(file, 0, 12);
    if (header.startsWith("\xC5\xD0\xD3\xC6")) {
        if (header.size() < 12)
            return std::nullopt;
        start = littleEndian32(header, 4);
        length = littleEndian32(header, 8);
        // Both values come from 32-bit fields, so the 64-bit sum cannot overflow.
        if (start + length > file.size())
            return std::nullopt;
    }
    const QByteArray head = readAt(file, start, std::min(length, kCommentWindow));
    if (const auto size = epsBoundingBox(head))
        return size;
    // "%%BoundingBox: (atend)" defers the box to the trailer.
    const qint64 tailLength = std::min(length, kCommentWindow);
    // A section of 200,000 bytes is searched from its byte 134,464 on; one no longer than the
    // window is searched whole again.
    return epsBoundingBox(readAt(file, start + length - tailLength, tailLength));
}

std::optional<QSize> pdfPageSize(QFile& file)
{
    static const QRegularExpression mediaBox(QStringLiteral(
        R"(^/MediaBox\s*\[\s*([-+]?[\d.]+)\s+([-+]?[\d.]+)\s+([-+]?[\d.]+)\s+([-+]?[\d.]+)\s*\])"));
    const QByteArray contents = readAt(file, 0, kPdfScanLimit);
    for (qsizetype at = contents.indexOf("/MediaBox"); at >= 0;
         at = contents.indexOf("/MediaBox", at + 1)) {
        // A key followed by a reference or by an implausible box gives no size, and the search
        // goes on to the next key.
        if (const auto size = boxSize(mediaBox.match(QString::fromLatin1(contents.mid(at, 160)))))
            return size;
    }
    // Compressed object streams can hide the box.
    return kDefaultPdfPageSize;
}

std::optional<QSize> psdPixelSize(QFile& file)
{
    const QByteArray header = readAt(file, 0, 26);
    if (header.size() < 26)
        return std::nullopt;
    // The header holds the height first, at byte 14, and the width at byte 18.
    return plausible(bigEndian32(header, 18), bigEndian32(header, 14));
}

} // namespace

PictureFormat detectPictureFormat(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return PictureFormat::unknown;
    const QByteArray head = file.read(16);
    struct Signature {
        std::string_view bytes;
        int offset;
        PictureFormat format;
    };
    // The sv suffix keeps the zero byte in the TIFF signatures, where a plain C string would end.
    // WEBP stands at byte 8, so the 16 bytes read are enough for the whole table.
    static constexpr Signature signatures[] = {
        { "\xFF\xD8\xFF"sv, 0, PictureFormat::jpeg },
        { "II*\0"sv, 0, PictureFormat::tiff },
        { "MM\0*"sv, 0, PictureFormat::tiff },
        { "\x89PNG"sv, 0, PictureFormat::png },
        { "GIF8"sv, 0, PictureFormat::gif },
        { "BM"sv, 0, PictureFormat::bmp },
        { "WEBP"sv, 8, PictureFormat::webp },
        { "8BPS"sv, 0, PictureFormat::psd },
        { "%!PS"sv, 0, PictureFormat::eps },
        { "\xC5\xD0\xD3\xC6"sv, 0, PictureFormat::eps },
        { "%PDF"sv, 0, PictureFormat::pdf },
    };
    for (const Signature& signature : signatures) {
        const QByteArray expected(signature.bytes.data(), qsizetype(signature.bytes.size()));
        if (head.mid(signature.offset, expected.size()) == expected)
            return signature.format;
    }
    return PictureFormat::unknown;
}

QString linkTypeName(PictureFormat format, const QString& path)
{
    switch (format) {
    case PictureFormat::jpeg:
        return QStringLiteral("JPEG");
    case PictureFormat::tiff:
        return QStringLiteral("TIFF");
    case PictureFormat::png:
        return QStringLiteral("Portable Network Graphics (PNG)");
    case PictureFormat::gif:
        return QStringLiteral("CompuServe GIF");
    case PictureFormat::bmp:
        return QStringLiteral("Windows Bitmap");
    case PictureFormat::webp:
        return QStringLiteral("WebP");
    case PictureFormat::psd:
        return QStringLiteral("Photoshop");
    case PictureFormat::eps:
        return QStringLiteral("EPS");
    case PictureFormat::pdf:
        return QStringLiteral("Portable Document Format (PDF)");
    case PictureFormat::unknown:
        break;
    }
    // Only unrecognized content is named by its suffix: a file ending in .xyz becomes XYZ.
    const QString suffix = QFileInfo(path).suffix().toUpper();
    return suffix.isEmpty() ? QStringLiteral("Unknown") : suffix;
}

GraphicKind graphicKindFor(PictureFormat format)
{
    switch (format) {
    case PictureFormat::eps:
        return GraphicKind::eps;
    case PictureFormat::pdf:
        return GraphicKind::pdf;
    default:
        return GraphicKind::image;
    }
}

std::optional<QSize> readPixelSize(const QString& path)
{
    const PictureFormat format = detectPictureFormat(path);
    QFile file(path);
    if (format == PictureFormat::unknown || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    switch (format) {
    case PictureFormat::eps:
        return epsPixelSize(file);
    case PictureFormat::pdf:
        return pdfPageSize(file);
    case PictureFormat::psd:
        return psdPixelSize(file);
    default: {
        QImageReader reader(&file);
        // This is the stored size, before any rotation noted in the file is applied.
        const QSize size = reader.size();
        return size.isValid() ? plausible(size.width(), size.height()) : std::nullopt;
    }
    }
}

} // namespace sim::indesign
