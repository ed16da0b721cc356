/*
 * Checks the picture list report at two stages: the attributed text PictureListReport builds in
 * memory, and the .doc or .rtf file WriteTextReport makes from it. The helpers build records and
 * one report input with a fixed document name, credit line and date, so the expected texts can be
 * written out in full. The text tests compare strings and attribute runs; the file tests write
 * into a fixture folder and read the result back, through antiword and catdoc or as raw bytes.
 * Date texts and export file names are tested on their own.
 */
#include "browser/tools/openexport/PictureListReport.h"

#include "browser/core/tests/PictureListFixture.h"
#include "browser/tools/openexport/PictureListExport.h"
#include "browser/tools/openexport/tests/FileSizeLimit.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/Printers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using testsupport::makeRecord;

// Must agree with the name, credit line and date that reportOf sets. Lines end in a lone carriage
// return, and two empty lines follow the date.
const QString kHeading = QStringLiteral(
    "Picture List for Document: Catalogue.indd\r\rCreated with Orvella Test\r\rDate: today\r\r\r");

picinfo picture(qint64 id, qint64 status, const QString& name, bool selected = false)
{
    picinfo record = makeRecord(id, status, selected, QStringLiteral("/pics/") + name);
    record.name = name;
    record.statusText = PictureStatusText(status, kApplicationStatusProfile);
    record.format = QStringLiteral("JPEG");
    return record;
}

// Name, Thumbnail, Status and every other column empty.
ListColumnOptions nameThumbnailStatus()
{
    ListColumnOptions options {};
    options[0] = columnOption::Name;
    options[1] = columnOption::Thumbnail;
    options[2] = columnOption::Status;
    return options;
}

PictureListReportInput reportOf(std::span<const picinfo> records, const ListColumnOptions& options)
{
    PictureListReportInput input;
    input.documentName = QStringLiteral("Catalogue.indd");
    input.creditLine = QStringLiteral("Created with Orvella Test");
    input.dateText = QStringLiteral("today");
    input.columnOptions = options;
    // Only a view of the records goes in, so the caller's records must outlive the
    // PictureListReport call that reads them.
    input.displayRecords = records;
    input.listViewRowSize = 18;
    input.cellFontFamily = QStringLiteral("DejaVu Sans");
    return input;
}

// The attributes over the text's first occurrence of the part.
appkit::TextAttributes attributesAt(const appkit::AttributedText& text, const QString& part)
{
    const qsizetype at = text.string().indexOf(part);
    EXPECT_GE(at, 0) << part.toStdString();
    // Runs store only where they end, in rising order, so the first run ending past the position
    // covers it: with runs ending at 10 and 25, position 10 belongs to the second. Only the part's
    // first character is looked up, so a part that starts with a tab tests the tab.
    for (const appkit::AttributedText::Run& run : text.runs()) {
        if (at < run.end)
            return text.attributeTable()[std::size_t(run.attributes)];
    }
    return {};
}

} // namespace

TEST(PictureListReport, LinesHoldTheShownColumnsEachEndedByATab)
{
    const std::vector<picinfo> records { picture(1, 0, "harbour.jpg"),
        picture(2, 1, "boats.jpg", true), picture(3, 2, "forest.jpg") };
    ListColumnOptions withFormat = nameThumbnailStatus();
    // Slots 3 to 12 stay empty, so Format expected right after Status shows that gaps leave no tab
    // behind.
    withFormat[13] = columnOption::Format;
    // The column titles end in two carriage returns and each record in three, even with no cell to
    // show: two records with no column give 2 + 2 * 3 = 8 returns.
    const struct {
        const char* what;
        ListColumnOptions options;
        std::span<const picinfo> records;
        QString body;
    } cases[] = {
        { "thumbnail and empty columns left out", nameThumbnailStatus(), records,
            QStringLiteral("Name\tStatus\t\r\r"
                           "harbour.jpg\t✔ OK\t\r\r\r"
                           "boats.jpg\t✖ Missing\t\r\r\r"
                           "forest.jpg\t❢ Modified\t\r\r\r") },
        { "the last column too", withFormat, std::span(records).first(1),
            QStringLiteral("Name\tStatus\tFormat\t\r\rharbour.jpg\t✔ OK\tJPEG\t\r\r\r") },
        { "no picture displayed", nameThumbnailStatus(), {}, QStringLiteral("Name\tStatus\t\r\r") },
        { "no column shown", ListColumnOptions {}, std::span(records).first(2),
            QStringLiteral("\r\r\r\r\r\r\r\r") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PictureListReport(reportOf(c.records, c.options)).string(), kHeading + c.body);
    }
}

