/*
 * Makes picture files in memory, some with Qt's writers, some byte by byte from the format's
 * layout and two from fixed bytes, so that a test knows which colour belongs on which side. For
 * Photoshop files redBluePSD() chooses the plane values of a colour mode, halves() spreads them
 * over rows, and psdFile() puts the header before them and packs the rows if asked. The other raw
 * formats build one row or pair of rows and repeat it for the height.
 */
#include "platform/quicklook/tests/PictureFiles.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QtEndian>

namespace quicklooktest {

namespace {

// The type of the value sets the width of the field, so callers cast to what the format wants:
// quint16(1) takes two bytes, a plain int would take four.
template <typename T> void appendBigEndian(QByteArray& bytes, T value)
{
    char field[sizeof(T)];
    qToBigEndian(value, field);
    bytes.append(field, sizeof(T));
}

void appendLittleEndian32(QByteArray& bytes, quint32 value)
{
    char field[4];
    qToLittleEndian(value, field);
    bytes.append(field, 4);
}

// PackBits: n equal bytes become the count 1 - n and the byte, n differing ones the count n - 1
// and the bytes themselves. AAAB gives FE 'A' 00 'B'. Runs and literals stop at 128 bytes, so the
// count stays between -127 and 127 and -128, which stands for no data, is not produced.
QByteArray packBits(QByteArrayView row)
{
    QByteArray out;
    qsizetype i = 0;
    while (i < row.size()) {
        qsizetype run = 1;
        while (i + run < row.size() && run < 128 && row[i + run] == row[i])
            ++run;
        if (run >= 2) {
            out.append(char(1 - run)).append(row[i]);
            i += run;
            continue;
        }
        const qsizetype start = i;
        // A literal ends before the next pair, which then becomes a run: ABCC is stored as 01 'A'
        // 'B' FF 'C'. At least one byte is taken, since a run of 1 means that the first byte has
        // no equal neighbour after it, so the outer loop moves on.
        while (i < row.size() && i - start < 128 && !(i + 1 < row.size() && row[i] == row[i + 1]))
            ++i;
        out.append(char(i - start - 1)).append(row.sliced(start, i - start));
    }
    return out;
}

// One-bit rows are rounded up to whole bytes: a width of 10 takes 2 bytes at depth 1, 10 at depth
// 8 and 20 at depth 16.
qsizetype rowBytes(QSize size, int depth)
{
    return depth == 1 ? (size.width() + 7) / 8 : qsizetype(size.width()) * depth / 8;
}

// One plane whose left half holds the value `left`, its right half `right`.
QByteArray halves(QSize size, int depth, quint16 left, quint16 right)
{
    QByteArray row;
    const int half = size.width() / 2;
    if (depth == 1) {
        row = QByteArray(rowBytes(size, depth), '\0');
        for (int x = 0; x < size.width(); ++x) {
            // Any value but 0 sets the bit. The leftmost pixel is the highest bit of its byte: x =
            // 9 is 0x40 in byte 1.
            if ((x < half ? left : right) != 0)
                row[x / 8] = char(uchar(row[x / 8]) | (0x80 >> (x % 8)));
        }
    } else {
        for (int x = 0; x < size.width(); ++x) {
            const quint16 v = x < half ? left : right;
            // Multiplying by 257 repeats the byte in both halves, so 255 becomes 65535, full
            // intensity at 16 bits too.
            if (depth == 16)
                appendBigEndian(row, quint16(v * 257));
            else
                row.append(char(v));
        }
    }
    return row.repeated(size.height());
}

} // namespace

QImage redBlueImage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    // The right part takes what the division leaves, so an odd width has no unpainted column: 5
    // gives 2 red and 3 blue.
    painter.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), Qt::blue);
    return image;
}

QByteArray encodedImage(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (QByteArray(format) == "jpeg")
        writer.setQuality(95);
    writer.write(image);
    return bytes;
}

QByteArray pdfPage(QSizeF points)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // This block ends the painter and then the writer before the bytes are returned, because
        // the PDF's closing parts are written when painting ends. The page is set up before the
        // painter begins, since later changes would not reach the first page.
        QPdfWriter writer(&buffer);
        // At 72 dots per inch a unit of the painter is one point, so the rectangles below can use
        // the page's own measures.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(points, QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        painter.fillRect(QRectF(0, 0, points.width() / 2, points.height()), Qt::red);
        painter.fillRect(
            QRectF(points.width() / 2, 0, points.width() / 2, points.height()), Qt::blue);
    }
    return bytes;
}

