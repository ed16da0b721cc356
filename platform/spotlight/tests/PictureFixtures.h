/*
 * Builds metadata blocks as raw bytes and wraps them into whole pictures. IptcRecords and
 * XmpPacket make bare payloads. MetadataTIFF stores them as tags beside Exif and GPS directories,
 * while ExifSegment, XmpSegment and IptcSegment put the signature a JPEG reader looks for before a
 * payload and pass it to Segment. JPEGWithSegments then splices finished segments into an encoded
 * image. Lengths are written without range checks, so callers must keep the payloads small enough.
 */
#pragma once

// Small pictures with metadata, made byte by byte: Exif as TIFF directories, IPTC records,
// XMP packets, and JPEG files that carry them in their segments.

#include "platform/imageio/tests/TiffWriter.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QtEndian>

namespace fixtures {

using namespace tifftest;

// IPTC records of the application record (2), one per (dataset, value) pair.
inline QByteArray IptcRecords(const std::vector<std::pair<quint8, QByteArray>>& datasets)
{
    // Each record is a 0x1C byte, the record number, the dataset, a 16-bit big-endian size and the
    // value: (101, "Canada") becomes 1C 02 65 00 06 and six letters. Values must stay below 32,768
    // bytes, since the top bit of the size marks an extended record.
    QByteArray bytes;
    for (const auto& [dataset, value] : datasets) {
        bytes += '\x1C';
        bytes += '\x02';
        bytes += char(dataset);
        bytes.append(2, '\0');
        // The two bytes are appended before data() is taken, because growing the array can move
        // its storage.
        qToBigEndian(quint16(value.size()), bytes.data() + bytes.size() - 2);
        bytes += value;
    }
    return bytes;
}

// The attributes land inside the start tag of rdf:Description and the elements between its tags.
// Both are inserted unescaped, so they must already be valid XML in UTF-8. A prefix other than
// those declared here has to bring its own xmlns attribute through the attributes.
inline QByteArray XmpPacket(const QByteArray& attributes, const QByteArray& elements)
{
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
           "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
           "<rdf:Description rdf:about=\"\"\n"
           " xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
           " xmlns:photoshop=\"http://ns.adobe.com/photoshop/1.0/\"\n"
           " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
           " xmlns:exif=\"http://ns.adobe.com/exif/1.0/\"\n"
        + attributes + ">\n" + elements
        + "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>";
}

inline QByteArray AdobeRGBProfile()
{
    return QColorSpace(QColorSpace::AdobeRgb).iccProfile();
}

// A 120 x 80 TIFF whose Exif, IPTC and XMP overlap, so that the source that wins shows.
inline QByteArray MetadataTIFF(const QByteArray& extraXmpAttributes = {})
{
    // "Qu\xC3\xA9" and "bec" are separate literals because a hex escape takes every hex digit
    // after it, and b, e and c are all hex digits. "Montr\xC3\xA9" and "al" below are split for
    // the same reason.
    const QByteArray xmp = XmpPacket(" photoshop:Headline=\"Harbour at dawn\"\n"
                                     " photoshop:State=\"Qu\xC3\xA9"
                                     "bec\"\n"
                                     " xmp:CreatorTool=\"Layout Tool 7\"\n"
            + extraXmpAttributes,
        "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">Morning</rdf:li></rdf:Alt></dc:title>\n"
        "<dc:rights><rdf:Alt><rdf:li xml:lang=\"x-default\">\xC2\xA9 2021 Ann</rdf:li>"
        "</rdf:Alt></dc:rights>\n"
        "<dc:creator><rdf:Seq><rdf:li>Ann</rdf:li><rdf:li>Bob</rdf:li></rdf:Seq></dc:creator>\n"
        "<dc:subject><rdf:Bag><rdf:li>harbour</rdf:li><rdf:li>boats</rdf:li></rdf:Bag>"
        "</dc:subject>\n"
        "<dc:description><rdf:Alt><rdf:li xml:lang=\"fr\">Le port</rdf:li></rdf:Alt>"
        "</dc:description>\n");
    // Datasets 5 and 25 compete with dc:title and dc:subject in the XMP. Datasets 40, 90 and 101
    // have no counterpart there, so their values can come from IPTC alone.
    const QByteArray iptc = IptcRecords({
        { 5, "IPTC title" },
        { 25, "ignored keyword" },
        { 40, "Crop to fit" },
        { 90,
            "Montr\xC3\xA9"
            "al" },
        { 101, "Canada" },
    });
    // Rationals are numerator and denominator pairs: 28/10 is f/2.8, and 2970854/1000000 is the
    // same aperture on the logarithmic APEX scale. The GPS values are degrees, minutes and
    // seconds: 45, 30, 0 N is 45.5, and 73, 34, 12 W is -73.57.
    return BuildTIFF({
        longs(256, { 120 }),
        longs(257, { 80 }),
        shorts(258, { 8, 8, 8 }),
        shorts(259, { 1 }),
        shorts(262, { 2 }),
        ascii(270, "Exif description"),
        ascii(271, "Camera Maker"),
        ascii(272, "Model X100"),
        shorts(277, { 3 }),
        ascii(305, "Scanner 2.0"),
        ascii(315, "Exif artist"),
        { 700, Byte, {}, xmp },
        ascii(33432, "Exif copyright"),
        undefined(33723, iptc),
        undefined(34675, AdobeRGBProfile()),
        subDirectory(34665,
            {
                rationals(33434, { 1, 250 }),
                rationals(33437, { 28, 10 }),
                shorts(34855, { 400 }),
                ascii(36867, "2021:05:04 10:20:30"),
                rationals(37378, { 2970854, 1000000 }),
                rationals(37386, { 35, 1 }),
            }),
        subDirectory(34853,
            {
                { 0, Byte, { 2, 3, 0, 0 } },
                ascii(1, "N"),
                rationals(2, { 45, 1, 30, 1, 0, 1 }),
                ascii(3, "W"),
                rationals(4, { 73, 1, 34, 1, 12, 1 }),
            }),
    });
}

// A Qt-encoded JPEG of the given size in Adobe RGB, with segments inserted after its SOI.
inline QByteArray JPEGWithSegments(
    const std::vector<QByteArray>& segments, int width = 40, int height = 30)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // Labels the pixels as Adobe RGB without converting them.
    image.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    // The first two bytes are the SOI marker. The segments follow in the order given, ahead of
    // those the encoder wrote, and are copied as they are, so each must already have its marker
    // and length.
    QByteArray bytes = encoded.left(2);
    for (const QByteArray& s : segments)
        bytes += s;
    return bytes + encoded.mid(2);
}

