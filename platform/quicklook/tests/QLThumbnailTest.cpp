/*
 * Asks QLThumbnailImageCreate() for thumbnails of files put into a FixtureTree and judges the
 * images by their size and by the colours of their two halves. Since the contents have known
 * colours left and right, a picture that was turned, mirrored or wrongly converted is noticed.
 * Forged and cut files must give a null image. The Ghostscript tests replace the program with
 * shell scripts that log their runs, fail or hang; those settings outlast a call, so each of these
 * tests takes a GhostscriptSettingsGuard before changing them.
 */
#include "platform/quicklook/QLThumbnail.h"

#include "platform/quicklook/QuickLookGlobals.h"
#include "platform/quicklook/tests/FakeGhostscript.h"
#include "platform/quicklook/tests/PictureFiles.h"
#include "platform/quicklook/tests/ThumbnailChecks.h"
#include "tests/support/FixtureTree.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QtEndian>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using namespace quicklooktest;
using testsupport::FixtureTree;

struct PictureCase {
    const char* name;
    const char* fileName;
    QByteArray contents;
    QSize thumbnailSize; // asked at most 40 × 40
    QColor left;
    QColor right;
};

// The expected sizes fit the picture's proportions into 40 × 40: 768 × 512 of the Photo CD gives
// 40 × 26.7, rounded to 27, and the upright 100 × 200 page gives 20 × 40. The PICT stays at 16 ×
// 4, as pictures are not enlarged. The preview in the binary EPS has just 8 × 4 pixels, while 40 ×
// 20 is what its PostScript fills.
std::vector<PictureCase> everyFormat()
{
    const QImage wide = redBlueImage({ 64, 32 });
    return {
        { "JPEG", "photo.jpg", encodedImage(wide, "jpeg"), { 40, 20 }, kRed, kBlue },
        { "PNG", "photo.png", encodedImage(wide, "png"), { 40, 20 }, kRed, kBlue },
        { "TIFF", "photo.tif", encodedImage(wide, "tiff"), { 40, 20 }, kRed, kBlue },
        { "GIF", "photo.gif", gifFile(), { 40, 20 }, kRed, kBlue },
        { "BMP", "photo.bmp", encodedImage(wide, "bmp"), { 40, 20 }, kRed, kBlue },
        { "WebP", "photo.webp", encodedImage(wide, "webp"), { 40, 20 }, kRed, kBlue },
        { "PDF", "page.pdf", pdfPage({ 200, 100 }), { 40, 20 }, kRed, kBlue },
        { "Illustrator", "art.ai", pdfPage({ 100, 200 }), { 20, 40 }, kRed, kBlue },
        { "EPS", "art.eps", epsFile({ 120, 60 }), { 40, 20 }, kRed, kBlue },
        { "binary EPS", "binary.eps", binaryEPSWithPreview(epsFile({ 120, 60 }), { 8, 4 }),
            { 40, 20 }, kRed, kBlue },
        { "PSD", "layers.psd", psdFile(redBluePSD(3, 8, { 64, 32 }, true)), { 40, 20 }, kRed,
            kBlue },
        { "PICT", "picture.pict", pictFile(), { 16, 4 }, kRed, kBlue },
        { "Photo CD", "scan.pcd", photoCDFile(), { 40, 27 }, kRed, kBlue },
        { "Scitex CT", "scan.sct", scitexCTFile({ 64, 32 }), { 40, 20 }, kRed, kBlue },
    };
}

TEST(QLThumbnail, RendersEveryFormatWithinTheAskedSizeKeepingItsProportions)
{
    FixtureTree tree;
    for (const PictureCase& c : everyFormat()) {
        const QImage thumbnail
            = QLThumbnailImageCreate(tree.add(c.fileName, c.contents), { 40, 40 });
        ASSERT_FALSE(thumbnail.isNull()) << c.name;
        EXPECT_LE(thumbnail.width(), 40) << c.name;
        EXPECT_LE(thumbnail.height(), 40) << c.name;
        EXPECT_TRUE(hasSize(thumbnail, c.thumbnailSize)) << c.name;
        EXPECT_TRUE(showsHalves(thumbnail, c.left, c.right)) << c.name;
    }
}

