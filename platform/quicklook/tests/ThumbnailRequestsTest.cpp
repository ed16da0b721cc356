#include "platform/quicklook/ThumbnailRequests.h"

#include "platform/quicklook/tests/FakeGhostscript.h"
#include "platform/quicklook/tests/PictureFiles.h"
#include "platform/quicklook/tests/ThumbnailChecks.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace {

using namespace quicklooktest;
using quicklook::ThumbnailRequest;
using quicklook::ThumbnailRequests;
using testsupport::FixtureTree;
using testsupport::waitUntil;

struct Answer {
    ThumbnailRequest request;
    QImage thumbnail;
    bool onMainThread = false;
};

// Every answer of the requests, in order.
class Answers {
public:
    explicit Answers(ThumbnailRequests& requests)
    {
        // With context_ as the receiver, the connection ends when this object goes, and no later
        // signal reaches a dead list.
        QObject::connect(&requests, &ThumbnailRequests::thumbnailReady, &context_,
            [this](const ThumbnailRequest& request, const QImage& thumbnail) {
                list.push_back({ request, thumbnail,
                    QThread::currentThread() == QCoreApplication::instance()->thread() });
            });
    }

    std::vector<Answer> list;

private:
    // Declared after list, so it is destroyed first and disconnects while list still exists.
    QObject context_;
};

TEST(ThumbnailRequests, SmallInProcessFilesAreAnsweredAtOnceOthersOnTheMainThreadLater)
{
    FixtureTree tree;
    ThumbnailRequests requests(2);
    Answers answers(requests);
    const ThumbnailRequest png {
        tree.add("photo.png", encodedImage(redBlueImage({ 64, 32 }), "png")), { 40, 40 }
    };
    const ThumbnailRequest missing { tree.path("gone.eps"), { 40, 40 } };
    const ThumbnailRequest eps { tree.add("art.eps", epsFile({ 120, 60 })), { 40, 40 } };
    const ThumbnailRequest pdf { tree.add("page.pdf", pdfPage({ 200, 100 })), { 40, 40 } };
    const ThumbnailRequest broken { tree.add("broken.pdf", "%PDF-1.4\n%%EOF\n"), { 40, 40 } };
    // Uncompressed, well over what is decoded on the main thread.
    const ThumbnailRequest large {
        tree.add("scan.tif", encodedImage(redBlueImage({ 1200, 600 }), "tiff")), { 40, 40 }
    };
    ASSERT_GT(QFileInfo(large.path).size(), quicklook::kLargestReadAtOnce);

    const std::optional<QImage> now = requests.thumbnail(png);
    ASSERT_TRUE(now);
    EXPECT_TRUE(showsHalves(*now, kRed, kBlue));
    // A turn of the loop between them, so a slow machine's PNG decode does not use up the
    // budget the missing file is answered in.
    QCoreApplication::processEvents();
    const std::optional<QImage> none = requests.thumbnail(missing);
    // An optional holding a null image is a final answer, that there is no thumbnail. An empty
    // optional means the answer is still to come.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isNull());

    for (const ThumbnailRequest& later : { eps, pdf, broken, large })
        EXPECT_FALSE(requests.thumbnail(later)) << later.path.toStdString();
    // Four requests were put off and each gets one answer. They may finish in any order, so the
    // loop tells them apart by request.
    ASSERT_TRUE(waitUntil([&] { return answers.list.size() == 4; }, 30000));
    for (const Answer& a : answers.list) {
        EXPECT_TRUE(a.onMainThread);
        if (a.request == broken) {
            // A file that fails to render is still answered, with a null image, so whoever asked
            // is not left waiting.
            EXPECT_TRUE(a.thumbnail.isNull());
        } else {
            EXPECT_TRUE(a.request == eps || a.request == pdf || a.request == large)
                << a.request.path.toStdString();
            // The three sources are all twice as wide as high (120x60, 200x100, 1200x600), so each
            // fits the 40x40 box as 40x20.
            EXPECT_TRUE(hasSize(a.thumbnail, { 40, 20 })) << a.request.path.toStdString();
            EXPECT_TRUE(showsHalves(a.thumbnail, kRed, kBlue)) << a.request.path.toStdString();
        }
    }
}

// A paint of many new thumbnails: those made at once stop once they have taken the turn's
// budget, the others come later; the next turn makes them at once again.
TEST(ThumbnailRequests, AtOnceOnlyWhileTheTurnsBudgetLasts)
{
    FixtureTree tree;
    ThumbnailRequests requests(2);
    Answers answers(requests);
    std::vector<ThumbnailRequest> cells; // fewer than the queue keeps
    for (int i = 0; i < 200; ++i)
        cells.push_back({ tree.add(QString("cell%1.png").arg(i),
                              encodedImage(redBlueImage({ 512, 256 }), "png")),
            { 200, 200 } });
    int atOnce = 0;
    // No events are handled inside this loop, so all 200 calls fall in one turn and draw on one
    // budget.
    for (const ThumbnailRequest& cell : cells) {
        if (requests.thumbnail(cell))
            ++atOnce;
    }
    EXPECT_GE(atOnce, 1);
    EXPECT_LT(atOnce, int(cells.size()));
    // Each cell is answered exactly one way: if 30 came at once, 170 must follow by signal.
    ASSERT_TRUE(waitUntil([&] { return answers.list.size() == cells.size() - atOnce; }, 30000));
    for (const Answer& a : answers.list)
        EXPECT_TRUE(showsHalves(a.thumbnail, kRed, kBlue));
    // Handling events begins a new turn, with a fresh budget.
    QCoreApplication::processEvents();
    EXPECT_TRUE(requests.thumbnail(cells.front()));
}

