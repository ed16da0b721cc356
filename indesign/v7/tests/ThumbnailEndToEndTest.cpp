// The grid's thumbnails of the example's sample document through the real window, list
// controller, thumbnail run and script object, against the simulated InDesign answering from
// a thread of its own as the real one answers from another process. Quick Look is a stand-in
// that renders the files it is told to.
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/prefs/Globals.h"
#include "browser/session/BrowserSession.h"
#include "browser/thumbnails/ThumbnailExports.h"
#include "browser/thumbnails/ThumbnailView.h"
#include "browser/views/MainWindow.h"
#include "browser/views/PictureGridView.h"
#include "browser/window/TableController.h"
#include "indesign/common/InDesignWindow.h"
#include "indesign/v7/AEInDesignScript.h"
#include "indesign/v7/InDesign7Host.h"
#include "indesign/v7/ThumbnailExports7.h"
#include "indesign/v7/WindowCallbacks.h"
#include "indesign/v7/tests/HostedInDesignFixture.h"
#include "platform/appleevents/InProcessTarget.h"
#include "platform/workspace/Registration.h"
#include "sim/indesign/events/HostedInDesign.h"
#include "sim/indesign/tools/PrepareExample.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QTableView>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Runs the event loop (so that the run-loop observer sees it wait) until the condition holds.
bool runLoopUntil(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    return testsupport::waitUntil(condition, timeoutMs);
}

// The simulated InDesign on a thread of its own: the main thread may wait for the thumbnail
// thread while that thread waits for InDesign.
class InDesignOnItsOwnThread {
public:
    InDesignOnItsOwnThread()
        : anchor_(std::make_unique<QObject>())
    {
        anchor_->moveToThread(&thread_);
        thread_.start();
        run([this] { host_ = std::make_unique<sim::indesign::HostedInDesign>(); });
    }
    ~InDesignOnItsOwnThread()
    {
        run([this] { host_.reset(); });
        thread_.quit();
        thread_.wait();
    }

    // Work on the documents runs on InDesign's thread.
    void run(const std::function<void()>& work)
    {
        QMetaObject::invokeMethod(anchor_.get(), work, Qt::BlockingQueuedConnection);
    }
    // InDesign answers nothing until let go, as when it hangs.
    void hang()
    {
        {
            const std::lock_guard lock(hangMutex_);
            hanging_ = true;
        }
        QMetaObject::invokeMethod(anchor_.get(), [this] {
            std::unique_lock lock(hangMutex_);
            hangEnded_.wait(lock, [this] { return !hanging_; });
        });
    }
    void letGo()
    {
        {
            const std::lock_guard lock(hangMutex_);
            hanging_ = false;
        }
        hangEnded_.notify_all();
    }
    sim::indesign::Application& app() { return host_->application(); }
    ae::HandlerTable& handlers() { return host_->handlers(); }

private:
    QThread thread_;
    std::unique_ptr<QObject> anchor_; // lives on thread_
    std::unique_ptr<sim::indesign::HostedInDesign> host_;
    std::mutex hangMutex_;
    std::condition_variable hangEnded_;
    bool hanging_ = false;
};

// The version 7 exports, watched: which pictures were exported, how many exports are under
// way, and optionally a slow InDesign.
class WatchedExports final : public ThumbnailExports {
public:
    explicit WatchedExports(ThumbnailExports& real)
        : real_(real)
    {
    }
    QVariant exportImageForWeb(
        const QVariantMap& arguments, const std::atomic_bool& canceled) override
    {
        return watched(arguments, [&] { return real_.exportImageForWeb(arguments, canceled); });
    }
    QVariant exportNoDiskPicture(
        const QVariantMap& arguments, const std::atomic_bool& canceled) override
    {
        return watched(arguments, [&] { return real_.exportNoDiskPicture(arguments, canceled); });
    }

    std::atomic<int> delayMs { 0 };
    std::atomic<int> inFlight { 0 };

    int timesExported(qint64 pictureID)
    {
        const std::lock_guard lock(mutex_);
        return exported_.count(pictureID) ? exported_.at(pictureID) : 0;
    }
    int total()
    {
        const std::lock_guard lock(mutex_);
        int sum = 0;
        for (const auto& [id, times] : exported_)
            sum += times;
        return sum;
    }

private:
    QVariant watched(const QVariantMap& arguments, const std::function<QVariant()>& exporting)
    {
        ++inFlight;
        {
            const std::lock_guard lock(mutex_);
            ++exported_[arguments.value("thePictureID").toLongLong()];
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
        const QVariant answer = exporting();
        --inFlight;
        return answer;
    }

    ThumbnailExports& real_;
    std::mutex mutex_;
    std::map<qint64, int> exported_;
};

struct FreshLoadState {
    FreshLoadState() { ResetBrowserState(); }
    ~FreshLoadState() { ResetBrowserState(); }
};

class ThumbnailEndToEndTest : public ::testing::Test {
protected:
    ThumbnailEndToEndTest()
    {
        const auto documents = sim::indesign::prepareExample(
            QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("work"));
        if (!documents || documents.value().size() != 2)
            throw std::runtime_error("cannot prepare the example");
        indesign.run([&] {
            opened = indesign.app().open(documents.value()[1]).ok()
                && indesign.app().open(documents.value()[0]).ok();
        });
        // Quick Look renders every picture file but the poster and the movie; the exported
        // files it renders too.
        tableController.thumbnailDrawing().setQuickLook(
            [this](const quicklook::ThumbnailRequest& request) -> std::optional<QImage> {
                const QString name = QFileInfo(request.path).fileName();
                if (!QFileInfo(request.path).isFile() || unrenderable.contains(name))
                    return QImage();
                QImage image(
                    request.maxSize.width(), request.maxSize.height() / 2, QImage::Format_RGB32);
                image.fill(Qt::darkGreen);
                return image;
            });
    }
    ~ThumbnailEndToEndTest() override
    {
        exports.delayMs = 0;
        thumbnails.waitForThumbnailCreationToStop();
    }

