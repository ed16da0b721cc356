// The background thumbnail run against a stand-in for the host's exports: what it exports
// and stores, the no-disk-file names, cancelling, one run at a time, the run-loop observer and
// stopping before the lists change.
#include "browser/thumbnails/ThumbnailView.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/BrowserProfile.h"
#include "browser/core/tests/PictureListFixture.h"
#include "browser/prefs/Globals.h"
#include "browser/prefs/PreferenceSchema.h"
#include "browser/thumbnails/ThumbnailExports.h"
#include "browser/views/MainWindow.h"
#include "platform/filemanager/HFSPath.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testsupport::makeRecord;

// SetUp puts this in gInDesignAppPath, and a run has to pass it on as indesignPath with its
// exports.
const QString kHost = QStringLiteral("/Applications/Host.app");

// The event loop runs (so that the run-loop observer sees it wait) until the condition holds.
using testsupport::waitUntil;

// The host's exports: each picture is written, fails or answers oddly, as told. An export can
// be held until released.
class FakeExports final : public ThumbnailExports {
public:
    // Two of these look like success at first: AnswersWithoutFile names a file that was never
    // written, and AnswersPathOutside writes a real file but names it through a path leading out
    // of the cache folder.
    enum class Outcome { Writes, Fails, AnswersWithoutFile, AnswersPathOutside };
    // Read on the run's thread without the lock, so a test may change it only while no run is
    // going.
    QHash<qint64, Outcome> outcomes; // Writes when not listed

    // Here exportedFilePath names a folder and the export picks the file name itself. The answer
    // is percent-encoded: picture 20 is written as "graphic 20.jpg" and answered as
    // "graphic%2020.jpg". The file is written before leave(), so an export no longer in flight has
    // finished its work on disk.
    QVariant exportImageForWeb(
        const QVariantMap& arguments, const std::atomic_bool& canceled) override
    {
        const auto [id, folder] = enter(arguments, canceled);
        QVariant answer;
        const QString name = QStringLiteral("graphic %1.jpg").arg(id);
        switch (outcomes.value(id, Outcome::Writes)) {
        case Outcome::Writes:
            write(QDir(folder).filePath(name));
            answer = QVariantList { QString(name).replace(' ', "%20") };
            break;
        case Outcome::Fails:
            break;
        case Outcome::AnswersWithoutFile:
            // The name is a plain one that passes the name check, so only the absent file can make
            // this export fail.
            answer = QVariantList { name };
            break;
        case Outcome::AnswersPathOutside:
            // The file does exist one level up, so a run that only looked for the file would
            // accept it. The path alone has to make it fail.
            write(QDir(folder).filePath("../outside.jpg"));
            answer = QVariantList { QStringLiteral("..%2Foutside.jpg") };
            break;
        }
        leave();
        return answer;
    }

    // Here exportedFilePath names the file itself, and the answer is empty even on success. The
    // run can learn the outcome only by looking for the file. Any outcome other than Writes leaves
    // none.
    QVariant exportNoDiskPicture(
        const QVariantMap& arguments, const std::atomic_bool& canceled) override
    {
        const auto [id, file] = enter(arguments, canceled);
        if (outcomes.value(id, Outcome::Writes) == Outcome::Writes)
            write(file);
        leave();
        return {};
    }

