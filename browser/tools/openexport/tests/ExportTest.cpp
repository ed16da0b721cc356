// The export through the panel: the save panel, the written report, opening it afterwards,
// the format's file name and controls, the view switch around a text export, and the PDF's
// pages as pdfinfo reads them.
#include "browser/core/ColumnOptions.h"
#include "browser/prefs/ViewSettings.h"
#include "browser/tools/openexport/PictureListExport.h"
#include "browser/tools/openexport/ViewPrinting.h"
#include "browser/tools/openexport/tests/FileSizeLimit.h"
#include "browser/tools/openexport/tests/OpenAndExportFixture.h"
#include "browser/views/PictureGridView.h"
#include "tests/support/DocumentReaders.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace openwithtest;

namespace {

using testsupport::pdfInfo;
using testsupport::PDFInfo;

// A file that cannot be opened reads as empty, just like a file with nothing in it, so comparing
// two reads proves something only where the first is known to have content.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test starts with the export controls already loaded; one that changes the profile
// afterwards has to load them again before the panel follows it.
class Export : public OpenAndExportTest {
protected:
    Export()
    {
        // Stored before any rows exist, because the page counts further down rest on it: 150
        // pictures at 20 points a row make a view 3000 points high.
        Globals::setPreferenceValue(QStringLiteral("listViewRowSize"), qint64(20));
        tool.loadOpenAndExportControls();
    }

    // count OK pictures named "picture-<n>.jpg", every fifth missing.
    void loadPictures(int count)
    {
        // Numbering starts at 1, so picture 5 is the first to get status 1; the tests that load
        // two, three or four pictures have none with it.
        std::vector<picinfo> records;
        for (int i = 1; i <= count; ++i)
            records.push_back(picture(i, i % 5 == 0 ? 1 : 0, i == 2));
        load(records);
    }

    // The columns Name, Status, Path and Format, each 250 points wide; the rest empty.
    static void fourColumns()
    {
        const qint64 options[] = { columnOption::Name, columnOption::Status, columnOption::Path,
            columnOption::Format };
        // The columns past the fourth are written as well, as None with width 0, so that no stored
        // width adds to the total of 4 × 250 = 1000. Only preferences change here: a table already
        // built takes the widths when setListViewColumnWidths() is called.
        for (qint64 column = 0; column < kListColumnCount; ++column) {
            Globals::setPreferenceValue(OptionsColumnKey(column),
                column < 4 ? options[column] : qint64(columnOption::None));
            Globals::setPreferenceValue(WidthColumnKey(column), qint64(column < 4 ? 250 : 0));
        }
    }

    void chooseFormat(int format)
    {
        // Qt emits activated() for a choice made by the user, not for setCurrentIndex(), so the
        // signal is sent by hand; without it the panel would show the format but not act on it.
        panel().exportFormatPopUp()->setCurrentIndex(format);
        emit panel().exportFormatPopUp()->activated(format);
    }

    // Exports through the save panel, which answers the path.
    void exportTo(const QString& path)
    {
        // The answer has to be waiting before the click, since the whole export, save panel
        // included, has run by the time click() returns.
        alerts.panelAnswers = { { path } };
        panel().exportButton()->click();
    }
};

} // namespace

TEST_F(Export, NoPictureListNoSavePanel)
{
    // Nothing is loaded, so the export has to stop before it asks for a path. Alerts are recorded
    // as text, " | " and detail; the detail is empty here.
    panel().exportButton()->click();
    EXPECT_EQ(alerts.alerts, QStringList { kNoPictureListAlert + " | " });
    EXPECT_EQ(alerts.beeps, 1);
    EXPECT_TRUE(alerts.panels.empty());
}