// Holds one render at the gate while a test asks, cancels or queues. Members are destroyed in
// reverse order, so answers and requests go before the tree they use, and the settings guard goes
// last. For the same reason tree stands before log and gate, which are initialised from it.
class GatedRequests : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The limit of 120 seconds is far beyond the 10 seconds the helpers wait, so a process
        // seen to end was stopped by a cancel and not by its time limit.
        quicklook::setGhostscriptSettings(
            { gatedFailingGhostscript(tree, log, gate), std::chrono::seconds(120) });
    }

    // The first run of the fake Ghostscript has started, and waits at the gate.
    bool ghostscriptWaits(qsizetype runs = 1)
    {
        // Each run adds one line to the log, its process ID, so the number of lines is the number
        // of runs started so far.
        return waitUntil([&] { return logLines(log).size() >= runs; }, 10000);
    }
    void openGate() { tree.add("gate"); }

    bool processEnds(qint64 pid)
    {
        // Signal 0 delivers nothing and only tests whether the process exists. An ended child
        // still counts as existing until it is reaped, so this waits for that too.
        return waitUntil([pid] { return ::kill(pid_t(pid), 0) != 0; }, 10000);
    }

    GhostscriptSettingsGuard guard;
    FixtureTree tree;
    const QString log = tree.path("runs.txt");
    const QString gate = tree.path("gate");
    // With 1, the render held at the gate keeps later requests waiting behind it.
    ThumbnailRequests requests { 1 };
    Answers answers { requests };
};

TEST_F(GatedRequests, AskingAgainWhilePendingAddsNothing)
{
    const ThumbnailRequest eps { tree.add("art.eps", epsFile({ 120, 60 })), { 40, 40 } };
    ASSERT_FALSE(requests.thumbnail(eps));
    ASSERT_TRUE(ghostscriptWaits());
    // Five repeats, as from redrawing a view, must neither queue another render nor bring another
    // answer.
    for (int draw = 0; draw < 5; ++draw)
        EXPECT_FALSE(requests.thumbnail(eps));
    openGate();

    ASSERT_TRUE(waitUntil([&] { return !answers.list.empty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(answers.list.size(), 1u);
    // The fake fails once the gate opens, so the one answer is a null image.
    EXPECT_TRUE(answers.list.front().thumbnail.isNull());
    EXPECT_EQ(logLines(log).size(), 1);
}

TEST_F(GatedRequests, CancellingStopsTheRenderAndItsAnswer)
{
    const ThumbnailRequest eps { tree.add("art.eps", epsFile({ 120, 60 })), { 40, 40 } };
    const ThumbnailRequest queued { tree.add("other.eps", epsFile({ 120, 60 })), { 40, 40 } };
    ASSERT_FALSE(requests.thumbnail(eps));
    ASSERT_TRUE(ghostscriptWaits());
    ASSERT_FALSE(requests.thumbnail(queued));

    // The waiting request is cancelled first: were the running one stopped before it, the free
    // place could go to this one and add a run to the log.
    requests.cancel(queued);
    requests.cancel(eps);
    EXPECT_TRUE(processEnds(logLines(log).first().toLongLong()))
        << "Ghostscript is ended, long before its time limit";

    // Asked again, the file is rendered anew (a stopped render is no failure).
    ASSERT_FALSE(requests.thumbnail(eps));
    // A second line shows a new run. Had the stopped render been remembered as a failure,
    // Ghostscript would not have been started again.
    ASSERT_TRUE(ghostscriptWaits(2));
    requests.cancelAll();
    EXPECT_TRUE(processEnds(logLines(log).last().toLongLong()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(answers.list.empty());
    EXPECT_EQ(logLines(log).size(), 2) << "the cancelled waiting request never ran";
}

TEST_F(GatedRequests, TheQueueKeepsTheNewestRequestsAndRendersTheNewestFirst)
{
    const QString eps = tree.add("art.eps", epsFile({ 120, 60 }));
    // One file at a different size for each i, so the requests are distinct while a failure of the
    // file applies to all of them.
    const auto request = [&](int i) { return ThumbnailRequest { eps, { 10 + i, 10 + i } }; };
    ASSERT_FALSE(requests.thumbnail(request(0)));
    ASSERT_TRUE(ghostscriptWaits());
    constexpr int extra = 10;
    // Request 0 is running and does not count as waiting. These overfill the queue by ten, so the
    // oldest, 1 to 10, are dropped and get no answer.
    for (int i = 1; i <= quicklook::kMaxWaitingRequests + extra; ++i)
        ASSERT_FALSE(requests.thumbnail(request(i)));
    openGate();

    const size_t expected = 1 + quicklook::kMaxWaitingRequests;
    ASSERT_TRUE(waitUntil([&] { return answers.list.size() >= expected; }));
    QCoreApplication::processEvents();
    ASSERT_EQ(answers.list.size(), expected);
    EXPECT_TRUE(answers.list[0].request == request(0)) << "the one running";
    // Newest first: answer 1 is for the last request made, and the last answer is for request 11,
    // the oldest one kept.
    for (size_t n = 1; n < answers.list.size(); ++n)
        EXPECT_TRUE(
            answers.list[n].request == request(quicklook::kMaxWaitingRequests + extra + 1 - int(n)))
            << n;
    // The file failed once: it is not given to Ghostscript again.
    EXPECT_EQ(logLines(log).size(), 1);
}

TEST(ThumbnailRequests, TheSharedPoolBelongsToTheApplication)
{
    ThumbnailRequests& shared = ThumbnailRequests::shared();
    EXPECT_EQ(&shared, &ThumbnailRequests::shared());
    // As a child of the application object, the pool is deleted along with it.
    EXPECT_EQ(shared.parent(), QCoreApplication::instance());
}

} // namespace