    // Call this before a run starts, or its first export may already have passed the wait in
    // enter().
    void hold()
    {
        const std::lock_guard lock(mutex_);
        held_ = true;
    }
    // Lets go the export being held and those that follow, until hold() is called again. The lock
    // is given up before the notification so that the woken thread can take it at once.
    void release()
    {
        {
            const std::lock_guard lock(mutex_);
            held_ = false;
        }
        changed_.notify_all();
    }
    // Blocks until that many exports have begun.
    bool waitForCalls(int count)
    {
        std::unique_lock lock(mutex_);
        // The time limit turns an export that never begins into a failed test instead of a hang.
        // The event loop does not run during this wait, so nothing queued for the test's thread is
        // handled meanwhile.
        return changed_.wait_for(lock, 5s, [&] { return calls_ >= count; });
    }
    // Counts exports as they begin, so one that is still held is included.
    int calls()
    {
        const std::lock_guard lock(mutex_);
        return calls_;
    }
    // Whether an export saw its run's stop when it was let go.
    bool sawCancel()
    {
        const std::lock_guard lock(mutex_);
        return sawCancel_;
    }
    int inFlight()
    {
        const std::lock_guard lock(mutex_);
        return inFlight_;
    }
    // The highest number of exports that were ever inside at once; 1 shows that no two overlapped.
    int mostInFlight()
    {
        const std::lock_guard lock(mutex_);
        return mostInFlight_;
    }
    std::vector<QVariantMap> arguments()
    {
        const std::lock_guard lock(mutex_);
        return arguments_;
    }

private:
    // Records the call and announces it before waiting, so waitForCalls() returns while the export
    // is still held. Each export must pair this with leave(), or inFlight() never returns to zero.
    std::pair<qint64, QString> enter(const QVariantMap& arguments, const std::atomic_bool& canceled)
    {
        std::unique_lock lock(mutex_);
        arguments_.push_back(arguments);
        ++calls_;
        mostInFlight_ = std::max(mostInFlight_, ++inFlight_);
        changed_.notify_all();
        // The wait gives up the lock, so the test can call release() or read the counters while
        // the export is held here.
        changed_.wait(lock, [&] { return !held_; });
        // Read after the wait, so a stop given while the export was held is seen. Once true it
        // stays true for later exports.
        sawCancel_ = sawCancel_ || canceled;
        // The run passes the path in HFS form, and it is turned back into a POSIX path for
        // writing. A path that cannot be converted becomes an empty string.
        return {
            arguments.value("thePictureID").toLongLong(),
            POSIXPathFromHFSPath(arguments.value("exportedFilePath").toString()).value_or(QString())
        };
    }
    void leave()
    {
        {
            const std::lock_guard lock(mutex_);
            --inFlight_;
        }
        changed_.notify_all();
    }
    // The content does not matter, only that the file is there. If it cannot be opened nothing is
    // written, and the run meets a missing file.
    static void write(const QString& path)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("exported");
    }

    // Guards the members below, which the run's thread changes while the test's thread reads them.
    // It also goes with changed_, which announces begun, released and finished exports alike, so
    // each waiter tests its own condition again.
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool sawCancel_ = false;
    int calls_ = 0;
    int inFlight_ = 0;
    int mostInFlight_ = 0;
    std::vector<QVariantMap> arguments_;
};

class ThumbnailViewTest : public testsupport::PictureListTest {
protected:
    void SetUp() override
    {
        PictureListTest::SetUp();
        // This replaces all the preferences, so the view type has to be set after it.
        Globals::setPreferencesValue(PreferenceSchema::application().defaults());
        Globals::setPreferenceValue(QStringLiteral("viewType"), qint64(1)); // the grid
        G_TEMPFOLDERPATH = cacheFolder;
        gInDesignAppPath = kHost;
        gInitializationProcessFinish = true;
        gMustCallCreateThumbnailsIfNeeded = false;
        gThumbCreationCanceled = false;
    }
    void TearDown() override
    {
        // The order matters: an export still held would never finish, and the wait on the next
        // line would not return. The globals are reset and the lists taken down only after the run
        // has ended.
        exports.release();
        view.waitForThumbnailCreationToStop();
        G_TEMPFOLDERPATH.reset();
        gInDesignAppPath.reset();
        gInitializationProcessFinish = false;
        gMustCallCreateThumbnailsIfNeeded = false;
        gThumbCreationCanceled = false;
        PictureListTest::TearDown();
    }

    // Records whose display copies are in the given states.
    static void fillWithStates(std::vector<picinfo> records, const std::vector<qint64>& states)
    {
        // Both lists get the same records, then only the display copies get the states. A state
        // found in a full record later was therefore stored there by the run. There must not be
        // more states than display records.
        fillLists(records);
        for (std::size_t i = 0; i < states.size(); ++i)
            G_DISPLAYPICLIST[i].thumbnailState = states[i];
    }
    static const picinfo& shown(qint64 i) { return G_DISPLAYPICLIST[std::size_t(i)]; }
    static const picinfo& full(qint64 i) { return G_FULLPICLIST[std::size_t(i)]; }
    bool runEnded()
    {
        // Waiting has to run the event loop, because the run's thread queues work for this thread.
        // The answer is false if the run does not end in time.
        return waitUntil([this] { return !view.isThumbCreationInProgress(); });
    }
    // isHidden() asks about the spinner alone, whereas isVisible() would also need its window to
    // be on screen.
    bool spinnerShown() const { return !window.spinningIndicator()->isHidden(); }