// One path goes through every stage, so what a stage recorded is cleared before the next one is
// judged.
TEST_F(Export, TheWrittenReportIsOpenedAndOnlyWhenItWasWritten)
{
    loadPictures(3);
    G_DOCSTATUS.documentName = QStringLiteral("Catalogue.indd");
    panel().exportFileName()->setText(QStringLiteral("Report.rtf"));
    // setText() does not emit textEdited(), which Qt keeps for typing, so the edit is announced by
    // hand.
    emit panel().exportFileName()->textEdited(QStringLiteral("Report.rtf"));
    const QString path = tree.path("out/Report.rtf");
    tree.addFolder("out");
    exportTo(path);
    ASSERT_EQ(alerts.panels.size(), 1u);
    EXPECT_EQ(alerts.panels[0].kind, appkit::PanelRequest::Kind::Save);
    EXPECT_EQ(alerts.panels[0].fileName, QStringLiteral("Report.rtf"));
    EXPECT_TRUE(alerts.alerts.isEmpty());
    EXPECT_EQ(openedFiles, QStringList { path });
    // Kept for the comparison after the failed write; the checks on its content also rule out that
    // two empty reads are compared.
    const QByteArray report = contentsOf(path);
    EXPECT_TRUE(report.startsWith("{\\rtf1"));
    EXPECT_TRUE(report.contains("Catalogue.indd"));
    EXPECT_TRUE(report.contains("picture-3.jpg"));

    // A disk that fills up: the alert with the system's reason, the older report kept whole,
    // nothing opened.
    openedFiles.clear();
    {
        // The limit ends with this block, so the later exports to the same path can write again.
        // The report is longer than 64 bytes, which makes the write fail with EFBIG.
        const FileSizeLimit fullDisk(64);
        exportTo(path);
    }
    EXPECT_EQ(alerts.alerts,
        QStringList { kExportSaveErrorAlert + " | cannot write " + path + ": File too large" });
    EXPECT_EQ(contentsOf(path), report);
    EXPECT_TRUE(openedFiles.isEmpty());

    // Written, but no application takes it: the user is told why.
    alerts.alerts.clear();
    // A refusal that is not empty makes the opening fail after the file has been written, so the
    // alert is the one for opening, not the one for saving.
    openRefusal = QStringLiteral("No application opens “%1”.").arg(path);
    exportTo(path);
    EXPECT_EQ(alerts.alerts, QStringList { kExportOpenErrorAlert + " | " + openRefusal });
    openRefusal.clear();
    openedFiles.clear();

    // The save panel cancelled; the box off.
    alerts.alerts.clear();
    // No answer is set before this click, which stands for cancelling. The two empty checks at the
    // end cover this export and the one with the box off.
    panel().exportButton()->click();
    panel().openExportedFileButton()->click();
    EXPECT_FALSE(Globals::preferenceValue(QStringLiteral("openWithOpenExportedFile")).toBool());
    exportTo(path);
    EXPECT_TRUE(openedFiles.isEmpty());
    EXPECT_TRUE(alerts.alerts.isEmpty());
}

TEST_F(Export, TheVersion6FormWritesFromTheSheetAndNeverOpensTheFile)
{
    profile.exportSavePanelIsSheet = true;
    profile.exportOpensWrittenFile = false;
    // The constructor loaded the controls before the two profile values were changed; this second
    // load applies them.
    tool.loadOpenAndExportControls();
    EXPECT_TRUE(panel().openExportedFileButton()->isHidden());
    loadPictures(2);
    // Stored as on although the box is hidden: the file must stay unopened because of the profile,
    // not because the preference happens to be off.
    Globals::setPreferenceValue(QStringLiteral("openWithOpenExportedFile"), true);
    ASSERT_EQ(panel().exportFileName()->text(), QStringLiteral("Untitled.rtf"));
    const QString path = tree.path("Untitled.rtf");
    exportTo(path);
    ASSERT_EQ(alerts.panels.size(), 1u);
    EXPECT_EQ(alerts.panels[0].sheetParent, panel().exportButton());
    EXPECT_EQ(alerts.panels[0].fileName, QStringLiteral("Untitled.rtf"));
    EXPECT_TRUE(contentsOf(path).contains("picture-2.jpg"));
    EXPECT_TRUE(openedFiles.isEmpty());
    EXPECT_TRUE(alerts.alerts.isEmpty());
}