QByteArray epsFile(QSizeF points)
{
    const double w = points.width();
    const double h = points.height();
    // arg() fills the lowest-numbered place that is left, so the order of the calls matters. For
    // 120 × 60 points the box is 10 20 130 80, with red 60 wide from x = 10 and blue from x = 70.
    return QStringLiteral("%!PS-Adobe-3.0 EPSF-3.0\n"
                          "%%BoundingBox: 10 20 %1 %2\n"
                          "%%EndComments\n"
                          "1 0 0 setrgbcolor 10 20 %3 %4 rectfill\n"
                          "0 0 1 setrgbcolor %5 20 %3 %4 rectfill\n"
                          "showpage\n"
                          "%%EOF\n")
        .arg(10 + w)
        .arg(20 + h)
        .arg(w / 2)
        .arg(h)
        .arg(10 + w / 2)
        .toLatin1();
}

QByteArray binaryEPSWithPreview(const QByteArray& postScript, QSize previewSize)
{
    const QByteArray tiff = encodedImage(redBlueImage(previewSize), "tiff");
    // The header is 30 bytes: the signature, then offset and length of the PostScript, of a
    // metafile (none, so two zeros) and of the TIFF, then FFFF for no checksum. With 100 bytes of
    // PostScript the TIFF starts at 130.
    QByteArray bytes("\xC5\xD0\xD3\xC6", 4);
    appendLittleEndian32(bytes, 30);
    appendLittleEndian32(bytes, quint32(postScript.size()));
    appendLittleEndian32(bytes, 0);
    appendLittleEndian32(bytes, 0);
    appendLittleEndian32(bytes, quint32(30 + postScript.size()));
    appendLittleEndian32(bytes, quint32(tiff.size()));
    bytes.append("\xFF\xFF", 2);
    return bytes + postScript + tiff;
}

QByteArray psdFile(const PSDPicture& picture)
{
    // The header takes 26 bytes, with the height at offset 14 and the width at 18; psdDeclaring()
    // in the thumbnail tests overwrites them there. Sections of variable length follow, each after
    // its 32-bit size.
    QByteArray bytes("8BPS");
    appendBigEndian(bytes, quint16(1));
    bytes.append(6, '\0');
    appendBigEndian(bytes, quint16(picture.planes.size()));
    appendBigEndian(bytes, quint32(picture.size.height()));
    appendBigEndian(bytes, quint32(picture.size.width()));
    appendBigEndian(bytes, quint16(picture.depth));
    appendBigEndian(bytes, picture.colorMode);
    appendBigEndian(bytes, quint32(picture.colorModeData.size()));
    bytes += picture.colorModeData;
    appendBigEndian(bytes, quint32(0)); // image resources
    appendBigEndian(bytes, quint32(0)); // layers and masks
    appendBigEndian(bytes, quint16(picture.packBits ? 1 : 0));
    const qsizetype length = rowBytes(picture.size, picture.depth);
    if (!picture.packBits) {
        for (const QByteArray& plane : picture.planes)
            bytes += plane;
        return bytes;
    }
    // The sizes of the packed rows of all planes come before the first row, so the rows are
    // collected apart and added at the end.
    QByteArray rows;
    for (const QByteArray& plane : picture.planes) {
        for (int y = 0; y < picture.size.height(); ++y) {
            // Each plane must hold height × length bytes, as those from halves() do, or the slice
            // would reach past its end.
            const QByteArray packed = packBits(QByteArrayView(plane).sliced(y * length, length));
            appendBigEndian(bytes, quint16(packed.size()));
            rows += packed;
        }
    }
    return bytes + rows;
}

