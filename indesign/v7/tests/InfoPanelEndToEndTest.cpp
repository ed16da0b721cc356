// The information panel against the simulated InDesign hosted in the test's process: the
// print setting and show in document reach InDesign, a missing picture's preview is
// InDesign's export, the report of one picture, and screenshots of the panel for people to
// look at.
#include "browser/core/BrowserGlobals.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"
#include "browser/prefs/Globals.h"
#include "browser/tools/info/InfoPanelView.h"
#include "browser/tools/info/LeftPanel.h"
#include "browser/tools/info/ThumbHover.h"
#include "browser/window/TableController.h"
#include "indesign/v7/tests/HostedInDesignFixture.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/ScriptedAlerts.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSplitter>

#include <gtest/gtest.h>

namespace e2e {
namespace {

// Each test gets its own hosted InDesign and session, already started and with the window shown.
// The helpers read from two sides: graphic() asks the simulated document, while displayed() and
// rowValue() ask the program's list and panel.
class InfoPanelEndToEnd : public ::testing::Test {
protected:
    InfoPanelEndToEnd()
    {
        // A fixed size, set before the window shows, keeps the screenshots comparable between
        // runs.
        f.mainWindow.resize(1200, 800);
        f.start();
        f.mainWindow.show();
    }

    // Selects the pictures as a click (and shift-clicks) in the list would.
    void select(std::initializer_list<qint64> ids)
    {
        TableController& table = f.session.tableController();
        // The loop below only extends the selection, so rows left from an earlier call have to go
        // first.
        table.deselectAllListRows();
        for (const qint64 id : ids) {
            // Fetched again for each id, so no span is held across the table call that changes the
            // selection.
            const std::span<const picinfo> display = DisplayPictureListRecords();
            const auto found = std::find_if(display.begin(), display.end(),
                [id](const picinfo& r) { return r.pictureID == id; });
            // A failed assertion leaves this helper but not the test that called it; the panel is
            // then not refreshed and the test goes on.
            ASSERT_NE(found, display.end()) << id;
            // The offset in the displayed list is the row number, so the ids may be given in any
            // order.
            table.setListMultiSelectionExtended(found - display.begin(), 1);
        }
        RefreshLeftPanelAndButtons();
    }
    // The id has to be in the displayed list. The answer refers into that list, so read it before
    // anything rebuilds the list.
    const picinfo& displayed(qint64 id) const
    {
        const std::span<const picinfo> display = DisplayPictureListRecords();
        return *std::find_if(
            display.begin(), display.end(), [id](const picinfo& r) { return r.pictureID == id; });
    }
    QString rowValue(const QString& label) const
    {
        for (const PictureInfoRow& row : panel().pictureInfoRows()) {
            // A row reads "\tCamera: \tLumeno Optics". Split at the tabs, field 0 is empty, field
            // 1 is the label and the value starts at field 2; a value with tabs of its own is kept
            // whole.
            if (row.text.startsWith("\t" + label + ": \t"))
                return row.text.section('\t', 2);
        }
        // Differs from an empty string, so a row that is absent can be told from a row without a
        // value.
        return "<none>";
    }
    LeftPanel& panel() const { return f.session.leftPanel(); }
    QLabel& preview() const { return *panel().view().previewView(); }
    const sim::indesign::Graphic& graphic(qint64 id)
    {
        // The id has to exist in the sample document, since the result is dereferenced directly.
        return *f.sample().document.findGraphic(id);
    }

    // Writes the preferences without touching the panel; the tests call select() afterwards, which
    // refreshes it.
    static void setSections(bool general, bool defaultApp, bool eps, bool metadata)
    {
        Globals::setPreferenceValue("leftPanelShowGeneralInfo", general);
        Globals::setPreferenceValue("leftPanelShowDefaultApp", defaultApp);
        Globals::setPreferenceValue("leftPanelShowEPSInfo", eps);
        Globals::setPreferenceValue("leftPanelShowMetadata", metadata);
    }
    void saveScreenshot(const QString& name) const
    {
        // Lets pending layout and paint events run, so that the grab shows the current state.
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.mainWindow.pictureInfoSplitViewSubview()->grab().toImage().save(
            testsupport::screenshotsFolder() + "/" + name));
    }

