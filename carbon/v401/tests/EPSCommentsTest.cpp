// Version 4.01's EPS readers over the file's bytes: the image data line found past binary data
// and only within the block from the PostScript section, the subset fonts counted only when
// initial, and words cut at 255 bytes.
#include "carbon/v401/EPSComments.h"

#include "carbon/common/tests/PictureFileFixtures.h"
#include "tests/support/FixtureTree.h"

#include <gtest/gtest.h>

namespace carbon::v401 {
namespace {

// Bytes that are no UTF-8, a sequence cut short among them.
const QByteArray kBinary = QByteArray("\xFF\xFE\x00\xC3\x80\xE2\x82", 7).repeated(50);

// Runs both steps of a read for every case: PostScriptOffset finds where to start, and
// MyParsePhotoshopEPS reads on from there.
TEST(EPSComments, TheImageDataLineIsFoundInTheBytesFromThePostScriptSection)
{
    testsupport::FixtureTree tree;
    const QByteArray line = "%ImageData: 300 200 8 3 0 1 1 \"beginimage\"\r";
    // The second number of a line is not kept: 300 200 8 3 0 1 gives columns 300, depth 8, mode 3,
    // pad channels 0 and block size 1. In the last case the line starts at byte 5 + 1,999,989 =
    // 1,999,994, so the block holds no more of it than %Image.
    const struct {
        const char* name;
        QByteArray bytes;
        OSErr result;
        PhotoshopImageData data;
    } cases[] = {
        { "plain", "%!PS-Adobe-3.0 EPSF-3.0\n" + line, noErr, { 300, 8, 3, 0, 1 } },
        { "after binary data", "%!PS\n" + kBinary + "\n" + line, noErr, { 300, 8, 3, 0, 1 } },
        { "behind a binary header",
            test::BinaryEPS("%!PS\n%ImageData: 640 480 1 1 0 640 1 \"beginimage\"\n"), noErr,
            { 640, 1, 1, 0, 640 } },
        { "words of other lines", "%!PS\n%ImageData:\n  72\n 9 16\r4 2 3\n", noErr,
            { 72, 16, 4, 2, 3 } },
        { "without one", "%!PS\n%%BoundingBox: 0 0 10 10\n" + kBinary, -1, {} },
        { "past the block", "%!PS\n" + QByteArray(kEPSBlockSize, ' ') + line, -1, {} },
        { "cut at the block", "%!PS\n" + QByteArray(kEPSBlockSize - 11, ' ') + line, -1, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tree.add(QString::fromLatin1(c.name) + ".eps", c.bytes);
        PhotoshopImageData data;
        EXPECT_EQ(MyParsePhotoshopEPS(PostScriptOffset(path), path, data), c.result);
        EXPECT_EQ(data.columns, c.data.columns);
        EXPECT_EQ(data.depth, c.data.depth);
        EXPECT_EQ(data.mode, c.data.mode);
        EXPECT_EQ(data.padChannels, c.data.padChannels);
        EXPECT_EQ(data.blockSize, c.data.blockSize);
    }
    // The preview before the PostScript section is not looked at.
    const QString decoy = tree.add("decoy.eps",
        test::BinaryEPS("%!PS\n").replace("MM preview", "%ImageData: 1 1 1 1 0 1 1 \"x\"\n"));
    PhotoshopImageData data;
    EXPECT_EQ(MyParsePhotoshopEPS(PostScriptOffset(decoy), decoy, data), -1);
    // A file that is not there gives fnfErr, which a caller can tell from the -1 for a missing
    // comment.
    EXPECT_EQ(MyParsePhotoshopEPS(0, tree.path("gone.eps"), data), fnfErr);
}

TEST(EPSComments, OnlyInitialSubsetFontsAreCountedAndNamed)
{
    testsupport::FixtureTree tree;
    // Three comments but two fonts: the second Garamond-Bold line ends in AddGlyphs instead of
    // Initial.
    const QString path = tree.add("fonts.eps",
        "%!PS\n" + kBinary + "\n%ADOBeginSubsetFont: Garamond-Bold Initial\n" + kBinary
            + "\r%ADOBeginSubsetFont: Garamond-Bold AddGlyphs\n"
              "%ADOBeginSubsetFont: Futura Initial\n%%EOF");
    std::int32_t count = -1;
    // The stale name and the count of -1 show that the call replaces what it was given.
    QStringList names { "stale" };
    EXPECT_EQ(GetEmbeddedFontsInEPS(path, count, &names), noErr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(names, (QStringList { "Garamond-Bold", "Futura" }));
    const QString none = tree.add("none.eps", "%!PS\n%%DocumentFonts: Futura\n");
    EXPECT_EQ(GetEmbeddedFontsInEPS(none, count, nullptr), -1);
    // The count is set to 0 even when the result is -1; it still held 2 from the file before.
    EXPECT_EQ(count, 0);
}

TEST(EPSComments, AWordEndsAtItsDelimiterOrAt255Bytes)
{
    const QByteArray block = "  first\r\nsecond " + QByteArray(300, 'x') + " last";
    qsizetype position = 0;
    Str255 word {};
    QList<QByteArray> words;
    // The position carries over from call to call, so the 300 x's come out as 255 and then 45 with
    // none lost. The empty word that ends the loop is stored too, hence the last entry expected.
    do {
        MyRead1PSWord(block, position, block.size(), word);
        // A Pascal string: byte 0 is the length, and the text starts at byte 1.
        words << QByteArray(reinterpret_cast<const char*>(word + 1), word[0]);
    } while (word[0] != 0);
    EXPECT_EQ(words,
        (QList<QByteArray> {
            "first", "second", QByteArray(255, 'x'), QByteArray(45, 'x'), "last", "" }));
}

} // namespace
} // namespace carbon::v401
