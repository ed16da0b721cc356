/*
 * Tests the picture report from record to file. A record becomes rows through
 * BuildPictureInfoList, the rows become one string in PictureInfoReportText, and
 * WritePictureInfoReport puts that string into an RTF file. The first test compares exact strings,
 * the second reads the file back with unrtf, and the third makes the write fail and looks at the
 * alert that comes back.
 */
#include "browser/tools/info/PictureInfoReport.h"

#include "tests/support/DocumentReaders.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/Printers.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

picinfo epsPicture()
{
    picinfo r;
    r.name = "badge.eps";
    r.posixPath = "/Work/Pictures/badge.eps";
    r.pageText = "B-2";
    r.statusText = "✔ OK";
    r.angleText = "15.0°";
    // Each list has its own read flag. The embedded fonts get neither a list nor a flag, so the
    // report shows n/a for them.
    r.details.edit().epsFonts = { "Helvetica-Bold", "Times-Roman" };
    r.details.edit().epsFontsRead = true;
    r.details.edit().epsCustomColors = { "Harbour Blue" };
    r.details.edit().epsCustomColorsRead = true;
    return r;
}

std::vector<PictureInfoRow> rowsFor(const picinfo& record, InfoSectionsOpen open)
{
    return BuildPictureInfoList(record, open, "3.0 in × 2.0 in", {});
}

TEST(PictureInfoReport, HeadingDatePathThenTheOpenSectionsRows)
{
    const picinfo record = epsPicture();
    // The flags stand in section order: this opens GENERAL and the EPS section and leaves DEFAULT
    // APP and the metadata closed.
    const QString text = PictureInfoReportText(record,
        rowsFor(record, { true, false, true, false }), "2 Jun 2023 09:14", "Made by the browser");
    // The record has no scaling text, so the Scale line stops right after its second tab.
    const QString start = "Image info for \"badge.eps\"\r\rMade by the browser\r\r"
                          "Date: 2 Jun 2023 09:14\r\rFull path: /Work/Pictures/badge.eps\r\r"
                          "\rGENERAL\r\r\tPage: \tB-2\r\r\tScale: \t\r\r\tAngle: \t15.0°\r\r";
    EXPECT_TRUE(text.startsWith(start)) << text.toStdString();
    EXPECT_TRUE(text.contains("\tStatus: \t✔ OK\r\r\rEPS FONTS & COLORS\r\r"));
    // The report puts the quoted names after the count, where the row's own text has the count
    // alone.
    EXPECT_TRUE(text.endsWith("\rEPS FONTS & COLORS\r\r"
                              "\tPS fonts: \t2 \"Helvetica-Bold\", \"Times-Roman\"\r\r"
                              "\tEmbedded: \tn/a\r\r"
                              "\tColors: \t1 \"Harbour Blue\"\r\r"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("DEFAULT APP"));
    EXPECT_FALSE(text.contains('\n'));

    // With no section open the report leaves out even the titles, which the row list itself keeps.
    EXPECT_EQ(PictureInfoReportText(record, rowsFor(record, {}), "d", "c"),
        "Image info for \"badge.eps\"\r\rc\r\rDate: d\r\rFull path: /Work/Pictures/badge.eps\r\r");
    picinfo pasted;
    pasted.name = "Pasted Graphic";
    EXPECT_TRUE(
        PictureInfoReportText(pasted, rowsFor(pasted, {}), "d", "c").endsWith("Full path: \r\r"));
}

// An independent reader gets the text back, in the default font, without bold.
TEST(PictureInfoReport, UnrtfReadsTheWrittenReportBack)
{
    testsupport::FixtureTree tree;
    picinfo record = epsPicture();
    record.name = "Hafen é ✔.eps";
    const QString text = PictureInfoReportText(record, rowsFor(record, { true, true, true, true }),
        "2 Jun 2023 09:14", "Made by the browser");
    const QString path = tree.path("Image Info.rtf");
    // No value means success; a failed write returns the alert to show.
    ASSERT_EQ(WritePictureInfoReport(text, path), std::nullopt);

    const std::optional<QByteArray> html = testsupport::readerOutput("unrtf", { "--html", path });
    ASSERT_TRUE(html);
    QTextDocument document;
    document.setHtml(QString::fromUtf8(*html));

    // unrtf shows a tab as spaces: lines are compared word by word.
    const auto words = [](const QString& lines) {
        QStringList shown;
        // The report ends its lines with carriage returns and the document's plain text with line
        // feeds, so one splitter has to take both.
        for (const QString& line : lines.split(QRegularExpression("[\r\n\u2029]"))) {
            // Runs of white space shrink to one space: "\tPage: \tB-2" becomes "Page: B-2".
            const QString simplified = QString(line).replace(QChar::Nbsp, ' ').simplified();
            if (!simplified.isEmpty())
                shown.append(simplified);
        }
        return shown;
    };
    const QStringList read = words(document.toPlainText());
    EXPECT_EQ(read, words(text));
    EXPECT_EQ(read.first(), "Image info for \"Hafen é ✔.eps\"");
    EXPECT_TRUE(read.contains("Dimensions: 3.0 in × 2.0 in"));

    // The format can change within a paragraph, so every fragment is checked.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            EXPECT_TRUE(format.fontFamilies().toStringList().contains("Helvetica"));
            EXPECT_NE(format.fontWeight(), QFont::Bold);
        }
    }
}

TEST(PictureInfoReport, AFileThatCannotBeWrittenEndsInTheSaveAlertWithTheReason)
{
    // The subfolder is not created, so the write already fails at its temporary file, and the
    // reason names the folder.
    testsupport::FixtureTree tree;
    const std::optional<ReportAlert> alert
        = WritePictureInfoReport("Image info", tree.path("no folder/Image Info.rtf"));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, "Error saving the image info.");
    EXPECT_EQ(alert->informativeText,
        "cannot create a temporary file in " + tree.path("no folder")
            + ": No such file or directory");
}

} // namespace
