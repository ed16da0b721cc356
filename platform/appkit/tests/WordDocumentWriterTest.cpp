/*
 * Writes Word documents and has two independent programs, antiword and catdoc, read them back.
 * What they print is compared line by line with the source text, after asRead has made the same
 * replacements in it that the writer is expected to make. Short texts cover breaks, control
 * characters, noncharacters and an absent last paragraph mark, and one very long report covers the
 * file's large-scale structure.
 */
#include "platform/appkit/WordDocumentWriter.h"

#include "platform/appkit/DataFile.h"
#include "platform/appkit/WriterInput.h"
#include "platform/appkit/tests/TextWriterFixtures.h"
#include "tests/support/FixtureTree.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace appkit;
using namespace textwriters;

namespace {

// The lines that antiword (tabs kept, no wrapping) and catdoc (empty lines left out) read.
struct ReadBack {
    // Stays empty when the reader gave no output to use, which keeps a failed reader apart from a
    // document without text.
    std::optional<QStringList> antiword;
    std::optional<QStringList> catdoc;
};

ReadBack readBack(const QString& path)
{
    ReadBack lines;
    if (const auto out = readerOutput(QStringLiteral("antiword"),
            { QStringLiteral("-w"), QStringLiteral("0"), QStringLiteral("-m"),
                QStringLiteral("UTF-8.txt"), path }))
        lines.antiword = linesOf(decodeUnits(*out), false);
    if (const auto out = readerOutput(QStringLiteral("catdoc"),
            { QStringLiteral("-w"), QStringLiteral("-d"), QStringLiteral("utf-8"), path }))
        lines.catdoc = linesOf(decodeUnits(*out), true);
    return lines;
}

// The text as the readers show it: line and paragraph separators start new lines, U+FFFD
// stands for the control characters, the noncharacters and lone surrogates.
QString asRead(const AttributedText& text)
{
    QString shown;
    // Going through UCS-4 joins surrogate pairs first, so an emoji is tested as one character and
    // not taken for two lone surrogates.
    for (const char32_t code : text.string().toUcs4()) {
        if (code == 0x2028 || code == 0x2029)
            shown += u'\n';
        else if ((code < 0x20 && code != u'\t' && code != u'\r' && code != u'\n')
            || isNoncharacter(code) || (code >= 0xD800 && code <= 0xDFFF))
            shown += QChar(0xFFFD);
        else
            shown += QString::fromUcs4(&code, 1);
    }
    return shown;
}

} // namespace

TEST(WordDocumentWriter, AntiwordAndCatdocReadBackEveryCharacter)
{
    testsupport::FixtureTree folder;
    AttributedText breaks;
    breaks.append(u"1\r\n2\u20283\t4\u0007 5\n6\u20297");
    AttributedText unterminated;
    unterminated.append(u"no paragraph mark ✔");
    // Readers stop at a noncharacter: nothing after it would be read.
    AttributedText noncharacters;
    // A string literal cannot name a surrogate by its code, so the lone one is appended as a
    // QChar. The g after it keeps it unpaired, and the letters in between show whether reading
    // went on past each replaced character.
    noncharacters.append(QString::fromUtf16(u"a\uFFFEb\uFFFFc\uFDD0d\U0001FFFFe\U0010FFFEf")
        + QChar(0xD800) + QString::fromUtf16(u"g\U0001F600h"));
    const struct {
        const char* name;
        AttributedText text;
        QString path;
    } cases[] = {
        { "sample report", sampleReport(6),
            samplesFolder() + QStringLiteral("/writer-sample.doc") },
        { "empty", AttributedText(), folder.path(QStringLiteral("empty.doc")) },
        { "breaks and controls", breaks, folder.path(QStringLiteral("breaks.doc")) },
        { "no last paragraph mark", unterminated, folder.path(QStringLiteral("plain.doc")) },
        { "noncharacters", noncharacters, folder.path(QStringLiteral("noncharacters.doc")) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QByteArray> document = wordDocumentFromAttributedText(c.text, kLetter);
        ASSERT_TRUE(document);
        ASSERT_TRUE(writeToFileAtomically(*document, c.path));
        const ReadBack lines = readBack(c.path);
        ASSERT_TRUE(lines.antiword);
        ASSERT_TRUE(lines.catdoc);
        EXPECT_EQ(*lines.antiword, linesOf(asRead(c.text), false));
        // catdoc's lines are compared without the empty ones on both sides, so the number of blank
        // lines is checked through antiword alone.
        EXPECT_EQ(*lines.catdoc, linesOf(asRead(c.text), true));
    }
}

TEST(WordDocumentWriter, LongReportSpansManyPropertyPagesAndFatSectors)
{
    // 60,000 rows: thousands of character and paragraph pages, and more FAT sectors than
    // the compound file's header can list.
    const AttributedText report = sampleReport(60000);
    const std::optional<QByteArray> document = wordDocumentFromAttributedText(report, kLetter);
    ASSERT_TRUE(document);
    // The field at 0x2C of a compound file's header counts the FAT sectors. The header itself has
    // room to list 109 of them, so a higher count proves that the writer had to continue the list
    // in sectors of its own.
    EXPECT_GT(qFromLittleEndian<quint32>(document->constData() + 0x2C), 109u);
    testsupport::FixtureTree folder;
    const QString path = folder.path(QStringLiteral("long.doc"));
    ASSERT_TRUE(writeToFileAtomically(*document, path));
    const ReadBack lines = readBack(path);
    ASSERT_TRUE(lines.antiword);
    ASSERT_TRUE(lines.catdoc);
    // As plain conditions these do not print hundreds of thousands of lines when they fail.
    EXPECT_TRUE(*lines.antiword == linesOf(report.string(), false));
    EXPECT_TRUE(*lines.catdoc == linesOf(report.string(), true));
}
