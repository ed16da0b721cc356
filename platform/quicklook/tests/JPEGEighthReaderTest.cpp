/*
 * Tests the JPEG reader that makes a picture an eighth as large, against libjpeg decoding at the
 * same scale and against plain means of 8 × 8 blocks. photo draws the picture, encoded turns it
 * into a JPEG of the wanted kind, and eighthOf runs the reader on bytes in memory; an empty
 * optional means the reader declined. The tests go from near agreement, through files it has to
 * decline and randomly damaged ones, to whole thumbnails made by QLThumbnailImageCreate, where
 * orientation, colour space and the way past a declined file are checked.
 */
#include "platform/quicklook/JPEGEighthReader.h"

#include "platform/quicklook/QLThumbnail.h"
#include "platform/quicklook/tests/PictureFiles.h"
#include "platform/quicklook/tests/ThumbnailChecks.h"
#include "tests/support/FixtureTree.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace {

using namespace quicklook;
using namespace quicklooktest;
using testsupport::FixtureTree;

// A photograph's likeness: a gradient under noise, with sharp shapes that show a block out of
// place; an odd size, so the last blocks and MCUs are partial.
QImage photo(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // A fixed start gives the same noise at every run, so a failure can be repeated.
    quint32 state = 12345;
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            // The top four bits, 0 to 15, make noise from -8 to 7; the low bits of such a
            // generator repeat after short periods.
            const int noise = int(state >> 28) - 8;
            line[x] = qRgb(qBound(0, x * 255 / size.width() + noise, 255),
                qBound(0, y * 255 / size.height() + noise, 255), qBound(0, 128 + noise, 255));
        }
    }
    QPainter painter(&image);
    painter.fillRect(
        size.width() / 8, size.height() / 6, size.width() / 3, size.height() / 4, Qt::red);
    painter.setBrush(Qt::blue);
    painter.drawEllipse(
        QPoint(size.width() * 2 / 3, size.height() * 2 / 3), size.height() / 5, size.height() / 5);
    return image;
}

// The defaults give a baseline colour JPEG with chroma halved both ways (4:2:0), so a test names
// only what it changes.
struct Encoding {
    J_COLOR_SPACE inputSpace = JCS_RGB;
    J_COLOR_SPACE storedSpace = JCS_YCbCr;
    int lumaH = 2; // sampling of the first component; the others' is 1 × 1
    int lumaV = 2;
    unsigned restartInterval = 0; // MCUs
    // When not zero, libjpeg works the interval out from it and restartInterval is overridden.
    int restartRows = 0;
    bool optimized = false;
    bool progressive = false;
    int quality = 90;
};

