// The load's progress on the window: while the scan reads the sample document, each redraw
// leaves the list table showing the records read so far, the count text saying how many and
// the progress bar up. The screenshot of the first redraw goes to build/screenshots.
#include "browser/core/BrowserActions.h"
#include "browser/core/PictureLists.h"
#include "browser/window/TableController.h"
#include "indesign/v7/DocumentScan7.h"
#include "indesign/v7/tests/HostedInDesignFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTableView>

#include <gtest/gtest.h>

#include <vector>

namespace e2e {
namespace {

// The list controller's progress, with what the window shows after each redraw.
class WatchedProgress final : public ScanProgress {
public:
    // A snapshot copied at the moment of a redraw: the count and the widgets have moved on by the
    // time the test looks at them, after start() has returned.
    struct Redraw {
        qint64 records = 0;
        int tableRows = 0;
        QString countText;
        bool progressBarShown = false;
    };

    // Keeps references only, so the controller and the window must outlive this object. The test
    // declares it after the fixture that owns both, which destroys it first.
    WatchedProgress(TableController& controller, MainWindow& window)
        : controller_(controller)
        , window_(window)
    {
    }

    std::vector<Redraw> redraws;
    // Stays a null image until a redraw finds exactly one record, which the test checks before
    // saving it.
    QImage firstRecordShown;

    void showProgressBar(qint64 minimum, qint64 maximum, qint64 value) override
    {
        controller_.showProgressBar(minimum, maximum, value);
    }
    void setProgressValue(qint64 value) override { controller_.setProgressValue(value); }
    void hideProgressBar() override { controller_.hideProgressBar(); }
    void startSpinner() override { controller_.startSpinner(); }
    void stopSpinner() override { controller_.stopSpinner(); }
    void setCountText(const QString& text) override { controller_.setCountText(text); }
    void clearCachedList() override { controller_.clearCachedList(); }
    // The redraw is passed on first and read afterwards; taken the other way round, each entry
    // would describe the window as the previous redraw left it.
    void reloadCurrentTableAndRedisplay() override
    {
        controller_.reloadCurrentTableAndRedisplay();
        // The row count comes from the table's header, so it tells what the view has taken in and
        // can disagree with the record count beside it. isVisible() is true only while the window
        // itself is shown, hence the show() before the load.
        redraws.push_back({ G_DISPLAYPICCOUNT, window_.listTableView()->verticalHeader()->count(),
            window_.pictureCountTextField()->text(), window_.progressBar()->isVisible() });
        if (G_DISPLAYPICCOUNT == 1)
            firstRecordShown = window_.grab().toImage();
    }

private:
    TableController& controller_;
    MainWindow& window_;
};

TEST(LoadProgress, TheListFillsAsTheScanReadsThePictures)
{
    HostedInDesignFixture fixture;
    fixture.mainWindow.resize(1400, 700);
    fixture.mainWindow.show();
    WatchedProgress progress(fixture.session.tableController(), fixture.mainWindow);
    // Puts the watched progress in the scan's way. It has to be set before start(), which runs the
    // first load, and it holds progress by reference, so it may run only within this test's body.
    fixture.session.actions().window.traverseImages = [&](qint64 pictureID, qint64 transferType) {
        DocumentScan7(fixture.script, progress).TraverseImages(pictureID, transferType);
    };
    fixture.start();

    // One redraw for the empty start and at least one with records; the checks on redraws[1] below
    // depend on it.
    ASSERT_GE(progress.redraws.size(), 2u);
    const WatchedProgress::Redraw& start = progress.redraws.front();
    EXPECT_EQ(start.records, 0);
    EXPECT_EQ(start.tableRows, 0);
    EXPECT_EQ(start.countText, "Loading document data...");
    // Starts at 1 because each redraw is compared with the one before. Redraws may skip records
    // but not repeat a count: 1, 5, 16 would pass, with "Loading image 5 of 16" for the middle
    // one.
    for (std::size_t k = 1; k < progress.redraws.size(); ++k) {
        const WatchedProgress::Redraw& redraw = progress.redraws[k];
        SCOPED_TRACE(testing::Message() << "redraw " << k);
        EXPECT_GT(redraw.records, progress.redraws[k - 1].records);
        EXPECT_EQ(redraw.tableRows, redraw.records);
        EXPECT_EQ(redraw.countText, QStringLiteral("Loading image %1 of 16").arg(redraw.records));
        EXPECT_TRUE(redraw.progressBarShown);
    }
    // The first picture gets a redraw of its own, which is also the one that takes the screenshot.
    EXPECT_EQ(progress.redraws[1].records, 1);
    // Once loaded, the list shows every picture and the count of them.
    EXPECT_EQ(fixture.mainWindow.listTableView()->verticalHeader()->count(), 16);
    EXPECT_EQ(fixture.mainWindow.pictureCountTextField()->text(), "16 pictures; 0 selected");
    EXPECT_FALSE(fixture.mainWindow.progressBar()->isVisible());

    const QString folder
        = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_FALSE(progress.firstRecordShown.isNull());
    EXPECT_TRUE(progress.firstRecordShown.save(folder + "/loading.png"));
}

} // namespace
} // namespace e2e
