// The version 6 exports through the glue against the simulated InDesign served from a thread
// of the test's process, as the thumbnail run and the panel's previews ask for them. The
// target between records each request and may answer one in InDesign's place: nothing within
// the time-out, or a success without InDesign having done anything.
#include "indesign/v6/ThumbnailExports6.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/core/BrowserProfile.h"
#include "browser/core/tests/PictureListFixture.h"
#include "browser/prefs/Globals.h"
#include "browser/thumbnails/ThumbnailRules.h"
#include "browser/thumbnails/ThumbnailView.h"
#include "browser/tools/info/PicturePreviews.h"
#include "browser/views/MainWindow.h"
#include "indesign/common/InDesignVocabulary.h"
#include "indesign/testsupport/GeneratedLayout.h"
#include "indesign/v6/InDesign6Preferences.h"
#include "indesign/v6/tests/ThreadedInDesign.h"
#include "platform/appleevents/AEErrors.h"
#include "platform/appleevents/ObjectSpecifier.h"
#include "platform/appleevents/SocketTarget.h"
#include "tests/support/EventLoop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>

namespace {

using e2e::LinkState;
using testsupport::makeRecord;
using testsupport::waitUntil;

// What one event asked for, as decoded by RecordingTarget::send. A graphic of 0 or an empty path
// means that the parameter was absent or could not be read; the optionals keep an absent parameter
// apart from a false or zero one.
struct Request {
    AEEventID event = 0;
    qint64 graphic = 0;
    QString to;
    std::chrono::milliseconds timeout {};
    std::optional<FourCharCode> format;
    std::optional<bool> showingOptions;
};

// What the target does with an export instead of passing it on.
enum class Stand { passOn, noAnswer, successWithoutInDesign };

// Stands between the glue and the socket, so the tests see each event with the time-out the
// program chose for it. The mutex guards the list of requests, which a test may read while an
// export is under way on another thread.
class RecordingTarget final : public ae::Target {
public:
    explicit RecordingTarget(const QString& socketPath)
        : target_(socketPath)
    {
    }
    // The request is recorded before its fate is decided, so one that never reaches InDesign is
    // counted like the others.
    ae::Reply send(
        const AppleEvent& event, std::chrono::milliseconds timeout, ae::SendMode mode) override
    {
        Request request { event.eventID(), 0, {}, timeout, {}, {} };
        if (const AEDesc* object = event.directObject()) {
            if (const auto spec = ae::readObjectSpecifier(*object))
                request.graphic = spec->keyData.toInt64().value_or(0);
        }
        if (const AEDesc* to = event.param(indesign::keyTo))
            request.to = to->toFilePath().value_or(QString());
        if (const AEDesc* format = event.param(indesign::keyFormat))
            request.format = format->toFourCC();
        if (const AEDesc* showing = event.param(indesign::keyShowingOptions))
            request.showingOptions = showing->toBoolean();
        Stand stand = Stand::passOn;
        {
            // standIn runs with the mutex held, so it must not call requests(), which would lock
            // the same non-recursive mutex. The scope ends before the event is forwarded;
            // otherwise requests() would block for as long as InDesign takes to answer.
            const std::lock_guard lock(mutex_);
            requests_.push_back(request);
            if (standIn)
                stand = standIn(request);
        }
        switch (stand) {
        case Stand::noAnswer:
            return ae::Reply::failure(errAETimeout, QStringLiteral("no answer"));
        case Stand::successWithoutInDesign:
            return ae::Reply::success();
        case Stand::passOn:
            break;
        }
        return target_.send(event, timeout, mode);
    }