    testsupport::FixtureTree tree;
    // Made inside the tree, so it has to be declared after it.
    const QString cacheFolder = tree.addFolder("Caches/Orvella/Thumbnails");
    MainWindow window;
    FakeExports exports;
    const ThumbnailExportPath exportPath { QStringLiteral("Orvella"),
        QStringLiteral("nodisk_%1.jpg") };
    bool mouseDown = false;
    // Declared last so that it is destroyed first: it is built on the window, the spinner and the
    // exports above, and its function reads mouseDown afresh at each call.
    ThumbnailView view { window, *window.spinningIndicator(), exports, exportPath,
        [this] { return mouseDown; } };
};

TEST_F(ThumbnailViewTest, ExportsWhatDrawingAskedForAndStoresItByPictureID)
{
    // Full-list index 4 holds the picture without a disk file.
    fillWithStates({ makeRecord(10, 0, false, "/p/ok.jpg"), makeRecord(20, 1), makeRecord(30, 3),
                       makeRecord(40, 2, false, "/p/modified.jpg"), makeRecord(50, 4) },
        { kThumbnailCached, kThumbnailRequested, kThumbnailNone, kThumbnailRequested,
            kThumbnailRequested });
    gMustCallCreateThumbnailsIfNeeded = true; // as drawing leaves it

    ASSERT_TRUE(waitUntil([this] { return exports.calls() == 3; })); // the observer started it
    ASSERT_TRUE(runEnded());

    EXPECT_EQ(shown(1).thumbnailState, kThumbnailExported);
    // The export answered "graphic%2020.jpg", so the stored name is the decoded one, as the file
    // is called on disk.
    EXPECT_EQ(shown(1).thumbnailFile, "graphic 20.jpg");
    EXPECT_EQ(full(1).thumbnailFile, "graphic 20.jpg");
    EXPECT_EQ(shown(3).thumbnailFile, "graphic 40.jpg");
    EXPECT_EQ(shown(4).thumbnailState, kThumbnailExported);
    // The number comes from the place in the full list, index 4 plus one, and not from picture ID
    // 50.
    EXPECT_EQ(shown(4).thumbnailFile, "nodisk_5.jpg");
    EXPECT_EQ(full(4).thumbnailState, kThumbnailExported);
    EXPECT_TRUE(QFileInfo(QDir(cacheFolder).filePath("nodisk_5.jpg")).isFile());
    EXPECT_EQ(shown(0).thumbnailState, kThumbnailCached); // never exported
    EXPECT_EQ(shown(2).thumbnailState, kThumbnailNone); // its cell did not ask

    const std::vector<QVariantMap> asked = exports.arguments();
    ASSERT_EQ(asked.size(), 3u);
    for (const QVariantMap& arguments : asked)
        EXPECT_EQ(arguments.value("indesignPath").toString(), kHost);
    // Exports follow the display list: pictures 20, 40 and 50. The first is given the cache folder
    // to write into, the last the full path of its own file.
    EXPECT_EQ(asked[0].value("thePictureID").toLongLong(), 20);
    EXPECT_EQ(POSIXPathFromHFSPath(asked[0].value("exportedFilePath").toString()),
        QDir::cleanPath(cacheFolder));
    EXPECT_EQ(POSIXPathFromHFSPath(asked[2].value("exportedFilePath").toString()),
        QDir(cacheFolder).filePath("nodisk_5.jpg"));

    EXPECT_FALSE(spinnerShown());
    EXPECT_FALSE(view.thumbRefreshTimerIsActive());
    // The flag has to be down after the run, or the observer would take it for a new request.
    EXPECT_FALSE(gMustCallCreateThumbnailsIfNeeded);
}

TEST_F(ThumbnailViewTest, AnExportWithoutItsFileFailsAndAStaleFileIsNotShown)
{
    using Outcome = FakeExports::Outcome;
    // This is the name the picture at index 4 will get. Its export fails without saying so, and
    // the old file left in place would pass for the result, so the run has to remove it first.
    const QString stale
        = tree.add("Caches/Orvella/Thumbnails/nodisk_5.jpg", "from an earlier load");
    fillWithStates({ makeRecord(10, 1), makeRecord(20, 1), makeRecord(30, 3), makeRecord(40, 1),
                       makeRecord(50, 4) },
        std::vector<qint64>(5, kThumbnailRequested));
    // Picture 40 is not listed and so is written, which shows that failures before it do not end
    // the run.
    exports.outcomes = { { 10, Outcome::Fails }, { 20, Outcome::AnswersWithoutFile },
        { 30, Outcome::AnswersPathOutside }, { 50, Outcome::Fails } };

    view.createThumbnailsIfNeeded();
    ASSERT_TRUE(runEnded());

    for (const qint64 i : { 0, 1, 2, 4 }) {
        EXPECT_EQ(shown(i).thumbnailState, kThumbnailFailed) << i;
        EXPECT_EQ(full(i).thumbnailState, kThumbnailFailed) << i;
        EXPECT_TRUE(shown(i).thumbnailFile.isEmpty()) << i;
    }
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_EQ(shown(3).thumbnailState, kThumbnailExported);

    // Failed pictures are final: a new request exports nothing.
    view.createThumbnailsIfNeeded();
    // Four pictures are failed and one is exported, so none is still requested and no run begins.
    // The count stays at the five exports of the first run.
    EXPECT_FALSE(view.isThumbCreationInProgress());
    EXPECT_EQ(exports.calls(), 5);
}

