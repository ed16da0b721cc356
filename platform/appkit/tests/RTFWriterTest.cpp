/*
 * Checks the RTF writer in two ways: by letting unrtf read a sample report back, and by comparing
 * the written bytes with exact expected strings. The byte tests cover escaping, the font and
 * colour tables and the control words between runs. The last test goes through
 * dataFromAttributedText, which picks the paper from the locale, for both RTF and the Word format.
 */
#include "platform/appkit/RTFWriter.h"

#include "platform/appkit/DataFile.h"
#include "platform/appkit/TextDocumentData.h"
#include "platform/appkit/WordDocumentWriter.h"
#include "platform/appkit/tests/TextWriterFixtures.h"

#include <QTextDocument>

#include <gtest/gtest.h>

using namespace appkit;
using namespace textwriters;

TEST(RTFWriter, UnrtfReadsBackTheTextAndTheAttributesThatMatter)
{
    const AttributedText report = sampleReport(6);
    const QString path = samplesFolder() + QStringLiteral("/writer-sample.rtf");
    ASSERT_TRUE(writeToFileAtomically(RTFFromAttributedText(report, kLetter), path));
    const auto html = readerOutput(QStringLiteral("unrtf"), { QStringLiteral("--html"), path });
    ASSERT_TRUE(html);
    QTextDocument document;
    document.setHtml(QString::fromUtf8(*html));

    // unrtf shows a tab as a run of spaces, and the end of the centred heading as a line of
    // its own.
    const auto words = [](const QString& text) {
        QStringList lines = wordsByLine(text);
        lines.removeAll(QString());
        return lines;
    };
    EXPECT_EQ(words(document.toPlainText()), words(report.string()));

    expectSampleAttributes(document, 6);
}

TEST(RTFWriter, WritesPlainAsciiWithSignedUnicodeEscapesAndEscapedSpecials)
{
    struct Case {
        const char16_t* text;
        const char* written;
    } cases[] = {
        { u"a\\b{c}", "a\\\\b\\{c\\}" },
        { u"é", "\\u233\\'3f" },
        { u"✔ OK", "\\u10004\\'3f OK" },
        { u"\u7FFF\u8000\uFFFD", "\\u32767\\'3f\\u-32768\\'3f\\u-3\\'3f" },
        { u"📷", "\\u-10179\\'3f\\u-8969\\'3f" }, // U+1F4F7 as its surrogate pair
        { u"x\u0001\u001Fy", "x\\u-3\\'3f\\u-3\\'3fy" },
        { u"1\t2", "1\\tab 2" },
        { u"1\r2\n3\r\n4\u20295", "1\\par\n2\\par\n3\\par\n4\\par\n5" },
        { u"1\u20282", "1\\line 2" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        AttributedText text;
        text.append(QString::fromUtf16(c.text));
        const QByteArray rtf = RTFFromAttributedText(text, kLetter);
        // The text starts after the five characters of the first colour selection. If that is not
        // found, indexOf gives -1 and body is 4, which the assertion below catches.
        const qsizetype body = rtf.indexOf("\\cf1 ") + 5;
        ASSERT_GT(body, 5);
        // The last two bytes close the document and are not part of the text.
        EXPECT_EQ(rtf.mid(body, rtf.size() - body - 2), QByteArray(c.written));
        for (const char byte : rtf)
            EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte < 0x7F)) << int(byte);
    }
}

TEST(RTFWriter, TablesHoldEachFontAndColourOnceAndNamesAreEscaped)
{
    AttributedText text;
    TextAttributes odd;
    // The name holds letters outside ASCII, braces and a semicolon. The semicolon ends an entry in
    // the font table, so it is expected to be dropped from the name, while the rest is escaped.
    odd.fontFamily = QStringLiteral("Ünï{Font};x");
    odd.foregroundColor = kRed;
    TextAttributes bold = odd;
    bold.bold = true;
    for (int i = 0; i < 3; ++i) {
        text.append(u"a", odd);
        text.append(u"b", bold);
        text.append(u"c");
    }
    const QByteArray rtf = RTFFromAttributedText(text, kLetter);
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 Helvetica;}"
                             "{\\f1\\fnil\\fcharset0 \\u220\\'3fn\\u239\\'3f\\{Font\\}x;}}"));
    // The empty entry before the first semicolon is colour 0, the reader's default, so black is
    // \cf1 and red \cf2.
    EXPECT_TRUE(rtf.contains("{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"));
    // Only what changes is written again.
    EXPECT_TRUE(rtf.contains("\\f1\\cf2 a\\b b\\f0\\b0\\cf1 c\\f1\\cf2 a"));
}

TEST(TextDocumentData, LaysTheDocumentOutOnTheLocalesPaper)
{
    AttributedText text;
    text.append(u"x");
    // The setting stays in the environment of this process after the test.
    qputenv("LC_ALL", "C.UTF-8"); // A4
    // Starts at -1 so that the 0 expected later proves the call has set it.
    qint64 error = -1;
    const std::optional<QByteArray> rtf
        = dataFromAttributedText(text, NSRTFTextDocumentType, &error);
    ASSERT_TRUE(rtf);
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(rtf->contains("\\paperw11906\\paperh16838"));
    const std::optional<QByteArray> doc
        = dataFromAttributedText(text, NSDocFormatTextDocumentType, &error);
    ASSERT_TRUE(doc);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(doc, wordDocumentFromAttributedText(text, { 11906, 16838 }));
}
