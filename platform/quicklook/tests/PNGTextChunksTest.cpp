/*
 * Checks that withTextChunks() swaps a PNG's texts for the given ones and returns empty bytes for
 * input it cannot use. The result is examined both as raw bytes, which show how a text is stored,
 * and through Qt's reader, which shows that the file still decodes.
 */
#include "platform/quicklook/PNGTextChunks.h"

#include "platform/quicklook/tests/PictureFiles.h"

#include <QBuffer>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

using namespace quicklooktest;
using quicklook::PNGText;
using quicklook::withTextChunks;

QImage decoded(const QByteArray& png)
{
    QBuffer buffer;
    buffer.setData(png);
    QImageReader reader(&buffer, "png");
    return reader.read();
}

TEST(PNGTextChunks, LongTextsAreStoredUncompressedInPlaceOfThePicturesOwn)
{
    QImage image = redBlueImage({ 16, 8 });
    // Qt's PNG writer compresses a text of this length, so the source has a zTXt chunk that must
    // be gone afterwards.
    image.setText("Comment", QString(300, u'c'));
    const QByteArray uri = "file:///" + QByteArray(400, 'u');
    const QByteArray png = withTextChunks(
        encodedImage(image, "png"), { { "Thumb::URI", uri }, { "Thumb::MTime", "42" } });

    ASSERT_FALSE(png.isEmpty());
    EXPECT_TRUE(png.contains(QByteArray("tEXtThumb::URI") + '\0' + uri));
    EXPECT_FALSE(png.contains("zTXt"));
    const QImage read = decoded(png);
    ASSERT_FALSE(read.isNull()) << "every chunk's CRC is right";
    EXPECT_EQ(read.text("Thumb::URI").toLatin1(), uri);
    EXPECT_EQ(read.text("Thumb::MTime"), "42");
    EXPECT_TRUE(read.text("Comment").isEmpty());
    EXPECT_EQ(read.pixel(0, 0), image.pixel(0, 0));
}

TEST(PNGTextChunks, WhatCannotBeStoredGivesNothing)
{
    const QByteArray png = encodedImage(redBlueImage({ 16, 8 }), "png");
    // A PNG signature is 8 bytes and the first chunk's length and type the next 8, hence mid(16)
    // after the forged length. A keyword has 1 to 79 characters, and a NUL ends it, so the text
    // may hold none.
    const struct {
        const char* what;
        QByteArray data;
        std::vector<PNGText> texts;
    } cases[] = {
        { "no PNG", "GIF89a" + png.mid(6), { { "Key", "text" } } },
        { "cut short", png.left(png.size() - 5), { { "Key", "text" } } },
        { "a chunk longer than the file", png.left(8) + "\x7F\xFF\xFF\xFFIHDR" + png.mid(16),
            { { "Key", "text" } } },
        { "an empty keyword", png, { { "", "text" } } },
        { "a keyword of 80 characters", png, { { QByteArray(80, 'k'), "text" } } },
        { "a NUL in the text", png, { { "Key", QByteArray("a\0b", 3) } } },
    };
    for (const auto& c : cases)
        EXPECT_TRUE(withTextChunks(c.data, c.texts).isEmpty()) << c.what;
}

} // namespace
