/*
 * Checks the search for files by a piece of their name, from its settings up to a run on a
 * background thread. A run goes one of two ways: over volumes, with one catalog call per volume
 * whose batch size follows from the match limit, or down a folder, item by item. Both tell their
 * matches to a recorder and return an outcome with the total, a cancelled flag or a refusal. The
 * fixtures build real files in a temporary tree and install a volume table over it, whose rows are
 * numbered from -100 downwards.
 */
#include "browser/core/RunCancel.h"
#include "browser/tools/search/XTBackgroundSearch.h"
#include "browser/tools/search/XTensionSearch.h"
#include "browser/tools/search/tests/engine/OlderSearchRecorder.h"
#include "platform/filemanager/FileManagerState.h"
#include "platform/filemanager/tests/InstalledVolumeTable.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>

namespace xtension {
namespace {

using filemanager::Volume;

// A match without its kind and specification.
struct Where {
    // The volume's reference number for a match from a catalog, 0 for one from a folder walk.
    qint32 vRefNum;
    // The volume's path for a catalog match, but the name of the parent folder for a folder walk.
    QString volumeText;
    QString filePath;

    bool operator==(const Where&) const = default;
};

Where where(const findinfo& match)
{
    return { match.vRefNum, match.volumeText, match.filePath };
}

// Runs a search that nobody cancels. Both flags may live on the stack, because the search is done
// when the call returns. Tests that cancel call RunXTensionSearch themselves.
XTSearchOutcome run(const XTSearchRequest& request, Recorder& recorder)
{
    RunCancel cancel;
    const std::atomic<bool> searchDone { false };
    return RunXTensionSearch(request, cancel, searchDone, recorder);
}

TEST(XTensionSearchSettings, StopAfterItemsAndBatchSizes)
{
    const qint64 limits[] = { 1, 2, 5, 10, 20, 50, 90, 90, 90 };
    // Runs past both ends of the menu: -1 and the items after the sixth mean 90, the highest
    // limit.
    for (qint64 item = -1; item < 8; ++item)
        EXPECT_EQ(MaxMatchesOfStopAfterItem(item), item < 0 ? 90 : limits[item]) << item;
    // Batch sizes exist for the limits the menu offers; other values, such as 0, 3 or 5000, get
    // the largest batch of 90.
    const std::pair<qint64, ItemCount> batches[] = { { 1, 10 }, { 2, 10 }, { 5, 25 }, { 10, 25 },
        { 20, 40 }, { 50, 90 }, { 90, 90 }, { 0, 90 }, { 3, 90 }, { 5000, 90 } };
    for (const auto& [maxMatches, batch] : batches)
        EXPECT_EQ(CatalogSearchBatchSize(maxMatches), batch) << maxMatches;
}

TEST(XTensionSearchSettings, MountedVolumesLeaveOutUnreadableAndAutofsUpTo32)
{
    testsupport::FixtureTree tree;
    std::vector<Volume> volumes { { "/", "Root" } };
    // Numbers are padded to two digits in the paths, so that a path ending in "V02" names exactly
    // one volume.
    for (int i = 0; i < 40; ++i)
        volumes.push_back({ tree.addFolder(QString("V%1").arg(i, 2, 10, QChar('0'))),
            QString("V%1").arg(i), i == 1 ? "autofs" : "ext4" });
    const InstalledVolumeTable table(volumes);
    const auto readable = [&](const QString& mountPoint) { return !mountPoint.endsWith("V02"); };
    const std::vector<XTSearchVolume> found
        = SearchVolumesOf(filemanager::volumeTable()->volumes(), readable);
    // The limit counts what is left after filtering: the root, V00 and the thirty volumes V03 to
    // V32 make 32, so V32 is the last.
    ASSERT_EQ(found.size(), kMaximumSearchVolumes);
    // Reference numbers follow the place in the whole volume table, not in the filtered list. V03
    // is at index 4 of the table and keeps -104 although it is the third one found.
    EXPECT_EQ(found[0], (XTSearchVolume { -100, "/" }));
    EXPECT_EQ(found[1], (XTSearchVolume { -101, tree.path("V00") }));
    EXPECT_EQ(found[2], (XTSearchVolume { -104, tree.path("V03") })); // V01 autofs, V02 unreadable
    EXPECT_EQ(found.back().path, tree.path("V32"));
}

TEST(XTensionFindTable, StoresNoMoreThanItsSize)
{
    FindInfoTable table;
    // Each entry is told from the others by its index as file path, so the last one shows that the
    // table holds 2882 entries, 0 to 2881.
    for (std::size_t i = 0; i < kFindInfoEntries; ++i)
        ASSERT_TRUE(table.add({ .volumeText = "v", .filePath = QString::number(i) }));
    // A full table refuses the entry and leaves its count alone; it neither grows nor overwrites.
    EXPECT_FALSE(table.add({ .volumeText = "v", .filePath = "one too many" }));
    EXPECT_EQ(table.count(), qint64(kFindInfoEntries));
    EXPECT_EQ(table.at(qint64(kFindInfoEntries) - 1)->filePath, "2881");
    // An index past the end or below zero gives null, so a caller can ask before knowing that the
    // row exists.
    EXPECT_EQ(table.at(qint64(kFindInfoEntries)), nullptr);
    EXPECT_EQ(table.at(-1), nullptr);
}

// A volume whose catalog answers 24 links to folders (no files) before its 60 files: the one
// batch the match limit sizes decides what is found.
TEST(XTensionCatalogSearch, OneBatchSizedByTheMatchLimit)
{
    testsupport::FixtureTree tree;
    const QString target = tree.addFolder("Elsewhere");
    tree.addFolder("Disk");
    // The links match the text but are no files, so they use up places in the batch without giving
    // a match. Their "a" puts them before the files with "b".
    for (int i = 0; i < 24; ++i)
        std::filesystem::create_directory_symlink(target.toStdString(),
            tree.root() / "Disk" / QString("Logo-a-%1").arg(i, 2, 10, QChar('0')).toStdString());
    for (int i = 0; i < 60; ++i)
        tree.add(QString("Disk/Logo-b-%1.eps").arg(i, 2, 10, QChar('0')));
    const InstalledVolumeTable table({ { "/", "Root" }, { tree.path("Disk"), "Disk" } });

    // A limit of 5 asks for a batch of 25: 24 links and 1 file. A limit of 20 asks for 40, which
    // leaves 16 files. At 50 the batch of 90 holds all 84 items, and the limit cuts the 60 files
    // to 50. Limits 1 and 2 get 10 items, all of them links.
    const std::pair<qint64, std::size_t> cases[]
        = { { 1, 0 }, { 2, 0 }, { 5, 1 }, { 10, 1 }, { 20, 16 }, { 50, 50 }, { 90, 60 } };
    for (const auto& [maxMatches, stored] : cases) {
        std::vector<QString> paths;
        EXPECT_EQ(SearchOSXVolumeCatalog(-101, "logo", maxMatches, nullptr, &paths), noErr);
        ASSERT_EQ(paths.size(), stored) << maxMatches;
        if (stored > 0) {
            EXPECT_EQ(paths.front(), tree.path("Disk/Logo-b-00.eps"));
        }
    }
    std::vector<QString> paths;
    // No row of the table has the number -150, so the call fails with nsvErr and adds no path.
    EXPECT_EQ(SearchOSXVolumeCatalog(-150, "logo", 20, nullptr, &paths), nsvErr);
    EXPECT_TRUE(paths.empty());
}

TEST(XTensionCatalogSearch, NamesLongerThanTheBufferNeverReachIt)
{
    testsupport::FixtureTree tree;
    // 127 units, some of them é: units count, not bytes.
    const QString fits
        = QString(kMaximumCatalogSearchNameLength - 7, 'a') + QString(7, QChar(0xE9));
    tree.add("Disk/" + fits + ".tif");
    const InstalledVolumeTable table({ { "/", "Root" }, { tree.path("Disk"), "Disk" } });

    std::vector<QString> paths;
    EXPECT_EQ(SearchOSXVolumeCatalog(-101, fits, 20, nullptr, &paths), noErr);
    EXPECT_EQ(paths.size(), 1u);
    paths.clear();
    // A single unit more is refused with an error; the text is not cut to fit, which would search
    // for something else.
    EXPECT_EQ(SearchOSXVolumeCatalog(-101, fits + "x", 20, nullptr, &paths), paramErr);
    EXPECT_TRUE(paths.empty());

    // The whole search refuses it for volumes; a folder walk compares whole names.
    Recorder recorder;
    // The extension brings the text to 131 units, over the limit for a volume search.
    XTSearchRequest request { .text = fits + ".tif", .volumes = { { -101, tree.path("Disk") } } };
    EXPECT_EQ(run(request, recorder).refused, XTSearchOutcome::Refusal::textTooLong);
    EXPECT_TRUE(recorder.matches.empty());
    // Only the scope and folder change; the same text now finds its file.
    request.scope = XTSearchRequest::Scope::folder;
    request.folderPath = tree.path("Disk");
    EXPECT_EQ(run(request, recorder).totalMatches, 1);
}

// Three volumes of 30 matching files each.
class ThreeVolumes : public ::testing::Test {
protected:
    ThreeVolumes()
    {
        for (const char* disk : { "A", "B", "C" }) {
            for (int i = 0; i < 30; ++i)
                tree.add(QString("%1/Jobs/logo-%2.eps").arg(disk).arg(i, 2, 10, QChar('0')));
        }
        // Upper case on purpose, since the files are named in lower case and the search must
        // ignore that.
        request.text = "LOGO";
        request.volumes
            = { { -101, tree.path("A") }, { -102, tree.path("B") }, { -103, tree.path("C") } };
    }

