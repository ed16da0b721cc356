/*
 * Checks EPS comments in two stages: parsing text or a file into EPSComments, and applying those
 * comments to a record. The parsing tests compare whole EPSComments values, so a field that should
 * stay unset is checked as well as one that should be filled. The applying tests start from a
 * record with known host values, which shows whether a value was replaced or kept. Files are
 * written into a temporary tree, and the large ones place keywords near the marks where reading in
 * pieces could lose them.
 */
#include "browser/files/EPSParsing.h"

#include "browser/core/DimensionTexts.h"
#include "browser/core/picinfo.h"
#include "tests/support/FixtureTree.h"

#include <QLocale>
#include <QRegularExpression>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Holds continuation lines both with and without a space after "%%+", and a high-resolution box
// whose fractions must not reach the expected size.
const QByteArray kIllustratorHeader = "%!PS-Adobe-3.0 EPSF-3.0\n"
                                      "%%Creator: Drawing program\n"
                                      "%%BoundingBox: 0 0 612 792\n"
                                      "%%HiResBoundingBox: 0 0 612.5 792.25\n"
                                      "%%DocumentFonts: Helvetica Times-Roman\n"
                                      "%%+ Courier\n"
                                      "%%+Symbol\n"
                                      "%%DocumentCustomColors: (PANTONE 185 C)\n"
                                      "%%+ (Spot Blue)\n"
                                      "%%EndComments\n"
                                      "%%BeginProlog\n";

// What the header above must give: names on one font line stay together as one entry, each
// continuation adds an entry, and the parentheses come off the colour names. Image data and subset
// fonts stay unset.
EPSComments illustratorComments()
{
    EPSComments c;
    c.boundingBox = EPSSize { 612, 792 };
    c.fonts = QStringList { "Helvetica Times-Roman", "Courier", "Symbol" };
    c.customColors = QStringList { "PANTONE 185 C", "Spot Blue" };
    return c;
}

// The text is taken by value, so replacing the line ends leaves the shared header unchanged for
// the other cases.
QByteArray withLineEnds(QByteArray text, const char* lineEnd)
{
    return text.replace("\n", lineEnd);
}

// Counts from 1: a count of 2 gives "%%+ Font1" and "%%+ Font2".
QByteArray continuationLines(int count)
{
    QByteArray lines;
    for (int i = 1; i <= count; ++i)
        lines += "%%+ Font" + QByteArray::number(i) + "\n";
    return lines;
}

struct ParseCase {
    const char* name;
    QByteArray text;
    EPSComments expected;
};

