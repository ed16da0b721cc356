/*
 * Builds binary EPS headers in memory and checks which sections the reader reports for them. The
 * first test varies offsets and lengths against a fixed data size; the second varies whether the
 * header itself is acceptable.
 */
#include "platform/imageio/EPSBinaryHeader.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using imageio::EPSBinaryHeader;
using imageio::EPSSection;
using imageio::ReadEPSBinaryHeader;

// A binary header naming (offset, length) for the PostScript, metafile and TIFF sections,
// followed by filler up to totalSize.
QByteArray binaryEPS(const quint32 (&sections)[6], qsizetype totalSize)
{
    QByteArray bytes("\xC5\xD0\xD3\xC6", 4);
    for (const quint32 v : sections) {
        bytes.append(4, '\0');
        // data() is fetched after the append, which may have moved the buffer.
        qToLittleEndian(v, bytes.data() + bytes.size() - 4);
    }
    bytes.append("\xFF\xFF", 2); // no checksum
    // The header takes 4 + 6 * 4 + 2 = 30 bytes, so a totalSize of 1000 adds 970 bytes of filler.
    bytes.append(totalSize - bytes.size(), 'x');
    return bytes;
}

// Takes a copy because QBuffer needs a modifiable array that lives as long as the buffer does.
std::optional<EPSBinaryHeader> read(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadEPSBinaryHeader(buffer);
}

TEST(EPSBinaryHeader, SectionsAreCheckedAgainstTheFileSize)
{
    const struct {
        const char* name;
        quint32 sections[6];
        std::optional<EPSSection> postScript;
        std::optional<EPSSection> tiffPreview;
    } cases[] = {
        { "PostScript and TIFF", { 30, 500, 0, 0, 530, 470 }, EPSSection { 30, 500 },
            EPSSection { 530, 470 } },
        { "TIFF runs past the end", { 30, 500, 0, 0, 530, 9000 }, EPSSection { 30, 500 },
            EPSSection { 530, 470 } },
        { "PostScript past the end", { 2000, 10, 0, 0, 0, 0 }, std::nullopt, std::nullopt },
        { "PostScript inside the header", { 4, 500, 0, 0, 0, 0 }, std::nullopt, std::nullopt },
        { "largest offset and length", { 0xFFFFFFFF, 0xFFFFFFFF, 0, 0, 30, 0xFFFFFFFF },
            std::nullopt, EPSSection { 30, 970 } },
    };
    // The data is 1000 bytes long in each case. 0xFFFFFFFF must be read as a large positive
    // number: as an offset it lies past the end, as a length it is cut to 1000 - 30 = 970.
    for (const auto& c : cases) {
        const std::optional<EPSBinaryHeader> h = read(binaryEPS(c.sections, 1000));
        // The header is returned even when none of its sections is usable.
        ASSERT_TRUE(h) << c.name;
        EXPECT_EQ(h->postScript, c.postScript) << c.name;
        EXPECT_EQ(h->metafilePreview, std::nullopt) << c.name;
        EXPECT_EQ(h->tiffPreview, c.tiffPreview) << c.name;
    }
}

TEST(EPSBinaryHeader, OnlyACompleteBinaryHeaderCounts)
{
    const QByteArray valid = binaryEPS({ 30, 10, 0, 0, 0, 0 }, 40);
    EXPECT_TRUE(read(valid));
    // One byte short of the full header.
    EXPECT_EQ(read(valid.left(29)), std::nullopt);
    EXPECT_EQ(read("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n"), std::nullopt);
    EXPECT_EQ(read(QByteArray()), std::nullopt);
}

} // namespace
