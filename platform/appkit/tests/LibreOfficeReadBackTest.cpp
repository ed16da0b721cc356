// LibreOffice reads both written formats back: slower than the small readers (a few seconds),
// so it is one test (ctest -R LibreOffice).

#include "platform/appkit/DataFile.h"
#include "platform/appkit/RTFWriter.h"
#include "platform/appkit/WordDocumentWriter.h"
#include "platform/appkit/tests/TextWriterFixtures.h"
#include "tests/support/FixtureTree.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace appkit;
using namespace textwriters;

namespace {

// An unreadable or absent file gives an empty string, so a conversion that produced nothing shows
// up as a failed text comparison in the test rather than stopping it here.
QString contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(LibreOffice, KeepsTheTextPaperAndEveryRunsColourBoldAndSizeInBothFormats)
{
    // Enough rows for dozens of character and paragraph property pages.
    constexpr int kRows = 400;
    const AttributedText report = sampleReport(kRows);
    testsupport::FixtureTree folder;
    // The two stems must differ: both files are converted into the same output folder, where the
    // results are told apart by stem alone, as in out/rich.html and out/word.html.
    const struct {
        QString stem;
        QString extension;
        std::optional<QByteArray> data;
    } formats[] = {
        { QStringLiteral("rich"), QStringLiteral(".rtf"), RTFFromAttributedText(report, kA5) },
        { QStringLiteral("word"), QStringLiteral(".doc"),
            wordDocumentFromAttributedText(report, kA5) },
    };
    // Both files are collected first so that each start of LibreOffice, the slow part, converts
    // the pair together: three starts instead of six.
    QStringList written;
    for (const auto& format : formats) {
        ASSERT_TRUE(format.data);
        written.append(folder.path(format.stem + format.extension));
        ASSERT_TRUE(writeToFileAtomically(*format.data, written.back()));
    }
    const QString out = folder.path(QStringLiteral("out"));
    for (const QString& filter : { QStringLiteral("html"),
             QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("pdf") }) {
        ASSERT_TRUE(readerOutput(QStringLiteral("soffice"),
            QStringList { QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                QStringLiteral("--outdir"), out }
                + written));
    }
    for (const auto& format : formats) {
        SCOPED_TRACE(format.extension.toStdString());
        const QString stem = out + u'/' + format.stem;
        const QString text = contentsOf(stem + QStringLiteral(".txt"));
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print hundreds of lines of both
        // texts on a mismatch.
        EXPECT_TRUE(linesOf(text, false) == linesOf(report.string(), false));

        // LibreOffice writes each run's font, size and colour inline; its style sheet only
        // repeats the paragraph style, which Qt would lay over the runs.
        QString html = contentsOf(stem + QStringLiteral(".html"));
        // The dot has to match line breaks since the style sheet spans several lines. The match is
        // greedy and runs from the first opening tag to the last closing one.
        html.remove(QRegularExpression(
            QStringLiteral("<style.*</style>"), QRegularExpression::DotMatchesEverythingOption));
        QTextDocument document;
        document.setHtml(html);
        expectSampleAttributes(document, kRows);

        const auto info
            = readerOutput(QStringLiteral("pdfinfo"), { stem + QStringLiteral(".pdf") });
        ASSERT_TRUE(info);
        // pdfinfo reports points while the paper size is in twips, twenty to the point: 8391 / 20
        // = 419.55 and 11906 / 20 = 595.3. Half a point of tolerance absorbs the rounding on the
        // way.
        const QRegularExpressionMatch size
            = QRegularExpression(QStringLiteral("Page size: *([0-9.]+) x ([0-9.]+) pts"))
                  .match(QString::fromUtf8(*info));
        ASSERT_TRUE(size.hasMatch()) << info->constData();
        EXPECT_NEAR(size.captured(1).toDouble(), kA5.width / 20.0, 0.5);
        EXPECT_NEAR(size.captured(2).toDouble(), kA5.height / 20.0, 0.5);
    }
}
