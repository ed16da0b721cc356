// The missing-picture search's engine over two volumes made by the test: the batch of a
// catalog search by its limit, the case rules of each kind of search, parts of names, what a
// folder search passes over, the table's bound, and one cancel for the whole Find.
#include "carbon/common/MissingPictureSearch.h"

#include "browser/tools/search/XTSearchEngine.h"
#include "platform/carbon/UserCancel.h"
#include "platform/filemanager/FileManagerState.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/Printers.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace carbon {
namespace {

TEST(MissingPictureSearch, LimitsBatchesAndScopeRows)
{
    // For limits up to 90 the batch is never smaller than the limit, as 5 with 25 or 20 with 40;
    // above that it stays at 90, even for 10000.
    const std::pair<std::int32_t, std::int32_t> batches[] = { { 1, 10 }, { 2, 10 }, { 5, 25 },
        { 10, 25 }, { 20, 40 }, { 50, 90 }, { 90, 90 }, { 10000, 90 } };
    for (const auto& [limit, batch] : batches)
        EXPECT_EQ(xtension::CatalogSearchBatchSize(limit), ItemCount(batch)) << limit;
    // Rows 6 and 7 both give 90, and so does -1 below, a row outside the list.
    const std::int32_t limits[] = { 1, 2, 5, 10, 20, 50, 90, 90 };
    for (std::int32_t row = 0; row < 8; ++row)
        EXPECT_EQ(xtension::MaxMatchesOfStopAfterItem(row), limits[row]) << row;
    EXPECT_EQ(xtension::MaxMatchesOfStopAfterItem(-1), 90);

    using Rows = std::vector<std::int32_t>;
    // Volume rows begin at 2, after the first row and the separator, so row 3 is volume index 1.
    // With three volumes row 5 would be index 3, one past the last, and gives an empty list.
    EXPECT_EQ(VolumesOfScopeRow(0, 3), (Rows { 0, 1, 2 }));
    EXPECT_EQ(VolumesOfScopeRow(1, 3), (Rows { 0, 1, 2 })) << "the separator is All Volumes";
    EXPECT_EQ(VolumesOfScopeRow(3, 3), (Rows { 1 }));
    EXPECT_EQ(VolumesOfScopeRow(5, 3), Rows {});

    // A pop-up opens on the stored row while it still names all volumes or a volume.
    const std::pair<std::int64_t, std::int32_t> opening[]
        = { { 0, 0 }, { 1, 0 }, { 2, 2 }, { 4, 4 }, { 5, 0 }, { -3, 0 }, { 1LL << 40, 0 } };
    for (const auto& [stored, row] : opening)
        EXPECT_EQ(OpeningVolumeRow(stored, 3), row) << stored;
}

TEST(MissingPictureSearch, AFoundFilesKindFallsBackToItsTypeThenUnknown)
{
    const struct {
        const char* kind;
        OSType type;
        const char* shown;
    } cases[] = {
        { "TIFF image", FourCC("TIFF"), "TIFF image" },
        { "", FourCC("JPEG"), "JPEG" },
        { "", FourCC("????"), "Unknown" },
        { "", 0, "Unknown" },
        { "", FourCC("8BPS"), "8BPS" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoundFileKindText(c.kind, c.type), c.shown) << c.shown;
}

// Two volumes, Alpha and Beta, each a folder of the tree.
class SearchVolumes : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* file :
            { "alpha/Photo.TIF", "alpha/deep/er/photo-2.tif", "alpha/.secret/photo.tif",
                "alpha/notes.txt", "beta/old photo.psd", "beta/x/Photo.jpg" })
            tree.add(file, "x");
        // The table goes in before the specs are made: the rows expected below start with Alpha
        // and Beta, the table's names, while the folders on disk are alpha and beta.
        filemanager::setVolumeTable(filemanager::VolumeTable(
            { { tree.path("alpha"), "Alpha" }, { tree.path("beta"), "Beta" } }));
        for (const char* name : { "alpha", "beta" }) {
            VolumeEntry entry;
            FSSpecForPath(tree.path(name), &entry.root);
            entry.vRefNum = entry.root.vRefNum;
            entry.name = entry.root.itemName();
            volumes.push_back(entry);
        }
        G_SEARCHTOTALMATCHES = 0;
    }
    // The volume table outlives the fixture, so it is put back for the tests that follow.
    void TearDown() override { filemanager::resetVolumeTable(); }

    // Runs one whole Find, with the same kind of search for both volumes, and gives its rows as
    // "volume:file" in table order. Only the count is reset, so rows of G_FINDINFO at or past it
    // can still hold an earlier run's matches.
    QStringList found(
        const QString& name, std::int32_t limit, VolumeSearchKind kind, SearchPanelHooks hooks = {})
    {
        G_SEARCHTOTALMATCHES = 0;
        MissingPictureSearch search(name, limit, std::move(hooks));
        search.searchVolumes(volumes, { kind, kind });
        QStringList names;
        for (std::int32_t row = 0; row < G_SEARCHTOTALMATCHES; ++row)
            names << G_FINDINFO[std::size_t(row)].volume.name + ":"
                    + G_FINDINFO[std::size_t(row)].file.itemName();
        return names;
    }

    testsupport::FixtureTree tree;
    std::vector<VolumeEntry> volumes;
};

