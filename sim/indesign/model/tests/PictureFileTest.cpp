// Pixel sizes read from picture files, and their cache.
#include "sim/indesign/model/PictureFile.h"

#include "sim/indesign/model/PixelSizeCache.h"
#include "sim/indesign/model/tests/TestSupport.h"

#include <QBuffer>
#include <QImageWriter>

namespace sim::indesign::test {
namespace {

// Encodes a plain picture in memory. The compression number is passed on to the format's writer;
// for TIFF, 1 selects LZW and 0 leaves the data uncompressed.
QByteArray imageBytes(const char* format, int width, int height, int compression = 0)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkMagenta);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setCompression(compression);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

// Builds the 26 bytes of a PSD header and no image data. The height comes before the width, both
// with the high byte first. The literals need explicit lengths because they contain zero bytes.
QByteArray psdHeader(quint32 width, quint32 height)
{
    QByteArray header("8BPS\0\1\0\0\0\0\0\0\0\3", 14);
    for (quint32 value : { height, width }) {
        for (int shift = 24; shift >= 0; shift -= 8)
            header.append(char((value >> shift) & 0xFF));
    }
    return header + QByteArray("\0\x08\0\3", 4);
}

// A binary EPS: a 30-byte header pointing at the PostScript section, which follows a preview.
QByteArray dosEps(const QByteArray& postscript, quint32 offset, quint32 length)
{
    // Offset and length follow the signature with the low byte first, the reverse of the PSD
    // header.
    QByteArray bytes("\xC5\xD0\xD3\xC6", 4);
    for (quint32 value : { offset, length }) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((value >> shift) & 0xFF));
    }
    // Fills the gap up to the PostScript section with zeros. 12 bytes are written so far, so an
    // offset of 40 adds 28; an offset below 12 would make the count negative.
    bytes.append(QByteArray(int(offset) - bytes.size(), '\0'));
    return bytes + postscript;
}

TEST(PictureFile, PixelSizesOfEachFormat)
{
    testsupport::FixtureTree tree;
    const QByteArray eps
        = "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: test\n%%BoundingBox: 0 0 612 792\n%%EndComments\n";
    // "(atend)" defers the box to the trailer. The filler puts it more than 70000 bytes into the
    // file, so reading only the beginning would miss it. 110 - 10 and 70 - 20 give 100 × 50.
    const QByteArray trailerEps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: (atend)\n%%EndComments\n"
        + QByteArray(70000, '%') + "\n%%Trailer\n%%BoundingBox: 10 20 110 70\n%%EOF\n";
    // The contents decide the format, not the suffix, as the PNG named .gif shows. Fractional
    // boxes are rounded after subtracting: 100.7 - 0.5 = 100.2 gives 100, and 50.2 - 0.5 = 49.7
    // gives 50. The PSD cut to 20 bytes ends inside its width. A PDF whose page size is hidden in
    // a compressed stream gets the default size, while other unreadable files get none.
    const struct {
        const char* name;
        QByteArray contents;
        std::optional<QSize> pixels;
    } cases[] = {
        { "a.png", imageBytes("png", 40, 30), QSize(40, 30) },
        { "a.jpg", imageBytes("jpeg", 33, 21), QSize(33, 21) },
        { "a.tif", imageBytes("tiff", 17, 9), QSize(17, 9) },
        { "lzw.tif", imageBytes("tiff", 18, 10, 1), QSize(18, 10) },
        { "named-wrongly.gif", imageBytes("png", 5, 6), QSize(5, 6) },
        { "a.psd", psdHeader(300, 200), QSize(300, 200) },
        { "truncated.psd", psdHeader(300, 200).left(20), std::nullopt },
        { "a.eps", eps, QSize(612, 792) },
        { "fractional.eps", "%!PS\n%%BoundingBox: 0.5 0.5 100.7 50.2\n", QSize(100, 50) },
        { "trailer.eps", trailerEps, QSize(100, 50) },
        { "binary.eps", dosEps(eps, 40, quint32(eps.size())), QSize(612, 792) },
        { "binary-overrun.eps", dosEps(eps, 40, 1 << 30), std::nullopt },
        { "no-box.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%EndComments\n", std::nullopt },
        { "inverted-box.eps", "%!PS\n%%BoundingBox: 100 100 0 0\n", std::nullopt },
        { "a.pdf", "%PDF-1.4\n1 0 obj <</Type/Page/MediaBox [0 0 595.28 841.89]>> endobj\n",
            QSize(595, 842) },
        { "compressed.pdf", "%PDF-1.7\n<< /Type /ObjStm /Filter /FlateDecode >>\n",
            kDefaultPdfPageSize },
        { "garbage.jpg", "not a picture at all", std::nullopt },
        { "broken.png", imageBytes("png", 8, 8).left(12), std::nullopt },
        { "empty.tif", "", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readPixelSize(tree.add(c.name, c.contents)), c.pixels);
    }
    EXPECT_EQ(readPixelSize(tree.path("absent.png")), std::nullopt);
}

