// The File Manager form of the older search: which volumes are walked and how the walk
// compares names, the match limit and the find table's size, texts the volumes cannot take,
// the one cancel, and what the walks survive (link loops, other volumes, unreadable folders,
// depth, volumes unmounted since they were read).
#include "browser/tools/search/FileManagerSearch.h"

#include "browser/core/RunCancel.h"
#include "browser/files/FileManagerRoutines.h"
#include "browser/tools/search/tests/engine/OlderSearchRecorder.h"
#include "platform/filemanager/FileManagerState.h"
#include "platform/filemanager/tests/FaultInjectingFileCalls.h"
#include "platform/filemanager/tests/InstalledVolumeTable.h"
#include "tests/support/FixtureTree.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <filesystem>

namespace xtension {
namespace {

using filemanager::Volume;
using testsupport::FixtureTree;

// The types of volumes the search walks and those it asks for a catalog search.
const QString kWalked = QStringLiteral("vfat");
const QString kCatalogued = QStringLiteral("ext4");

// What one search needs: the two ways to stop it, cancel and searchDone, and the recorder that
// keeps what it tells. Tests that cancel or count matches take a fresh one for each search, so
// that nothing carries over from the one before.
struct SearchRun {
    RunCancel cancel;
    std::atomic<bool> searchDone { false };
    Recorder recorder;