TEST(QLThumbnail, ReadsPhotoshopColourModesDepthsAndCompressions)
{
    // In a bitmap a set bit is black, in grey 0 is black, and CMYK is stored inverted, so a mode
    // read by the wrong rule swaps or changes the halves. The pictures are all twice as wide as
    // high and larger than 40 × 20, which makes one expected size do for the whole table.
    const struct {
        const char* name;
        quint16 mode;
        int depth;
        bool packBits;
        QSize size;
        QColor left;
        QColor right;
    } cases[] = {
        { "bitmap", 0, 1, false, { 64, 32 }, kBlack, kWhite },
        { "grey", 1, 8, true, { 64, 32 }, kBlack, kWhite },
        { "grey 16-bit", 1, 16, false, { 64, 32 }, kBlack, kWhite },
        { "indexed", 2, 8, true, { 64, 32 }, kRed, kBlue },
        { "RGB raw", 3, 8, false, { 64, 32 }, kRed, kBlue },
        { "RGB 16-bit PackBits", 3, 16, true, { 64, 32 }, kRed, kBlue },
        { "CMYK", 4, 8, true, { 64, 32 }, kRed, kBlue },
        { "large, sampled", 3, 8, true, { 1200, 600 }, kRed, kBlue },
    };
    FixtureTree tree;
    for (const auto& c : cases) {
        const QString path = tree.add(QString::fromLatin1(c.name) + ".psd",
            psdFile(redBluePSD(c.mode, c.depth, c.size, c.packBits)));
        const QImage thumbnail = QLThumbnailImageCreate(path, { 40, 40 });
        EXPECT_TRUE(hasSize(thumbnail, { 40, 20 })) << c.name;
        EXPECT_TRUE(showsHalves(thumbnail, c.left, c.right)) << c.name;
    }
}

TEST(QLThumbnail, EnlargesPagesButNotPictures)
{
    FixtureTree tree;
    const QString small = tree.add("small.png", encodedImage(redBlueImage({ 10, 5 }), "png"));
    const QString wide = tree.add("wide.png", encodedImage(redBlueImage({ 64, 32 }), "png"));
    const QString page = tree.add("page.pdf", pdfPage({ 20, 10 }));
    const QString art = tree.add("art.eps", epsFile({ 20, 10 }));
    // A picture keeps its 10 × 5 pixels although 100 × 100 is allowed, while a page of 20 × 10
    // points is drawn to fill it, at 100 × 50. The scale factor multiplies the asked size: 20 × 20
    // at 2 allows 40 × 40, so 64 × 32 comes out as 40 × 20. A factor of -1 counts as 1.
    const struct {
        const char* name;
        QString path;
        QSize maxSize;
        qreal scaleFactor;
        QSize expected;
    } cases[] = {
        { "small picture", small, { 100, 100 }, 1, { 10, 5 } },
        { "page", page, { 100, 100 }, 1, { 100, 50 } },
        { "vector art", art, { 100, 100 }, 1, { 100, 50 } },
        { "page beyond the cache's sizes", page, { 2000, 1500 }, 1, { 2000, 1000 } },
        { "scale factor 2", wide, { 20, 20 }, 2, { 40, 20 } },
        { "scale factor not positive", wide, { 20, 20 }, -1, { 20, 10 } },
    };
    for (const auto& c : cases) {
        const QImage thumbnail
            = QLThumbnailImageCreate(c.path, c.maxSize, { false, c.scaleFactor });
        EXPECT_TRUE(hasSize(thumbnail, c.expected)) << c.name;
        EXPECT_TRUE(showsHalves(thumbnail, kRed, kBlue)) << c.name;
    }
    // An empty size gives a null image even for a file that can be read.
    EXPECT_TRUE(QLThumbnailImageCreate(wide, { 0, 0 }).isNull());
}