TEST(PictureListReport, OnlyCellsCarryAttributesAndSelectedRowsLookUnselected)
{
    picinfo missing = picture(2, 1, "boats.jpg", true);
    const std::vector<picinfo> selectedRows { picture(1, 0, "harbour.jpg", true), missing };
    const std::vector<picinfo> unselectedRows { picture(1, 0, "harbour.jpg"),
        picture(2, 1, "boats.jpg") };
    const appkit::AttributedText report
        = PictureListReport(reportOf(selectedRows, nameThumbnailStatus()));

    // The same text with the same attributes, whatever the list's selection.
    const appkit::AttributedText unselected
        = PictureListReport(reportOf(unselectedRows, nameThumbnailStatus()));
    EXPECT_EQ(report.string(), unselected.string());
    EXPECT_EQ(report.attributeTable(), unselected.attributeTable());
    // Stops the test on a mismatch, as the loop indexes both run lists with one counter. Equal
    // attribute indexes mean equal styles only because the tables were compared first.
    ASSERT_EQ(report.runs().size(), unselected.runs().size());
    for (std::size_t i = 0; i < report.runs().size(); ++i) {
        EXPECT_EQ(report.runs()[i].end, unselected.runs()[i].end);
        EXPECT_EQ(report.runs()[i].attributes, unselected.runs()[i].attributes);
    }

    EXPECT_EQ(attributesAt(report, "Picture List"), appkit::TextAttributes {});
    EXPECT_EQ(attributesAt(report, "Name\t"), appkit::TextAttributes {});
    EXPECT_EQ(attributesAt(report, "\tStatus"), appkit::TextAttributes {});
    // An ordinary cell: black, not bold, in the list's font, with 9 expected for the row size of
    // 18 from reportOf.
    appkit::TextAttributes name { QStringLiteral("DejaVu Sans"), 9, false, false, Qt::black };
    EXPECT_EQ(attributesAt(report, "harbour.jpg"), name);
    EXPECT_EQ(attributesAt(report, "✔ OK"), name);
    appkit::TextAttributes missingStatus = name;
    missingStatus.bold = true;
    missingStatus.foregroundColor = Qt::red;
    EXPECT_EQ(attributesAt(report, "✖ Missing"), missingStatus);
    // The tab after a cell is plain text.
    EXPECT_EQ(attributesAt(report, "\t✖"), appkit::TextAttributes {});
}

TEST(PictureListReport, DatesInTheLocaleOrUnknown)
{
    // Built without a zone, so this is local time, and the expected texts keep 16:05 unshifted.
    // The month's name follows the locale passed in.
    const QDateTime date(QDate(2024, 3, 2), QTime(16, 5));
    EXPECT_EQ(formattedDate(date, QLocale(QLocale::English, QLocale::UnitedKingdom)),
        QStringLiteral("2 Mar 2024, 16:05"));
    EXPECT_EQ(formattedDate(date, QLocale(QLocale::German, QLocale::Germany)),
        QStringLiteral("2. März 2024, 16:05"));
    EXPECT_EQ(formattedDate(QDateTime(), QLocale::c()), QStringLiteral("Unknown"));
}

