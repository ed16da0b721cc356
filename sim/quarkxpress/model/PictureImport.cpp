/*
 * Works out what the host records of a picture file on import: type code, colour space,
 * resolution, size in points and modification time. importPicture stamps the file, reads its head,
 * lets quicklook name the format and hands over to the reader for that format; it then adds the
 * type and the time, which the readers leave unset. A reader returns nothing when it finds no
 * usable size, and the import then fails as a whole, except for PDF, which falls back to a default
 * page. takeImport copies a finished result into a Picture.
 */
#include "sim/quarkxpress/model/PictureImport.h"

#include "platform/imageio/EPSBinaryHeader.h"
#include "platform/imageio/TIFFHeader.h"
#include "platform/quicklook/EPSBoundingBox.h"
#include "platform/quicklook/JPEGStructure.h"
#include "platform/quicklook/PictureFormat.h"
#include "platform/quicklook/QLThumbnail.h"
#include "sim/common/FileStamp.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QtEndian>

namespace sim::quarkxpress {

namespace {

using quicklook::PictureFormat;

constexpr double kDefaultDpi = 72.0;
// How much of a file is read as its head. fromEPS reads up to this much at each end of the
// PostScript, fromPDF up to four times as much, 1 MiB.
constexpr qint64 kHeaderBytes = 256 * 1024;
constexpr QSize kLargestRendered { 16384, 16384 };
const QSizeF kDefaultPdfPage { 612, 792 };

const quint32 kRGB = *colorSpaceCode(QStringLiteral("RGB"));
const quint32 kCMYK = *colorSpaceCode(QStringLiteral("CMYK"));
const quint32 kGray = *colorSpaceCode(QStringLiteral("Gray"));
const quint32 kLAB = *colorSpaceCode(QStringLiteral("LAB"));
const quint32 kIndexed = *colorSpaceCode(QStringLiteral("Indexed"));

// dpi must not be 0. 300 pixels at 150 dpi make 144 points.
QSizeF pointsOf(QSize pixels, double dpi)
{
    return { pixels.width() * 72.0 / dpi, pixels.height() * 72.0 / dpi };
}

std::optional<ImportedPicture> fromTIFF(const QString& path)
{
    const std::optional<imageio::TIFFHeader> header = imageio::ReadTIFFHeader(path);
    if (!header || !header->width || !header->height)
        return std::nullopt;
    ImportedPicture picture;
    double dpi = kDefaultDpi;
    // A zero on either side of the fraction would make the resolution infinite or zero, so such a
    // file keeps 72 dpi.
    if (header->xResolution && header->xResolution->denominator != 0
        && header->xResolution->numerator != 0) {
        const double value
            = double(header->xResolution->numerator) / header->xResolution->denominator;
        // Unit 3 is the centimetre: 118 per cm becomes 299.72 dpi. A missing unit counts as 2, the
        // inch.
        dpi = header->resolutionUnit.value_or(2) == 3 ? value * 2.54 : value;
    }
    // TIFF's codes: 0 and 1 are grey, 3 a palette, 5 separated inks, 8 to 10 forms of Lab. A file
    // without the tag is taken as RGB.
    switch (header->photometricInterpretation.value_or(2)) {
    case 0:
    case 1:
        picture.colorSpace = kGray;
        break;
    case 3:
        picture.colorSpace = kIndexed;
        break;
    case 5:
        picture.colorSpace = kCMYK;
        break;
    case 8:
    case 9:
    case 10:
        picture.colorSpace = kLAB;
        break;
    default:
        picture.colorSpace = kRGB;
    }
    picture.resolution = dpi;
    picture.size = pointsOf(QSize(int(*header->width), int(*header->height)), dpi);
    return picture;
}

// The Photoshop header: channels, height, width, depth and colour mode, big-endian.
std::optional<ImportedPicture> fromPSD(const QByteArray& head)
{
    if (head.size() < 26)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
    const quint32 height = qFromBigEndian<quint32>(bytes + 14);
    const quint32 width = qFromBigEndian<quint32>(bytes + 18);
    const quint16 mode = qFromBigEndian<quint16>(bytes + 24);
    if (width == 0 || height == 0 || width > 300000 || height > 300000)
        return std::nullopt;
    ImportedPicture picture;
    // Other modes, bitmap (0) and duotone (8) among them, are recorded as RGB.
    picture.colorSpace = mode == 1 ? kGray
        : mode == 2                ? kIndexed
        : mode == 4                ? kCMYK
        : mode == 9                ? kLAB
                                   : kRGB;
    picture.resolution = kDefaultDpi;
    picture.size = pointsOf(QSize(int(width), int(height)), kDefaultDpi);
    return picture;
}

std::optional<ImportedPicture> fromEPS(QFile& file)
{
    qint64 start = 0;
    qint64 length = file.size();
    // A binary EPS can hold a preview beside its PostScript; the search keeps to the PostScript
    // section. A plain EPS is searched as a whole file.
    if (const auto binary = imageio::ReadEPSBinaryHeader(file); binary && binary->postScript) {
        start = binary->postScript->offset;
        length = binary->postScript->length;
    }
    file.seek(start);
    const QByteArray header = file.read(qMin(length, kHeaderBytes));
    // The bounding box may be put off to the end of the file with (atend), so the end is read too.
    // A section of 1 MiB at offset 0 has its last 256 KiB read from 768 KiB on; one shorter than
    // 256 KiB is read whole both times.
    const qint64 trailerStart = start + qMax<qint64>(0, length - kHeaderBytes);
    file.seek(trailerStart);
    const QByteArray trailer = file.read(qMin(length, kHeaderBytes));
    const std::optional<QRectF> box = quicklook::parseBoundingBox(header, trailer);
    if (!box)
        return std::nullopt;
    ImportedPicture picture;
    picture.size = box->size();
    return picture;
}

// Takes the first MediaBox written out in the first 1 MiB: [0 0 595 842] gives 595 by 842. One
// stored in a compressed object is not found, and the page is then 612 by 792, as it is for
// corners that give no positive size.
ImportedPicture fromPDF(QFile& file)
{
    static const QRegularExpression mediaBox(QStringLiteral(
        R"(/MediaBox\s*\[\s*(-?[\d.]+)\s+(-?[\d.]+)\s+(-?[\d.]+)\s+(-?[\d.]+)\s*\])"));
    // importPicture has already read the head, so the file stands past its start.
    file.seek(0);
    const QString text = QString::fromLatin1(file.read(4 * kHeaderBytes));
    ImportedPicture picture;
    picture.size = kDefaultPdfPage;
    if (const auto match = mediaBox.match(text); match.hasMatch()) {
        const QSizeF size(match.captured(3).toDouble() - match.captured(1).toDouble(),
            match.captured(4).toDouble() - match.captured(2).toDouble());
        if (size.width() > 0 && size.height() > 0)
            picture.size = size;
    }
    return picture;
}

// The resolution a JPEG's JFIF header or a PNG's pHYs chunk records; nothing when the file
// records none.
std::optional<double> recordedDpi(const QByteArray& head, PictureFormat format)
{
    const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
    if (format == PictureFormat::JPEG) {
        // SOI, then APP0: length, "JFIF\0", version, units, X density.
        if (head.size() < 16 || head.mid(6, 5) != QByteArray("JFIF\0", 5))
            return std::nullopt;
        const quint16 density = qFromBigEndian<quint16>(bytes + 14);
        if (density == 0)
            return std::nullopt;
        // Unit 1 is dots per inch and 2 dots per centimetre; with 0 the density gives only the
        // pixel's shape, and no resolution is reported.
        if (bytes[13] == 1)
            return density;
        if (bytes[13] == 2)
            return density * 2.54;
        return std::nullopt;
    }
    if (format == PictureFormat::PNG) {
        // The offset is that of the chunk's name; the X density follows 4 bytes on, and the unit,
        // 1 for the metre, 12 bytes on. 2835 per metre give 72.009, rounded to 72.
        const qsizetype chunk = head.indexOf("pHYs");
        if (chunk < 0 || chunk + 13 > head.size() || bytes[chunk + 12] != 1)
            return std::nullopt;
        const quint32 perMeter = qFromBigEndian<quint32>(bytes + chunk + 4);
        if (perMeter == 0)
            return std::nullopt;
        return qRound(perMeter * 0.0254);
    }
    return std::nullopt;
}

// JPEG, PNG, GIF, BMP and WebP: the size from Qt's readers, the resolution the file records
// (72 dpi when it records none), the colour space from a JPEG's frame or the decoded image.
std::optional<ImportedPicture> fromRaster(
    const QString& path, const QByteArray& head, PictureFormat format)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    ImportedPicture picture;
    picture.resolution = recordedDpi(head, format).value_or(kDefaultDpi);
    picture.size = pointsOf(image.size(), picture.resolution);
    if (format == PictureFormat::JPEG) {
        // Taken from the file's own frame, as the decoded image need not tell a CMYK JPEG from an
        // RGB one. With no frame found in the head, three components are assumed.
        const auto frame = quicklook::readJPEGFrame(head);
        const int components = frame ? frame->components : 3;
        picture.colorSpace = components == 1 ? kGray : components == 4 ? kCMYK : kRGB;
    } else if (format == PictureFormat::GIF
        || (image.format() == QImage::Format_Indexed8 && !image.isGrayscale())) {
        // A GIF counts as indexed even when all its colours are grey.
        picture.colorSpace = kIndexed;
    } else {
        picture.colorSpace = image.isGrayscale() ? kGray : kRGB;
    }
    return picture;
}

// PICT, Photo CD and Scitex CT: the size of the rendered picture at 72 dpi.
std::optional<ImportedPicture> fromRendered(const QString& path, PictureFormat format)
{
    const QImage image = QLThumbnailImageCreate(path, kLargestRendered);
    if (image.isNull())
        return std::nullopt;
    ImportedPicture picture;
    picture.colorSpace = format == PictureFormat::ScitexCT ? kCMYK : kRGB;
    picture.resolution = kDefaultDpi;
    picture.size = pointsOf(image.size(), kDefaultDpi);
    return picture;
}

} // namespace

