// The colour model of pictures through their Spotlight items: an embedded profile wins over
// what the header says, and each format's header is read where there is no profile.
#include "platform/spotlight/MDItem.h"
#include "platform/spotlight/tests/PictureFixtures.h"
#include "tests/support/FixtureTree.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <lcms2.h>

namespace {

using namespace fixtures;

// Lets Qt encode a plain grey image. The pixel format, not the fill colour, decides the colour
// model: grey pixels in Format_RGB32 are still expected to give "RGB".
QByteArray encoded(QImage::Format format, const char* type)
{
    QImage image(8, 6, format);
    image.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, type);
    return bytes;
}

QByteArray labProfile()
{
    cmsHPROFILE profile = cmsCreateLab4Profile(nullptr);
    cmsUInt32Number size = 0;
    // Without a buffer the call only reports the size needed; the second call then fills that many
    // bytes.
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

QByteArray tiff(qint64 photometric, const QByteArray& profile = {})
{
    Directory fields { longs(256, { 4 }), longs(257, { 4 }), shorts(258, { 8 }),
        shorts(262, { photometric }) };
    // Appended last because a TIFF directory lists its tags in ascending order, and 34675 is the
    // highest here.
    if (!profile.isEmpty())
        fields.push_back(undefined(34675, profile));
    return BuildTIFF(fields);
}

QByteArray photoshopHeader(quint16 mode)
{
    // The explicit length keeps the embedded zero byte, at which a plain C string would end.
    QByteArray header("8BPS\x00\x01", 6);
    header.append(6, '\0'); // reserved
    // Big-endian fields: 3 channels, height 4, width 4, 8 bits per channel. The two mode bytes
    // that follow complete the 26-byte header.
    header.append("\x00\x03\x00\x00\x00\x04\x00\x00\x00\x04\x00\x08", 12);
    header.append(char(mode >> 8)).append(char(mode & 0xFF));
    return header;
}

TEST(PictureColorSpace, FromTheProfileElseTheHeader)
{
    // profiled.tif declares RGB (photometric 2) but carries a Lab profile, so "Lab" shows that the
    // profile wins. An invalid QVariant means the attribute must be absent.
    const struct {
        const char* name;
        QByteArray contents;
        QVariant colorSpace;
    } cases[] = {
        { "rgb.jpg", encoded(QImage::Format_RGB32, "JPEG"), "RGB" },
        { "gray.jpg", encoded(QImage::Format_Grayscale8, "JPEG"), "Gray" },
        { "gray.png", encoded(QImage::Format_Grayscale8, "PNG"), "Gray" },
        { "alpha.png", encoded(QImage::Format_ARGB32, "PNG"), "RGB" },
        { "cmyk.tif", tiff(5), "CMYK" },
        { "gray.tif", tiff(1), "Gray" },
        { "profiled.tif", tiff(2, labProfile()), "Lab" },
        { "cmyk.psd", photoshopHeader(4), "CMYK" },
        { "odd.tif", tiff(32844), QVariant() }, // a photometric code nobody names
        { "notes.txt", "plain words\n", QVariant() },
    };
    testsupport::FixtureTree tree;
    for (const auto& c : cases) {
        const MDItemRef item = MDItemCreate(tree.add(c.name, c.contents));
        ASSERT_TRUE(item) << c.name;
        EXPECT_EQ(MDItemCopyAttribute(item, kMDItemColorSpace), c.colorSpace) << c.name;
    }
}

} // namespace
