// LibreOffice reads both written formats back: slower than the small readers (a few seconds),
// so it is one test (ctest -R LibreOffice).

#include "platform/appkit/DataFile.h"
#include "platform/appkit/TextDocumentData.h"
#include "platform/appkit/tests/TextWriterFixtures.h"
#include "tests/support/FixtureTree.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace appkit;
using namespace textwriters;

namespace {

QString contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(LibreOffice, KeepsTheTextAndEveryRunsColourBoldAndSizeInBothFormats)
{
    // Enough rows for dozens of character and paragraph property pages.
    constexpr int kRows = 400;
    const AttributedText report = sampleReport(kRows);
    testsupport::FixtureTree folder;
    const struct {
        TextDocumentType type;
        QString stem;
        QString extension;
    } formats[] = {
        { NSRTFTextDocumentType, QStringLiteral("rich"), QStringLiteral(".rtf") },
        { NSDocFormatTextDocumentType, QStringLiteral("word"), QStringLiteral(".doc") },
    };
    QStringList written;
    for (const auto& format : formats) {
        qint64 error = -1;
        const std::optional<QByteArray> data = dataFromAttributedText(report, format.type, &error);
        ASSERT_TRUE(data);
        EXPECT_EQ(error, 0);
        written.append(folder.path(format.stem + format.extension));
        ASSERT_TRUE(writeToFileAtomically(*data, written.back()));
    }
    const QString out = folder.path(QStringLiteral("out"));
    for (const QString& filter :
        { QStringLiteral("html"), QStringLiteral("txt:Text (encoded):UTF8") }) {
        ASSERT_TRUE(readerOutput(QStringLiteral("soffice"),
            QStringList { QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                QStringLiteral("--outdir"), out }
                + written));
    }
    for (const auto& format : formats) {
        SCOPED_TRACE(format.extension.toStdString());
        const QString text = contentsOf(out + u'/' + format.stem + QStringLiteral(".txt"));
        EXPECT_TRUE(linesOf(text, false) == linesOf(report.string(), false));
        // LibreOffice writes each run's font, size and colour inline; its style sheet only
        // repeats the paragraph style, which Qt would lay over the runs.
        QString html = contentsOf(out + u'/' + format.stem + QStringLiteral(".html"));
        html.remove(QRegularExpression(
            QStringLiteral("<style.*</style>"), QRegularExpression::DotMatchesEverythingOption));
        QTextDocument document;
        document.setHtml(html);
        expectSampleAttributes(document, kRows);
    }
}