    XTSearchOutcome search(const XTSearchRequest& request)
    {
        return RunFileManagerSearch(request, cancel, searchDone, recorder);
    }
};

// A search of whole volumes by default; the folder tests change the scope afterwards and leave the
// volumes empty. The limit of 90 is high enough not to cut short the small trees here.
XTSearchRequest onVolumes(const QString& text, std::vector<XTSearchVolume> volumes)
{
    XTSearchRequest request;
    request.form = XTSearchForm::fileManager;
    request.text = text;
    request.maxMatches = 90;
    request.volumes = std::move(volumes);
    return request;
}

// "Logo" may stand anywhere in a file's name but must match in case, so LOGO.eps and logo.tif are
// left out. "Logo folder" is left out too, since only files are told.
TEST(FileManagerSearch, AWalkedVolumeComparesStoredNamesByteForByteEverywhere)
{
    FixtureTree tree { { "Disk/Logo.tif", "" }, { "Disk/logo.tif", "" }, { "Disk/.Logo.tif", "" },
        { "Disk/Art/Viewer.app/Contents/Logo-icon.png", "" }, { "Disk/Art/new-Logo.eps", "" },
        { "Disk/Art/LOGO.eps", "" }, { "Disk/Art/Logo folder/", {} } };
    const InstalledVolumeTable table({ { tree.path("Disk"), "Disk", kWalked } });
    SearchRun run;
    const XTSearchOutcome outcome = run.search(onVolumes("Logo", { { -100, tree.path("Disk") } }));
    // Depth first in the catalog's order; hidden files and package insides are visited.
    EXPECT_EQ(run.recorder.found(tree),
        QStringList({ "Disk/.Logo.tif", "Disk/Art/Viewer.app/Contents/Logo-icon.png",
            "Disk/Art/new-Logo.eps", "Disk/Logo.tif" }));
    EXPECT_EQ(outcome.totalMatches, 4);
    // The last match is Disk/Logo.tif, because the folder Art sorts before it and is walked to its
    // end first. Its specification must lead back to the same path, as later steps may have only
    // the one or the other.
    const findinfo& logo = run.recorder.matches.back();
    EXPECT_EQ(logo.vRefNum, -100);
    EXPECT_EQ(logo.volumeText, tree.path("Disk"));
    EXPECT_EQ(CopyPOSIXPathStringFromFileSpec(logo.spec), logo.filePath);
    EXPECT_EQ(PascalBytes(logo.spec.name), "Logo.tif");
    EXPECT_FALSE(logo.kind.isEmpty());

    // A volume that offers the catalog search answers by its own comparison instead.
    const InstalledVolumeTable catalogued({ { tree.path("Disk"), "Disk", kCatalogued } });
    SearchRun catalog;
    catalog.search(onVolumes("Logo", { { -100, tree.path("Disk") } }));
    // The catalog search ignores case, so LOGO.eps and logo.tif now match, but it leaves out the
    // hidden .Logo.tif and the file inside Viewer.app.
    EXPECT_EQ(catalog.recorder.found(tree),
        QStringList(
            { "Disk/Art/LOGO.eps", "Disk/Art/new-Logo.eps", "Disk/Logo.tif", "Disk/logo.tif" }));
}

// Folder B sorts before logo-1.eps and A before logo-2.eps, so the first match lies at the deepest
// level. The limit has to end every level above it as well: a stop in the innermost folder alone
// would still add logo-1.eps and logo-2.eps.
TEST(FileManagerSearch, TheLimitStopsTheWalkAtItsFirstMatchAnywhereInTheTree)
{
    FixtureTree tree { { "Disk/A/B/C/logo-deep.eps", "" }, { "Disk/A/logo-1.eps", "" },
        { "Disk/logo-2.eps", "" } };
    const InstalledVolumeTable table({ { tree.path("Disk"), "Disk", kWalked } });
    XTSearchRequest request = onVolumes("logo", { { -100, tree.path("Disk") } });
    request.maxMatches = 1;
    SearchRun run;
    EXPECT_EQ(run.search(request).totalMatches, 1);
    EXPECT_EQ(run.recorder.found(tree), QStringList { "Disk/A/B/C/logo-deep.eps" });
}

TEST(FileManagerSearch, ACatalogSearchStoresFilesOnlyAsSpecifications)
{
    FixtureTree tree { { "Disk/Logo-b.eps", "" }, { "Elsewhere/", {} } };
    // The link's name matches and sorts before Logo-b.eps, so it would come first if it were
    // stored. What counts is that it leads to a folder.
    std::filesystem::create_directory_symlink(
        tree.root() / "Elsewhere", tree.root() / "Disk" / "Logo-a-folder");
    const InstalledVolumeTable table({ { tree.path("Disk"), "Disk", kCatalogued } });
    std::vector<FSSpec> specs;
    Str255 name;
    ASSERT_TRUE(SearchNameOfText("Logo", name));
    // Calls the catalog routine directly, without a recorder, to see the bare specifications it
    // stores.
    ASSERT_EQ(SearchOSXVolumeCatalog(-100, name, 20, nullptr, &specs), noErr);
    ASSERT_EQ(specs.size(), 1u); // the link leads to a folder
    EXPECT_EQ(CopyPOSIXPathStringFromFileSpec(specs[0]), tree.path("Disk/Logo-b.eps"));
}

TEST(FileManagerSearch, TextsTheVolumesCannotTakeAndTheRootFolderStillDoes)
{
    // The file under A/Root carries the foreign text in its name, so there is something to find on
    // volume A if the text ever got that far.
    FixtureTree tree { { "A/x", "" }, { "B/x", "" }, { "C/x", "" },
        { "A/Root/東京-logo.tif", "" } };
    const InstalledVolumeTable table({ { tree.path("A"), "A", kWalked },
        { tree.path("B"), "B", kCatalogued }, { tree.path("C"), "C", kWalked } });
    const std::vector<XTSearchVolume> all { { -100, tree.path("A") }, { -101, tree.path("B") },
        { -102, tree.path("C") } };
    const QString foreign = QString::fromUtf8("東京");
    // Two different limits. A text that cannot become a volume's name counts once for each of the
    // three volumes and refuses nothing. One that can, but is too long for the catalog's buffer,
    // refuses the whole search: 127 characters pass and 128 do not. The 255 characters fail the
    // first test and so are not refused as too long.
    const struct {
        QString text;
        qint64 unconvertible;
        XTSearchOutcome::Refusal refused;
    } cases[] = {
        { foreign, 3, XTSearchOutcome::Refusal::none },
        { QString(255, u'x'), 3, XTSearchOutcome::Refusal::none }, // over 254 characters
        { QString(128, u'x'), 0, XTSearchOutcome::Refusal::textTooLong }, // the catalog buffer
        { QString(127, u'x'), 0, XTSearchOutcome::Refusal::none },
    };
    for (const auto& c : cases) {
        SearchRun run;
        const XTSearchOutcome outcome = run.search(onVolumes(c.text, all));
        EXPECT_EQ(outcome.unconvertibleVolumes, c.unconvertible) << c.text.size();
        EXPECT_EQ(outcome.refused, c.refused) << c.text.size();
        // Holds for the foreign text too, although A has a file with it in its name: the volume is
        // counted as unconvertible and not walked for it.
        EXPECT_EQ(outcome.totalMatches, 0);
    }
    // Below a root folder the text is compared as text, whatever its length.
    XTSearchRequest request = onVolumes(foreign, {});
    request.scope = XTSearchRequest::Scope::folder;
    request.folderPath = tree.path("A/Root");
    SearchRun run;
    EXPECT_EQ(run.search(request).totalMatches, 1);
    // The specification has to lead to a file even though the name could not be converted as a
    // search text.
    EXPECT_FALSE(CopyPOSIXPathStringFromFileSpec(run.recorder.matches[0].spec).isEmpty());
    // 200 characters are more than the 127 allowed on volumes, yet a folder search takes them.
    request.text = QString(200, u'l');
    EXPECT_EQ(run.search(request).refused, XTSearchOutcome::Refusal::none);
}

// Each disk has five matching files, so without a cancel there would be ten matches. Stopping at
// the second on A must leave exactly two.
TEST(FileManagerSearch, OneCancelEndsTheWholeSearchBeforeTheNextVolume)
{
    FixtureTree tree;
    for (const char* disk : { "A", "B" }) {
        for (int i = 0; i < 5; ++i)
            tree.add(QString("%1/Sub/logo-%2.eps").arg(disk).arg(i));
    }
    const InstalledVolumeTable table(
        { { tree.path("A"), "A", kWalked }, { tree.path("B"), "B", kWalked } });
    const XTSearchRequest request
        = onVolumes("logo", { { -100, tree.path("A") }, { -101, tree.path("B") } });
    // The Cancel button and the keys alike.
    for (const bool button : { true, false }) {
        SearchRun run;
        // Called from within the walk with the number of matches so far, so the cancel falls in
        // the middle of a folder, with three files of A still to come.
        run.recorder.onMatch = [&run, button](std::size_t count) {
            if (count == 2)
                button ? run.searchDone.store(true) : run.cancel.cancel();
        };
        const XTSearchOutcome outcome = run.search(request);
        EXPECT_TRUE(outcome.cancelled) << button;
        EXPECT_EQ(outcome.totalMatches, 2) << button;
        // The reference -100 is A's; a match with -101 would mean that B was walked after the
        // cancel.
        for (const findinfo& match : run.recorder.matches)
            EXPECT_EQ(match.vRefNum, -100) << button;
    }
}

// 33 volumes with 90 matching files each offer 2970 matches. No volume goes over its own limit of
// 90, so only the size of the find table can hold the total down to kFindInfoEntries.
TEST(FileManagerSearch, NeverTellsMoreMatchesThanTheTableHolds)
{
    FixtureTree tree;
    std::vector<Volume> volumes;
    XTSearchRequest request = onVolumes("x", {});
    for (int v = 0; v < 33; ++v) {
        const QString disk = QString("D%1").arg(v);
        for (int i = 0; i < 90; ++i)
            tree.add(QString("%1/x%2").arg(disk).arg(i));
        volumes.push_back({ tree.path(disk), disk, kWalked });
        // References count down from -100 in the order of the volume table, so this order must be
        // the same as that of the volumes above.
        request.volumes.push_back({ qint32(-100 - v), tree.path(disk) });
    }
    const InstalledVolumeTable table(volumes);
    SearchRun run;
    EXPECT_EQ(run.search(request).totalMatches, qint64(kFindInfoEntries));
    EXPECT_EQ(run.recorder.matches.size(), kFindInfoEntries);
}

TEST(FileManagerSearch, WalksSurviveLoopsOtherVolumesUnreadableFoldersAndDepth)
{
    FixtureTree tree { { "Disk/Locked/logo-locked.tif", "" }, { "Disk/Inner/logo-inner.tif", "" },
        { "Disk/Open/logo-open.tif", "" } };
    // The link leads back to the folder being walked. Following it would tell the same files again
    // and never come to an end.
    std::filesystem::create_directory_symlink(tree.root() / "Disk", tree.root() / "Disk/Open/loop");
    QString deep = "Disk/Deep";
    // 300 folders one inside the other; the file at the bottom must still be reached.
    for (int i = 0; i < 300; ++i)
        deep += "/d";
    tree.add(deep + "/logo-deep.tif");
    // Inner is a volume of its own inside Disk.
    const InstalledVolumeTable table(
        { { tree.path("Disk"), "Disk", kWalked }, { tree.path("Disk/Inner"), "Inner", kWalked } });
    // Stays in force for both walks below. Each must pass over Locked, count it once and go on
    // with its neighbours.
    testsupport::FaultInjectingFileCalls locked(testsupport::FaultInjectingFileCalls::failPath(
        testsupport::CallKind::open, "Locked", EACCES));

    SearchRun volumeWalk;
    XTSearchOutcome outcome = volumeWalk.search(onVolumes("logo", { { -100, tree.path("Disk") } }));
    // Inner is missing here because a walk of one volume does not enter another one mounted inside
    // it.
    EXPECT_EQ(volumeWalk.recorder.found(tree),
        QStringList({ deep + "/logo-deep.tif", "Disk/Open/logo-open.tif" }));
    EXPECT_EQ(outcome.unsearchedFolders, 1);
    // A volume walk names the unread folder by its name alone, while the folder walk below gives
    // its full path.
    EXPECT_EQ(outcome.firstUnsearchedFolder, "Locked");

    XTSearchRequest folder = onVolumes("logo", {});
    folder.scope = XTSearchRequest::Scope::folder;
    folder.folderPath = tree.path("Disk");
    SearchRun folderWalk;
    outcome = folderWalk.search(folder);
    // The folder walk goes by folders: the volume inside is one of them.
    EXPECT_EQ(folderWalk.recorder.found(tree),
        QStringList(
            { deep + "/logo-deep.tif", "Disk/Inner/logo-inner.tif", "Disk/Open/logo-open.tif" }));
    EXPECT_EQ(outcome.unsearchedFolders, 1);
    EXPECT_EQ(outcome.firstUnsearchedFolder, tree.path("Disk/Locked"));
}

TEST(FileManagerSearch, AVolumeUnmountedSinceItWasReadIsNotSearchedByItsOldReference)
{
    FixtureTree tree { { "A/logo-a.tif", "" }, { "B/logo-b.tif", "" }, { "C/logo-c.tif", "" } };
    // Read with A, B and C; A unmounted since, so B and C now have the references A and B had.
    const std::vector<XTSearchVolume> read { { -100, tree.path("A") }, { -101, tree.path("B") },
        { -102, tree.path("C") } };
    const InstalledVolumeTable table(
        { { tree.path("B"), "B", kWalked }, { tree.path("C"), "C", kWalked } });
    SearchRun run;
    const XTSearchOutcome outcome = run.search(onVolumes("logo", read));
    EXPECT_EQ(run.recorder.found(tree), QStringList({ "B/logo-b.tif", "C/logo-c.tif" }));
    // B is told with its present reference, -100, and not the -101 it was read with, so the volume
    // was looked up by its path.
    EXPECT_EQ(run.recorder.matches[0].vRefNum, -100);
    EXPECT_EQ(run.recorder.matches[1].vRefNum, -101);
    EXPECT_EQ(outcome.unmountedVolumes, 1);
    // Going by the old references would reach B and C as well, but by way of -100 and -101. The
    // reference left over would then be -102, and C would be reported as unmounted in place of A.
    EXPECT_EQ(outcome.firstUnmountedVolume, tree.path("A"));
}

} // namespace
} // namespace xtension