TEST(PictureListExport, FileNameTakesTheFormatsExtension)
{
    // Only the part after the last dot is swapped, so My.List.rtf keeps its first dot. A leading
    // dot starts a name, not an extension; an unknown format such as 7 falls back to rtf, and an
    // empty name stays empty.
    const struct {
        QString name;
        qint64 format;
        QString expected;
    } cases[] = {
        { "List.doc", kExportPDF, "List.pdf" },
        { "List", kExportPDF, "List.pdf" },
        { "List.pdf", kExportWordDocument, "List.doc" },
        { "List.doc", kExportRichText, "List.rtf" },
        { "List.doc", 7, "List.rtf" },
        { "My.List.rtf", kExportWordDocument, "My.List.doc" },
        { ".hidden", kExportPDF, ".hidden.pdf" },
        { "", kExportPDF, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportFileNameForFormat(c.name, c.format), c.expected) << c.name.toStdString();
}

TEST(PictureListExport, WordReportReadsBackInAntiwordAndCatdoc)
{
    // The é and the status marks lie outside ASCII, so the readers' output also checks how the
    // .doc encodes its text.
    const std::vector<picinfo> records { picture(1, 0, "harbour.jpg"),
        picture(2, 1, "boats été.jpg", true) };
    const appkit::AttributedText report
        = PictureListReport(reportOf(records, nameThumbnailStatus()));
    testsupport::FixtureTree folder;
    const QString path = folder.path("List.doc");
    ASSERT_EQ(WriteTextReport(report, kExportWordDocument, path).outcome,
        TextReportWrite::Outcome::Written);

    // The tab that ends each report line and the empty lines after the last picture are not
    // expected back from the readers.
    const QStringList expected { "Picture List for Document: Catalogue.indd", "",
        "Created with Orvella Test", "", "Date: today", "", "", "Name\tStatus", "",
        "harbour.jpg\t✔ OK", "", "", "boats été.jpg\t✖ Missing" };
    // Width 0 keeps antiword from wrapping, so a paragraph stays one line to compare.
    const auto antiword
        = testsupport::readerOutput("antiword", { "-w", "0", "-m", "UTF-8.txt", path });
    ASSERT_TRUE(antiword);
    EXPECT_EQ(testsupport::linesOf(testsupport::decodeUnits(*antiword), false), expected);
    const auto catdoc = testsupport::readerOutput("catdoc", { "-w", "-d", "utf-8", path });
    ASSERT_TRUE(catdoc);
    QStringList nonEmpty = expected;
    nonEmpty.removeAll(QString());
    EXPECT_EQ(testsupport::linesOf(testsupport::decodeUnits(*catdoc), true), nonEmpty);

    // Rich Text of the same report starts as a document of that format.
    const QString rtf = folder.path("List.rtf");
    ASSERT_EQ(
        WriteTextReport(report, kExportRichText, rtf).outcome, TextReportWrite::Outcome::Written);
    QFile written(rtf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("{\\rtf1"));
}

TEST(PictureListExport, AFailedWriteLeavesTheOlderReportWhole)
{
    // A row takes at least 22 characters (13 for picture 0.jpg, 4 for the shortest status, 2 tabs,
    // 3 returns), so 200 rows come to 4400 or more and cannot fit in the 4096 bytes allowed below.
    std::vector<picinfo> records;
    for (int i = 0; i < 200; ++i)
        records.push_back(picture(i + 1, i % 3, QStringLiteral("picture %1.jpg").arg(i)));
    const appkit::AttributedText report
        = PictureListReport(reportOf(records, nameThumbnailStatus()));
    testsupport::FixtureTree folder;
    const QByteArray older = "{\\rtf1 the older report}";
    const QString path = folder.add("List.rtf", older);

    // Declared outside the block, so the limit can end with its scope before the checks and the
    // second write.
    TextReportWrite result;
    {
        const FileSizeLimit fullDisk(4096);
        result = WriteTextReport(report, kExportRichText, path);
    }
    EXPECT_EQ(result.outcome, TextReportWrite::Outcome::WriteFailed);
    EXPECT_FALSE(result.reason.isEmpty());
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), older);
    // Hidden files are listed too, so a temporary file left by the failed write would show up.
    EXPECT_EQ(
        QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "List.rtf" });

    // Without the limit the report replaces it whole.
    ASSERT_EQ(
        WriteTextReport(report, kExportRichText, path).outcome, TextReportWrite::Outcome::Written);
    // Opened afresh, since the new report may be another file under the same name, which the old
    // handle would not see.
    kept.close();
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray replaced = kept.readAll();
    EXPECT_TRUE(replaced.startsWith("{\\rtf1"));
    // The closing brace and the last of the 200 pictures together show that the file was not cut
    // short.
    EXPECT_TRUE(replaced.trimmed().endsWith('}'));
    EXPECT_TRUE(replaced.contains("picture 199.jpg"));
}