// A JPEG APPn segment: marker, big-endian length (itself included), payload.
inline QByteArray Segment(quint8 marker, const QByteArray& payload)
{
    // Ten bytes of payload under 0xE1 give FF E1 00 0C and the payload. The limit is 65,533 bytes:
    // one more makes the 16-bit length wrap to 0.
    QByteArray bytes("\xFF", 1);
    bytes += char(marker);
    bytes.append(2, '\0');
    qToBigEndian(quint16(payload.size() + 2), bytes.data() + 2);
    return bytes + payload;
}

inline QByteArray ExifSegment(const QByteArray& tiff)
{
    // The explicit 6 keeps both NULs, where a plain literal would end at the first. Offsets inside
    // the TIFF count from its own first byte, after this signature.
    return Segment(0xE1, QByteArray("Exif\0\0", 6) + tiff);
}

inline QByteArray XmpSegment(const QByteArray& packet)
{
    // Exif uses marker 0xE1 too, so the signature tells the two apart. Its 29 bytes are 28
    // characters and the NUL that ends them.
    return Segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) + packet);
}

// IPTC records in a Photoshop image resource block.
inline QByteArray IptcSegment(const QByteArray& records)
{
    // After the signature comes one resource: its type, the id 0x0404 for IPTC, an empty name
    // padded to two bytes, then a 32-bit big-endian size.
    QByteArray block = QByteArray("Photoshop 3.0\0", 14) + "8BIM" + QByteArray("\x04\x04\0\0", 4);
    block.append(4, '\0');
    qToBigEndian(quint32(records.size()), block.data() + block.size() - 4);
    block += records;
    // Resource data is padded to an even length, but the size leaves the padding out: 11 bytes of
    // records are stored as 12 with a size of 11.
    if (records.size() % 2)
        block += '\0';
    return Segment(0xED, block);
}

} // namespace fixtures
