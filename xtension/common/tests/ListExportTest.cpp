// The picture list exported from the XTension's window: a modal save panel (version 6: the
// save sheet, as the version 6 application has it), the report written in each format, and
// the written file never opened.
#include "browser/core/BrowserActions.h"
#include "browser/prefs/GlobalsAccess.h"
#include "browser/tools/openexport/OpenAndExport.h"
#include "tests/support/DocumentReaders.h"
#include "xtension/common/OrvellaNib.h"
#include "xtension/common/tests/LinkedProject.h"

#include <QFile>

#include <gtest/gtest.h>

namespace xtension::test {
namespace {

// Used as a temporary at each call: the values live outside the object, so what one temporary sets
// is there for the exporter and for the next one.
struct Preferences : GlobalsAccess { };

// A file that cannot be opened reads as empty, so a report that was not written fails the
// signature check.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(XTensionListExport, EachFormatWrittenFromTheSavePanelAndNeverOpened)
{
    // The third picture has no file on disk, yet the report must still list its name.
    LinkedProject project({ { 1, "pictures/harbour.png" }, { 2, "pictures/forest.png" },
        { 3, "gone/boats.png", true } });
    QStringList opened;
    // Stands in for the action that opens a file: it records the path and reports success, so no
    // application is started and an attempt can be seen at the end.
    project.nib().session().actions().system.openFile = [&opened](const QString& path, QString*) {
        opened << path;
        return true;
    };
    // The format number is the value stored in the exportFormat preference, and the signature is
    // the start expected of a file of that kind.
    const struct {
        qint64 format;
        const char* file;
        QByteArray signature;
    } cases[] = {
        { 0, "picture-list.rtf", "{\\rtf" },
        { 1, "picture-list.doc", QByteArray::fromHex("d0cf11e0a1b11ae1") },
        { 2, "picture-list.pdf", "%PDF" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Preferences().setGlobal(c.format, "exportFormat");
        // Opening is asked for on purpose, so the empty list at the end shows that the export does
        // not follow this preference.
        Preferences().setGlobal(true, "openWithOpenExportedFile");
        const QString path
            = testsupport::samplesFolder() + "/" + testedXTension().screenshotPrefix + "-" + c.file;
        // The samples folder outlives the test, and a report left by an earlier run would pass the
        // signature check even if nothing were written now.
        QFile::remove(path);
        // The answer must be queued before the button's action runs, since the panel is modal. The
        // recorded panels are cleared so that the count below is for this format alone.
        project.alerts.chosen.push_back({ path });
        project.alerts.panels.clear();
        project.nib().session().openAndExport().exportButtonAction();

        ASSERT_EQ(project.alerts.panels.size(), 1u);
        // The panel has a parent window, as a sheet does, just when the tested XTension is
        // Orvella6.
        EXPECT_EQ(
            project.alerts.panels[0].sheetParent != nullptr, testedXTension().name == "Orvella6");
        const QByteArray written = contentsOf(path);
        EXPECT_TRUE(written.startsWith(c.signature));
        // The names are looked for as plain bytes in the RTF report only; the PDF is checked by
        // its page count instead.
        if (c.format == 0) {
            for (const char* name : { "harbour.png", "forest.png", "boats.png" })
                EXPECT_TRUE(written.contains(name)) << name;
        }
        if (c.format == 2) {
            const std::optional<testsupport::PDFInfo> info = testsupport::pdfInfo(path);
            // A report that cannot be read as a PDF ends the test here, before its page count is
            // used.
            ASSERT_TRUE(info);
            EXPECT_EQ(info->pages, 1);
        }
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(project.alerts.alerts.empty());
}

TEST(XTensionListExport, GridMakesWayForTheListWhileAWordReportIsWritten)
{
    LinkedProject project({ { 1, "pictures/harbour.png" }, { 2, "pictures/forest.png" } });
    BrowserActions& actions = project.nib().session().actions();
    std::vector<qint64> views;
    // The action is copied before it is replaced, so the wrapper can note each switch and still
    // carry it out.
    const Action<void(qint64)> selectView = actions.list.selectView;
    actions.list.selectView = [&](qint64 cell) {
        views.push_back(cell);
        selectView(cell);
    };
    // Puts the window in the grid, then forgets that switch so that only those made by the export
    // are counted.
    actions.list.selectView(1);
    views.clear();
    Preferences().setGlobal(qint64(1), "exportFormat");

    const QString path = project.tree.path("List.doc");
    EXPECT_TRUE(project.nib().session().openAndExport().doListExport(path));
    // The export shows the list (0) to write the report, then goes back to the grid (1), and the
    // stored view type ends as it began.
    EXPECT_EQ(views, (std::vector<qint64> { 0, 1 }));
    EXPECT_EQ(Preferences().getGlobal("viewType").toLongLong(), 1);
    const QByteArray written = contentsOf(path);
    EXPECT_TRUE(written.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")));
    for (const QString name : { "harbour.png", "forest.png" }) {
        // The name may stand in the document as single bytes or as UTF-16: "harbour.png" is 11
        // bytes in the first form and 22 in the second.
        EXPECT_TRUE(written.contains(name.toLatin1())
            || written.contains(
                QByteArray(reinterpret_cast<const char*>(name.utf16()), name.size() * 2)))
            << name.toStdString();
    }
    EXPECT_TRUE(project.alerts.alerts.empty());
}

TEST(XTensionListExport, TheReportShowsWhatTheListsCellsShow)
{
    // The Path column: the host's path texts, as in the list.
    LinkedProject project({ { 1, "pictures/harbour.png" } },
        { { "optionsColumn1", qint64(16) }, { "optionsColumn2", qint64(12) } });
    Preferences().setGlobal(qint64(0), "exportFormat");
    const QString path = project.tree.path("List.rtf");
    ASSERT_TRUE(project.nib().session().openAndExport().doListExport(path));
    const picinfo record = project.record(1);
    ASSERT_FALSE(record.hfsPath.isEmpty());
    // The two path forms must differ, or finding the one and not the other below could not both
    // hold.
    ASSERT_NE(record.hfsPath, record.posixPath);
    const QByteArray written = contentsOf(path);
    EXPECT_TRUE(written.contains(record.hfsPath.toUtf8())) << written.constData();
    EXPECT_FALSE(written.contains(record.posixPath.toUtf8()));
}

TEST(XTensionListExport, ThePrintedGridGivesEveryNameBackWithoutJoinedLetters)
{
    // The names are full of letter pairs and triples that fonts often join: ffi in "office", fi in
    // "profile", fl and ff in "fluffy", ffl in "waffle". Joined glyphs could come back from the
    // PDF as other characters.
    LinkedProject project(
        { { 1, "pictures/office profile.png" }, { 2, "pictures/fluffy waffle.png" } });
    project.nib().session().actions().list.selectView(1);
    Preferences().setGlobal(qint64(2), "exportFormat");

    const QString path = project.tree.path("Grid.pdf");
    ASSERT_TRUE(project.nib().session().openAndExport().doListExport(path));
    // The last argument sends the extracted text to standard output, where it is read back as
    // UTF-8.
    const std::optional<QByteArray> text = testsupport::readerOutput(
        QStringLiteral("pdftotext"), { QStringLiteral("-enc"), "UTF-8", path, "-" });
    ASSERT_TRUE(text);
    for (const char* name : { "office profile.png", "fluffy waffle.png" })
        EXPECT_TRUE(QString::fromUtf8(*text).contains(QString::fromUtf8(name))) << name;
}

} // namespace
} // namespace xtension::test