PSDPicture redBluePSD(quint16 colorMode, int depth, QSize size, bool packBits)
{
    PSDPicture p { colorMode, depth, size, {}, {}, packBits };
    const auto plane = [&](quint16 left, quint16 right) {
        p.planes.push_back(halves(size, depth, left, right));
    };
    // A mode outside 0 to 4 leaves the picture without planes.
    switch (colorMode) {
    case 0: // set bits are black: black on the left, white on the right
        plane(1, 0);
        break;
    case 1: // black on the left, white on the right
        plane(0, 255);
        break;
    case 2:
        // The palette is 256 reds, then 256 greens, then 256 blues, which puts the blue of entry 2
        // at 512 + 2.
        p.colorModeData = QByteArray(768, '\0');
        p.colorModeData[1] = char(255); // entry 1: red
        p.colorModeData[512 + 2] = char(255); // entry 2: blue
        plane(1, 2);
        break;
    case 3:
        plane(255, 0);
        plane(0, 0);
        plane(0, 255);
        plane(0, 0); // an extra channel, which is no part of the colour
        break;
    case 4: // stored inverted: 255 is no ink
        // Left: no cyan, full magenta and yellow, which is red. Right: full cyan and magenta, no
        // yellow, which is blue. The last plane leaves out black on both sides.
        plane(255, 0);
        plane(0, 0);
        plane(0, 255);
        plane(255, 255);
        break;
    }
    return p;
}

QByteArray photoCDFile()
{
    // Three resolutions, each two rows of luma followed by a row of each chroma at half
    // width; the header takes four sectors and each resolution ends with a spare one.
    constexpr int kSector = 2048;
    QByteArray bytes(4 * kSector, '\0');
    bytes.replace(kSector, 7, "PCD_IPI");
    const char red[] = { 0x3D, 0x76, char(0xF4) }; // Y, C1, C2
    const char blue[] = { 0x17, char(0xFF), 0x77 };
    for (const QSize tile : { QSize(192, 128), QSize(384, 256), QSize(768, 512) }) {
        const int half = tile.width() / 2;
        const QByteArray luma = QByteArray(half, red[0]) + QByteArray(half, blue[0]);
        const QByteArray c1 = QByteArray(half / 2, red[1]) + QByteArray(half / 2, blue[1]);
        const QByteArray c2 = QByteArray(half / 2, red[2]) + QByteArray(half / 2, blue[2]);
        const QByteArray rowPair = luma + luma + c1 + c2;
        // At 192 × 128 a pair of rows is 576 bytes and 64 pairs fill 18 sectors, so the
        // resolutions start at sectors 4, 23 and 96. A change to the row layout would move the
        // later ones.
        bytes += rowPair.repeated(tile.height() / 2);
        bytes += QByteArray(kSector, '\0');
    }
    return bytes;
}

QByteArray scitexCTFile(QSize size)
{
    QByteArray control = QByteArray(80, ' ') + "CT";
    control.append(1024 - control.size(), '\0');
    QByteArray parameters(1024, '\0');
    parameters[2] = 4; // separations
    // Padding to the full 14 characters makes each replacement as long as what it replaces, so the
    // block stays 1024 bytes and the width stays at offset 46.
    parameters.replace(32, 14, QByteArray::number(size.height()).leftJustified(14));
    parameters.replace(46, 14, QByteArray::number(size.width()).leftJustified(14));
    // Rows of C, M, Y and K, each stored inverted (255 is no ink) and padded to even length.
    const int half = size.width() / 2;
    const auto separation = [&](char left, char right) {
        QByteArray row = QByteArray(half, left) + QByteArray(size.width() - half, right);
        // A width of 5 gives 2 + 3 bytes and one of padding.
        if (row.size() % 2)
            row.append('\0');
        return row;
    };
    const QByteArray row = separation(char(255), 0) + separation(0, 0) + separation(0, char(255))
        + separation(char(255), char(255));
    return control + parameters + row.repeated(size.height());
}

QByteArray gifFile()
{
    return QByteArray::fromHex(
        "47494638396140002000f001000000ffff000021f90400000000002c000000004000200000026"
        "48c8fa98be00fa39c90d99ba8de117bcb85da4766e259952aca02eada9e6f19cbf3578b379e73"
        "bbd7f3fd2ec1cd9058a41c41c9c992d1743e1551c9945a4d5d0f59ed36d07d7cb961d7185c3ea"
        "3c3eab279ec6ea7cf71fa1c7effd6f16c7b9fdf25175600003b");
}

QByteArray pictFile()
{
    // On disk 512 bytes of file header come before the picture data proper.
    return QByteArray(512, '\0')
        + QByteArray::fromHex(
            "02980000000000040010001102ff0c00fffe000000480000004800000000000000040010000000"
            "000001000a0000000000040010009a000000ff8040000000000004001000000004000000000048"
            "000000480000001000200003000800000000000000000000000000000000000400100000000000"
            "040010004006f9ffe100f9ff06f9ffe100f9ff06f9ffe100f9ff06f9ffe100f9ff00ff");
}

} // namespace quicklooktest
