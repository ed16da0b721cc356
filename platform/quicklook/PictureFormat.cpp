/*
 * Tells a picture's format from its first bytes, helped by the suffix where the signature is weak,
 * and maps formats to names. sniffPictureFormat works on bytes already read and its first match
 * wins, so the order of its tests matters; pictureFormatOfFile opens a file and passes it the head
 * and suffix. mimeTypeName and fileTypeCode are tables over the same enum, so a new format needs
 * an entry in both besides its test.
 */
#include "platform/quicklook/PictureFormat.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <initializer_list>

namespace quicklook {

namespace {

bool hasAt(const QByteArray& head, qsizetype offset, QByteArrayView signature)
{
    // The size test must come first, as sliced() requires a range inside the data. A short head
    // simply does not match.
    return head.size() >= offset + signature.size()
        && QByteArrayView(head).sliced(offset, signature.size()) == signature;
}

bool hasSuffix(const QString& suffix, std::initializer_list<const char*> suffixes)
{
    for (const char* s : suffixes) {
        // The whole suffix is compared, without a dot: PICT matches pict, but pict2 does not.
        if (suffix.compare(QLatin1String(s), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// "BM" alone is too weak: the size of the header that follows must be one of the known ones.
bool isBMP(const QByteArray& head)
{
    // The size word lies at 14 to 17, after the file header, so 18 bytes are needed to read it.
    if (!hasAt(head, 0, "BM") || head.size() < 18)
        return false;
    const quint32 infoSize = qFromLittleEndian<quint32>(head.constData() + 14);
    for (const quint32 known : { 12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u }) {
        if (infoSize == known)
            return true;
    }
    return false;
}

bool isPostScript(const QByteArray& head)
{
    // Files from old printer drivers begin with a Control-D.
    return hasAt(head, 0, "%!PS") || hasAt(head, 0, "\x04%!PS")
        || hasAt(head, 0, "\xC5\xD0\xD3\xC6");
}

// A PICT 2 picture begins its opcodes with the version and header opcodes, after the
// 512-byte file header, or at once when the file has none.
bool isPICT2(const QByteArray& head)
{
    // The length is given because a view made from the bare literal would end at its first NUL,
    // here the first byte. The opcodes follow 10 bytes of picture size and frame, hence 10, or 512
    // + 10 = 522.
    constexpr QByteArrayView opcodes("\x00\x11\x02\xFF\x0C\x00", 6);
    return hasAt(head, 522, opcodes) || hasAt(head, 10, opcodes);
}

} // namespace

PictureFormat sniffPictureFormat(const QByteArray& head, const QString& suffix)
{
    if (hasAt(head, 0, "\xFF\xD8\xFF"))
        return PictureFormat::JPEG;
    if (hasAt(head, 0, "\x89PNG\r\n\x1A\n"))
        return PictureFormat::PNG;
    // Both byte orders are tried, for classic TIFF (*) and BigTIFF (+). The explicit lengths keep
    // the NULs in the comparison.
    if (hasAt(head, 0, QByteArrayView("II*\0", 4)) || hasAt(head, 0, QByteArrayView("MM\0*", 4))
        || hasAt(head, 0, QByteArrayView("II+\0", 4)) || hasAt(head, 0, QByteArrayView("MM\0+", 4)))
        return PictureFormat::TIFF;
    if (hasAt(head, 0, "GIF87a") || hasAt(head, 0, "GIF89a"))
        return PictureFormat::GIF;
    if (isBMP(head))
        return PictureFormat::BMP;
    if (hasAt(head, 0, "RIFF") && hasAt(head, 8, "WEBP"))
        return PictureFormat::WebP;
    // The PDF mark may come after some leading bytes, so it is searched for and not tested at 0.
    // This runs before the PostScript test, so a head with both marks counts as PDF.
    if (head.left(1024).contains("%PDF-"))
        return PictureFormat::PDF;
    if (isPostScript(head))
        return PictureFormat::EPS;
    if (hasAt(head, 0, QByteArrayView("8BPS\0\x01", 6)))
        return PictureFormat::PSD;
    // Needs 2048 + 7 = 2055 bytes of head, within kPictureSignatureLength.
    if (hasAt(head, 2048, "PCD_IPI"))
        return PictureFormat::PhotoCD;
    // For PICT the suffix alone is enough, so this comes after the stronger signatures: a JPEG
    // named .pict is still a JPEG. Scitex CT needs both its two letters and its suffix.
    if (isPICT2(head) || hasSuffix(suffix, { "pct", "pict", "pic" }))
        return PictureFormat::PICT;
    if (hasAt(head, 80, "CT") && hasSuffix(suffix, { "sct", "ct", "ch" }))
        return PictureFormat::ScitexCT;
    return PictureFormat::Unknown;
}

QString mimeTypeName(PictureFormat format)
{
    // There is no default case, so that a compiler can warn when a new format is left out.
    switch (format) {
    case PictureFormat::Unknown:
        break;
    case PictureFormat::JPEG:
        return QStringLiteral("image/jpeg");
    case PictureFormat::PNG:
        return QStringLiteral("image/png");
    case PictureFormat::TIFF:
        return QStringLiteral("image/tiff");
    case PictureFormat::GIF:
        return QStringLiteral("image/gif");
    case PictureFormat::BMP:
        return QStringLiteral("image/bmp");
    case PictureFormat::WebP:
        return QStringLiteral("image/webp");
    case PictureFormat::PDF:
        return QStringLiteral("application/pdf");
    case PictureFormat::EPS:
        return QStringLiteral("image/x-eps");
    case PictureFormat::PSD:
        return QStringLiteral("image/vnd.adobe.photoshop");
    case PictureFormat::PICT:
        return QStringLiteral("image/x-pict");
    case PictureFormat::PhotoCD:
        return QStringLiteral("image/x-photo-cd");
    case PictureFormat::ScitexCT:
        return QStringLiteral("image/x-sct");
    }
    return {};
}

PictureFormat pictureFormatOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return PictureFormat::Unknown;
    // A file shorter than the asked length gives a shorter head, which the tests allow for.
    return sniffPictureFormat(file.read(kPictureSignatureLength), QFileInfo(path).suffix());
}

namespace {

// The array of 5 is four characters and the closing NUL, so a literal of another length does not
// compile. The first character goes to the highest byte: TIFF becomes 0x54494646. The casts to
// uint8_t stop a negative char from spreading its sign over the other bytes.
constexpr std::uint32_t typeCode(const char (&code)[5])
{
    return std::uint32_t(std::uint8_t(code[0])) << 24 | std::uint32_t(std::uint8_t(code[1])) << 16
        | std::uint32_t(std::uint8_t(code[2])) << 8 | std::uint32_t(std::uint8_t(code[3]));
}

} // namespace

std::uint32_t fileTypeCode(PictureFormat format)
{
    switch (format) {
    case PictureFormat::JPEG:
        return typeCode("JPEG");
    case PictureFormat::PNG:
        return typeCode("PNGf");
    case PictureFormat::TIFF:
        return typeCode("TIFF");
    case PictureFormat::GIF:
        return typeCode("GIFf");
    case PictureFormat::BMP:
        return typeCode("BMPf");
    case PictureFormat::WebP:
        return typeCode("WEBP");
    case PictureFormat::PDF:
        // The space belongs to the code, which must have four characters.
        return typeCode("PDF ");
    case PictureFormat::EPS:
        return typeCode("EPSF");
    case PictureFormat::PSD:
        return typeCode("8BPS");
    case PictureFormat::PICT:
        return typeCode("PICT");
    case PictureFormat::PhotoCD:
        return typeCode("pcd!");
    case PictureFormat::ScitexCT:
        return typeCode("..CT");
    case PictureFormat::Unknown:
        break;
    }
    return 0;
}

} // namespace quicklook
