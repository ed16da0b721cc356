/*
 * Feeds the TIFF header reader files made by BuildTIFF and compares the whole resulting struct or
 * single fields of it. rgbDirectory and rgbHeader form a pair, the input and the result expected
 * from it, and most damaged inputs are made by cutting or overwriting bytes of such a file at
 * known offsets. The cases separate damage that must fail the whole read from damage that may only
 * empty single fields. A counting device finally checks how little of a large file is read.
 */
#include "platform/imageio/TIFFHeader.h"

#include "platform/imageio/tests/TiffWriter.h"
#include "tests/support/FixtureTree.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using namespace tifftest;
using imageio::ReadTIFFHeader;
using imageio::TIFFHeader;
using imageio::TIFFRational;

// Holds every tag the reader looks for, plus 273, which it skips. The three bit depths take six
// bytes and each rational eight, so they lie outside the entry in a classic file and inside it in
// BigTIFF; both ways of finding a value are exercised.
Directory rgbDirectory(quint16 compression, Type sizeType)
{
    return {
        { 256, quint16(sizeType), { 640 } },
        { 257, quint16(sizeType), { 480 } },
        shorts(258, { 8, 8, 8 }),
        shorts(259, { compression }),
        shorts(262, { 2 }),
        longs(273, { 4096 }),
        shorts(277, { 3 }),
        rationals(282, { 300, 1 }),
        rationals(283, { 11811, 100 }),
        shorts(296, { 3 }),
    };
}

// Must change together with rgbDirectory. bitsPerSample is a single 8 because the reader takes
// only the first of the three values.
TIFFHeader rgbHeader(quint16 compression, bool bigEndian, bool bigTIFF = false)
{
    TIFFHeader h;
    h.bigEndian = bigEndian;
    h.bigTIFF = bigTIFF;
    h.compression = compression;
    h.photometricInterpretation = 2;
    h.width = 640;
    h.height = 480;
    h.bitsPerSample = 8;
    h.samplesPerPixel = 3;
    h.xResolution = TIFFRational { 300, 1 };
    h.yResolution = TIFFRational { 11811, 100 };
    h.resolutionUnit = 3;
    return h;
}

// The by-value parameter gives QBuffer a modifiable array that outlives it.
std::optional<TIFFHeader> readBytes(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadTIFFHeader(buffer);
}

TEST(TIFFHeader, ReadsTheFirstDirectoryInEveryLayout)
{
    // The layout flags are bigEndian, then bigTIFF. Long8 appears only with BigTIFF, the variant
    // that defines it.
    const struct {
        const char* name;
        Layout layout;
        quint16 compression;
        Type sizeType;
    } cases[] = {
        { "little-endian LZW", { false, false }, 5, Short },
        { "big-endian JPEG", { true, false }, 7, Long },
        { "little-endian uncompressed", { false, false }, 1, Long },
        { "big-endian old JPEG", { true, false }, 6, Short },
        { "BigTIFF little-endian", { false, true }, 5, Long8 },
        { "BigTIFF big-endian", { true, true }, 1, Short },
    };
    for (const auto& c : cases) {
        const QByteArray tiff = BuildTIFF(rgbDirectory(c.compression, c.sizeType), c.layout);
        EXPECT_EQ(readBytes(tiff), rgbHeader(c.compression, c.layout.bigEndian, c.layout.bigTIFF))
            << c.name;
    }
}

TEST(TIFFHeader, ReadsAFileFromDisk)
{
    testsupport::FixtureTree tree;
    // { true } asks for big-endian and leaves bigTIFF false.
    const QString path = tree.add("scan.tif", BuildTIFF(rgbDirectory(5, Short), { true }));
    EXPECT_EQ(ReadTIFFHeader(path), rgbHeader(5, true));
    EXPECT_EQ(ReadTIFFHeader(tree.path("gone.tif")), std::nullopt);
}

TEST(TIFFHeader, RejectsWhatIsNoTIFF)
{
    const QByteArray valid = BuildTIFF(rgbDirectory(1, Short));
    // In a classic file the directory's offset is at byte 4, and BuildTIFF's default layout is
    // little-endian, so the patch is written that way.
    auto withIFDOffset = [&](quint32 offset) {
        QByteArray bytes = valid;
        qToLittleEndian(offset, bytes.data() + 4);
        return bytes;
    };
    // Binary literals are given with their length, since they contain zero bytes that would
    // otherwise end them. An offset of size - 1 leaves one byte of the two-byte entry count;
    // offsets 0 and 4 both fall below the header size of 8.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        { "empty", QByteArray() },
        { "JPEG", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11) },
        { "byte order marks disagree", QByteArray("IM\x2A\x00\x08\x00\x00\x00", 8) },
        { "wrong magic", QByteArray("II\x2C\x00\x08\x00\x00\x00", 8) },
        { "BigTIFF cut within its header", QByteArray("II\x2B\x00\x08\x00\x00\x00", 8) },
        { "cut within the header", valid.left(6) },
        { "directory past the end", withIFDOffset(quint32(valid.size()) + 100) },
        { "directory count cut by the end", withIFDOffset(quint32(valid.size()) - 1) },
        { "directory at the header's start", withIFDOffset(0) },
        { "directory pointing at its own offset", withIFDOffset(4) },
        { "BigTIFF with a wrong offset size",
            QByteArray("II\x2B\x00\x04\x00\x00\x00\x10\x00\x00\x00\x00\x00\x00\x00", 16) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(readBytes(c.bytes), std::nullopt) << c.name;
}