// The image through libjpeg as the encoding says.
QByteArray encoded(const QImage& image, const Encoding& encoding)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    const int components
        = encoding.inputSpace == JCS_GRAYSCALE ? 1 : (encoding.inputSpace == JCS_CMYK ? 4 : 3);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = components;
    info.in_color_space = encoding.inputSpace;
    // Needs in_color_space, and overwrites the settings made below, so it comes between them.
    // jpeg_set_colorspace in turn resets the sampling factors, which is why those follow it.
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, encoding.storedSpace);
    jpeg_set_quality(&info, encoding.quality, TRUE);
    info.comp_info[0].h_samp_factor = encoding.lumaH;
    info.comp_info[0].v_samp_factor = encoding.lumaV;
    for (int c = 1; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    info.restart_interval = encoding.restartInterval;
    info.restart_in_rows = encoding.restartRows;
    info.optimize_coding = encoding.optimized;
    if (encoding.progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::vector<JSAMPLE> row(std::size_t(image.width() * components));
    while (info.next_scanline < info.image_height) {
        const uchar* source = rgb.constScanLine(int(info.next_scanline));
        for (int x = 0; x < image.width(); ++x) {
            // Grey takes the red byte alone; CMYK's fourth component repeats blue, as only the
            // file's kind matters there.
            for (int c = 0; c < components; ++c)
                row[std::size_t(x * components + c)] = source[x * 3 + std::min(c, 2)];
        }
        JSAMPROW rows[] = { row.data() };
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Writes out what is still held back and sets buffer and size, which are not valid before.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray result(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return result;
}

// libjpeg's own decoding at an eighth, RGB or grey.
QImage libjpegEighth(const QByteArray& jpeg)
{
    jpeg_decompress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()),
        static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    // The scale and the colour space go between the header, whose reading sets their defaults, and
    // the start, which works out the output size from them.
    info.scale_num = 1;
    info.scale_denom = 8;
    const bool grey = info.num_components == 1;
    info.out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&info);
    QImage image(int(info.output_width), int(info.output_height),
        grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        // Asked for row by row, as QImage pads each row to a multiple of four bytes: 126 RGB
        // pixels take 378 bytes, and the next row starts at 380.
        JSAMPROW rows[] = { image.scanLine(int(info.output_scanline)) };
        jpeg_read_scanlines(&info, rows, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return grey ? image : image.convertToFormat(QImage::Format_RGB32);
}

// Takes the bytes by value because QBuffer wants a pointer to an array it may change. The reader
// is asked for pixels only after its header was accepted, and a refusal at either step comes back
// as nullopt.
std::optional<QImage> eighthOf(QByteArray jpeg)
{
    QBuffer device(&jpeg);
    device.open(QIODevice::ReadOnly);
    JPEGEighthReader reader(device);
    return reader.readHeader() ? reader.read() : std::nullopt;
}

// The picture's mean over each block of 8 × 8 pixels, or the part of one inside it.
QImage boxEighth(const QImage& picture)
{
    // Rounded up, so a partial block at the right or bottom gets its pixel and holds at least one
    // of the picture's, which keeps n above zero.
    QImage result((picture.width() + 7) / 8, (picture.height() + 7) / 8, QImage::Format_RGB32);
    for (int by = 0; by < result.height(); ++by) {
        for (int bx = 0; bx < result.width(); ++bx) {
            int sums[3] = {};
            int n = 0;
            // At 1003 × 517 the corner block covers 3 columns and 5 rows, and n is 15.
            for (int y = by * 8; y < std::min(by * 8 + 8, picture.height()); ++y) {
                for (int x = bx * 8; x < std::min(bx * 8 + 8, picture.width()); ++x) {
                    const QRgb p = picture.pixel(x, y);
                    sums[0] += qRed(p);
                    sums[1] += qGreen(p);
                    sums[2] += qBlue(p);
                    ++n;
                }
            }
            // Half of n added rounds to the nearest: a sum of 10 over 15 pixels gives 17 / 15 = 1,
            // not 0.
            result.setPixel(
                bx, by, qRgb((sums[0] + n / 2) / n, (sums[1] + n / 2) / n, (sums[2] + n / 2) / n));
        }
    }
    return result;
}

struct Difference {
    int largest = 0;
    double mean = 0;
};

// Reads b at a's positions, so b must be at least as large as a. Grey pictures work too, pixel
// giving three equal channels for them.
Difference differenceOf(const QImage& a, const QImage& b)
{
    Difference difference;
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d : { qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q) }) {
                difference.largest = std::max(difference.largest, std::abs(d));
                sum += std::abs(d);
            }
        }
    }
    difference.mean = double(sum) / (3.0 * a.width() * a.height());
    return difference;
}