TEST_F(ThumbnailViewTest, CancelEndsTheRunAtTheNextPicture)
{
    std::vector<picinfo> records;
    for (qint64 id = 1; id <= 100; ++id)
        records.push_back(makeRecord(id, 1));
    fillWithStates(records, std::vector<qint64>(100, kThumbnailRequested));
    exports.hold();

    view.createThumbnailsIfNeeded();
    // Makes sure the first export is under way before the stop is given; otherwise the run might
    // end without any call.
    ASSERT_TRUE(exports.waitForCalls(1));
    EXPECT_TRUE(view.isThumbCreationInProgress());
    EXPECT_TRUE(spinnerShown());
    EXPECT_TRUE(view.thumbRefreshTimerIsActive());

    // Set before the release: the other way round, the second export could begin before the stop
    // was seen.
    gThumbCreationCanceled = true;
    exports.release();
    ASSERT_TRUE(runEnded());
    EXPECT_EQ(exports.calls(), 1);
    EXPECT_FALSE(spinnerShown());
    EXPECT_FALSE(view.thumbRefreshTimerIsActive());
    // The export that was under way completed, so its result is stored in spite of the stop. The
    // next picture keeps its request and can be taken by a later run.
    EXPECT_EQ(shown(0).thumbnailState, kThumbnailExported);
    EXPECT_EQ(shown(1).thumbnailState, kThumbnailRequested);
}

TEST_F(ThumbnailViewTest, AnExportTheStopCutShortIsAskedForAgain)
{
    fillWithStates(
        { makeRecord(1, 1), makeRecord(2, 1) }, { kThumbnailRequested, kThumbnailRequested });
    exports.outcomes = { { 1, FakeExports::Outcome::Fails } }; // the host's answer never came
    exports.hold();
    view.createThumbnailsIfNeeded();
    ASSERT_TRUE(exports.waitForCalls(1));

    gThumbCreationCanceled = true;
    exports.release();
    ASSERT_TRUE(runEnded());
    EXPECT_TRUE(exports.sawCancel()); // the export was told, so it stops waiting
    // The same empty answer without a stop would mark the picture failed, and failed pictures are
    // not exported again. Under a stop it says nothing about the picture, so the request stays and
    // the full record is left as it was.
    EXPECT_EQ(shown(0).thumbnailState, kThumbnailRequested); // not failed for good
    EXPECT_EQ(full(0).thumbnailState, 0);
    EXPECT_EQ(exports.calls(), 1);

    // The stop stays in force until it is lowered, so this comes before the new run. That run then
    // exports both pictures.
    gThumbCreationCanceled = false;
    exports.outcomes.clear();
    view.createThumbnailsIfNeeded();
    ASSERT_TRUE(runEnded());
    EXPECT_EQ(shown(0).thumbnailState, kThumbnailExported);
    EXPECT_EQ(shown(1).thumbnailState, kThumbnailExported);
}

TEST_F(ThumbnailViewTest, OneRunAtATimeAndRequestsMadeMeanwhileFollow)
{
    fillWithStates({ makeRecord(1, 1), makeRecord(2, 1), makeRecord(3, 1) },
        { kThumbnailRequested, kThumbnailRequested, kThumbnailNone });
    exports.hold();
    view.createThumbnailsIfNeeded();
    ASSERT_TRUE(exports.waitForCalls(1));

    view.createThumbnailsIfNeeded(); // the load, the view switch or the find field
    // The run under way was started for pictures 1 and 2 only. This request has to be picked up by
    // a run that follows, not by a second one alongside.
    G_DISPLAYPICLIST[2].thumbnailState = kThumbnailRequested; // a cell drawn meanwhile
    view.createThumbnailsIfNeeded();
    exports.release();

    // Waits for the third picture first, because there may be a moment between the two runs when
    // none is in progress and runEnded() would answer too early.
    ASSERT_TRUE(waitUntil([] { return shown(2).thumbnailState == kThumbnailExported; }));
    ASSERT_TRUE(runEnded());
    EXPECT_EQ(exports.calls(), 3); // each picture once
    EXPECT_EQ(exports.mostInFlight(), 1);
}