TEST_F(Export, FormatSwitchRenamesTheFileAndEnablesThePageControls)
{
    // Only the preference is set, not the field, so the switch has to start from the stored name
    // and put List.pdf in both places.
    Globals::setPreferenceValue(QStringLiteral("exportFileName"), QStringLiteral("List.doc"));
    chooseFormat(kExportPDF);
    EXPECT_EQ(panel().exportFileName()->text(), QStringLiteral("List.pdf"));
    EXPECT_EQ(Globals::preferenceValue(QStringLiteral("exportFileName")).toString(), "List.pdf");
    EXPECT_EQ(preference("exportFormat"), kExportPDF);
    EXPECT_TRUE(panel().exportPagePopUp()->isEnabled());
    EXPECT_TRUE(panel().landscapeButton()->isEnabled());
    EXPECT_TRUE(panel().exportPageLabel()->isEnabled());

    chooseFormat(kExportWordDocument);
    EXPECT_EQ(panel().exportFileName()->text(), QStringLiteral("List.doc"));
    EXPECT_FALSE(panel().exportPagePopUp()->isEnabled());
    EXPECT_FALSE(panel().portraitButton()->isEnabled());
    EXPECT_FALSE(panel().exportPageLabel()->isEnabled());

    // The orientation pair and the page size are stored as chosen.
    chooseFormat(kExportPDF);
    // The two buttons exclude each other and share one preference: landscape stores exportPortrait
    // as false.
    panel().landscapeButton()->click();
    EXPECT_FALSE(Globals::preferenceValue(QStringLiteral("exportPortrait")).toBool());
    EXPECT_FALSE(panel().portraitButton()->isChecked());
    panel().portraitButton()->click();
    EXPECT_TRUE(panel().portraitButton()->isChecked());
    EXPECT_FALSE(panel().landscapeButton()->isChecked());
    // The index in the pop-up is stored unchanged as the page size code.
    panel().exportPagePopUp()->setCurrentIndex(3);
    emit panel().exportPagePopUp()->activated(3);
    EXPECT_EQ(preference("exportPageSize"), 3);
}