TEST(JPEGEighthReader, DecodesEachBlockToItsMeanAsFaithfullyAsLibjpegAtAnEighth)
{
    const QImage picture = photo({ 1003, 517 });
    // The yardstick where the two decoders may differ: the reader's mean distance from these may
    // exceed libjpeg's by no more than 0.1 of a level.
    const QImage blockMeans = boxEighth(picture);
    const struct {
        const char* name;
        Encoding encoding;
        // Without subsampling both decoders take the DC coefficients alone, and agree.
        bool sameAsLibjpeg;
    } cases[] = {
        { "4:2:0", {}, false },
        { "4:2:2", { .lumaV = 1 }, false },
        { "4:4:0", { .lumaH = 1 }, false },
        { "4:4:4", { .lumaH = 1, .lumaV = 1 }, true },
        { "grey", { .inputSpace = JCS_GRAYSCALE, .storedSpace = JCS_GRAYSCALE }, true },
        { "restart every 7 MCUs", { .restartInterval = 7 }, false },
        { "restart every row, grey",
            { .inputSpace = JCS_GRAYSCALE, .storedSpace = JCS_GRAYSCALE, .restartRows = 1 }, true },
        { "optimized codes, finest quality", { .optimized = true, .quality = 100 }, false },
        { "coarse quality", { .lumaH = 1, .lumaV = 1, .quality = 20 }, true },
    };
    for (const auto& c : cases) {
        const QByteArray jpeg = encoded(picture, c.encoding);
        const std::optional<QImage> eighth = eighthOf(jpeg);
        ASSERT_TRUE(eighth) << c.name;
        const QImage expected = libjpegEighth(jpeg);
        ASSERT_EQ(eighth->size(), expected.size()) << c.name;
        EXPECT_EQ(eighth->format(), expected.format()) << c.name;
        if (c.sameAsLibjpeg) {
            EXPECT_LE(differenceOf(*eighth, expected).largest, 1) << c.name;
            continue;
        }
        // Subsampled colour: libjpeg decodes it at a quarter of a block, or repeats it.
        EXPECT_LE(
            differenceOf(*eighth, blockMeans).mean, differenceOf(expected, blockMeans).mean + 0.1)
            << c.name;
    }
}

TEST(JPEGEighthReader, LeavesToTheWholeFileDecoderWhatItDoesNotRead)
{
    const QImage picture = photo({ 203, 117 });
    const QByteArray baseline = encoded(picture, {});
    const QByteArray restarts = encoded(picture, { .restartInterval = 4 });
    QByteArray wrongRestart = restarts;
    // Restart markers count from D0 to D7 and round again, so D3 now stands where the second, D1,
    // belongs. In the scan a data byte FF is followed by 00, so the pair found there is a marker.
    wrongRestart[wrongRestart.indexOf("\xFF\xD1") + 1] = char(0xD3);
    QByteArray extraBytes = baseline;
    // Put before the last two bytes, which are the end marker.
    extraBytes.insert(extraBytes.size() - 2, QByteArray("\x12\x34\x56", 3));
    const struct {
        const char* name;
        QByteArray contents;
    } cases[] = {
        { "progressive", encoded(picture, { .progressive = true }) },
        { "CMYK", encoded(picture, { .inputSpace = JCS_CMYK, .storedSpace = JCS_CMYK }) },
        { "RGB stored untransformed", encoded(picture, { .storedSpace = JCS_RGB }) },
        { "colour subsampled by four", encoded(picture, { .lumaH = 4, .lumaV = 1 }) },
        { "cut in half", baseline.left(baseline.size() / 2) },
        { "without its end marker", baseline.chopped(2) },
        { "bytes after the scan's data", extraBytes },
        { "a restart marker out of turn", wrongRestart },
        { "not a JPEG", encodedImage(picture, "png") },
        { "empty", {} },
    };
    for (const auto& c : cases)
        EXPECT_FALSE(eighthOf(c.contents)) << c.name;
    // The untouched file is read, so the case above fails for its marker's number and not for
    // having restarts.
    EXPECT_TRUE(eighthOf(restarts));
}