// Path, source and the Carbon facts are left as they were.
void takeImport(Picture& picture, const ImportedPicture& imported)
{
    picture.fileType = imported.fileType;
    picture.colorSpace = imported.colorSpace;
    picture.resolution = imported.resolution;
    picture.size = imported.size;
    picture.modified = imported.modified;
    picture.importPending = false;
}

std::optional<ImportedPicture> importPicture(const QString& path)
{
    // Stamped before the contents are read: if the file is written to during the import, its later
    // time differs from the recorded one and linkStatus reports it as modified.
    const std::optional<FileStamp> stamp = fileStamp(path);
    if (!stamp)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(kHeaderBytes);
    const PictureFormat format = quicklook::sniffPictureFormat(
        head.left(quicklook::kPictureSignatureLength), QFileInfo(path).suffix());
    std::optional<ImportedPicture> picture;
    switch (format) {
    case PictureFormat::TIFF:
        picture = fromTIFF(path);
        break;
    case PictureFormat::PSD:
        picture = fromPSD(head);
        break;
    case PictureFormat::EPS:
        picture = fromEPS(file);
        break;
    case PictureFormat::PDF:
        picture = fromPDF(file);
        break;
    case PictureFormat::JPEG:
    case PictureFormat::PNG:
    case PictureFormat::GIF:
    case PictureFormat::BMP:
    case PictureFormat::WebP:
        picture = fromRaster(path, head, format);
        break;
    case PictureFormat::PICT:
    case PictureFormat::PhotoCD:
    case PictureFormat::ScitexCT:
        picture = fromRendered(path, format);
        break;
    case PictureFormat::Unknown:
        break;
    }
    if (!picture)
        return std::nullopt;
    picture->fileType = quicklook::fileTypeCode(format);
    picture->modified = stamp->modified;
    return picture;
}

QList<OSType> importableFileTypes()
{
    QList<OSType> types;
    // Holds every format that importPicture has a reader for; a format added to that switch
    // belongs here too.
    for (const PictureFormat format : { PictureFormat::TIFF, PictureFormat::EPS, PictureFormat::PDF,
             PictureFormat::PSD, PictureFormat::JPEG, PictureFormat::PNG, PictureFormat::GIF,
             PictureFormat::BMP, PictureFormat::WebP, PictureFormat::PICT, PictureFormat::PhotoCD,
             PictureFormat::ScitexCT })
        types << quicklook::fileTypeCode(format);
    return types;
}

OSType fileTypeOfFile(const QString& path)
{
    // Only names the type: a file can have one and still fail to import.
    return quicklook::fileTypeCode(quicklook::pictureFormatOfFile(path));
}

} // namespace sim::quarkxpress