TEST_F(Export, TheGridMakesWayForTheListWhileTheTextIsMade)
{
    loadPictures(4);
    std::vector<qint64> views;
    // The wrapper notes the view and then calls the saved original, so the switch still takes
    // place. It refers to local variables and is good only while this test body runs.
    const Action<void(qint64)> selectView = actions.list.selectView;
    actions.list.selectView = [&](qint64 cell) {
        views.push_back(cell);
        selectView(cell);
    };
    actions.list.selectView(kGridView);
    ASSERT_FALSE(window.gridTableView()->isHidden());
    // The switch to the grid just made was recorded too; it is dropped so that only those made by
    // the export count.
    views.clear();

    exportTo(tree.path("List.rtf"));
    EXPECT_EQ(views, (std::vector<qint64> { kListView, kGridView }));
    EXPECT_EQ(preference("viewType"), kGridView);
    EXPECT_FALSE(window.gridTableView()->isHidden());
    EXPECT_TRUE(window.listTableView()->isHidden());
    EXPECT_TRUE(contentsOf(tree.path("List.rtf")).contains("picture-4.jpg"));

    // A PDF prints the grid itself.
    views.clear();
    chooseFormat(kExportPDF);
    exportTo(tree.path("List.pdf"));
    EXPECT_TRUE(views.empty());
    const std::optional<PDFInfo> info = pdfInfo(tree.path("List.pdf"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pages, 1);
}

TEST_F(Export, EveryNameReadsBackFromThePDFOfEitherViewAndFromTheWordReport)
{
    // Letters a typeface joins into one glyph, a mnemonic sign, accents, and a noncharacter,
    // at which Word readers would stop reading.
    const QStringList names { QStringLiteral("profile.jpg"), QStringLiteral("flat fluffy.tif"),
        QStringLiteral("office affine.eps"), QStringLiteral("Logos & Icons.png"),
        QStringLiteral("Waffle ffl.pdf"), QStringLiteral("caf\u00E9 d\u00E9j\u00E0.jpg"),
        QStringLiteral("stop\uFFFEhere.png") };
    std::vector<picinfo> records;
    for (int i = 0; i < int(names.size()); ++i) {
        picinfo record = picture(i + 1, 0, false);
        record.name = names[i];
        record.posixPath = tree.add("named/" + names[i], "jpeg"); // the grid shows its name
        records.push_back(record);
    }
    load(records);
    // These are preferences only, so the call after them is what brings the 250 point columns to
    // the table.
    fourColumns();
    table.setListViewColumnWidths();
    // A reader that gives no output yields an empty string, which the assertion in the loop turns
    // into a failure for that file.
    const auto pdfText = [&](const QString& path) {
        const std::optional<QByteArray> text = testsupport::readerOutput(
            QStringLiteral("pdftotext"), { QStringLiteral("-enc"), "UTF-8", path, "-" });
        return text ? QString::fromUtf8(*text) : QString();
    };

    chooseFormat(kExportPDF);
    exportTo(tree.path("List.pdf"));
    // A PDF prints the view that is shown, so the grid has to be selected before its export and
    // the list again before the text one.
    actions.list.selectView(kGridView);
    exportTo(tree.path("Grid.pdf"));
    actions.list.selectView(kListView);
    for (const QString& file : { QStringLiteral("List.pdf"), QStringLiteral("Grid.pdf") }) {
        const QString text = pdfText(tree.path(file));
        ASSERT_FALSE(text.isEmpty()) << file.toStdString();
        // The last name, the one with the noncharacter, is left out here and checked in the text
        // report alone.
        for (const QString& name : names.first(names.size() - 1))
            EXPECT_TRUE(text.contains(name)) << file.toStdString() << ": " << name.toStdString();
    }

    chooseFormat(kExportWordDocument);
    exportTo(tree.path("List.doc"));
    // A width of 0 stops the reader from wrapping lines, which could split a name in two.
    const std::optional<QByteArray> word = testsupport::readerOutput(QStringLiteral("antiword"),
        { QStringLiteral("-w"), "0", "-m", "UTF-8.txt", tree.path("List.doc") });
    ASSERT_TRUE(word);
    const QString read = testsupport::decodeUnits(*word);
    // Taken by value because replace() changes the string: the name is expected as "stop", U+FFFD,
    // "here.png", so reading went on past the sign.
    for (QString name : names)
        EXPECT_TRUE(read.contains(name.replace(QChar(0xFFFE), QChar(0xFFFD))))
            << name.toStdString();
    EXPECT_TRUE(alerts.alerts.isEmpty());
}

TEST_F(Export, PDFPagesFollowThePageSizeAndOrientation)
{
    fourColumns();
    loadPictures(150); // 3000 points of rows, 1000 wide
    table.setListViewColumnWidths();
    ASSERT_EQ(window.listTableView()->horizontalHeader()->length(), 1000);
    chooseFormat(kExportPDF);

    // The paper loses 92 points each way: 612 - 92 = 520. On Letter, 700 / 0.52 = 1346 points hold
    // 67 rows, so 150 rows fall into 67, 67 and 16. On landscape A4, four pages of 33 rows leave
    // 18 for a fifth. The single page is 1000 + 92 by 3000 + 92.
    const struct {
        qint64 pageSize;
        bool portrait;
        QSizeF paper;
        int pages;
    } cases[] = {
        // Letter prints 520 points wide: the view at 0.52, 700 / 0.52 points a page, whole
        // rows of 20.
        { 0, true, { 612, 792 }, 3 },
        // Landscape A4 prints 750 wide and 503 high: 0.75, 33 rows a page.
        { 2, false, { 842, 595 }, 5 },
        // One page the size of the view, portrait whatever the buttons say.
        { 6, false, { 1092, 3092 }, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pageSize);
        panel().exportPagePopUp()->setCurrentIndex(int(c.pageSize));
        emit panel().exportPagePopUp()->activated(int(c.pageSize));
        (c.portrait ? panel().portraitButton() : panel().landscapeButton())->click();
        const QString path = tree.path(QStringLiteral("List-%1.pdf").arg(c.pageSize));
        exportTo(path);
        const std::optional<PDFInfo> info = pdfInfo(path);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->pageSize, c.paper);
        EXPECT_EQ(info->pages, c.pages);
        EXPECT_EQ(openedFiles.back(), path);
    }
    EXPECT_TRUE(alerts.alerts.isEmpty());

    // A failed or stopped print leaves the older file as it was and opens nothing.
    const QString path = tree.path("List-6.pdf");
    // Size code 6 was the last case, so the panel still has it chosen and the next export goes
    // over this very file.
    const QByteArray older = contentsOf(path);
    openedFiles.clear();
    {
        const FileSizeLimit fullDisk(1024);
        exportTo(path);
    }
    EXPECT_EQ(alerts.alerts,
        QStringList { kExportSaveErrorAlert + " | cannot write " + path + ": File too large" });
    EXPECT_TRUE(openedFiles.isEmpty());
    const PrintableView view = PrintableListView(*window.listTableView());
    std::vector<std::size_t> asked;
    // The default request gives three pages, as the first case does. Page 0 is allowed and page 1
    // refused, so the question for page 2 never comes, and the page already drawn must not reach
    // the path.
    const PrintOutcome stopped
        = PrintViewToPDF(&view, {}, path, [&](std::size_t page, std::size_t pages) {
              asked.push_back(page);
              EXPECT_EQ(pages, 3u);
              return page < 1;
          });
    EXPECT_EQ(stopped, PrintOutcome::Canceled);
    EXPECT_EQ(asked, (std::vector<std::size_t> { 0, 1 }));
    // One comparison covers both the failed export and the stopped print.
    EXPECT_EQ(contentsOf(path), older);
}