    // The program's start, in the list.
    void start()
    {
        ASSERT_TRUE(opened);
        window.awakeFromNib();
        ASSERT_TRUE(G_TEMPFOLDERPATH);
        mainWindow.resize(1200, 800);
        mainWindow.show();
        window.windowDidBecomeKey();
        window.applicationDidBecomeActive();
        ASSERT_GT(G_DISPLAYPICCOUNT, 10);
    }
    // The grid, with thumbnails small enough for every picture to be in sight.
    void showGrid()
    {
        Globals::setPreferenceValue(QStringLiteral("gridViewRowSize"), qint64(120));
        mainWindow.viewMatrix()->button(1)->click();
        ASSERT_FALSE(mainWindow.gridTableView()->isHidden());
    }
    void startInGridView()
    {
        start();
        showGrid();
    }

    // No export asked for or under way, and every picture drawn since: an exported picture
    // without a file of its own has been drawn once it is cached.
    bool settled()
    {
        if (thumbnails.isThumbCreationInProgress() || gMustCallCreateThumbnailsIfNeeded)
            return false;
        for (const picinfo& record : DisplayPictureListRecords()) {
            const bool ownFile = record.status == 0 || record.status == 2;
            if (record.thumbnailState == kThumbnailNone
                || record.thumbnailState == kThumbnailRequested
                || (record.thumbnailState == kThumbnailExported && !ownFile))
                return false;
        }
        return true;
    }

    static const picinfo& displayed(qint64 pictureID)
    {
        const qint64 index = GetIndexInDisplayPictureListByPictureID(pictureID);
        if (index < 0)
            throw std::runtime_error("picture not displayed");
        return DisplayPictureListRecords()[std::size_t(index)];
    }