TEST_F(SearchVolumes, TheCatalogIgnoresCaseTheWalkDoesNot)
{
    using enum VolumeSearchKind;
    // The catalog leaves out alpha/.secret/photo.tif, which the walk below does find.
    EXPECT_EQ(found("photo", 90, catalog),
        QStringList(
            { "Alpha:Photo.TIF", "Alpha:photo-2.tif", "Beta:old photo.psd", "Beta:Photo.jpg" }));
    // The walk compares bytes and lists hidden items.
    EXPECT_EQ(found("photo", 90, walk),
        QStringList({ "Alpha:photo.tif", "Alpha:photo-2.tif", "Beta:old photo.psd" }));
    EXPECT_EQ(found("Photo", 90, walk), QStringList({ "Alpha:Photo.TIF", "Beta:Photo.jpg" }));
    // The text may stand anywhere in the name: "to-2" is inside photo-2.tif.
    for (const VolumeSearchKind kind : { catalog, walk })
        EXPECT_EQ(found("to-2", 90, kind), QStringList { "Alpha:photo-2.tif" });
    // The table still holds the last call's row, from the walk for "to-2".
    const findinfo& row = G_FINDINFO[0];
    EXPECT_EQ(row.path, tree.path("alpha/deep/er/photo-2.tif"));
    EXPECT_EQ(row.volume.vRefNum, volumes[0].vRefNum);
}

TEST_F(SearchVolumes, EachVolumeGivesAtMostTheLimit)
{
    using enum VolumeSearchKind;
    // The limit counts anew for each volume, so a limit of 1 gives two rows in all.
    EXPECT_EQ(found("photo", 1, catalog), QStringList({ "Alpha:Photo.TIF", "Beta:old photo.psd" }));
    // Without its first letter the text matches all five photo names in either case, so here the
    // limit alone shortens the result.
    EXPECT_EQ(found("hoto", 1, walk), QStringList({ "Alpha:photo.tif", "Beta:old photo.psd" }));
}

TEST_F(SearchVolumes, ACancelInTheFirstVolumeEndsTheWholeFind)
{
    InstallUserCancelMonitor(QCoreApplication::instance());
    QWidget target;
    bool pressed = false;
    SearchPanelHooks hooks;
    // Escape is posted once, from inside the search as its first row arrives. Being posted, it
    // waits in the queue until the running search lets events through; the queue then owns the
    // event.
    hooks.rowAdded = [&](std::int32_t) {
        if (pressed)
            return;
        pressed = true;
        QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
    };
    const QStringList names = found("o", 90, VolumeSearchKind::walk, hooks);
    // An empty result would pass the loop below without checking anything.
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names)
        EXPECT_TRUE(name.startsWith("Alpha:")) << qPrintable(name);
    // Four names in Alpha contain a small "o", notes.txt among them, so fewer than four rows show
    // that the first volume was itself cut short, besides Beta never being reached.
    EXPECT_LT(names.size(), 4);
}

TEST(MissingPictureFolderSearch, IgnoresCaseAndAccentsAndPassesOverWhatIsHidden)
{
    testsupport::FixtureTree tree;
    for (const char* file : { "root/CAFÉ_1.tif", "root/sub/menu-cafe.psd", "root/.cafe.tif",
             "root/listed-cafe.tif", "root/Viewer.app/Contents/Info.plist",
             "root/Viewer.app/Contents/cafe.png", "root/caffe.jpg", "hidden/.in/cafe.tif" })
        tree.add(file, "x");
    // A .hidden file names items of its own folder to be passed over, here listed-cafe.tif, whose
    // name would otherwise match.
    tree.add("root/.hidden", "listed-cafe.tif\n");
    const auto search = [&](const QString& folder) {
        G_SEARCHTOTALMATCHES = 0;
        MissingPictureSearch run("cafe", 90, {});
        FSRef ref { tree.path(folder).toStdString() };
        const bool searched = run.searchFolder(ref);
        QStringList names;
        for (std::int32_t row = 0; row < G_SEARCHTOTALMATCHES; ++row)
            names << G_FINDINFO[std::size_t(row)].volume.name + ":"
                    + G_FINDINFO[std::size_t(row)].file.itemName();
        return std::pair(searched, names);
    };
    // The part before the colon is here the folder that holds the file, hence "sub" for the second
    // row. The name caffe.jpg stays out because its double f breaks the match.
    EXPECT_EQ(
        search("root"), std::pair(true, QStringList({ "root:CAFÉ_1.tif", "sub:menu-cafe.psd" })));
    // A starting folder that is itself hidden, or is an application package, is refused: the
    // result is false and no row is added.
    EXPECT_EQ(search("hidden/.in"), std::pair(false, QStringList {}));
    EXPECT_EQ(search("root/Viewer.app"), std::pair(false, QStringList {}));
}

TEST(MissingPictureFolderSearch, StopsAtTheTablesEnd)
{
    testsupport::FixtureTree tree;
    // Four padded digits make name order the same as number order, so the last row kept can be
    // foretold: the capacity is 2882, the files run from p0000 to p2901, and row 2881 holds
    // p2881.tif.
    for (int i = 0; i < kFindInfoCapacity + 20; ++i)
        tree.add(QString("many/p%1.tif").arg(i, 4, 10, QChar('0')), {});
    G_SEARCHTOTALMATCHES = 0;
    MissingPictureSearch run("p", 10000, {}); // a limit no stop-after row gives
    FSRef ref { tree.path("many").toStdString() };
    // Stopping at a full table still counts as a search that ran, so the result is true.
    EXPECT_TRUE(run.searchFolder(ref));
    EXPECT_EQ(G_SEARCHTOTALMATCHES, kFindInfoCapacity);
    EXPECT_TRUE(FindInfoTableIsFull());
    EXPECT_EQ(G_FINDINFO[kFindInfoCapacity - 1].file.itemName(), "p2881.tif");
}

} // namespace
} // namespace carbon