TEST_F(ThumbnailViewTest, ObserverStartsARunOnlyWhenItMay)
{
    // The first three rows each break one condition and the last breaks none, so a wrong start
    // points to the condition that was missed.
    const struct {
        const char* what;
        bool loaded;
        bool mouseDown;
        bool thumbnailsOn;
        bool starts;
    } cases[] = {
        { "before the first load has finished", false, false, true, false },
        { "while the mouse button is held", true, true, true, false },
        { "with thumbnails off in the grid", true, false, false, false },
        { "otherwise", true, false, true, true },
    };
    fillWithStates({ makeRecord(1, 1) }, { kThumbnailRequested });
    exports.outcomes = { { 1, FakeExports::Outcome::Fails } };
    for (const auto& c : cases) {
        // The last row's export fails, and a failed picture is not taken again, so each row begins
        // with a fresh request.
        G_DISPLAYPICLIST[0].thumbnailState = kThumbnailRequested;
        gInitializationProcessFinish = c.loaded;
        mouseDown = c.mouseDown;
        Globals::setPreferenceValue(QStringLiteral("thumbsForGridView"), c.thumbnailsOn);
        gMustCallCreateThumbnailsIfNeeded = true;
        const int before = exports.calls();

        // Called directly, so the checks that follow see its effect before the event loop has run.
        view.runLoopObserver();
        EXPECT_EQ(view.isThumbCreationInProgress(), c.starts) << c.what;
        // A refused request keeps the flag up, so it can be honoured once the condition has
        // passed. Starting a run takes it down.
        EXPECT_EQ(gMustCallCreateThumbnailsIfNeeded, !c.starts) << c.what;
        ASSERT_TRUE(runEnded());
        EXPECT_EQ(exports.calls(), before + (c.starts ? 1 : 0)) << c.what;
    }
}

TEST_F(ThumbnailViewTest, StoppingWaitsForTheThreadAndStoresWhatItMade)
{
    fillWithStates(
        { makeRecord(1, 1), makeRecord(2, 1) }, { kThumbnailRequested, kThumbnailRequested });
    exports.hold();
    view.createThumbnailsIfNeeded();
    ASSERT_TRUE(exports.waitForCalls(1));
    // The release has to come from another thread, since this one will be blocked waiting for the
    // run to stop. The pause lets that wait begin while the export is still held.
    std::thread releaser([this] {
        std::this_thread::sleep_for(100ms);
        exports.release();
    });

    // As a reload does before it frees the lists, through the actions the view answers.
    BrowserActions actions;
    view.registerActions(actions);
    // Without the stop the run would go on to the second picture before ending.
    gThumbCreationCanceled = true;
    actions.thumbnails.waitForThumbnailCreationToStop();
    EXPECT_EQ(exports.inFlight(), 0);
    EXPECT_FALSE(view.isThumbCreationInProgress());
    EXPECT_FALSE(spinnerShown());
    // Stored before the waiting call returned, although the event loop has not run here since the
    // export was released. A caller may therefore free the lists straight afterwards.
    EXPECT_EQ(shown(0).thumbnailState, kThumbnailExported);
    EXPECT_EQ(shown(1).thumbnailState, kThumbnailRequested);
    // A std::thread that is destroyed without being joined ends the program.
    releaser.join();

    DisposePictureListsInMemory();
    // The condition never holds, so the event loop runs for the whole limit. Work still queued by
    // the thread is delivered now, when the lists are gone, and must not touch them.
    waitUntil([] { return false; }, 50); // what the thread queued finds nothing to do
    EXPECT_EQ(exports.calls(), 1);
}

TEST_F(ThumbnailViewTest, WithoutACacheFolderNothingIsAsked)
{
    G_TEMPFOLDERPATH.reset();
    fillWithStates({ makeRecord(1, 4) }, { kThumbnailRequested });
    view.createThumbnailsIfNeeded();
    EXPECT_FALSE(view.isThumbCreationInProgress());
    EXPECT_EQ(exports.calls(), 0);
    // With nowhere to write, the run does not start and the picture is not marked failed. Its
    // request stays for a time when there is a cache folder.
    EXPECT_EQ(shown(0).thumbnailState, kThumbnailRequested);
}

} // namespace