    // Declared before the fixture, so it is in place while the fixture is built and still there
    // while it is destroyed.
    testsupport::ScriptedAlerts alerts;
    // Mutable because the const helpers hand out non-const references to the session's views.
    mutable HostedInDesignFixture f;
};

TEST_F(InfoPanelEndToEnd, ThePrintSettingReachesInDesignAndTheListShowsItsAnswer)
{
    select({ 241, 260 });
    // As the checks show, 2 suppresses printing and 1, used further down, turns it on again. Both
    // selected pictures have to change, not just the first.
    panel().suppressionPopUpAction(2);
    EXPECT_TRUE(graphic(241).nonprinting);
    EXPECT_TRUE(graphic(260).nonprinting);
    EXPECT_EQ(displayed(241).printStatusText, "✖ Suppress");
    // The change must leave the selection as it was.
    EXPECT_EQ(HostedInDesignFixture::selectedIDs(), std::vector<qint64>({ 241, 260 }));
    ASSERT_TRUE(panel().suppressionPullDown());
    EXPECT_TRUE(panel().suppressionPullDown()->actions()[1]->isChecked());

    select({ 285 }); // its frame does not print: printing it clears the frame's flag too
    panel().suppressionPopUpAction(1);
    EXPECT_FALSE(graphic(285).nonprinting);
    EXPECT_FALSE(graphic(285).frameNonprinting);
    EXPECT_EQ(rowValue("Printout"), "✔ Print");
}

TEST_F(InfoPanelEndToEnd, ShowInDocumentSelectsTheGraphicInInDesign)
{
    // Two pictures are selected, but the document ends up showing one graphic, with just that one
    // selected.
    select({ 272, 241 });
    panel().showInDocumentAction();
    EXPECT_EQ(f.sample().shownGraphic, 241);
    EXPECT_EQ(f.sample().selection, QList<qint64> { 241 });
}

// A missing picture and one without a disk file show what InDesign exports of them, in the
// panel and in the large preview.
TEST_F(InfoPanelEndToEnd, PicturesWithoutAFileShowInDesignsExport)
{
    for (const qint64 id : { 255, 295 }) {
        SCOPED_TRACE(id);
        select({ id });
        // The preview arrives some time after the selection, so the test runs the event loop until
        // a pixmap is there or the time limit is reached.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !preview().pixmap().isNull(); }, 10000));
        ThumbHover& hover = panel().thumbHover();
        // The hover handlers are called directly; no real pointer has to enter the view.
        hover.mouseEntered();
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return !hover.fullSizeThumbnailView()->pixmap().isNull(); }, 10000));
        EXPECT_EQ(hover.fullSizeThumbnailWindow()->windowTitle(), displayed(id).name);
        QCursor::setPos(-100, -100); // the pointer leaves the button
        hover.mouseExited();
    }
    // The exports' files are read and gone.
    EXPECT_TRUE(testsupport::waitUntil([] {
        // Folders count as well as files, so an empty folder left by an export would fail the
        // check. If the Previews folder itself is gone, the list is empty and the check passes.
        return QDir(*G_TEMPFOLDERPATH + "/Previews")
            .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)
            .isEmpty();
    }));
}

TEST_F(InfoPanelEndToEnd, ScreenshotsAndTheReportOfThePhotoWithCameraData)
{
    // The metadata section stays off for the first screenshots, so they do not depend on when its
    // reading finishes.
    setSections(true, true, true, false);
    select({ 241 });
    ASSERT_TRUE(testsupport::waitUntil([&] { return !preview().pixmap().isNull(); }, 10000));
    EXPECT_EQ(rowValue("Status"), "✔ OK");
    saveScreenshot("info-panel-ok.png");
    ThumbHover& hover = panel().thumbHover();
    hover.mouseEntered();
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return !hover.fullSizeThumbnailView()->pixmap().isNull(); }, 10000));
    EXPECT_TRUE(hover.fullSizeThumbnailWindow()->grab().toImage().save(
        testsupport::screenshotsFolder() + "/hover-preview.png"));
    QCursor::setPos(-100, -100);
    hover.mouseExited();
    EXPECT_FALSE(hover.fullSizeThumbnailWindow()->isVisible());

    select({ 255 });
    ASSERT_TRUE(testsupport::waitUntil([&] { return !preview().pixmap().isNull(); }, 10000));
    EXPECT_EQ(rowValue("Status"), "✖ Missing");
    saveScreenshot("info-panel-missing.png");

    // The panel replaces the details of one picture by a general label as soon as several are
    // selected.
    select({ 241, 250, 272 });
    EXPECT_EQ(panel().view().selectionLabel()->text(), "Multiple Selection");
    saveScreenshot("info-panel-several.png");

    setSections(false, false, false, true);
    select({ 241 });
    ASSERT_TRUE(testsupport::waitUntil([&] { return !preview().pixmap().isNull(); }, 10000));
    // The metadata is read off the main thread.
    ASSERT_TRUE(testsupport::waitUntil([&] { return rowValue("Camera") == "Lumeno Optics"; }));
    // The camera row is the signal that the metadata has arrived, so the other rows are read
    // without waits of their own.
    EXPECT_EQ(rowValue("Model"), "K-20");
    EXPECT_EQ(rowValue("F number"), "5.6");
    EXPECT_EQ(rowValue("Keywords"), "harbour, boats");
    saveScreenshot("info-panel-metadata.png");

    setSections(true, true, true, true);
    select({ 241 });
    const QString sample = testsupport::samplesFolder() + "/picture-info.rtf";
    // Removes the report of an earlier run, so the checks below cannot pass on an old file. It
    // does no harm when there is none.
    QFile::remove(sample);
    // The answer to the save dialog has to be queued before the action that asks for it.
    alerts.chosen.push_back({ sample });
    panel().exportSingleImageInfoButtonAction();
    EXPECT_TRUE(alerts.alerts.empty());
    QFile report(sample);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray rtf = report.readAll();
    EXPECT_TRUE(rtf.contains("Image info for \"harbour.jpg\""));
    // The doubled backslash stands for one in the file: \tab is the RTF control word for the tab
    // between label and value.
    EXPECT_TRUE(rtf.contains("Camera: \\tab Lumeno Optics"));
}

} // namespace
} // namespace e2e
