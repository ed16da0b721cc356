/*
 * Decodes the merged image of a Photoshop file into a thumbnail. The header is checked first, then
 * three length-prefixed sections are passed in file order, since the place of each depends on the
 * length of the one before; the first is kept as the palette. A sampling step is chosen from the
 * picture and the bound, the raw or PackBits reader fills SampledPlanes at that step, and pixel()
 * turns the samples into RGB. A failure on the way gives a null image, not a partly drawn one.
 */
#include "platform/quicklook/DecodeLimits.h"
#include "platform/quicklook/Renderers.h"
#include "platform/quicklook/ThumbnailGeometry.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <optional>
#include <vector>

// A Photoshop file ends with its merged image: every layer composited, stored channel after
// channel, raw or PackBits-compressed row by row. Only the rows and columns the thumbnail
// needs are decoded (every step-th), so the memory taken follows the thumbnail, not the file.

namespace quicklook {

namespace {

enum ColorMode : quint16 { Bitmap = 0, Grayscale = 1, Indexed = 2, RGB = 3, CMYK = 4, Duotone = 8 };
enum Compression : quint16 { Raw = 0, PackBits = 1 };

struct PSDHeader {
    int channels = 0;
    QSize size;
    int depth = 0;
    quint16 mode = 0;
};

// Counts the channels the colours are made from. Further channels, such as alpha, are stored after
// these and are not decoded.
int channelsUsed(quint16 mode)
{
    switch (mode) {
    case RGB:
        return 3;
    case CMYK:
        return 4;
    default:
        return 1;
    }
}

// Indexed and Bitmap need no channel test, since one channel is enough for them and readHeader
// refuses zero. A mode refused here cannot reach the grey default of pixel().
bool supported(const PSDHeader& h)
{
    switch (h.mode) {
    case Bitmap:
        return h.depth == 1;
    case Indexed:
        return h.depth == 8;
    case Grayscale:
    case Duotone:
    case RGB:
    case CMYK:
        return (h.depth == 8 || h.depth == 16) && h.channels >= channelsUsed(h.mode);
    default:
        return false;
    }
}

std::optional<PSDHeader> readHeader(QFile& file)
{
    const QByteArray b = file.read(26);
    if (b.size() != 26 || !b.startsWith(QByteArrayView("8BPS\0\x01", 6)))
        return std::nullopt;
    const char* p = b.constData();
    const quint32 height = qFromBigEndian<quint32>(p + 14);
    const quint32 width = qFromBigEndian<quint32>(p + 18);
    // Compared as unsigned words, so a side too large for int is refused before it is converted.
    if (height == 0 || width == 0 || height > quint32(kMaxPictureSide)
        || width > quint32(kMaxPictureSide))
        return std::nullopt;
    PSDHeader header { qFromBigEndian<quint16>(p + 12), QSize(int(width), int(height)),
        qFromBigEndian<quint16>(p + 22), qFromBigEndian<quint16>(p + 24) };
    if (header.channels < 1 || header.channels > 56 || !plausiblePictureSize(header.size)
        || !supported(header))
        return std::nullopt;
    return header;
}

// A section given by its 4-byte length: its contents when asked for, the file positioned
// after it. False when it runs past the end.
bool readSection(QFile& file, QByteArray* contents = nullptr)
{
    const QByteArray length = file.read(4);
    if (length.size() != 4)
        return false;
    // Widened to 64 bits, so that a length near 4 GB cannot wrap the sum below.
    const qint64 size = qFromBigEndian<quint32>(length.constData());
    const qint64 start = file.pos();
    if (start + size > file.size())
        return false;
    // A palette of 256 entries in three colours takes 768 bytes. The seek passes the whole section
    // however much of it was read.
    if (contents)
        *contents = file.read(std::min<qint64>(size, 768));
    return file.seek(start + size);
}

// Decodes one PackBits row to exactly out.size() bytes.
bool unpackBits(QByteArrayView in, QByteArray& out)
{
    qsizetype i = 0;
    qsizetype o = 0;
    while (o < out.size()) {
        if (i >= in.size())
            return false;
        // The control byte is signed: 0 to 127 copies the next n + 1 bytes, -1 to -127 repeats the
        // next byte 1 - n times, and -128 does nothing. The bytes FE 41 give n = -2 and so 41 41
        // 41. A run that would pass the end of the row fails the row instead of being cut short.
        const int n = qint8(in[i++]);
        if (n >= 0) {
            if (i + n + 1 > in.size() || o + n + 1 > out.size())
                return false;
            std::copy_n(in.data() + i, n + 1, out.data() + o);
            i += n + 1;
            o += n + 1;
        } else if (n != -128) {
            if (i >= in.size() || o + 1 - n > out.size())
                return false;
            std::fill_n(out.data() + o, 1 - n, in[i++]);
            o += 1 - n;
        }
    }
    return true;
}

// The sampled rows of the channels used, one byte a sample, channel after channel.
class SampledPlanes {
public:
    static QSize sampledSize(QSize size, int step)
    {
        // Rounded up so that a last partial step counts: 1000 columns at step 3 give 334 samples,
        // from columns 0, 3 and so on to 999, and x * step stays below the width.
        return { (size.width() + step - 1) / step, (size.height() + step - 1) / step };
    }

