// The search on its own thread: everything it tells reaches the main thread in order, a
// cancel stops it, and a search dropped while it runs is stopped and waited for.
#include "browser/tools/search/BackgroundSearch.h"

#include "platform/filemanager/tests/FaultInjectingFileCalls.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

SearchRequest requestIn(const testsupport::FixtureTree& tree, std::vector<MissingImageEntry> sought)
{
    SearchRequest request;
    request.sought = std::move(sought);
    request.roots = { { tree.path(), "Disk" } };
    return request;
}

void addFiles(testsupport::FixtureTree& tree, int count)
{
    for (int i = 0; i < count; ++i)
        tree.add(QStringLiteral("F%1/img-%2.jpg").arg(i / 100).arg(i));
}

TEST(BackgroundSearch, HandsEverythingToTheMainThreadInOrder)
{
    testsupport::FixtureTree tree;
    addFiles(tree, 450);
    QStringList told;
    bool offMainThread = false;
    std::optional<SearchOutcome> outcome;
    const auto onMain = [&] { offMainThread |= QThread::currentThread() != qApp->thread(); };
    BackgroundSearch search({
        [&](const SearchRoot& root) {
            onMain();
            told << "root " + root.displayName;
        },
        [&](qint64 items, qint64 found) {
            onMain();
            told << QStringLiteral("%1 %2").arg(items).arg(found);
        },
        [&](const SearchResultEntry& result) {
            onMain();
            told << result.filePath.section('/', -1);
        },
        [&](const SearchOutcome& done) {
            onMain();
            outcome = done;
        },
    });
    ASSERT_TRUE(search.start(requestIn(tree, { { "img-150.jpg", "", 1 }, { "none.jpg", "", 2 } })));
    EXPECT_TRUE(search.isRunning());
    EXPECT_FALSE(search.start(requestIn(tree, {})));
    ASSERT_TRUE(testsupport::waitUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(search.isRunning());
    EXPECT_FALSE(offMainThread);
    // 455 items: the folders F0 to F4, each followed by its files in byte order, so
    // img-150.jpg is the 153rd.
    EXPECT_EQ(
        told, (QStringList { "root Disk", "100 0", "img-150.jpg", "200 1", "300 1", "400 1" }));
    EXPECT_EQ(outcome->totalMatches, 1);
    EXPECT_EQ(outcome->stillSought.size(), 1u);

    // The object runs another search once the first one is over.
    outcome.reset();
    ASSERT_TRUE(search.start(requestIn(tree, { { "img-3.jpg", "", 1 } })));
    ASSERT_TRUE(testsupport::waitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome->totalMatches, 1);
}

TEST(BackgroundSearch, CancelAndDropWhileRunning)
{
    testsupport::FixtureTree tree;
    addFiles(tree, 300);
    std::optional<SearchOutcome> outcome;
    qint64 checked = 0;
    {
        // The search waits in its first folder read until the test has cancelled it.
        std::atomic<bool> cancelled { false };
        testsupport::FaultInjectingFileCalls gate([&](const testsupport::Call& call) {
            while (call.kind == testsupport::CallKind::readFolder && !cancelled)
                std::this_thread::yield();
            return 0;
        });
        BackgroundSearch search({ {}, [&](qint64 items, qint64) { checked = items; }, {},
            [&](const SearchOutcome& done) { outcome = done; } });
        ASSERT_TRUE(search.start(requestIn(tree, { { "none.jpg", "", 1 } })));
        search.cancel();
        cancelled = true;
        ASSERT_TRUE(testsupport::waitUntil([&] { return outcome.has_value(); }));
        EXPECT_EQ(checked, 0); // it stopped after the first item

        outcome.reset();
        ASSERT_TRUE(search.start(requestIn(tree, { { "none.jpg", "", 1 } })));
    } // dropped while it runs: stopped and joined, nothing handed over afterwards
    QCoreApplication::processEvents();
    EXPECT_FALSE(outcome.has_value());
}

} // namespace
