// The XTension's grid inside QuarkXPress: the pictures Quick Look cannot show from their
// files are exported by the host, box by box, on its main thread, into the thumbnail folder
// under the XTension's names; and the window in list and grid view, written out for people to
// look at.
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/prefs/Globals.h"
#include "browser/thumbnails/ThumbnailRules.h"
#include "browser/thumbnails/ThumbnailView.h"
#include "browser/tools/OrvellaPanels.h"
#include "browser/views/MainWindow.h"
#include "browser/views/PictureGridView.h"
#include "browser/window/XTGridCells.h"
#include "tests/support/EventLoop.h"
#include "xtension/common/XTThumbnailExports.h"
#include "xtension/common/tests/HostedWindow.h"
#include "xtension/common/tests/HostedXTension.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QItemSelectionModel>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <thread>

namespace xtension::test {
namespace {

// Of these three statuses thumbnailsMade expects more: a picture that still has no thumbnail state
// counts as unfinished for them, while for any other status that state is accepted.
bool exportedByTheHost(const picinfo& record)
{
    return record.status == 1 || record.status == 7 || record.status == 20;
}

// Runs the event loop, with the window's run-loop observer, until every picture Quick Look
// cannot show from its file has been through the host's export.
bool thumbnailsMade(const ThumbnailView& thumbnails)
{
    return testsupport::waitUntil(
        [&thumbnails] {
            // While creation runs or another round is still flagged as due, the states in the list
            // can change, so the records are not read yet.
            if (thumbnails.isThumbCreationInProgress() || gMustCallCreateThumbnailsIfNeeded)
                return false;
            const auto records = DisplayPictureListRecords();
            // An empty list would pass none_of at once, so it is ruled out first and the wait goes
            // on until there are records.
            return !records.empty()
                && std::none_of(records.begin(), records.end(), [](const picinfo& record) {
                       // A failed picture does not hold up the wait, since only requested and, for
                       // host exports, untouched ones do; the test looks for failures itself
                       // afterwards.
                       return record.thumbnailState == kThumbnailRequested
                           || (exportedByTheHost(record)
                               && record.thumbnailState == kThumbnailNone);
                   });
        },
        20000);
}

// Gives the zero-based place of a box in the full list, which can differ from its place in the
// displayed one. Export names use this place plus one. A box that is not found gives -1, so the
// name built from it would carry 0 and match no picture's place.
qint64 fullListIndexOf(qint64 boxID)
{
    const auto full = FullPictureListRecords();
    for (std::size_t k = 0; k < full.size(); ++k) {
        if (full[k].pictureID == boxID)
            return qint64(k);
    }
    return -1;
}

void save(MainWindow& window, const QString& name)
{
    // Pending paints and layout changes are handled first, or the grabbed image could show the
    // window as it was before the last change.
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().toImage().save(screenshotPath(name)));
}

// Runs the window in grid view until the exports are done, then compares each record's state and
// file name with the image on disk, and last looks at the host's call log for the thread used.
TEST(XTensionGridThumbnails, ExportedByTheHostOnItsMainThread)
{
    // Stored before the host starts, because the window is made at host start and has to find the
    // grid view and sizes already there.
    const StoredPreferences stored(QVariantMap { { "viewType", qint64(1) },
        { "gridViewRowSize", qint64(150) }, { "windowWidth", 1100.0 }, { "windowHeight", 760.0 } });
    HostedXTension hosted;
    hosted.current().selection.clear();
    // Drops the calls made while starting up, so the checks at the end concern the window's run
    // alone.
    hosted.host->callLog().clear();
    runWindow([&](OrvellaNib& nib) {
        MainWindow& window = nib.session().mainWindow();
        ASSERT_FALSE(window.gridTableView()->isHidden());
        EXPECT_EQ(window.gridTableView()->gridLayout().thumbnailsPerRow,
            XTensionGridThumbnailsPerRow(1100, window.gridTableView()->viewport()->width(), 150));
        // A failed ASSERT leaves only this lambda; runWindow then still clicks Done, so the modal
        // window does not stay open.
        ASSERT_TRUE(thumbnailsMade(nib.session().thumbnails()));
        ASSERT_TRUE(G_TEMPFOLDERPATH);
        EXPECT_TRUE(G_TEMPFOLDERPATH->endsWith(
            "/com.kestrinsoftware.XTension." + testedXTension().name + "/Thumbnails"))
            << G_TEMPFOLDERPATH->toStdString();
        // The status decides the name's prefix and the full list place its number: status 20 at
        // place 6 gives nodisk_7.png, status 1 at the same place thumbnail_7.png.
        const struct {
            qint64 status;
            const char* pattern;
        } exportedKinds[]
            = { { 1, "thumbnail_%1.png" }, { 7, "thumbnail_%1.png" }, { 20, "nodisk_%1.png" } };
        for (const auto& kind : exportedKinds) {
            // Counted so that a kind with no picture in the example fails instead of passing with
            // nothing checked.
            int exported = 0;
            for (const picinfo& record : DisplayPictureListRecords()) {
                if (record.status != kind.status)
                    continue;
                ++exported;
                SCOPED_TRACE(record.pictureID);
                // Exported, and kept in the image cache once drawn.
                EXPECT_TRUE(record.thumbnailState == kThumbnailExported
                    || record.thumbnailState == kThumbnailCached)
                    << record.thumbnailState;
                const QString name
                    = QString::fromUtf8(kind.pattern).arg(fullListIndexOf(record.pictureID) + 1);
                EXPECT_EQ(record.thumbnailFile, name);
                // QImage is null both for a file that is absent and for one that cannot be
                // decoded, so this covers existence and content together.
                EXPECT_FALSE(QImage(QDir(*G_TEMPFOLDERPATH).filePath(name)).isNull());
            }
            EXPECT_GT(exported, 0) << "no picture of status " << kind.status;
        }
        for (const picinfo& record : DisplayPictureListRecords())
            EXPECT_NE(record.thumbnailState, kThumbnailFailed) << record.pictureID;

        // One picture chosen: its red frame.
        G_DISPLAYPICLIST[1].selected = true;
        // The flag was set straight in the list, which tells no view about it, so the repaint has
        // to be asked for.
        window.gridTableView()->viewport()->update();
        save(window, QStringLiteral("grid"));
    });
    EXPECT_TRUE(hosted.host->callLog().offMainThread().isEmpty());
    // An empty off-main list would also result if the host had never been called, so at least one
    // box export must be in the log.
    const QStringList calls = sim::quarkxpress::test::callNames(*hosted.host);
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
        [](const QString& call) { return call.contains("export box"); }));
}