TEST(TIFFHeader, ADirectoryCutShortKeepsTheCompleteEntries)
{
    // Entries 0 to 3 (width, height, bits per sample, compression) survive the cut; the
    // out-of-line bits per sample lie past the cut and stay unknown.
    const QByteArray tiff = BuildTIFF(rgbDirectory(5, Short)).left(ClassicEntryOffset(4) + 5);
    // The cut leaves 58 + 5 = 63 bytes. (63 - 10) / 12 = 4 whole entries fit, and the five bytes
    // of the next one are ignored.
    const std::optional<TIFFHeader> h = readBytes(tiff);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->width, 640u);
    EXPECT_EQ(h->height, 480u);
    EXPECT_EQ(h->compression, 5);
    EXPECT_EQ(h->bitsPerSample, std::nullopt);
    EXPECT_EQ(h->photometricInterpretation, std::nullopt);
    EXPECT_EQ(h->xResolution, std::nullopt);
}

TEST(TIFFHeader, UntrustedCountsAndOffsets)
{
    const QByteArray valid = BuildTIFF(rgbDirectory(5, Short));

    // A count of 65535 entries in a file of a few hundred bytes reads what is there.
    QByteArray hugeCount = valid;
    // The directory starts at byte 8 with its count. The file has 156 bytes, so the reader limits
    // the count to (156 - 10) / 12 = 12 entries. The tenth completes the header, which ends the
    // walk before the bytes behind the directory are taken for entries.
    qToLittleEndian(quint16(0xFFFF), hugeCount.data() + 8);
    std::optional<TIFFHeader> h = readBytes(hugeCount);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->width, 640u);

    // Value offsets past the end, and counts that would overflow a size computation, leave
    // just those values unknown.
    QByteArray badValues = valid;
    // The indexes follow tag order: 258 is the third entry and 282 the eighth. Within an entry the
    // count is at byte 4 and the value field at byte 8.
    const qsizetype bitsPerSample = ClassicEntryOffset(2);
    const qsizetype xResolution = ClassicEntryOffset(7);
    qToLittleEndian(quint32(0xFFFFFFF0), badValues.data() + bitsPerSample + 8);
    // At eight bytes each, this many rationals would take about 34 billion bytes, and the product
    // does not fit in 32 bits.
    qToLittleEndian(quint32(0xFFFFFFFF), badValues.data() + xResolution + 4);
    h = readBytes(badValues);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->bitsPerSample, std::nullopt);
    EXPECT_EQ(h->xResolution, std::nullopt);
    EXPECT_EQ(h->yResolution, (TIFFRational { 11811, 100 }));
    EXPECT_EQ(h->compression, 5);
}

TEST(TIFFHeader, OddTypesAndRepeatedTags)
{
    // Repeated tags: the first readable entry wins.
    const Directory entries = {
        shorts(259, { 5 }), shorts(259, { 1 }), rationals(257, { 1, 1 }), // not an integer
        longs(257, { 99 }), longs(262, { 0x10002 }), // too large for the 16-bit field
        { 277, Byte, { 4 } }, { 282, Short, { 300 } }, // a resolution must be a rational
        { 296, Ascii, {}, "2" }, { 256, Long, {} }, // no value at all
    };
    // For tag 257 the rational comes first but gives no integer, so the 99 after it is used.
    // 0x10002 is 65538, above the quint16 maximum of 65535. The Ascii type has no size in the
    // reader, and tag 256 has a count of zero.
    const std::optional<TIFFHeader> h = readBytes(BuildTIFF(entries));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->compression, 5);
    EXPECT_EQ(h->height, 99u);
    EXPECT_EQ(h->photometricInterpretation, std::nullopt);
    EXPECT_EQ(h->samplesPerPixel, 4);
    EXPECT_EQ(h->xResolution, std::nullopt);
    EXPECT_EQ(h->resolutionUnit, std::nullopt);
    EXPECT_EQ(h->width, std::nullopt);
}

// Counts what a reader takes from a large file.
class CountingBuffer : public QBuffer {
public:
    using QBuffer::QBuffer;
    qint64 bytesRead = 0;

protected:
    // QIODevice fetches its data through this function, so each read is counted here. An error
    // returns a negative number, which must not lower the sum.
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = QBuffer::readData(data, maxSize);
        bytesRead += std::max<qint64>(n, 0);
        return n;
    }
};

TEST(TIFFHeader, ReadsOnlyTheHeaderAndTheValuesItNeeds)
{
    QByteArray tiff = BuildTIFF(rgbDirectory(5, Short));
    tiff.append(4 * 1024 * 1024, '\x55'); // the image strips
    CountingBuffer device(&tiff);
    // Without Unbuffered, QIODevice would read ahead into its own buffer and the count would
    // include that.
    device.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    ASSERT_EQ(ReadTIFFHeader(device), rgbHeader(5, false));
    // The reader asks for 16 header bytes, 2 for the count, 120 for ten entries and 2 + 8 + 8 for
    // the values outside them: 156 in all, whatever the size of the image data.
    EXPECT_LT(device.bytesRead, 1024);
}

} // namespace