    FreshLoadState fresh;
    testsupport::FixtureTree tree;
    InDesignOnItsOwnThread indesign;
    bool opened = false;
    const QSet<QString> unrenderable { QStringLiteral("poster.tif"), QStringLiteral("clip.mp4") };
    std::unique_ptr<workspace::Registration> registration = e2e::registerAsInDesign(tree);
    WindowCallbacks callbacks;
    AEInDesignScript script { callbacks,
        std::make_shared<ae::InProcessTarget>(indesign.handlers()) };
    ThumbnailExports7 indesignExports { script };
    WatchedExports exports { indesignExports };
    BrowserSession session { e2e::Orvella7TestProfile(), InDesign7Host(script, exports) };
    MainWindow& mainWindow = session.mainWindow();
    TableController& tableController = session.tableController();
    ThumbnailView& thumbnails = session.thumbnails();
    Window& window = session.window();
};

TEST_F(ThumbnailEndToEndTest, EachPictureShowsItsFileOrWhatInDesignExported)
{
    startInGridView();
    // InDesign cannot export the embedded stamp: it is no longer in the document.
    indesign.run([this] {
        auto sample = indesign.app().documentNamed(QStringLiteral("Sample Layout.indd"));
        ASSERT_TRUE(sample);
        sample.value()->document.graphics.removeIf(
            [](const sim::indesign::Graphic& g) { return g.id == 290; });
    });
    ASSERT_TRUE(runLoopUntil([this] { return settled(); }));

    const struct {
        qint64 id;
        const char* what;
        qint64 state;
        int exports;
    } expected[] = {
        { 241, "OK: its file", kThumbnailCached, 0 },
        { 250, "modified: its file", kThumbnailCached, 0 },
        { 260, "OK that Quick Look cannot render: the export, at every redraw", kThumbnailExported,
            1 },
        { 255, "missing: the export", kThumbnailCached, 1 },
        { 295, "no disk file: the export", kThumbnailCached, 1 },
        { 300, "a movie without a disk file: the export", kThumbnailCached, 1 },
        { 290, "embedded, the export failed", kThumbnailFailed, 1 },
    };
    for (const auto& e : expected) {
        EXPECT_EQ(displayed(e.id).thumbnailState, e.state) << e.id << " " << e.what;
        EXPECT_EQ(exports.timesExported(e.id), e.exports) << e.id << " " << e.what;
    }
    const qint64 noDisk = GetIndexInFullPictureListByPictureID(295);
    EXPECT_EQ(G_FULLPICLIST[std::size_t(noDisk)].thumbnailFile,
        NoDiskThumbnailFileName(QStringLiteral("nodisk_%1.jpg"), noDisk));
    EXPECT_TRUE(
        QFileInfo(QDir(*G_TEMPFOLDERPATH)
                      .filePath(NoDiskThumbnailFileName(QStringLiteral("nodisk_%1.jpg"), noDisk)))
            .isFile());
    EXPECT_TRUE(QFileInfo(QDir(*G_TEMPFOLDERPATH).filePath(displayed(255).thumbnailFile)).isFile());

    // Redraws and the observer ask nothing more: the failed picture stays failed.
    const int exportsSoFar = exports.total();
    for (int redraw = 0; redraw < 5; ++redraw) {
        mainWindow.gridTableView()->viewport()->repaint();
        runLoopUntil([] { return false; }, 30);
    }
    EXPECT_EQ(exports.total(), exportsSoFar);
    EXPECT_EQ(displayed(290).thumbnailState, kThumbnailFailed);
    EXPECT_TRUE(settled());
}

TEST_F(ThumbnailEndToEndTest, ReloadDuringARunWaitsForItsThread)
{
    exports.delayMs = 300; // a slow InDesign
    startInGridView();
    ASSERT_TRUE(runLoopUntil([this] { return exports.inFlight > 0; }));

    window.resetAndLoadAgain();
    EXPECT_EQ(exports.inFlight.load(), 0);
    EXPECT_FALSE(thumbnails.isThumbCreationInProgress());
    EXPECT_GT(G_DISPLAYPICCOUNT, 10);

    // The new lists get their thumbnails.
    exports.delayMs = 0;
    mainWindow.gridTableView()->viewport()->update();
    ASSERT_TRUE(runLoopUntil([this] { return settled(); }));
    EXPECT_EQ(displayed(255).thumbnailState, kThumbnailCached);
    EXPECT_EQ(displayed(290).thumbnailState, kThumbnailCached);
}

TEST_F(ThumbnailEndToEndTest, StoppingDoesNotWaitForAnInDesignThatDoesNotAnswer)
{
    startInGridView();
    ASSERT_TRUE(runLoopUntil([this] { return settled(); }));
    // Pictures without a file of their own are exported again once their thumbnails go.
    indesign.hang();
    tableController.thumbnailDrawing().clearAllDisplayListImageCached();
    tableController.clearCachedList();
    for (std::size_t i = 0; i < std::size_t(G_DISPLAYPICCOUNT); ++i) {
        if (G_DISPLAYPICLIST[i].status != 0 && G_DISPLAYPICLIST[i].status != 2)
            G_DISPLAYPICLIST[i].thumbnailState = kThumbnailRequested;
    }
    gMustCallCreateThumbnailsIfNeeded = true;
    ASSERT_TRUE(runLoopUntil([this] { return exports.inFlight > 0; }));

    // As a reload stops the run before it frees the lists.
    const auto stopping = std::chrono::steady_clock::now();
    gThumbCreationCanceled = true;
    thumbnails.waitForThumbnailCreationToStop();
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, 3s); // the time-out is 10 s
    EXPECT_EQ(exports.inFlight.load(), 0);
    EXPECT_FALSE(thumbnails.isThumbCreationInProgress());
    for (const picinfo& record : DisplayPictureListRecords())
        EXPECT_NE(record.thumbnailState, kThumbnailFailed) << record.pictureID;

    // Once InDesign answers again its late answer is dropped and the pictures get theirs.
    indesign.letGo();
    gThumbCreationCanceled = false;
    mainWindow.gridTableView()->viewport()->update();
    ASSERT_TRUE(runLoopUntil([this] { return settled(); }));
    EXPECT_EQ(displayed(290).thumbnailState, kThumbnailCached);
}

TEST_F(ThumbnailEndToEndTest, ListThumbnailColumnShowsThemTooAndTheGridDrawsItsOwnSize)
{
    start();
    Globals::setPreferenceValue(QStringLiteral("thumbsForListView"), true);
    mainWindow.listTableView()->viewport()->update();
    ASSERT_TRUE(runLoopUntil([this] { return settled(); }));
    EXPECT_EQ(displayed(241).thumbnailState, kThumbnailCached);
    EXPECT_EQ(displayed(255).thumbnailState, kThumbnailCached);
    const std::size_t listEntries = tableController.thumbnailDrawing().imageCache().entryCount();
    EXPECT_GT(listEntries, 10u);

    // Both views make thumbnails, of different sizes: the switch starts the grid's afresh.
    showGrid();
    EXPECT_EQ(tableController.thumbnailDrawing().imageCache().entryCount(), 0u);
    ASSERT_TRUE(runLoopUntil([this] { return settled(); }));
    EXPECT_EQ(displayed(241).thumbnailState, kThumbnailCached);
    EXPECT_EQ(displayed(255).thumbnailState, kThumbnailCached);
    EXPECT_EQ(tableController.thumbnailDrawing().imageCache().entryCount(), listEntries);
}

} // namespace