// The expected values differ on purpose between an unset list, whose keyword gave nothing, and a
// set but empty one. Comparing whole structures keeps the two apart.
std::vector<ParseCase> parseCases()
{
    // "(atend)" counts as a list that was found and is empty. The values in the trailer are not
    // picked up: neither Helvetica nor Gold appears, and the box stays unset.
    EPSComments atend;
    atend.fonts = QStringList();
    atend.customColors = QStringList();

    // The first, third and fourth numbers of the line are kept, so 3000 does not appear. Parsing
    // stops at this line, which leaves the font list and the subset font after it unset.
    EPSComments imageData;
    imageData.boundingBox = EPSSize { 576, 720 };
    imageData.imageData = EPSImageData { 2400, 8, 3, false };

    // Four numbers are too few for an image data line. It is passed over without ending the
    // parsing, so the fonts on the next line are still found.
    EPSComments shortImageData;
    shortImageData.fonts = QStringList { "Helvetica" };

    // The column count keeps its fraction. The last field is true here, where the fifth and sixth
    // numbers are 0 and 1, and false above, where they are 1 and 2400.
    EPSComments jpeg;
    jpeg.imageData = EPSImageData { 1200.5f, 8, 3, true };

    // MyriadPro-Regular comes up twice in the text and is listed once. "Lonely" has no word after
    // its name and is left out.
    EPSComments subset;
    subset.boundingBox = EPSSize { 90, 40 };
    subset.subsetFonts = QStringList { "MyriadPro-Regular", "Minion-Bold" };

    // Two keywords with nothing between them make an empty piece, which ends the search, so
    // "Second" is not listed.
    EPSComments emptyPiece;
    emptyPiece.subsetFonts = QStringList { "First" };

    // The cap counts continuation lines, not entries: Helvetica and Font1 to Font100 make 101
    // entries, and Font101 to Font150 are dropped.
    EPSComments capped;
    capped.fonts = QStringList { "Helvetica" };
    for (int i = 1; i <= 100; ++i)
        capped.fonts->append("Font" + QString::number(i));

    // The second font keyword ends the first list and does not start another, so C and D are
    // missing.
    EPSComments pieceEnd;
    pieceEnd.fonts = QStringList { "A", "B" };

    // Encodings are settled entry by entry: the lone byte A8 reads as the Mac Roman registered
    // sign, while the pair C3 BC in the next entry reads as a UTF-8 "ü". QByteArrayLiteral keeps
    // the NUL among the trailing bytes, where a plain C string would end.
    EPSComments nonAscii;
    nonAscii.boundingBox = EPSSize { 100, 50 };
    nonAscii.customColors = QStringList { "Pantone\u00AE Red", "Gr\u00FCn" };

    // "()" adds no entry, yet the continuation after it still counts. Doubled parentheses come off
    // completely, so "((Gold))" gives "Gold".
    EPSComments colourEdges;
    colourEdges.customColors = QStringList { "Black", "Gold" };

    // The size is the difference of the corners: 20 - 10 = 10 wide and 20 - 0 = 20 high. A font
    // keyword at the very end of the text leaves the list unset rather than empty.
    EPSComments noFontText;
    noFontText.boundingBox = EPSSize { 10, 20 };

    return {
        { "drawing header", kIllustratorHeader, illustratorComments() },
        { "classic Mac line ends", withLineEnds(kIllustratorHeader, "\r"), illustratorComments() },
        { "DOS line ends", withLineEnds(kIllustratorHeader, "\r\n"), illustratorComments() },
        { "lists deferred to the trailer",
            "%%BoundingBox: (atend)\n%%DocumentFonts: (atend)\n"
            "%%DocumentCustomColors: (atend)\n%%EndComments\nshowpage\n%%Trailer\n"
            "%%BoundingBox: 0 0 10 10\n%%DocumentFonts: Helvetica\n"
            "%%DocumentCustomColors: (Gold)\n",
            atend },
        { "image data ends parsing",
            "%%BoundingBox: 0 0 576 720\n"
            "%ImageData: 2400 3000 8 3 1 2400 1 \"beginimage\"\n"
            "%%DocumentFonts: Helvetica\n%ADOBeginSubsetFont: Myriad Initial\n",
            imageData },
        { "short image data line", "%ImageData: 100 100 8 3\n%%DocumentFonts: Helvetica\n",
            shortImageData },
        { "JPEG image data", "%ImageData: 1200.5 800 8 3 0 1 1 \"beginimage\"\n", jpeg },
        { "subset fonts",
            "%%BoundingBox: 0 0 90 40\n%%BeginResource: font MyriadPro-Regular\n"
            "%ADOBeginSubsetFont: MyriadPro-Regular Initial\n<binary>\n%ADOEndSubsetFont\n"
            "%ADOBeginSubsetFont: MyriadPro-Regular AddGlyphs\n"
            "%ADOBeginSubsetFont: Minion-Bold InitialSet\n"
            "%ADOBeginSubsetFont: Lonely\n",
            subset },
        { "subset fonts end at an empty piece",
            "%ADOBeginSubsetFont: First Initial\n"
            "%ADOBeginSubsetFont:%ADOBeginSubsetFont: Second Initial\n",
            emptyPiece },
        { "continuation lines are capped at 100",
            "%%DocumentFonts: Helvetica\n" + continuationLines(150), capped },
        { "a list ends with its piece", "%%DocumentFonts: A\n%%+ B\n%%DocumentFonts: C\n%%+ D\n",
            pieceEnd },
        { "bytes outside ASCII",
            QByteArrayLiteral("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 50\n"
                              "%%DocumentCustomColors: (Pantone\xA8 Red)\n%%+ (Gr\xC3\xBCn)\n"
                              "%%EndComments\n\x80\xFF\x00\x01 binary image bytes \xC5\xD0"),
            nonAscii },
        { "colour lines that are empty or atend",
            "%%DocumentCustomColors: ()\n%%+ (Black)\n%%+ ((Gold))\n", colourEdges },
        { "keywords without text after them",
            "%%BoundingBox: 10 0 20 20\n%%DocumentFonts:", noFontText },
        { "no comments at all", "plain bytes\n", EPSComments() },
    };
}