    testsupport::FixtureTree tree;
    // Has to be declared after the tree, as its initializer takes paths from it. The files
    // themselves are added later, in the constructor's body.
    const InstalledVolumeTable table { { { "/", "Root" }, { tree.path("A"), "A" },
        { tree.path("B"), "B" }, { tree.path("C"), "C" } } };
    XTSearchRequest request;
};

TEST_F(ThreeVolumes, UpToTheLimitPerVolumeEachWithItsVolume)
{
    // The limit holds for each volume, not for the run. The batch for 20 is 40 items, enough for
    // the 30 files, so each volume gives 20 and the run 60.
    request.maxMatches = 20;
    Recorder recorder;
    const XTSearchOutcome outcome = run(request, recorder);
    EXPECT_EQ(outcome.totalMatches, 60);
    EXPECT_FALSE(outcome.cancelled);
    ASSERT_EQ(recorder.matches.size(), 60u);
    EXPECT_EQ(where(recorder.matches[0]),
        (Where { -101, tree.path("A"), tree.path("A/Jobs/logo-00.eps") }));
    // Matches 0 to 19 belong to the first volume, so index 20 is the first of the second volume,
    // and index 59 is the twentieth of the third.
    EXPECT_EQ(where(recorder.matches[20]),
        (Where { -102, tree.path("B"), tree.path("B/Jobs/logo-00.eps") }));
    EXPECT_EQ(recorder.matches[59].filePath, tree.path("C/Jobs/logo-19.eps"));
}

TEST_F(ThreeVolumes, TheCancelIsSeenBetweenVolumes)
{
    request.maxMatches = 5;
    Recorder recorder;
    RunCancel cancel;
    const std::atomic<bool> searchDone { false };
    // Cancels at the very first match, while the first volume's matches are still being told.
    recorder.onMatch = [&cancel](std::size_t count) {
        if (count == 1)
            cancel.cancel();
    };
    const XTSearchOutcome outcome = RunXTensionSearch(request, cancel, searchDone, recorder);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.totalMatches, 5); // the volume under way is one call: it is finished
    // No match from the second or third volume may follow the cancel.
    for (const findinfo& match : recorder.matches)
        EXPECT_EQ(match.vRefNum, -101);
}

// More volumes than the table was made for: the matches stop at its size.
TEST(XTensionSearchRun, NeverTellsMoreMatchesThanTheTableHolds)
{
    testsupport::FixtureTree tree;
    std::vector<Volume> volumes { { "/", "Root" } };
    XTSearchRequest request { .text = "x", .maxMatches = 90 };
    // 33 volumes of 90 matches would give 2970, more than the 2882 entries of the table.
    for (int v = 0; v < 33; ++v) {
        const QString disk = QString("D%1").arg(v);
        for (int i = 0; i < 90; ++i)
            tree.add(QString("%1/x%2").arg(disk).arg(i));
        volumes.push_back({ tree.path(disk), disk });
        // The numbers have to agree with the table's rows: the root is -100, so disk v is -101 -
        // v.
        request.volumes.push_back({ qint32(-101 - v), tree.path(disk) });
    }
    const InstalledVolumeTable table(volumes);
    Recorder recorder;
    // The total stops at the same number as the matches told, so it never promises rows that do
    // not exist.
    EXPECT_EQ(run(request, recorder).totalMatches, qint64(kFindInfoEntries));
    EXPECT_EQ(recorder.matches.size(), kFindInfoEntries);
}

class FolderWalk : public ::testing::Test {
protected:
    // Six files should be found. The others each test one reason to pass over an item: a name
    // without the text, a package's contents, a hidden folder, a hidden file, and a folder whose
    // own name matches.
    FolderWalk()
    {
        tree.add("Root/a-logo-final.eps");
        tree.add("Root/Art/b-LOGO.tif");
        tree.add("Root/Art/Deep/c-logo.psd");
        tree.add("Root/Art/Deep/d-logo.psd");
        tree.add("Root/Art/Deep/e-logo.psd");
        tree.add("Root/Art/Deep/f-logo.psd");
        tree.add("Root/Art/other.tif");
        tree.add("Root/Report.app/Contents/Info.plist");
        tree.add("Root/Report.app/Contents/logo-in-package.png");
        tree.add("Root/.thumbs/logo-hidden.png");
        tree.add("Root/.logo-hidden.eps");
        tree.addFolder("Root/logo-folder");
        request.scope = XTSearchRequest::Scope::folder;
        request.folderPath = tree.path("Root");
        request.text = "LOGO";
        request.maxMatches = 90;
    }