    // Hands out a copy, so a test can index the result while further requests are being added.
    std::vector<Request> requests()
    {
        const std::lock_guard lock(mutex_);
        return requests_;
    }
    std::function<Stand(const Request&)> standIn; // set before the requests

private:
    ae::SocketTarget target_;
    std::mutex mutex_;
    std::vector<Request> requests_;
};

class ThumbnailExports6Test : public testsupport::PictureListTest {
protected:
    void SetUp() override
    {
        PictureListTest::SetUp();
        Globals::setPreferencesValue(Application6PreferenceSchema().defaults());
        Globals::setPreferenceValue(QStringLiteral("viewType"), qint64(1));
        G_TEMPFOLDERPATH = cacheFolder;
        gInDesignAppPath = indesign.bundlePath();
        gInitializationProcessFinish = true;
        // Ten pictures, the last without a disk file, the second missing, the fourth embedded.
        std::vector<e2e::PlacedPicture> placed;
        for (qint64 k = 0; k < 10; ++k) {
            // Graphic ids are 101 + k, so the special pictures are 102 (missing), 104 (embedded)
            // and 110 (no disk file); the tests name them by these ids and by their list indexes
            // 1, 3 and 9.
            const LinkState state = k == 9 ? LinkState::noDiskFile
                : k == 1                   ? LinkState::missing
                : k == 3                   ? LinkState::embedded
                                           : LinkState::ok;
            placed.push_back({ 101 + k, QStringLiteral("pictures/p%1.jpg").arg(k), state });
        }
        const QString layout = e2e::makeLayout(tree, { .pictures = placed });
        bool opened = false;
        // The result is carried out of the lambda because an ASSERT inside it would leave only the
        // lambda, and SetUp would go on without a document.
        indesign.run([&](sim::indesign::Application& app) { opened = bool(app.open(layout)); });
        ASSERT_TRUE(opened);
        std::vector<picinfo> records;
        // The status codes repeat the link states given to the layout above: 4 for no disk file, 1
        // for missing, 3 for embedded, 0 for OK. Change the two together, or the program's records
        // will disagree with InDesign's document.
        for (qint64 k = 0; k < 10; ++k)
            records.push_back(makeRecord(101 + k, k == 9 ? 4 : k == 1 ? 1 : k == 3 ? 3 : 0));
        fillLists(records);
    }
    void TearDown() override
    {
        // The wait comes before the resets, so that the folder and application paths are not taken
        // away from a run still in progress.
        view.waitForThumbnailCreationToStop();
        G_TEMPFOLDERPATH.reset();
        gInDesignAppPath.reset();
        gInitializationProcessFinish = false;
        gMustCallCreateThumbnailsIfNeeded = false;
        PictureListTest::TearDown();
    }
    // The display records at these indexes asked for, as drawing leaves them; the run over.
    bool exported(const std::vector<qint64>& asked)
    {
        for (const qint64 i : asked)
            G_DISPLAYPICLIST[std::size_t(i)].thumbnailState = kThumbnailRequested;
        gMustCallCreateThumbnailsIfNeeded = true;
        // Both conditions are needed: until the view takes up the flag no run is in progress, so
        // the second alone would hold at once. The result is false when the wait times out.
        return waitUntil([this] {
            return !gMustCallCreateThumbnailsIfNeeded && !view.isThumbCreationInProgress();
        });
    }
    // Exports are asked for through the display list but checked here in the full list, so the
    // tests also show that the outcome reaches the full record.
    static const picinfo& full(qint64 k) { return G_FULLPICLIST[std::size_t(k)]; }