TEST(EPSParsing, ParsesTheComments)
{
    for (const ParseCase& c : parseCases())
        EXPECT_EQ(ParseEPSComments(c.text), c.expected) << c.name;
}

// The box's corners lie almost 2^64 apart, more than a 64-bit difference can hold, so no box is
// given. The image data line still counts, with 0 columns for a number out of range, and the
// assertion guards the access to it.
TEST(EPSParsing, HostileNumbersGiveNoSize)
{
    const EPSComments c
        = ParseEPSComments("%%BoundingBox: -9223372036854775807 0 9223372036854775807 10\n"
                           "%ImageData: 1e999 nan 8 3 0 1\n");
    EXPECT_EQ(c.boundingBox, std::nullopt);
    ASSERT_TRUE(c.imageData);
    EXPECT_EQ(c.imageData->columns, 0);
}

// Subset fonts live all through the file: they are found past the header window and where
// the keyword straddles the pieces the file is read in.
TEST(EPSParsing, FindsSubsetFontsAcrossALargeFile)
{
    QByteArray text = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 20\n";
    // The keyword is 20 bytes long. The first starts 7 bytes before the 1 MiB mark and so crosses
    // it; the second starts 30 bytes before 2 MiB, which puts the mark inside the word "Initial";
    // the third starts exactly on a mark.
    const qsizetype positions[] = { 1024 * 1024 - 7, 2 * 1024 * 1024 - 30, 5 * 1024 * 1024 };
    for (int i = 0; i < 3; ++i) {
        // The padding is measured from the current size, so each keyword starts exactly at its
        // position. The positions must therefore ascend, with room for the line before.
        text.append(positions[i] - text.size(), 'x');
        text += "%ADOBeginSubsetFont: Font" + QByteArray::number(i) + " Initial\n";
    }
    text.append(1000, 'y');
    const QStringList expected { "Font0", "Font1", "Font2" };

    // The text in memory and the file must give the same fonts in the same order, though only the
    // file is read in pieces.
    EXPECT_EQ(ParseEPSComments(text).subsetFonts, expected);
    testsupport::FixtureTree tree;
    const std::optional<EPSComments> fromFile = ReadEPSComments(tree.add("large.eps", text));
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->subsetFonts, expected);
    EXPECT_EQ(fromFile->boundingBox, (EPSSize { 10, 20 }));
}

// Asked for the whole text, the header comments are looked for past the header window, one
// of them straddling its end; otherwise they lie beyond what is read.
TEST(EPSParsing, HeaderCommentsPastTheWindowWhenTheWholeTextIsAsked)
{
    QByteArray text = "%!PS-Adobe-3.0 EPSF-3.0\n";
    // Leaves five bytes of the window free, so it ends inside the keyword, after "%%Bou".
    text.append(kEPSHeaderWindow - 5 - text.size(), 'x');
    text += "%%BoundingBox: 0 0 612 792\n";
    text.append(3 * 1024 * 1024, 'y');
    text += "%ImageData: 1200 800 8 3 0 1 1 \"beginimage\"\n";
    testsupport::FixtureTree tree;
    const QString path = tree.add("deep.eps", text);
    // Both entries must have one type for the list, so the parser's plain result is wrapped in an
    // optional like the file reader's.
    for (const std::optional<EPSComments>& whole :
        { std::optional(ParseEPSComments(text, kEPSWholeText)),
            ReadEPSComments(path, kEPSWholeText) }) {
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->boundingBox, (EPSSize { 612, 792 }));
        EXPECT_EQ(whole->imageData, (EPSImageData { 1200, 8, 3, true }));
    }
    // With the default window neither comment is found. The file was still read, so the answer is
    // a set of empty comments and not nullopt.
    EXPECT_EQ(ParseEPSComments(text), EPSComments());
    EXPECT_EQ(ReadEPSComments(path), EPSComments());
}

