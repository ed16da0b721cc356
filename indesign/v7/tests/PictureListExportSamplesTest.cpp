// The example's sample document exported from the real window as Rich Text, Word and PDF into
// build/samples for people to look at (a missing and a modified picture among its rows, two
// rows selected), and the open-and-export panel shot into build/screenshots.
#include "browser/core/PictureLists.h"
#include "browser/tools/openexport/OpenAndExport.h"
#include "browser/tools/openexport/OpenAndExportPanel.h"
#include "browser/tools/openexport/PictureListExport.h"
#include "browser/window/TableController.h"
#include "indesign/v7/tests/HostedInDesignFixture.h"
#include "platform/appkit/AlertService.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/RecordingApplications.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace e2e {
namespace {

// Save panels answer the next path; alerts are collected.
class SamplePaths final : public appkit::AlertService {
public:
    // Read when the panel runs, so it has to be set before the export button is clicked.
    QString nextPath;
    QStringList alerts;
    void beep() override { }
    // Answering 0 lets the program go on without a user; only the message is kept, for the check
    // that the exports raised no alert.
    int runAlert(const appkit::AlertRequest& request) override
    {
        alerts.append(request.message);
        return 0;
    }
    QStringList runPanel(const appkit::PanelRequest&) override { return { nextPath }; }
};

TEST(PictureListExportSamples, SampleDocumentAsRichTextWordAndPDF)
{
    SamplePaths answers;
    // Installed before the fixture starts, so an alert during start-up would be collected as well.
    appkit::setAlertService(&answers);
    HostedInDesignFixture fixture;
    fixture.start();
    fixture.mainWindow.resize(1400, 800);
    fixture.mainWindow.show();
    BrowserActions& actions = fixture.session.actions();
    QStringList opened;
    // Stands in for the desktop's opener: the path is noted and success answered, so no viewer
    // starts while the test can still see which file the export wanted opened.
    actions.system.openFile = [&opened](const QString& path, QString*) {
        opened.append(path);
        return true;
    };
    // The tools area on the open-and-export panel, two pictures selected.
    actions.panels.toolsButtonAction();
    actions.panels.toolButtonAction(1);
    fixture.session.tableController().setListSelectionExtended(0);
    fixture.session.tableController().setListMultiSelectionExtended(3, 1);
    QApplication::processEvents();

    OpenAndExportPanel& panel = fixture.session.openAndExport().panel();
    const QString samples = testsupport::samplesFolder();
    const struct {
        qint64 format;
        const char* file;
    } exports[] = {
        { kExportRichText, "picture-list.rtf" },
        { kExportWordDocument, "picture-list.doc" },
        { kExportPDF, "picture-list.pdf" },
    };
    for (const auto& e : exports) {
        SCOPED_TRACE(e.file);
        // Setting the index from code does not emit activated, which Qt sends only for a user's
        // choice, so the signal is sent by hand. The format constant doubles as the index of its
        // item in the pop-up.
        panel.exportFormatPopUp()->setCurrentIndex(int(e.format));
        emit panel.exportFormatPopUp()->activated(int(e.format));
        answers.nextPath = samples + u'/' + QString::fromLatin1(e.file);
        // A file left by an earlier run would let the existence check pass without any export.
        QFile::remove(answers.nextPath);
        panel.exportButton()->click();
        EXPECT_TRUE(QFile::exists(answers.nextPath));
        // With nothing opened the index is -1 and value() gives an empty string, so the comparison
        // fails instead of reading outside the list.
        EXPECT_EQ(opened.value(opened.size() - 1), answers.nextPath);
    }
    EXPECT_TRUE(answers.alerts.isEmpty()) << answers.alerts.join(", ").toStdString();

    // The Word report as a reader sees it: the document's pictures with their states.
    const auto text = testsupport::readerOutput(
        "antiword", { "-w", "0", "-m", "UTF-8.txt", samples + "/picture-list.doc" });
    // Dereferenced on the next line, hence an assertion that ends the test when the reader gave no
    // output.
    ASSERT_TRUE(text);
    const QString report = testsupport::decodeUnits(*text);
    EXPECT_TRUE(report.trimmed().startsWith("Picture List for Document: Sample Layout.indd"));
    EXPECT_TRUE(report.contains("boats.jpg")) << report.toStdString();
    EXPECT_TRUE(report.contains("✖ Missing"));
    EXPECT_TRUE(report.contains("❢ Modified"));
    const auto pdf = testsupport::pdfInfo(samples + "/picture-list.pdf");
    ASSERT_TRUE(pdf);
    // In PDF points, 72 to the inch: 612 / 72 = 8.5 and 792 / 72 = 11, a US Letter page held
    // upright.
    EXPECT_EQ(pdf->pageSize, QSizeF(612, 792));
    EXPECT_EQ(pdf->pages, 1);

    // Two applications in the list, the second chosen.
    OpenAndExport& tool = fixture.session.openAndExport();
    QImage icon(32, 32, QImage::Format_RGB32);
    icon.fill(QColor(40, 110, 200));
    // The icon has to be on disk first, because both desktop entries below name it by its path.
    ASSERT_TRUE(icon.save(fixture.tree.path("viewer.png")));
    // Both entries run the command "true", which does nothing, so they can stand in the list
    // without a real application behind them.
    for (const char* name : { "Image Viewer", "Photo Editor" }) {
        const QString entry = fixture.tree.add(QStringLiteral("entries/%1.desktop").arg(name),
            testsupport::desktopEntry(
                name, "true %f", "Icon=" + fixture.tree.path("viewer.png").toUtf8() + "\n"));
        tool.addPostApplicationToList(entry);
    }
    // Rows count from zero: 1 is "Photo Editor", the second one added.
    tool.setOpenWithMatrixSelection(1);
    tool.forceReloadOfOpenWithTableDataSource();
    tool.selectAndScrollToRow();
    QApplication::processEvents();

    const QString shots = testsupport::screenshotsFolder();
    EXPECT_TRUE(panel.grab().save(shots + "/open-and-export-panel.png"));
    EXPECT_TRUE(fixture.mainWindow.grab().save(shots + "/open-and-export-window.png"));
    // The service is a local object, so it is taken out before it goes out of scope.
    appkit::setAlertService(nullptr);
}

} // namespace
} // namespace e2e