    SampledPlanes(const PSDHeader& header, int step)
        : header_(header)
        , step_(step)
        , size_(sampledSize(header.size, step))
        , samples_(size_t(channelsUsed(header.mode)) * size_.width() * size_.height())
    {
    }

    QSize size() const { return size_; }
    int step() const { return step_; }
    uchar at(int channel, int x, int y) const
    {
        // With 100 by 50 samples, channel 1 at x 3 and y 2 is (50 + 2) * 100 + 3 = 5203. The
        // caller keeps the channel and the position in range.
        return samples_[(size_t(channel) * size_.height() + y) * size_.width() + x];
    }

    // Takes a whole uncompressed row of the file, rowBytes() long, and keeps every step-th column
    // of it.
    void takeRow(int channel, int sampledRow, const QByteArray& row)
    {
        uchar* out = &samples_[(size_t(channel) * size_.height() + sampledRow) * size_.width()];
        for (int x = 0; x < size_.width(); ++x) {
            const int source = x * step_;
            // The leftmost pixel is the highest bit: column 10 lies in byte 1, shifted down by 5.
            // Indexed samples go through the last branch unchanged, because they are palette
            // numbers and not brightness.
            if (header_.depth == 1) // set bits are black
                out[x] = (uchar(row[source >> 3]) >> (7 - (source & 7))) & 1 ? 0 : 255;
            else if (header_.depth == 16) // big-endian: the high byte comes first
                out[x] = uchar(row[2 * source]);
            else
                out[x] = uchar(row[source]);
        }
    }

private:
    PSDHeader header_;
    int step_;
    // Must stay declared before samples_, whose length the constructor computes from it.
    QSize size_;
    std::vector<uchar> samples_;
};

qsizetype rowBytes(const PSDHeader& h)
{
    // One-bit rows are padded to whole bytes, so 10 columns take 2.
    return h.depth == 1 ? (h.size.width() + 7) / 8 : qsizetype(h.size.width()) * (h.depth / 8);
}

bool readRawRows(QFile& file, const PSDHeader& h, SampledPlanes& planes)
{
    const qint64 start = file.pos();
    const qsizetype length = rowBytes(h);
    const int used = channelsUsed(h.mode);
    // Only the channels used must be there in full; a file cut short within them is refused before
    // a row is read.
    if (start + qint64(used) * h.size.height() * length > file.size())
        return false;
    for (int c = 0; c < used; ++c) {
        for (int y = 0; y < planes.size().height(); ++y) {
            // Counts rows of the file, not sampled ones: with height 100 and step 4, sampled row 3
            // of channel 1 is file row 112.
            const qint64 row = qint64(c) * h.size.height() + qint64(y) * planes.step();
            if (!file.seek(start + row * length))
                return false;
            const QByteArray bytes = file.read(length);
            if (bytes.size() != length)
                return false;
            planes.takeRow(c, y, bytes);
        }
    }
    return true;
}

bool readPackBitsRows(QFile& file, const PSDHeader& h, SampledPlanes& planes)
{
    // Every row of every channel has its compressed length, before all the rows.
    const int used = channelsUsed(h.mode);
    // Takes the file's channel count, not the number used: the lengths of the unused channels also
    // come before the first row, and without them offset would start too early.
    const qint64 rows = qint64(h.channels) * h.size.height();
    const QByteArray counts = file.read(rows * 2);
    if (counts.size() != rows * 2)
        return false;
    const auto count
        = [&counts](qint64 row) { return qFromBigEndian<quint16>(counts.constData() + 2 * row); };
    // One buffer serves for all the rows, as unpackBits fills it completely or fails.
    QByteArray decoded(rowBytes(h), Qt::Uninitialized);
    qint64 offset = file.pos();
    for (qint64 row = 0; row < qint64(used) * h.size.height(); ++row) {
        const int channel = int(row / h.size.height());
        const int y = int(row % h.size.height());
        const qint64 length = count(row);
        if (y % planes.step() == 0) {
            if (offset + length > file.size() || !file.seek(offset))
                return false;
            const QByteArray packed = file.read(length);
            if (packed.size() != length || !unpackBits(packed, decoded))
                return false;
            planes.takeRow(channel, y / planes.step(), decoded);
        }
        // Skipped rows must be added too, since a row's place is known only as the sum of the
        // lengths before it.
        offset += length;
    }
    return true;
}

QRgb pixel(const PSDHeader& h, const SampledPlanes& planes, const QByteArray& palette, int x, int y)
{
    switch (h.mode) {
    case RGB:
        return qRgb(planes.at(0, x, y), planes.at(1, x, y), planes.at(2, x, y));
    case CMYK: {
        // Stored inverted: 255 is no ink.
        const int k = planes.at(3, x, y);
        // Black dims each colour in proportion: a stored 200 with k = 128 gives 200 * 128 / 255 =
        // 100.
        return qRgb(planes.at(0, x, y) * k / 255, planes.at(1, x, y) * k / 255,
            planes.at(2, x, y) * k / 255);
    }
    case Indexed: {
        const uchar i = planes.at(0, x, y);
        // The palette holds 256 reds, then 256 greens, then 256 blues. renderPSD has checked that
        // it has 768 bytes, so an index up to 255 is in range.
        return qRgb(uchar(palette[i]), uchar(palette[256 + i]), uchar(palette[512 + i]));
    }
    // Bitmap, Grayscale and Duotone come here; a duotone is shown grey, without its ink colours.
    default: {
        const uchar g = planes.at(0, x, y);
        return qRgb(g, g, g);
    }
    }
}

} // namespace

QImage renderPSD(const QString& path, PictureFormat, QSize bound, const std::stop_token&)
{
    QFile file(path);
    // An empty bound has to be refused here, because the step below divides by its sides.
    if (!file.open(QIODevice::ReadOnly) || bound.isEmpty())
        return {};
    const std::optional<PSDHeader> header = readHeader(file);
    QByteArray palette;
    if (!header || !readSection(file, &palette) || !readSection(file) || !readSection(file))
        return {};
    if (header->mode == Indexed && palette.size() < 768)
        return {};
    const QByteArray compression = file.read(2);
    if (compression.size() != 2)
        return {};

    // Twice the thumbnail's size is sampled, then scaled smoothly.
    const int step = std::max(1,
        std::min(header->size.width() / (2 * bound.width()),
            header->size.height() / (2 * bound.height())));
    // The smaller ratio sets the step, so a reduced picture keeps at least twice the bound on both
    // sides: 4000 by 3000 for 256 by 256 gives min(7, 5) = 5 and 800 by 600 samples. A long, thin
    // picture can keep a small step and many samples, hence the limit, tested before the planes
    // are allocated.
    const QSize sampled = SampledPlanes::sampledSize(header->size, step);
    if (qint64(sampled.width()) * sampled.height() > kMaxFullDecodePixels)
        return {};
    SampledPlanes planes(*header, step);
    const quint16 method = qFromBigEndian<quint16>(compression.constData());
    const bool read = method == Raw ? readRawRows(file, *header, planes)
        : method == PackBits        ? readPackBitsRows(file, *header, planes)
                                    : false;
    if (!read)
        return {};
    QImage image(planes.size(), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = pixel(*header, planes, palette, x, y);
    }
    return scaledToFit(image, bound);
}

} // namespace quicklook