// A DOS binary EPS: a 30-byte header, here a TIFF preview before the PostScript section and
// bytes after it, neither of which belongs to the PostScript text.
QByteArray binaryEPS(const QByteArray& postScript, qint64 postScriptLength)
{
    // Both neighbours are bait: a parser that strayed into the preview could report a 1 by 1 box,
    // and one that ran past the section would list the font "Trailing".
    const QByteArray preview = "MM\x01\x02 %%BoundingBox: 0 0 1 1\n\x80\x81";
    const QByteArray after = "\n%ADOBeginSubsetFont: Trailing Initial\n";
    QByteArray bytes("\xC5\xD0\xD3\xC6", 4);
    // The first two fields are the start and length of the PostScript section, the last two those
    // of the preview. The PostScript starts after the 30 header bytes and the preview. Its length
    // is passed in, so a test can claim more than there is.
    const quint32 fields[6] = { quint32(30 + preview.size()), quint32(postScriptLength), 0, 0, 30,
        quint32(preview.size()) };
    for (const quint32 v : fields) {
        // Four bytes are added first and then overwritten in place, which fixes the byte order
        // whatever the machine's own.
        bytes.append(4, '\0');
        qToLittleEndian(v, bytes.data() + bytes.size() - 4);
    }
    // Completes the header: 4 signature bytes, 6 fields of 4 bytes and these 2 make 30.
    bytes += "\xFF\xFF";
    return bytes + preview + postScript + after;
}

TEST(EPSParsing, ReadsFiles)
{
    testsupport::FixtureTree tree;
    EXPECT_EQ(ReadEPSComments(tree.add("ascii.eps", kIllustratorHeader)), illustratorComments());

    const QByteArray postScript = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 300 200\n";
    EPSComments binary;
    binary.boundingBox = EPSSize { 300, 200 };
    EXPECT_EQ(
        ReadEPSComments(tree.add("binary.eps", binaryEPS(postScript, postScript.size()))), binary);
    // A section that claims more than the file holds is read to the end of the file.
    const std::optional<EPSComments> overlong
        = ReadEPSComments(tree.add("overlong.eps", binaryEPS(postScript, 1 << 30)));
    ASSERT_TRUE(overlong);
    EXPECT_EQ(overlong->boundingBox, binary.boundingBox);
    // The section now runs to the end of the file and takes in the bytes after the PostScript, so
    // their font is listed. With the exact length above it is not.
    EXPECT_EQ(overlong->subsetFonts, QStringList { "Trailing" });

    QByteArray noSection = binaryEPS(postScript, postScript.size());
    // Offset 4 is the first field after the signature, the section's start. Pointing it far past
    // the end leaves no section to read, which gives nullopt rather than empty comments.
    qToLittleEndian(quint32(1 << 30), noSection.data() + 4);
    EXPECT_EQ(ReadEPSComments(tree.add("nosection.eps", noSection)), std::nullopt);
    EXPECT_EQ(ReadEPSComments(tree.path("gone.eps")), std::nullopt);
    EXPECT_EQ(ReadEPSComments(tree.addFolder("folder.eps")), std::nullopt);
}