TEST(JPEGEighthReader, DamagedFilesGiveAPictureOrNothing)
{
    // At 16 × 16 pixels per MCU there are 13 × 8 = 104 of them, so 20 restart markers for the
    // damage to hit.
    const QByteArray jpeg = encoded(photo({ 203, 117 }), { .restartInterval = 5 });
    quint32 state = 99;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        // Drops the low bits, the least random; the 24 left reach any position in a file below 16
        // MB.
        return state >> 8;
    };
    // Bytes overwritten anywhere: in the tables, the frame, the scan and its markers. Each
    // file is read within its bounds (as the sanitizer builds check) to a picture of a size a
    // frame may declare, or to nothing.
    for (int trial = 0; trial < 300; ++trial) {
        QByteArray damaged = jpeg;
        for (int i = 0; i < 1 + trial % 4; ++i)
            damaged[qsizetype(next() % quint32(damaged.size()))] = char(next());
        if (const std::optional<QImage> picture = eighthOf(damaged)) {
            EXPECT_LE(picture->width(), 30000 / 8) << trial;
            EXPECT_LE(picture->height(), 30000 / 8) << trial;
        }
    }
}

QByteArray writtenByQt(const QImage& image, QImageIOHandler::Transformations transformation)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // JPEG can record the transformation, so Qt stores the pixels as they are and leaves the
    // turning to the one who reads.
    writer.setTransformation(transformation);
    writer.write(image);
    return bytes;
}

TEST(JPEGEighthReader, ThumbnailsOfLargePhotosKeepOrientationAndColourSpace)
{
    // 800 × 400, red on the left: a 40-pixel thumbnail is read at an eighth.
    QImage picture = redBlueImage({ 800, 400 });
    FixtureTree tree;
    const struct {
        const char* name;
        QImageIOHandler::Transformations transformation;
        // Quarter turns swap the sides of the 40 × 20 thumbnail; turned clockwise, the red left
        // half becomes the top.
        QSize size;
        QColor topLeft;
        QColor bottomRight;
    } cases[] = {
        { "as stored", QImageIOHandler::TransformationNone, { 40, 20 }, kRed, kBlue },
        { "turned a quarter clockwise", QImageIOHandler::TransformationRotate90, { 20, 40 }, kRed,
            kBlue },
        { "turned a quarter back", QImageIOHandler::TransformationRotate270, { 20, 40 }, kBlue,
            kRed },
        { "mirrored", QImageIOHandler::TransformationMirror, { 40, 20 }, kBlue, kRed },
    };
    for (const auto& c : cases) {
        const QByteArray jpeg = writtenByQt(picture, c.transformation);
        // Makes sure the eighth reader takes this file; otherwise the checks below could pass on
        // another decoder's work.
        ASSERT_TRUE(eighthOf(jpeg)) << c.name;
        const QImage thumbnail = QLThumbnailImageCreate(
            tree.add(QStringLiteral("%1.jpg").arg(c.name), jpeg), { 40, 40 });
        ASSERT_TRUE(hasSize(thumbnail, c.size)) << c.name;
        EXPECT_TRUE(near(thumbnail.pixelColor(2, 2), c.topLeft)) << c.name;
        EXPECT_TRUE(near(
            thumbnail.pixelColor(thumbnail.width() - 3, thumbnail.height() - 3), c.bottomRight))
            << c.name;
    }

    // Only labels the pixels, without converting them, so the file carries a profile.
    picture.setColorSpace(QColorSpace::DisplayP3);
    const QByteArray p3 = writtenByQt(picture, {});
    ASSERT_TRUE(eighthOf(p3));
    const QString wide = tree.add("p3.jpg", p3);
    EXPECT_EQ(QLThumbnailImageCreate(wide, { 40, 40 }).colorSpace(),
        QImageReader(wide).read().colorSpace());
    // A file the eighth decoder leaves, or a damaged one, goes the way it went before.
    const QString progressive
        = tree.add("progressive.jpg", encoded(photo({ 800, 400 }), { .progressive = true }));
    EXPECT_TRUE(hasSize(QLThumbnailImageCreate(progressive, { 40, 40 }), { 40, 20 }));
    // Half a file has neither the rest of its scan nor the end marker; no partial picture may come
    // out of it.
    const QByteArray whole = writtenByQt(picture, {});
    EXPECT_TRUE(
        QLThumbnailImageCreate(tree.add("cut.jpg", whole.left(whole.size() / 2)), { 40, 40 })
            .isNull());
}

} // namespace