TEST(PictureFile, CachedSizeIsReadAgainWhenTheFileChanges)
{
    // The times are set by hand, one second apart, so that the change is seen however coarse the
    // file system's clock is.
    testsupport::FixtureTree tree;
    PixelSizeCache cache;
    const QString path = tree.add("a.png", imageBytes("png", 10, 10));
    const QDateTime time = utc("2024-01-01T00:00:00Z");
    ASSERT_TRUE(setFileModificationTime(path, time));
    EXPECT_EQ(cache.pixelSize(path), QSize(10, 10));

    tree.add("a.png", imageBytes("png", 20, 12));
    ASSERT_TRUE(setFileModificationTime(path, time.addSecs(1)));
    EXPECT_EQ(cache.pixelSize(path), QSize(20, 12));

    // A remembered size must not outlive its file when no stamp is passed in.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(cache.pixelSize(path), std::nullopt);
}

TEST(PictureFile, ACacheSizedForManyPicturesKeepsThemAll)
{
    testsupport::FixtureTree tree;
    const QByteArray png = imageBytes("png", 10, 10);
    constexpr int kFiles = 5000; // beyond the least the cache holds
    QList<std::pair<QString, std::optional<FileStamp>>> files;
    for (int i = 0; i < kFiles; ++i) {
        const QString path = tree.add(QStringLiteral("p%1.png").arg(i), png);
        // The stamp is taken while the file exists and handed to the cache later, which lets the
        // cache answer without looking at the disk.
        files.append({ path, fileStamp(path) });
    }
    PixelSizeCache cache;
    // Room has to be made before the sizes are read, or early entries could be dropped while later
    // ones come in.
    cache.holdAtLeast(kFiles);
    for (const auto& [path, stamp] : files)
        ASSERT_EQ(cache.pixelSize(path, stamp), QSize(10, 10));
    // Gone from the disk, the pictures are still known as they were: none was read again.
    for (const auto& [path, stamp] : files)
        ASSERT_TRUE(QFile::remove(path));
    for (const auto& [path, stamp] : files)
        ASSERT_EQ(cache.pixelSize(path, stamp), QSize(10, 10)) << path.toStdString();
}

// Read on several threads before any request, each file as a request would read it.
TEST(PictureFile, ReadAheadKnowsTheFilesBeforeTheyAreAsked)
{
    // Files 7, 107 and 207 are not pictures, and the last path, at index 300, does not exist. The
    // widths cycle from 10 to 14, so a size stored under the wrong path would usually show: file
    // 13 must be 13 × 10.
    testsupport::FixtureTree tree;
    QStringList paths;
    QList<std::optional<FileStamp>> stamps;
    for (int i = 0; i < 300; ++i) {
        const QString path = i % 100 == 7
            ? tree.add(QStringLiteral("notes%1.png").arg(i), "not a picture")
            : tree.add(QStringLiteral("p%1.png").arg(i), imageBytes("png", 10 + i % 5, 10));
        paths << path;
        stamps << fileStamp(path);
    }
    paths << tree.path("absent.png");
    stamps << std::nullopt;
    PixelSizeCache cache;
    cache.readAhead(paths);
    // With the files deleted, a correct size can only come from what was read ahead.
    for (const QString& path : paths)
        QFile::remove(path);
    for (int i = 0; i < paths.size(); ++i) {
        const std::optional<QSize> expected
            = i == 300 || i % 100 == 7 ? std::nullopt : std::optional(QSize(10 + i % 5, 10));
        EXPECT_EQ(cache.pixelSize(paths[i], stamps[i]), expected) << i;
    }
}

} // namespace
} // namespace sim::indesign::test