TEST(QLThumbnail, TurnsAPhotoAsItsExifOrientationSays)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(redBlueImage({ 64, 32 })));
    FixtureTree tree;

    const QImage thumbnail = QLThumbnailImageCreate(tree.add("turned.jpg", bytes), { 40, 40 });

    // Turned a quarter clockwise: the left half is now on top.
    ASSERT_TRUE(hasSize(thumbnail, { 20, 40 }));
    // Both points lie in the middle of their half, ten rows from the border at y = 20, where
    // scaling and JPEG compression mix the colours.
    EXPECT_TRUE(near(thumbnail.pixelColor(10, 10), kRed));
    EXPECT_TRUE(near(thumbnail.pixelColor(10, 30), kBlue));
}

TEST(QLThumbnail, IconModeDrawsTheThumbnailAsAPageWithinTheAskedSize)
{
    FixtureTree tree;
    const QString path = tree.add("photo.png", encodedImage(redBlueImage({ 64, 32 }), "png"));

    const QImage icon = QLThumbnailImageCreate(path, { 64, 64 }, { true, 1 });

    ASSERT_FALSE(icon.isNull());
    EXPECT_LE(icon.width(), 64);
    EXPECT_LE(icon.height(), 64);
    // The frame adds to both sides of a 2 : 1 picture, so the icon's proportions come only near to
    // 2.
    EXPECT_NEAR(double(icon.width()) / icon.height(), 2.0, 0.25)
        << "about the picture's proportions";
    EXPECT_TRUE(showsHalves(icon, kRed, kBlue));
    EXPECT_EQ(icon.pixelColor(1, 1), kWhite) << "the page around the picture";
    EXPECT_EQ(icon.pixelColor(icon.width() - 1, 0).alpha(), 0) << "beside the shadow";
    // The shadow falls to the right and below, so a pixel in from the bottom right corner is
    // partly transparent: 0 would mean that nothing was drawn, 255 that the page itself reaches
    // there.
    const QColor shadow = icon.pixelColor(icon.width() - 2, icon.height() - 2);
    EXPECT_GT(shadow.alpha(), 0);
    EXPECT_LT(shadow.alpha(), 255);

    // Too small for a frame: the plain thumbnail.
    EXPECT_TRUE(hasSize(QLThumbnailImageCreate(path, { 10, 10 }, { true, 1 }), { 10, 5 }));
}