    // The order of these members matters: each is built from ones above it, from the tree through
    // InDesign, target, glue and exports to the view. Destruction runs the other way, so the view
    // is gone before the InDesign it asks.
    testsupport::FixtureTree tree;
    ThreadedInDesign indesign { tree };
    std::shared_ptr<RecordingTarget> target
        = std::make_shared<RecordingTarget>(indesign.socketPath());
    indesign::InDesignRequests glue { target };
    ThumbnailExports6 exports { glue };
    const QString cacheFolder = tree.addFolder("Caches/Orvella6ID/Thumbnails");
    MainWindow window;
    const ThumbnailExportPath exportPath { QStringLiteral("Orvella6ID"),
        QStringLiteral("nodisk_%1.jpg") };
    ThumbnailView view { window, *window.spinningIndicator(), exports, exportPath,
        [] { return false; } };
};

TEST_F(ThumbnailExports6Test, NoDiskPicturesAreExportedAsJPGTheOthersForTheWeb)
{
    ASSERT_TRUE(exported({ 1, 3, 9 }));
    const std::vector<Request> asked = target->requests();
    ASSERT_EQ(asked.size(), 3u);
    for (const Request& request : asked)
        EXPECT_EQ(request.timeout, std::chrono::seconds(10));
    EXPECT_EQ(asked[0].event, indesign::kExportForWeb);
    EXPECT_EQ(asked[0].graphic, 102);
    // The web export is given only the folder; the name of the file comes from the record's
    // thumbnailFile, which the loop below uses to load the image. The JPG export is given the
    // whole file path.
    EXPECT_EQ(asked[0].to, QDir::cleanPath(cacheFolder));
    EXPECT_EQ(asked[1].graphic, 104);
    // Full-list index 9: the file "nodisk_10.jpg" of the cache folder, as JPG, no options.
    EXPECT_EQ(asked[2].event, indesign::kExport);
    EXPECT_EQ(asked[2].graphic, 110);
    EXPECT_EQ(asked[2].to, QDir(cacheFolder).filePath("nodisk_10.jpg"));
    EXPECT_EQ(asked[2].format, indesign::eFormatJPG);
    // An empty optional does not equal false, so this fails too when the parameter was not sent at
    // all.
    EXPECT_EQ(asked[2].showingOptions, false);

    for (const qint64 k : { 1, 3, 9 }) {
        EXPECT_EQ(full(k).thumbnailState, kThumbnailExported) << k;
        EXPECT_FALSE(QImage(QDir(cacheFolder).filePath(full(k).thumbnailFile)).isNull()) << k;
    }
    EXPECT_EQ(full(9).thumbnailFile, "nodisk_10.jpg");
}

TEST_F(ThumbnailExports6Test, AnExportInDesignDoesNotAnswerFailsAndTheRunGoesOn)
{
    // The time-out error is returned at once, so the test does not sit through ten seconds.
    // Picture 104 comes after 102 in the list, and its success shows that the run continued past
    // the failure.
    target->standIn = [](const Request& request) {
        return request.graphic == 102 ? Stand::noAnswer : Stand::passOn;
    };
    ASSERT_TRUE(exported({ 1, 3 }));
    EXPECT_EQ(full(1).thumbnailState, kThumbnailFailed);
    EXPECT_EQ(full(3).thumbnailState, kThumbnailExported);
}

// InDesign answered the no-disk export but wrote nothing: the file an earlier run left is not
// taken for it.
TEST_F(ThumbnailExports6Test, AStaleFileIsNotTakenForAnExport)
{
    const QString stale = QDir(cacheFolder).filePath("nodisk_10.jpg");
    // A valid JPEG, so a check that the file merely exists or can be read would accept it. The
    // last expectation shows that the old file is also gone after the run.
    QImage(8, 8, QImage::Format_RGB32).save(stale, "JPEG");
    target->standIn = [](const Request& request) {
        return request.event == indesign::kExport ? Stand::successWithoutInDesign : Stand::passOn;
    };
    ASSERT_TRUE(exported({ 9 }));
    EXPECT_EQ(full(9).thumbnailState, kThumbnailFailed);
    EXPECT_FALSE(QFileInfo::exists(stale));
}

// The panel's preview by status: OK and modified pictures from their own files, InDesign's
// web export when that cannot be read; no disk file the JPG export; the others the web
// export; nothing when InDesign does not answer.
TEST_F(ThumbnailExports6Test, ThePreviewByStatus)
{
    // Only p0.jpg is replaced by a real image. p2.jpg stays as makeLayout left it, and the second
    // case depends on that file being unreadable.
    QImage(40, 30, QImage::Format_RGB32).save(tree.path("pictures/p0.jpg"), "JPEG");
    // An empty asked means that InDesign must get no request at all; shown is false where the
    // preview must arrive as a null image.
    const struct {
        const char* description;
        qint64 id;
        qint64 status;
        QString path;
        Stand stand;
        std::optional<AEEventID> asked;
        bool shown;
    } cases[] = {
        { "OK, its own file", 101, 0, tree.path("pictures/p0.jpg"), Stand::passOn, std::nullopt,
            true },
        { "OK, a file Quick Look cannot read", 103, 0, tree.path("pictures/p2.jpg"), Stand::passOn,
            indesign::kExportForWeb, true },
        { "missing", 102, 1, {}, Stand::passOn, indesign::kExportForWeb, true },
        { "embedded", 104, 3, {}, Stand::passOn, indesign::kExportForWeb, true },
        { "no disk file", 110, 4, {}, Stand::passOn, indesign::kExport, true },
        { "missing, no answer", 102, 1, {}, Stand::noAnswer, indesign::kExportForWeb, false },
        { "no disk file, no answer", 110, 4, {}, Stand::noAnswer, indesign::kExport, false },
    };
    PicturePreviews previews(exports);
    // previewReady comes on failure too, with a null image. The optional tells "no signal yet"
    // from "answered with nothing", and is reset for each case.
    std::optional<QImage> shown;
    QObject::connect(&previews, &PicturePreviews::previewReady,
        [&](qint64, const QImage& image) { shown = image; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        target->standIn = [&](const Request&) { return c.stand; };
        // Requests pile up in the one target over all the cases, so each case counts only those
        // added since this point.
        const std::size_t before = target->requests().size();
        shown.reset();
        picinfo record = makeRecord(c.id, c.status, true, c.path);
        previews.request({ c.id, PreviewPlanFor(record, kApplicationStatusProfile), { 200, 150 },
            cacheFolder, indesign.bundlePath() });
        // Fifteen seconds outlast the ten-second time-out of an export, so a slow one still ends
        // in a signal rather than a failed wait.
        ASSERT_TRUE(waitUntil([&] { return shown.has_value(); }, 15000));
        EXPECT_EQ(shown->isNull(), !c.shown);
        const std::vector<Request> asked = target->requests();
        // Exactly one request, also when it gets no answer: a failed export is neither repeated
        // nor followed by the other kind.
        ASSERT_EQ(asked.size() - before, c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(asked.back().event, *c.asked);
            EXPECT_EQ(asked.back().graphic, c.id);
            EXPECT_EQ(asked.back().timeout, std::chrono::seconds(10));
        }
    }
}

} // namespace