// Shares a starting record and a fixed locale among the tests that apply comments. The C locale
// makes texts such as "576.0 pt" the same on every machine; afterwards the default goes back to
// the system's locale.
class ApplyEPSCommentsTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // A record as the scan leaves it before parsing: InDesign's values are in place.
    static picinfo scannedRecord(float scaleX, float scaleY)
    {
        // The values are chosen to differ from most parsed results: 72 dpi and 144 dpi in a result
        // mean that the host's numbers were kept.
        picinfo r;
        r.format = "EPS";
        r.colorSpace = "CMYK";
        r.resolution = 72;
        r.resolutionText = "72 dpi";
        r.effectiveResolution = 144;
        r.effectiveResolutionText = "144 dpi";
        r.scaleX = scaleX;
        r.scaleY = scaleY;
        return r;
    }
};

// Resolution is columns over box width times 72: 2400 / 576 * 72 = 300. The effective one divides
// by the horizontal scale, 300 / 0.5 = 600; the vertical 40 % would give 750. A flipped picture
// counts by the size of its scale, and a scale of 0 leaves the effective value as it was. For the
// JPEG, 1200 / 612 * 72 = 141.2 shows as 141.
TEST_F(ApplyEPSCommentsTest, ImageDataGivesColourSpaceAndResolutions)
{
    // The fourth number picks the colour space, except that 1 also needs the third: "1 1 1 1" is
    // Bitmap and "1 1 8 1" Grayscale. Rows without a usable box keep both resolutions, while a row
    // with a box but no columns shows "-" for both.
    const struct {
        const char* name;
        QByteArray text;
        float scaleX, scaleY;
        const char* format;
        const char* colorSpace;
        const char* resolution;
        const char* effective;
    } cases[] = {
        { "RGB at 50 % and 40 %", "%%BoundingBox: 0 0 576 720\n%ImageData: 2400 3000 8 3 1 2400",
            50, 40, "EPS", "RGB", "300 dpi", "600 dpi" },
        { "flipped", "%%BoundingBox: 0 0 576 720\n%ImageData: 2400 3000 8 3 1 2400", -50, 40, "EPS",
            "RGB", "300 dpi", "600 dpi" },
        { "JPEG encoded", "%%BoundingBox: 0 0 612 792\n%ImageData: 1200 800 8 3 0 1 1", 100, 100,
            "EPS JPEG Compressed", "RGB", "141 dpi", "141 dpi" },
        { "not placed yet", "%%BoundingBox: 0 0 576 720\n%ImageData: 2400 3000 8 4 1 2400", 0, 0,
            "EPS", "CMYK", "300 dpi", "144 dpi" },
        { "no bounding box", "%ImageData: 2400 3000 8 3 1 2400", 50, 50, "EPS", "RGB", "72 dpi",
            "144 dpi" },
        { "zero-width box", "%%BoundingBox: 5 0 5 720\n%ImageData: 2400 3000 8 3 1 2400", 50, 50,
            "EPS", "RGB", "72 dpi", "144 dpi" },
        { "no columns", "%%BoundingBox: 0 0 576 720\n%ImageData: x 3000 8 3 1 2400", 50, 50, "EPS",
            "RGB", "-", "-" },
        { "bitmap", "%ImageData: 1 1 1 1 1 1", 100, 100, "EPS", "Bitmap", "72 dpi", "144 dpi" },
        { "grayscale", "%ImageData: 1 1 8 1 1 1", 100, 100, "EPS", "Grayscale", "72 dpi",
            "144 dpi" },
        { "Lab", "%ImageData: 1 1 8 2 1 1", 100, 100, "EPS", "LAB Color", "72 dpi", "144 dpi" },
        { "multichannel", "%ImageData: 1 1 8 5 1 1", 100, 100, "EPS", "Multichannel", "72 dpi",
            "144 dpi" },
        { "other mode", "%ImageData: 1 1 8 9 1 1", 100, 100, "EPS", "Unknown", "72 dpi",
            "144 dpi" },
    };
    for (const auto& c : cases) {
        picinfo r = scannedRecord(c.scaleX, c.scaleY);
        ApplyEPSComments(r, ParseEPSComments(c.text));
        EXPECT_TRUE(r.epsImageDataRead) << c.name;
        EXPECT_EQ(r.format, c.format) << c.name;
        EXPECT_EQ(r.colorSpace, c.colorSpace) << c.name;
        EXPECT_EQ(r.resolutionText, c.resolution) << c.name;
        EXPECT_EQ(r.effectiveResolutionText, c.effective) << c.name;
    }

    // Checks the number behind the rounded text, and that the pixel size comes from the box, 612
    // by 792, not from the 1200 by 800 of the image data.
    picinfo r = scannedRecord(50, 40);
    ApplyEPSComments(
        r, ParseEPSComments("%%BoundingBox: 0 0 612 792\n%ImageData: 1200 800 8 3 0 1"));
    EXPECT_FLOAT_EQ(r.resolution, 1200.0f / 612.0f * 72.0f);
    EXPECT_EQ(r.pixelWidth, 612);
    EXPECT_EQ(r.pixelHeight, 792);
    EXPECT_TRUE(r.pixelSizeKnown);
}

