/*
 * Makes large pictures in memory and recognizes them once rendered. sideFor() turns the wanted
 * byte count into the side of a square, gradientSamples() fills it with red rising to the right
 * and green rising downwards, and each maker wraps those samples in its own format.
 * showsGradient() looks for the same colours in a preview, so its thresholds and the gradient have
 * to change together.
 */
#include "tests/support/LargePictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <cmath>

namespace testsupport {

namespace {

// The side of a square picture whose samples take about the bytes.
int sideFor(qint64 bytes, int bytesPerPixel)
{
    // For 24 MiB, 6 bytes a pixel give a side of 2048 and 3 bytes give 2896; the lower bound keeps
    // tiny sizes from giving an empty picture.
    return std::max(1, int(std::sqrt(double(bytes) / bytesPerPixel)));
}

// The RGB samples of a side × side gradient, row by row.
QByteArray gradientSamples(int side)
{
    QByteArray samples(qsizetype(side) * side * 3, Qt::Uninitialized);
    char* out = samples.data();
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            *out++ = char(x * 255 / side);
            *out++ = char(y * 255 / side);
            *out++ = char(128);
        }
    }
    return samples;
}

} // namespace

QByteArray largeEPS(qint64 bytes)
{
    const int side = sideFor(bytes, 6); // two hexadecimal digits a sample
    const QByteArray size = QByteArray::number(side);
    // picstr holds one row of samples. The negative height in the image matrix puts the first row
    // at the top, where showsGradient() expects the low green values.
    QByteArray eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 " + size + " " + size
        + "\n%%EndComments\n/picstr " + QByteArray::number(side * 3) + " string def\n" + size + " "
        + size + " scale\n" + size + " " + size + " 8 [" + size + " 0 0 -" + size + " 0 " + size
        + "]\n{ currentfile picstr readhexstring pop } false 3 colorimage\n";
    // In short lines, as programs write them: readers that go through the file line by line
    // take their time.
    const QByteArray hex = gradientSamples(side).toHex();
    constexpr qsizetype kLine = 64;
    eps.reserve(eps.size() + hex.size() + hex.size() / kLine + 32);
    for (qsizetype at = 0; at < hex.size(); at += kLine)
        eps += hex.mid(at, kLine) + '\n';
    return eps + "showpage\n%%EOF\n";
}

QByteArray largePDF(qint64 bytes)
{
    const int side = sideFor(bytes, 3);
    const QByteArray size = QByteArray::number(side);
    const QByteArray samples = gradientSamples(side);
    const QByteArray content = "q " + size + " 0 0 " + size + " 0 0 cm /Im0 Do Q\n";
    // An object's place in the array, counted from 1, is its number: the references such as "4 0
    // R" and the trailer's /Root rely on this order.
    const QByteArray objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + size + " " + size
            + "] /Resources << /XObject << /Im0 4 0 R >> >> /Contents 5 0 R >>",
        "<< /Type /XObject /Subtype /Image /Width " + size + " /Height " + size
            + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Length "
            + QByteArray::number(samples.size()) + " >>\nstream\n" + samples + "\nendstream",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content
            + "endstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QByteArray xref = "xref\n0 6\n0000000000 65535 f \n";
    int number = 1;
    for (const QByteArray& object : objects) {
        // The size before appending is the object's byte offset: the first one follows the 9-byte
        // header, giving 0000000009. Each entry must be exactly 20 bytes, hence the padding and
        // the space before the line end.
        xref += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(number++) + " 0 obj\n" + object + "\nendobj\n";
    }
    // Taken before the table is appended, so it is the offset of the word "xref".
    const QByteArray start = QByteArray::number(pdf.size());
    return pdf + xref + "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + start + "\n%%EOF\n";
}

bool showsGradient(const QImage& preview)
{
    // Only the top right third is searched, and one matching pixel is enough, so a frame or margin
    // there does no harm. An image without pixels gives false.
    for (int y = 0; y < preview.height() / 3; ++y) {
        for (int x = preview.width() * 2 / 3; x < preview.width(); ++x) {
            const QRgb pixel = preview.pixel(x, y);
            if (qRed(pixel) > 170 && qGreen(pixel) < 80 && qAbs(qBlue(pixel) - 128) < 30)
                return true;
        }
    }
    return false;
}

QByteArray largeTIFF(qint64 bytes)
{
    const int side = sideFor(bytes, 3);
    const QByteArray samples = gradientSamples(side);
    // The image uses the samples in place, so they must outlive it. The row length is given
    // because rows are packed: 5 pixels take 15 bytes, not the 16 of QImage's default alignment.
    const QImage image(reinterpret_cast<const uchar*>(samples.constData()), side, side,
        qsizetype(side) * 3, QImage::Format_RGB888);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "tiff");
    writer.write(image);
    return buffer.data();
}

} // namespace testsupport
