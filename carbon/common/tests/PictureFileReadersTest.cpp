// The EPS and TIFF readers of the Carbon-era scans, over files the tests make, and the two
// routines that reset or copy a box record's picture attributes.
#include "carbon/common/PictureFileReaders.h"

#include "carbon/common/tests/PictureFileFixtures.h"
#include "tests/support/FixtureTree.h"

#include <gtest/gtest.h>

#include <cmath>

namespace carbon {
namespace {

using test::TIFFBytes;
using test::TIFFFixture;

TEST(PictureFileReaders, TIFFValuesOfTheFirstDirectory)
{
    testsupport::FixtureTree tree;
    const struct {
        const char* name;
        TIFFFixture file;
        TIFFValues expected;
    } cases[] = {
        { "big-endian, 300/1 per inch", { true, 5, 2, 2, { { 300, 1 } }, {} },
            { noErr, 2, 300, 1, 2, 5 } },
        { "little-endian, 11811/100 per centimetre", { false, 1, 1, 3, { { 11811, 100 } }, {} },
            { noErr, 1, 11811, 100, 3, 1 } },
        { "a zero denominator is read as it stands", { true, 6, 5, 2, { { 300, 0 } }, {} },
            { noErr, 5, 300, 0, 2, 6 } },
        { "without resolution tags", { true, 8, 0, {}, {}, {} },
            { noErr, 0, kTIFFNotRead32, kTIFFNotRead32, kTIFFNotRead16, 8 } },
        // The count promises five entries, the file holds three of them.
        { "a directory cut short", { true, 6, 2, 2, { { 72, 1 } }, 3 },
            { noErr, kTIFFNotRead16, kTIFFNotRead32, kTIFFNotRead32, kTIFFNotRead16, 6 } },
    };
    for (const auto& c : cases) {
        const QString path = tree.add(QString::fromLatin1(c.name) + ".tif", TIFFBytes(c.file));
        EXPECT_EQ(ReadTIFFValues(path), c.expected) << c.name;
    }

    // Not a TIFF: every value not read, no error; no file: the File Manager's error.
    EXPECT_EQ(ReadTIFFValues(tree.add("text.tif", "plain text")), TIFFValues {});
    TIFFValues gone;
    gone.result = fnfErr;
    EXPECT_EQ(ReadTIFFValues(tree.path("gone.tif")), gone);
    EXPECT_EQ(ReadTIFFValues(tree.addFolder("folder.tif")).result, ioErr);

    // The File Manager form answers through its out values.
    FSRef ref { tree.path("big-endian, 300/1 per inch.tif").toStdString() };
    std::uint16_t photometric = 0, unit = 0, compression = 0;
    std::uint32_t numerator = 0, denominator = 0;
    EXPECT_EQ(MyParseTIFF(ref, &photometric, &numerator, &denominator, &unit, &compression), noErr);
    EXPECT_EQ(std::tuple(photometric, numerator, denominator, unit, compression),
        std::tuple(2, 300u, 1u, 2, 5));
}

TEST(PictureFileReaders, EPSBoundingBoxImageDataAndSubsetFonts)
{
    testsupport::FixtureTree tree;
    const QByteArray photoshop = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 612 792\n"
                                 "%ImageData: 1200 800 8 3 0 1 1 \"beginimage\"\n"
                                 "%ADOBeginSubsetFont: Minion Initial\n";
    EPSRecord photoshopRecord;
    photoshopRecord.width = 612;
    photoshopRecord.height = 792;
    photoshopRecord.boundingBoxRead = 1;
    photoshopRecord.photoshopImageData = 1;
    photoshopRecord.jpeg = 1;
    photoshopRecord.colorMode = 3;
    photoshopRecord.bitDepth = 8;
    photoshopRecord.resolution = 1200.0f / 612 * 72; // about 141.2; no fonts after image data

    EPSRecord shortLine; // fewer than six fields: no image data, and the fonts are looked for
    shortLine.fontCount = 1;
    shortLine.fontNames = { "Minion" };
    EPSRecord otherSubset; // a second field that is not "Initial" names no subset
    EPSRecord unread;
    unread.readFailed = 1;

    const struct {
        const char* name;
        QByteArray contents;
        const EPSRecord& expected;
    } cases[] = {
        { "photoshop.eps", photoshop, photoshopRecord },
        { "binary.eps", test::BinaryEPS(photoshop), photoshopRecord },
        { "short.eps", "%ImageData: 1200 800 8\n%ADOBeginSubsetFont: Minion Initial\n", shortLine },
        { "other.eps", "%ADOBeginSubsetFont: Minion Total\n", otherSubset },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadEPSRecord(tree.add(QString::fromLatin1(c.name), c.contents)), c.expected)
            << c.name;
    }
    EXPECT_EQ(ReadEPSRecord(tree.path("gone.eps")), unread);

    // The process-wide record is replaced whole, fonts included.
    G_EPSRECORD.fontNames = { "Left over" };
    ParseEPS(tree.path("photoshop.eps"));
    EXPECT_EQ(G_EPSRECORD, photoshopRecord);
    EXPECT_NEAR(G_EPSRECORD.resolution, 141.18, 0.01);
}

TEST(PictureFileReaders, ClearingAndCopyingPictureAttributes)
{
    xtcarbonboxrec source {};
    source.picflags = 0xFFFF;
    source.boxflags = 0xFFFF;
    source.picmode = 7;
    source.picshade = 0x8000;
    for (int i = 0; i < 6; ++i)
        source.geometry[i] = 0x10000 * (i + 2);
    for (int i = 0; i < 5; ++i)
        source.picextra[i] = std::int16_t(i + 1);

    xtcarbonboxrec cleared = source;
    ClearPictureAttributes(cleared);
    EXPECT_EQ(cleared.picflags, 0xE8FF); // bits 0, 11, 13-15 kept, 1-7 set, 8-10 and 12 clear
    EXPECT_EQ(cleared.picmode, 1);
    EXPECT_EQ(cleared.picshade, 0x10000);
    EXPECT_EQ(std::vector<XTFixed>(std::begin(cleared.geometry), std::end(cleared.geometry)),
        (std::vector<XTFixed> { 0, 0, 0, 0, 0x10000, 0x10000 }));
    EXPECT_EQ(cleared.boxflags, 0xFE7F);
    EXPECT_EQ(cleared.picextra[4], 5); // untouched

    xtcarbonboxrec destination {};
    destination.picflags = 0x0001 | 0x0800 | 0x8000;
    destination.boxflags = 0x0001;
    TransferPictureAttributes(source, destination);
    EXPECT_EQ(destination.picflags, 0x9FFF); // its own 0, 11 and 15; 1-10 and 12 copied
    EXPECT_EQ(destination.boxflags, 0x0181);
    EXPECT_EQ(destination.picmode, 7);
    EXPECT_EQ(destination.picshade, 0x8000);
    EXPECT_EQ(destination.geometry[5], source.geometry[5]);
    EXPECT_EQ(destination.picextra[0], 1);
}

} // namespace
} // namespace carbon