// Boxes and image data lines that describe no picture: the list shows "-" for them, never a
// negative, infinite or saturated number, and knows no size it could compute with.
TEST_F(ApplyEPSCommentsTest, HostileBoxesAndImageDataShowNoNumbers)
{
    // Two rows overflow a float only in the arithmetic. A width of 3e38 over a box 1 pt wide,
    // times 72, passes the largest float of about 3.4e38. A scale of 1e-37 % spoils just the
    // effective value, so the 300 dpi stays.
    const struct {
        const char* name;
        QByteArray comments;
        float scale;
        const char* dimensions;
        const char* resolution;
        const char* effective;
    } cases[] = {
        { "sound box", "%%BoundingBox: 0 0 576 720\n%ImageData: 2400 3000 8 3 1 2400\n", 50,
            "576.0 pt \u00D7 720.0 pt", "300 dpi", "600 dpi" },
        // Without a size InDesign's resolutions stay.
        { "reversed box", "%%BoundingBox: 300 0 0 200\n%ImageData: 2400 3000 8 3 1 2400\n", 50, "-",
            "72 dpi", "144 dpi" },
        { "reversed height", "%%BoundingBox: 0 720 576 0\n", 50, "-", "72 dpi", "144 dpi" },
        { "zero box", "%%BoundingBox: 0 0 0 0\n%ImageData: 2400 3000 8 3 1 2400\n", 50, "-",
            "72 dpi", "144 dpi" },
        { "not numbers", "%%BoundingBox: 0 0 nan inf\n", 50, "-", "72 dpi", "144 dpi" },
        { "saturated", "%%BoundingBox: 0 0 -99999999999999999999 10\n", 50, "-", "72 dpi",
            "144 dpi" },
        { "far too large", "%%BoundingBox: 0 0 9999999999 10\n", 50, "-", "72 dpi", "144 dpi" },
        // The box is sound; the image data's width is not.
        { "overflowing width", "%%BoundingBox: 0 0 1 1\n%ImageData: 3e38 1 8 3 1 1\n", 50,
            "1.0 pt \u00D7 1.0 pt", "-", "-" },
        { "negative width", "%%BoundingBox: 0 0 576 720\n%ImageData: -2400 3000 8 3 1 1\n", 50,
            "576.0 pt \u00D7 720.0 pt", "-", "-" },
        { "vanishing scale", "%%BoundingBox: 0 0 576 720\n%ImageData: 2400 3000 8 3 1 1\n", 1e-37f,
            "576.0 pt \u00D7 720.0 pt", "300 dpi", "-" },
    };
    testsupport::FixtureTree tree;
    // Matches a minus sign followed by a digit, and the words for infinity and not-a-number in
    // either case. The lone "-" shown for no value does not match.
    const QRegularExpression noNumber("-\\d|inf|nan", QRegularExpression::CaseInsensitiveOption);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These cases go through a file, so the reader and the parser are both covered before the
        // record is changed.
        const std::optional<EPSComments> comments = ReadEPSComments(
            tree.add("picture.eps", "%!PS-Adobe-3.0 EPSF-3.0\n" + c.comments + "%%EndComments\n"));
        ASSERT_TRUE(comments);
        picinfo r = scannedRecord(c.scale, c.scale);
        // Shown in the cell only while pixelSizeKnown stays false; a sound box leads to the
        // formatted size instead.
        r.dimensionsText = "-";
        ApplyEPSComments(r, *comments);
        // The Dimensions cell, in points.
        const QString dimensions = r.pixelSizeKnown
            ? formattedDimensionsString(r.pixelWidth, r.pixelHeight, 6, 0, 0)
            : r.dimensionsText;
        EXPECT_EQ(dimensions, c.dimensions);
        EXPECT_EQ(r.resolutionText, c.resolution);
        EXPECT_EQ(r.effectiveResolutionText, c.effective);
        for (const QString& text : { dimensions, r.resolutionText, r.effectiveResolutionText })
            EXPECT_FALSE(noNumber.match(text).hasMatch()) << text.toStdString();
        // The numbers are checked apart from the texts, as an infinite or negative one could hide
        // behind a "-".
        EXPECT_TRUE(std::isfinite(r.resolution) && r.resolution >= 0);
        EXPECT_TRUE(std::isfinite(r.effectiveResolution) && r.effectiveResolution >= 0);
    }
}