// Makes one and the same request twice, first from a second thread and then from the main one, so
// that the thread is the only difference between refusal and export.
TEST(XTensionGridThumbnails, AskedOffTheMainThreadNothingReachesTheHost)
{
    HostedXTension hosted;
    ASSERT_TRUE(G_TEMPFOLDERPATH); // made with the window at host start
    const auto box = std::find_if(hosted.current().boxes().begin(), hosted.current().boxes().end(),
        [](const sim::quarkxpress::Box& b) { return b.picture.has_value(); });
    ASSERT_NE(box, hosted.current().boxes().end());
    XTThumbnailExports exports(hosted.xtHost());
    // The index counts from zero and the file name from one: 6 here becomes thumbnail_7.png below.
    const QVariantMap arguments { { "thePictureID", qint64(box->id) }, { "fullListIndex", 6 } };
    const std::atomic_bool canceled { false };
    hosted.host->callLog().clear();

    // Starts as a valid value, so that an invalid one afterwards can only be what the export
    // returned.
    QVariant offMain = QStringLiteral("not asked");
    // Joined in the same statement: the result is read only once the thread has ended, and the
    // main thread is blocked meanwhile, so the refusal cannot depend on it running events.
    std::thread([&] { offMain = exports.exportImageForWeb(arguments, canceled); }).join();
    EXPECT_FALSE(offMain.isValid());
    EXPECT_TRUE(hosted.host->callLog().offMainThread().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(*G_TEMPFOLDERPATH).filePath("thumbnail_7.png")));

    EXPECT_EQ(exports.exportImageForWeb(arguments, canceled), QVariantList { "thumbnail_7.png" });
    EXPECT_FALSE(QImage(QDir(*G_TEMPFOLDERPATH).filePath("thumbnail_7.png")).isNull());
}

// No view type is stored here, and the list is expected to be the visible view. Two pictures are
// saved, before and after the panel opens.
TEST(XTensionWindowScreenshots, ListViewWithTheOptionsPanelOpen)
{
    const StoredPreferences stored(
        QVariantMap { { "windowWidth", 1100.0 }, { "windowHeight", 760.0 } });
    HostedXTension hosted;
    hosted.current().selection.clear();
    runWindow([&](OrvellaNib& nib) {
        MainWindow& window = nib.session().mainWindow();
        ASSERT_FALSE(window.listTableView()->isHidden());
        QItemSelectionModel* rows = window.listTableView()->selectionModel();
        // Select without a clearing flag adds to the selection, so both rows stay chosen; Rows
        // widens the index in column 0 to the whole row.
        for (const int row : { 1, 4 })
            rows->select(window.listTableView()->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        save(window, QStringLiteral("list"));
        // A click on the button runs its handlers before returning, so the panel can be checked
        // straight after.
        nib.panels().matrixCell(XTPanel::Options)->click();
        ASSERT_TRUE(nib.panels().isPanelOpen());
        save(window, QStringLiteral("options"));
    });
}

} // namespace
} // namespace xtension::test
