/*
 * Checks how font and colour sections are taken out of EPS header comments, first from bytes in
 * memory, then from files on disk. The two readers fill the same four outputs, so each is wrapped
 * in a lambda and passed to one helper that gathers the result, counts and texts into a single
 * value. A test then compares a whole outcome at once. The disk cases add what bytes alone can't
 * show: the limit on how much is read, and paths that are absent or not regular files.
 */
#include "scriptapp/engine/EPSFontsAndColors.h"

#include "platform/filemanager/FSSpecs.h"
#include "tests/support/FixtureTree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace scriptapp {
namespace {

struct Sections {
    OSErr result = 0;
    SInt32 fontsCount = 0;
    SInt32 colorsCount = 0;
    std::string fonts;
    std::string colors;

    bool operator==(const Sections&) const = default;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside Sections;
// without it a failed comparison would print raw bytes.
void PrintTo(const Sections& s, std::ostream* os)
{
    *os << "{" << s.result << ", " << s.fontsCount << ", " << s.colorsCount << ", \"" << s.fonts
        << "\", \"" << s.colors << "\"}";
}

// What a reader gives, read back as one value.
template <typename Reader> Sections sectionsOf(Reader read)
{
    Sections s;
    // Both strings start uninitialised and are read back whatever the result, so a reader has to
    // set their length bytes even when it finds nothing or fails.
    Str255 fonts;
    Str255 colors;
    s.result = read(&s.fontsCount, &s.colorsCount, fonts, colors);
    s.fonts = PascalBytes(fonts);
    s.colors = PascalBytes(colors);
    return s;
}

Sections parsed(std::string_view bytes)
{
    return sectionsOf(
        [&](SInt32* fontsCount, SInt32* colorsCount, StringPtr fonts, StringPtr colors) {
            return ParseEPSBytesForFontsAndColors(bytes, fontsCount, colorsCount, fonts, colors);
        });
}

Sections parsedFile(const QString& path)
{
    FSSpec spec;
    // fnfErr is accepted because a specification can name a file that is not there; the case of
    // the absent file needs one, so that the error compared is the reader's own.
    const OSErr made = FSSpecForPath(path, &spec);
    EXPECT_TRUE(made == noErr || made == fnfErr) << path.toStdString();
    return sectionsOf(
        [&](SInt32* fontsCount, SInt32* colorsCount, StringPtr fonts, StringPtr colors) {
            return ParseEPSForFontsAndColors(spec, fontsCount, colorsCount, fonts, colors);
        });
}

const std::string kHeader = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 100\n";

TEST(EPSFontsAndColors, SectionsOfTheHeaderComments)
{
    // Expected values run: result, font lines, colour lines, font text, colour text. Result 0
    // means a section was found, even an empty one, and -1 that none was. Pieces are joined by
    // commas, one for each line. CR and LF each end a line, so "A\r\n%%+B\r\n" yields A, nothing,
    // B, nothing: count 4 and text "A,,B,".
    const struct {
        const char* what;
        std::string body;
        Sections expected;
    } cases[] = {
        { "a deferred list", "%%DocumentFonts: (atend)\n%%EndComments\n",
            { 0, 1, 0, "(atend)", "" } },
        { "continuations and a plain line",
            "%%DocumentFonts:\n%%+Helvetica\n%%+ Times\nplain text\n%%EndComments\n",
            { 0, 3, 0, "Helvetica,Times,plain text", "" } },
        { "lines ended by CR LF give empty pieces",
            "%%DocumentFonts: A\r\n%%+B\r\n%%EndComments\r\n", { 0, 4, 0, "A,,B,", "" } },
        { "two spaces after the colon keep one", "%%DocumentFonts:  Helvetica\n%%EndComments\n",
            { 0, 1, 0, " Helvetica", "" } },
        { "colours only", "%%DocumentCustomColors: X\n%%EndComments\n", { 0, 0, 1, "", "X" } },
        { "lines count, not names",
            "%%DocumentFonts: Helvetica Times-Roman\n%%+ Symbol\n%%EndComments\n",
            { 0, 2, 0, "Helvetica Times-Roman,Symbol", "" } },
        { "both, in either order",
            "%%DocumentCustomColors: Pantone 185\n%%+ Gold\n%%DocumentFonts: Courier\n%%EOF\n",
            { 0, 1, 2, "Courier", "Pantone 185,Gold" } },
        { "lines ended by CR", "%%DocumentFonts: A\r%%+B\r%%EndComments\r",
            { 0, 2, 0, "A,B", "" } },
        { "neither", "%%Title: nothing\n%%EndComments\n", { -1, 0, 0, "", "" } },
        { "a keyword must be a word of its own", "%%%DocumentFonts: A\n%%EndComments\n",
            { -1, 0, 0, "", "" } },
        { "a section left open by the end of the bytes", "%%DocumentFonts: A\n%%+B",
            { 0, 2, 0, "A,B", "" } },
        { "a keyword at the very end", "%%DocumentFonts:", { 0, 0, 0, "", "" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(parsed(kHeader + c.body), c.expected) << c.what;
}

// The texts stop at 255 bytes while the counts go on; a line longer than the text holds is
// still one line.
TEST(EPSFontsAndColors, LongTextsAreCutAndLongLinesCountOnce)
{
    // The second keyword sits inside the first line, past the 255 bytes kept, and must not start a
    // section over. That line counts once and the 100 continuations once each, giving 101.
    std::string body = "%%DocumentFonts: " + std::string(300, 'F') + "%%DocumentFonts: x\n";
    for (int i = 0; i < 100; ++i)
        body += "%%+Font" + std::to_string(i) + "\n";
    body += "%%EndComments\n";
    const Sections s = parsed(kHeader + body);
    EXPECT_EQ(s.result, 0);
    EXPECT_EQ(s.fontsCount, 101);
    EXPECT_EQ(s.fonts.size(), 255u);
    EXPECT_EQ(s.fonts, std::string(255, 'F'));
}

TEST(EPSFontsAndColors, ReadsTheFirst20000BytesOfARegularFileOnly)
{
    testsupport::FixtureTree tree;
    const std::string section = "\n%%DocumentFonts: Early\n%%+Late\n";
    // Sized so that the section's closing newline is the last byte read: 51 bytes of header, 19917
    // of padding and 32 of section make 20000. The newline opening the section ends the padding,
    // which puts the keyword at the start of a line.
    const std::string padding(kEPSBytesRead - kHeader.size() - section.size(), ' ');
    // The fonts begin before byte 20000 and go on after it; the colours come after it.
    const std::string crossing
        = kHeader + padding + section + "%%+Later\n%%DocumentCustomColors: Beyond\n%%EndComments\n";
    // Guards the arithmetic above: if the header or section changed length without the padding
    // following, the case would no longer test the limit.
    ASSERT_EQ(crossing.find("%%+Later"), kEPSBytesRead);
    const QString large = tree.add("large.eps", QByteArray::fromStdString(crossing));
    EXPECT_EQ(parsedFile(large), (Sections { 0, 2, 0, "Early,Late", "" }))
        << "a section cut by the end of the bytes read counts as found";

    const QString small
        = tree.add("small.eps", QByteArray::fromStdString(kHeader + "%%DocumentFonts: A\n%%EOF\n"));
    EXPECT_EQ(parsedFile(small), (Sections { 0, 1, 0, "A", "" }));

    EXPECT_EQ(parsedFile(tree.path("gone.eps")).result, fnfErr);
    EXPECT_EQ(parsedFile(tree.addFolder("folder.eps")).result, ioErr);

    // Nobody writes into the pipe: reading it would wait for ever.
    const QString pipe = tree.path("pipe.eps");
    // An ordinary open for reading blocks too while a pipe has no writer, so ioErr has to come
    // from looking at the file's type.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(parsedFile(pipe), (Sections { ioErr, 0, 0, "", "" }));
}

} // namespace
} // namespace scriptapp