// The checksum that PNG chunks carry, computed bit by bit: it starts with all ones and is inverted
// at the end. Subtracting the lowest bit from 0 gives a mask of all ones or all zeros, so the
// polynomial is applied only when the bit shifted out was set.
quint32 crc32(QByteArrayView bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= uchar(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// A valid PNG but for the size its header declares (with a matching checksum).
QByteArray pngDeclaring(quint32 width, quint32 height)
{
    QByteArray png = encodedImage(redBlueImage({ 4, 2 }), "png");
    // The signature takes 8 bytes. Within the chunk the width is at 8, the height at 12 and the
    // checksum at 4 + 4 + 13 = 21.
    char* chunk = png.data() + 8; // length, "IHDR", 13 bytes of data, CRC
    qToBigEndian(width, chunk + 8);
    qToBigEndian(height, chunk + 12);
    // Computed after both fields are written, over the type and the data, 4 + 13 = 17 bytes. With
    // an old checksum a reader could refuse the file for that alone, and the declared size would
    // not be put to the test.
    qToBigEndian(crc32(QByteArrayView(chunk + 4, 17)), chunk + 21);
    return png;
}

// A Photoshop file whose header declares the size, its rows those of a small picture.
QByteArray psdDeclaring(quint32 width, quint32 height)
{
    QByteArray psd = psdFile(redBluePSD(3, 8, { 64, 32 }, true));
    // The height comes after 4 + 2 + 6 + 2 bytes of header, the width after it. The format has no
    // checksum to renew.
    qToBigEndian(height, psd.data() + 14);
    qToBigEndian(width, psd.data() + 18);
    return psd;
}

TEST(QLThumbnail, DamagedOrHostileFilesCannotBeRendered)
{
    const QByteArray jpeg = encodedImage(redBlueImage({ 640, 320 }), "jpeg");
    const QByteArray png = encodedImage(redBlueImage({ 640, 320 }), "png");
    QByteArray noise(4096, '\0');
    // A formula instead of a random generator gives the same bytes in every run.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    QByteArray hugeJPEG = jpeg;
    {
        // The frame header's height and width fields.
        const qsizetype sof = hugeJPEG.indexOf("\xFF\xC0");
        ASSERT_GT(sof, 0);
        qToBigEndian(quint16(30000), hugeJPEG.data() + sof + 5);
        qToBigEndian(quint16(30000), hugeJPEG.data() + sof + 7);
    }
    // The cuts are placed on purpose. A plane of the raw PSD is 64 × 32 = 2048 bytes, so taking
    // off 2148 removes the extra channel and the last 100 bytes of blue, a colour that is needed.
    // 13 bytes of a GIF are its header and screen descriptor. 100000 bytes of the Photo CD end
    // inside the second resolution, which runs from byte 47104 to 194560.
    const struct {
        const char* name;
        const char* fileName;
        QByteArray contents;
    } cases[] = {
        { "empty", "empty.png", {} },
        { "random bytes", "noise.jpg", noise },
        { "truncated JPEG", "cut.jpg", jpeg.left(jpeg.size() / 2) },
        { "JPEG declaring 30000 x 30000", "huge.jpg", hugeJPEG },
        { "truncated PNG", "cut.png", png.left(png.size() / 2) },
        { "PNG declaring 100000 x 100000", "huge.png", pngDeclaring(100000, 100000) },
        { "GIF header only", "cut.gif", gifFile().left(13) },
        { "PDF without a body", "broken.pdf", "%PDF-1.4\n%%EOF\n" },
        { "EPS that is no PostScript", "broken.eps",
            "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n}{ junk" },
        { "PSD cut in its rows", "cut.psd",
            psdFile(redBluePSD(3, 8, { 64, 32 }, false)).chopped(64 * 32 + 100) },
        { "PSD declaring 30000 x 30000", "huge.psd", psdDeclaring(30000, 30000) },
        { "PICT of random bytes", "noise.pict", noise },
        { "Photo CD cut short", "cut.pcd", photoCDFile().left(100000) },
    };
    FixtureTree tree;
    for (const auto& c : cases)
        EXPECT_TRUE(QLThumbnailImageCreate(tree.add(c.fileName, c.contents), { 128, 128 }).isNull())
            << c.name;
    // The forgeries above differ from these readable files only in what they declare.
    EXPECT_FALSE(
        QLThumbnailImageCreate(tree.add("ok.png", pngDeclaring(4, 2)), { 128, 128 }).isNull());
    EXPECT_FALSE(
        QLThumbnailImageCreate(tree.add("ok.psd", psdDeclaring(64, 32)), { 128, 128 }).isNull());
    // A folder with a picture's suffix, a missing file and an empty path give a null image too,
    // like a damaged file.
    EXPECT_TRUE(QLThumbnailImageCreate(tree.addFolder("folder.jpg"), { 128, 128 }).isNull());
    EXPECT_TRUE(QLThumbnailImageCreate(tree.path("missing.jpg"), { 128, 128 }).isNull());
    EXPECT_TRUE(QLThumbnailImageCreate(QString(), { 128, 128 }).isNull());
}

TEST(QLThumbnail, RunsGhostscriptSafelyWithItsArgumentsAndANeutralEnvironment)
{
    GhostscriptSettingsGuard guard;
    FixtureTree tree;
    const QString log = tree.path("arguments.txt");
    // The script writes each argument on a line of its own, so one with spaces stays one line, and
    // then adds the value of GS_OPTIONS that it was started with.
    const QString fake = executableScript(tree, "gs",
        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + log.toUtf8()
            + "'\n"
              "printf 'GS_OPTIONS=%s\\n' \"$GS_OPTIONS\" >> '"
            + log.toUtf8() + "'\n");
    quicklook::setGhostscriptSettings({ fake, std::chrono::seconds(10) });
    // Ghostscript takes further options from this variable; inherited, it would undo the -dSAFER
    // on the command line.
    qputenv("GS_OPTIONS", "-dNOSAFER");
    // The name looks like an option and holds a shell command, so it shows whether the path is
    // passed on as plain text.
    const QString eps = tree.add("-dNOSAFER $(touch pwned).eps", epsFile({ 20, 10 }));

    // The fake draws nothing, and the file has no preview.
    EXPECT_TRUE(QLThumbnailImageCreate(eps, { 64, 64 }).isNull());
    // Cleared before the assertions below, which may leave the test early and would otherwise pass
    // the variable on to later tests.
    qunsetenv("GS_OPTIONS");

    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines.contains("-dSAFER"));
    // GS_OPTIONS is the last line of the log, so the final two arguments are the lines at size - 3
    // and size - 2.
    EXPECT_EQ(lines.at(lines.size() - 3), "-f");
    EXPECT_EQ(lines.at(lines.size() - 2), eps) << "the absolute path, as one argument";
    EXPECT_EQ(lines.last(), "GS_OPTIONS=");
    EXPECT_FALSE(QFile::exists(tree.path("pwned")));
}

TEST(QLThumbnail, FallsBackOnTheTIFFPreviewWhenGhostscriptFailsOrTakesTooLong)
{
    GhostscriptSettingsGuard guard;
    FixtureTree tree;
    // exec makes the shell become the sleep, so that ending the started process ends the sleep too
    // and no child is left running.
    const QString slow = executableScript(tree, "slow-gs", "exec sleep 60\n");
    const struct {
        const char* name;
        QString program;
    } cases[] = {
        { "missing", tree.path("no-such-gs") },
        { "too slow", slow },
    };
    for (const auto& c : cases) {
        // A file of its own: a failure is remembered for the file.
        const QString eps = tree.add(QString::fromLatin1(c.name) + ".eps",
            binaryEPSWithPreview(epsFile({ 120, 60 }), { 32, 16 }));
        quicklook::setGhostscriptSettings({ c.program, std::chrono::milliseconds(300) });
        QElapsedTimer timer;
        timer.start();
        const QImage thumbnail = QLThumbnailImageCreate(eps, { 16, 16 });
        // Half the sleep's 60 seconds: far above the limit of 300 ms, so a busy machine passes,
        // yet not reachable by waiting for the script to finish.
        EXPECT_LT(timer.elapsed(), 30000) << c.name << ": stopped at its time limit";
        EXPECT_TRUE(hasSize(thumbnail, { 16, 8 })) << c.name;
        EXPECT_TRUE(showsHalves(thumbnail, kRed, kBlue)) << c.name;
    }
}

TEST(QLThumbnail, GhostscriptIsTriedOncePerVersionOfAFile)
{
    GhostscriptSettingsGuard guard;
    FixtureTree tree;
    // Both scripts append a line when they start, so the number of lines is the number of runs,
    // even of a run that is stopped.
    const QString log = tree.path("runs.txt");
    const QString failing
        = executableScript(tree, "failing-gs", "echo run >> '" + log.toUtf8() + "'\nexit 1\n");
    const QString slow
        = executableScript(tree, "slow-gs", "echo run >> '" + log.toUtf8() + "'\nexec sleep 60\n");
    const struct {
        const char* name;
        QString program;
        QByteArray contents;
        QSize maxSize;
        bool preview; // the TIFF preview is shown instead
    } cases[] = {
        { "failing", failing, epsFile({ 120, 60 }), { 64, 64 }, false },
        { "too slow", slow, epsFile({ 120, 60 }), { 64, 64 }, false },
        // Beyond the cache's sizes the preview is not kept there: only the memory spares the
        // second run.
        { "failing, with a preview", failing,
            binaryEPSWithPreview(epsFile({ 120, 60 }), { 32, 16 }), { 1100, 1100 }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by the cases, so the count starts anew for each.
        QFile::remove(log);
        quicklook::setGhostscriptSettings({ c.program, std::chrono::milliseconds(300) });
        const QString eps = tree.add(QString::fromLatin1(c.name) + ".eps", c.contents);

        for (int draw = 0; draw < 3; ++draw)
            EXPECT_EQ(QLThumbnailImageCreate(eps, c.maxSize).isNull(), !c.preview);
        EXPECT_EQ(logLines(log).size(), 1) << "tried at the first draw only";

        // A new version of the file is tried again, once.
        QFile file(eps);
        ASSERT_TRUE(file.open(QIODevice::Append));
        // Appending changes the file's size as well as its time. In the binary EPS the new bytes
        // come after the TIFF, outside the parts that the header points to, so the preview can
        // still be read.
        file.write("% changed\n");
        file.close();
        // The first draw runs the program again and the second does not, which makes two runs with
        // the one from before the change.
        for (int draw = 0; draw < 2; ++draw)
            EXPECT_EQ(QLThumbnailImageCreate(eps, c.maxSize).isNull(), !c.preview);
        EXPECT_EQ(logLines(log).size(), 2);
    }
}

TEST(QLThumbnail, RendersOnManyThreadsAtOnce)
{
    FixtureTree tree;
    std::vector<PictureCase> cases = everyFormat();
    std::vector<QString> paths;
    // The paths keep the order of the cases, so one index serves both when the results are
    // checked.
    for (const PictureCase& c : cases)
        paths.push_back(tree.add(c.fileName, c.contents));
    // Beyond the cache's sizes every call renders; then through the cache, made and read.
    const struct {
        QSize maxSize;
        bool iconMode;
    } rounds[] = { { { 1100, 1100 }, false }, { { 40, 40 }, true }, { { 40, 40 }, false } };
    // One vector per thread, all made before the first thread starts: each thread adds to its own
    // without a lock, and the outer vector does not move while they run.
    std::vector<std::vector<QImage>> results(8);
    std::vector<std::thread> threads;
    for (std::vector<QImage>& own : results) {
        // Here own is the vector of this pass, not the loop variable, so the capture stays right
        // when the loop goes on. The rounds, paths and results outlive the threads, which are
        // joined below.
        threads.emplace_back([&] {
            for (const auto& round : rounds) {
                for (const QString& path : paths)
                    own.push_back(
                        QLThumbnailImageCreate(path, round.maxSize, { round.iconMode, 1 }));
            }
        });
    }
    // The results are read after every thread has ended, and the assertions run on this thread
    // alone.
    for (std::thread& t : threads)
        t.join();
    for (const std::vector<QImage>& own : results) {
        // Image i of round r is at r × paths.size() + i. With 14 formats the large thumbnails are
        // at 0 to 13, the icons at 14 to 27 and the small ones at 28 to 41.
        ASSERT_EQ(own.size(), 3 * paths.size());
        for (size_t i = 0; i < paths.size(); ++i) {
            EXPECT_TRUE(showsHalves(own[i], cases[i].left, cases[i].right)) << cases[i].name;
            EXPECT_FALSE(own[paths.size() + i].isNull()) << cases[i].name << " as an icon";
            EXPECT_TRUE(hasSize(own[2 * paths.size() + i], cases[i].thumbnailSize))
                << cases[i].name;
        }
    }
}

} // namespace