TEST_F(ApplyEPSCommentsTest, ListsWithTheirCountsAndFlags)
{
    // The subset font stands after the end of the header comments and is still found. Each list
    // must arrive with its own count and flag.
    picinfo r = scannedRecord(100, 100);
    ApplyEPSComments(
        r, ParseEPSComments(kIllustratorHeader + "%ADOBeginSubsetFont: Myriad Initial\n"));
    EXPECT_EQ(r.details->epsFonts, (QStringList { "Helvetica Times-Roman", "Courier", "Symbol" }));
    EXPECT_EQ(r.details->epsFontCount, 3);
    EXPECT_TRUE(r.details->epsFontsRead);
    EXPECT_EQ(r.details->epsCustomColors, (QStringList { "PANTONE 185 C", "Spot Blue" }));
    EXPECT_EQ(r.details->epsCustomColorCount, 2);
    EXPECT_TRUE(r.details->epsCustomColorsRead);
    EXPECT_EQ(r.details->epsSubsetFonts, QStringList { "Myriad" });
    EXPECT_EQ(r.details->epsSubsetFontCount, 1);
    EXPECT_TRUE(r.details->epsSubsetFontsRead);
    // The header has no image data line, so the flag stays false and the host's resolution is
    // kept.
    EXPECT_FALSE(r.epsImageDataRead);
    EXPECT_EQ(r.resolutionText, "72 dpi");

    // A re-read of the same picture: the scan has reset the flags and counts. Lists found
    // empty replace the old ones; a list whose keyword is gone stays unread.
    r.details.edit().epsFontsRead = r.details.edit().epsCustomColorsRead
        = r.details.edit().epsSubsetFontsRead = false;
    r.details.edit().epsFontCount = r.details.edit().epsCustomColorCount
        = r.details.edit().epsSubsetFontCount = 0;
    ApplyEPSComments(r, ParseEPSComments("%%DocumentFonts: (atend)\n"));
    EXPECT_EQ(r.details->epsFonts, QStringList());
    EXPECT_EQ(r.details->epsFontCount, 0);
    // An empty list does not count as read: "(atend)" clears the three old fonts but leaves the
    // flag false, as the reset left it.
    EXPECT_FALSE(r.details->epsFontsRead);
    EXPECT_FALSE(r.details->epsCustomColorsRead);
    EXPECT_EQ(r.details->epsCustomColorCount, 0);
    EXPECT_FALSE(r.details->epsSubsetFontsRead);
}

} // namespace