    testsupport::FixtureTree tree;
    XTSearchRequest request;
};

TEST_F(FolderWalk, DepthFirstPassingOverPackagesAndHiddenItems)
{
    Recorder recorder;
    const XTSearchOutcome outcome = run(request, recorder);
    EXPECT_EQ(outcome.totalMatches, 6);
    // Each folder's items in the order of their names' bytes ("Deep" before "b-LOGO.tif").
    EXPECT_EQ(recorder.names(),
        (std::vector<QString> { "c-logo.psd", "d-logo.psd", "e-logo.psd", "f-logo.psd",
            "b-LOGO.tif", "a-logo-final.eps" }));
    // In a folder walk the text beside the match is the folder that holds the file, not a volume,
    // and the reference number is 0.
    EXPECT_EQ(
        where(recorder.matches[0]), (Where { 0, "Deep", tree.path("Root/Art/Deep/c-logo.psd") }));
    EXPECT_EQ(recorder.matches[4].volumeText, "Art");
    EXPECT_EQ(recorder.matches[5].volumeText, "Root");
}

TEST_F(FolderWalk, StopsAtTheLimitInsideASubfolder)
{
    // Two is fewer than the four matches in Deep, so the limit is met two levels down and has to
    // end the walk in the folders above as well.
    request.maxMatches = 2;
    Recorder recorder;
    EXPECT_EQ(run(request, recorder).totalMatches, 2);
    EXPECT_EQ(recorder.names(), (std::vector<QString> { "c-logo.psd", "d-logo.psd" }));
}

TEST_F(FolderWalk, CancelAndRefusals)
{
    // The Cancel button's flag ends the walk at its next item, with or without a match.
    request.text = "no such name";
    Recorder recorder;
    RunCancel cancel;
    // Set before the start, so the walk has to stop without finding anything first.
    const std::atomic<bool> searchDone { true };
    EXPECT_TRUE(RunXTensionSearch(request, cancel, searchDone, recorder).cancelled);

    using Refusal = XTSearchOutcome::Refusal;
    // A folder that is gone and an unset folder path are refused alike. Empty text is refused in
    // both scopes, even when the place to search is valid.
    const std::pair<XTSearchRequest, Refusal> refused[] = {
        { { .scope = XTSearchRequest::Scope::folder, .text = "x", .folderPath = tree.path("gone") },
            Refusal::invalidFolder },
        { { .scope = XTSearchRequest::Scope::folder, .text = "x" }, Refusal::invalidFolder },
        { { .scope = XTSearchRequest::Scope::folder, .text = "", .folderPath = tree.path("Root") },
            Refusal::emptyText },
        { { .text = "", .volumes = { { -100, "/" } } }, Refusal::emptyText },
    };
    for (const auto& [request, refusal] : refused)
        EXPECT_EQ(run(request, recorder).refused, refusal) << request.folderPath.toStdString();
    // Covers the cancelled run and the refused ones, which share this recorder.
    EXPECT_TRUE(recorder.matches.empty());

    // A root that is hidden or a package gives nothing.
    request.text = "logo";
    for (const char* root : { "Root/Report.app", "Root/.thumbs" }) {
        request.folderPath = tree.path(root);
        EXPECT_EQ(run(request, recorder).totalMatches, 0) << root;
    }
}

// The matches reach the main thread in the order the search made them, the end last.
TEST_F(FolderWalk, BackgroundRunHandsEverythingToTheMainThreadInOrder)
{
    // A direct run on the same request gives the expected matches and their order.
    Recorder direct;
    run(request, direct);

    std::vector<findinfo> handed;
    bool offMainThread = false;
    std::optional<XTSearchOutcome> finished;
    std::size_t matchesBeforeEnd = 0;
    XTBackgroundSearch search({
        [&](const findinfo& match) {
            // Or-ing keeps the flag set once a single match has arrived on another thread.
            offMainThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
            handed.push_back(match);
        },
        [&](const XTSearchOutcome& outcome) {
            // Remembers how many matches had arrived when the end came; if this equals the final
            // number, none came after it.
            matchesBeforeEnd = handed.size();
            finished = outcome;
        },
    });
    ASSERT_TRUE(search.start(request));
    // One object runs one search at a time: a second start is refused and leaves the first run as
    // it was.
    EXPECT_FALSE(search.start(request));
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished.has_value(); }));
    EXPECT_FALSE(search.isRunning());
    EXPECT_FALSE(offMainThread);
    EXPECT_EQ(handed, direct.matches);
    EXPECT_EQ(matchesBeforeEnd, handed.size());
    EXPECT_EQ(finished->totalMatches, 6);
}

} // namespace
} // namespace xtension
