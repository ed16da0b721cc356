// Relinking through the host: one box to another file, every occurrence of a file with and
// without its placement kept, re-imports of the same file, and the plain placement.
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/HostRelinks.h"
#include "carbon/common/tests/PictureFileFixtures.h"
#include "carbon/v5/DocumentScan.h"
#include "carbon/v5/Occurrences.h"
#include "carbon/v5/OtherMissingPictures.h"
#include "carbon/v5/StatusRecheck.h"
#include "carbon/v5/tests/ScanFixture.h"
#include "tests/support/Printers.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace carbon::v5 {
namespace {

using sim::quarkxpress::Box;
using test::HostedOrvella5;

// The same bytes serve for each picture file made here, so old and new files differ only in path,
// and the tests below have to compare paths to tell them apart.
QByteArray tiff()
{
    return carbon::test::TIFFBytes({ true, 1, 2, 2, { { 300, 1 } }, {} });
}

// Nothing checks that the path exists, which lets a test hand over a file that is gone.
FSRef refOf(const QString& path)
{
    return FSRef { path.toStdString() };
}

// The result refers to the box in the host's own layout, so reads show what the host holds and
// writes change it. The id must exist, since the lookup is dereferenced unchecked.
Box& boxOf(HostedOrvella5& hosted, boxid32 id)
{
    return *hosted.host->documents().currentLayout()->findBox(id);
}

// Angle 30 and scales 50 and 200 all differ from the plain 0, 100 and 100, and from each other, so
// a lost, reset or swapped value shows.
QJsonObject placedBox(const testsupport::FixtureTree& tree, std::int64_t id, const QString& path)
{
    QJsonObject box = test::PictureBox(tree, id, 1, path, "TIFF");
    box.insert("angle", 30);
    box.insert("scale", QJsonObject { { "x", 50 }, { "y", 200 } });
    return box;
}

// All flag bits start set, so each bit that the reset clears shows: picflags goes from 0xFFFF to
// 0xB8FF, losing 0x4700, and boxflags to 0xFE7F.
TEST(Relink5, PlacementIsMadePlainKeepingOnlyItsBits)
{
    xtcarbonboxrec record {};
    record.picflags = 0xFFFF;
    record.boxflags = 0xFFFF;
    record.picmode = 7;
    record.picshade = 0x8000;
    // 0x28000 is neither of the plain values, 0 and 0x10000, so an entry the reset passed over
    // would fail the comparison below.
    for (XTFixed& value : record.geometry)
        value = 0x28000;
    record.picextra[0] = 9;
    ResetPicturePlacement(record);
    EXPECT_EQ(record.picflags, 0x0001 | 0x00FE | 0x0800 | 0x1000 | 0x2000 | 0x8000);
    EXPECT_EQ(record.boxflags, 0xFFFF & ~0x0180);
    EXPECT_EQ(record.picmode, 1);
    EXPECT_EQ(record.picshade, 0x10000);
    const XTFixed plain[6] = { 0, 0, 0, 0, 0x10000, 0x10000 };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(record.geometry[i], plain[i]) << i;
    // picextra is outside what the reset touches and must come through unchanged.
    EXPECT_EQ(record.picextra[0], 9);

    // With 0x0400 going in, 0x00FE comes out: those seven bits are set whatever the input, while
    // the other surviving bits, such as 0x0001, are kept only where they were already set.
    record.picflags = 0x0400; // the print flag alone goes
    ResetPicturePlacement(record);
    EXPECT_EQ(record.picflags, 0x00FE);
}

// The steps build on each other: the first relink moves the box to new.tif, and each failure after
// it must leave the box there.
TEST(Relink5, ABoxIsRelinkedOrTheHostsErrorIsReported)
{
    testsupport::FixtureTree tree;
    tree.add("old.tif", tiff());
    tree.add("new.tif", tiff());
    tree.add("notes.txt", "not a picture");
    HostedOrvella5 hosted(HostedOrvella5::Example::closed);
    test::OpenLayoutOfBoxes(hosted, tree, { placedBox(tree, 1, "old.tif") });

    EXPECT_EQ(ReLinkPictureWithNewPath(1, refOf(tree.path("new.tif"))), XT_NOERR);
    EXPECT_EQ(boxOf(hosted, 1).picture->path, tree.path("new.tif"));
    EXPECT_EQ(boxOf(hosted, 1).scaleX, 50) << "the import keeps the placement";
    EXPECT_TRUE(hosted.host->errorReports().isEmpty());

    // The two failures come from different places: gone.tif does not exist, while notes.txt exists
    // but is refused as a picture, and that code is passed on unchanged.
    const struct {
        QString path;
        XTError result;
    } failures[] = {
        { tree.path("gone.tif"), kUnusableFileErr },
        { tree.path("notes.txt"), -6 }, // the import's own word
    };
    for (const auto& f : failures) {
        // Reports pile up in the host over the test, so the count is taken anew for each case, and
        // a failure must add exactly one.
        const qsizetype before = hosted.host->errorReports().size();
        EXPECT_EQ(ReLinkPictureWithNewPath(1, refOf(f.path)), f.result) << qPrintable(f.path);
        EXPECT_EQ(hosted.host->errorReports().size(), before + 1) << qPrintable(f.path);
        EXPECT_EQ(boxOf(hosted, 1).picture->path, tree.path("new.tif"));
    }
    // The flag is a global that outlives this test, so it has to go back to 0 for the tests that
    // follow. It silences only the report; the caller still gets the error code.
    g_supresserrors = 1;
    EXPECT_EQ(ReLinkPictureWithNewPath(1, refOf(tree.path("gone.tif"))), kUnusableFileErr);
    g_supresserrors = 0;
    EXPECT_EQ(hosted.host->errorReports().size(), 2) << "silenced while errors are suppressed";
    // File handles must be given back on the failing paths as well as on the successful one.
    EXPECT_EQ(hosted.host->handles().live().files, 0);
}

// Boxes 1 to 3 place old.tif; box 4 another file; box 5 old.tif with a path cell not valid.
class Occurrences5 : public ::testing::TestWithParam<bool> {
protected:
    // new/old.tif keeps the file name and changes only the folder, so a match by name alone could
    // not tell old from new. The scan must come before the last line, which looks up the row of
    // box 5 in the scanned list.
    void SetUp() override
    {
        tree.add("old.tif", tiff());
        tree.add("other.tif", tiff());
        tree.add("new/old.tif", tiff());
        test::OpenLayoutOfBoxes(hosted, tree,
            { placedBox(tree, 1, "old.tif"), placedBox(tree, 2, "old.tif"),
                placedBox(tree, 3, "old.tif"), placedBox(tree, 4, "other.tif"),
                placedBox(tree, 5, "old.tif") });
        test::ScanCurrentLayout();
        // Only the row's cell changes; box 5 in the layout still places old.tif. A walk that
        // compares path cells must pass it by, while one that compares files still finds it.
        Lists().full[Lists().full.rowOfBox(5)][kPath].state = kCellNotApplicable;
    }

    // The tree is declared before the host and so is destroyed after it: the files are still there
    // while the host shuts down.
    testsupport::FixtureTree tree;
    HostedOrvella5 hosted { HostedOrvella5::Example::closed };
};

// Runs once with the placement kept and once with it made plain; the relinked paths and the marked
// rows must be the same in both.
TEST_P(Occurrences5, EveryOccurrenceOfTheOldPathIsRelinked)
{
    const bool retain = GetParam();
    // Skew is set on box 2 alone and directly in the model, as placedBox gives none. It must
    // survive or go to 0 together with scale and angle.
    boxOf(hosted, 2).carbonPlacement.skew = 0x50000;
    const QXStringRef oldPath = test::RowOfBox(1).pathReference.get();
    ChangePathsOfAllPictureOccurrencies(
        oldPath, refOf(tree.path("new/old.tif")), false, retain, true);

    for (const boxid32 id : { 1, 2, 3 }) {
        const Box& box = boxOf(hosted, id);
        EXPECT_EQ(box.picture->path, tree.path("new/old.tif")) << id;
        EXPECT_EQ(test::RowOfBox(id).header.refresh, 1) << id;
        EXPECT_EQ(box.scaleX, retain ? 50 : 100) << id;
        EXPECT_EQ(box.scaleY, retain ? 200 : 100) << id;
        EXPECT_EQ(box.angle, retain ? 30 : 0) << id;
    }
    EXPECT_EQ(boxOf(hosted, 2).carbonPlacement.skew, retain ? 0x50000 : 0);
    // Box 4 places another file and box 5 has no valid path cell. Their scale stays 50 even when
    // the placement is not retained, so the reset reaches relinked boxes only.
    for (const boxid32 id : { 4, 5 }) {
        EXPECT_NE(boxOf(hosted, id).picture->path, tree.path("new/old.tif")) << id;
        EXPECT_EQ(boxOf(hosted, id).scaleX, 50) << id;
        EXPECT_EQ(test::RowOfBox(id).header.refresh, 0) << id;
    }
    // The walk only marks rows; this call reads the marked ones again, after which the folder cell
    // of box 1 follows new/old.tif and says "new".
    RefreshMarkedRowsDataInFullList();
    EXPECT_EQ(test::AttributeText(test::RowOfBox(1), kFolder), "new");
}

// Bool() supplies false and true to the TEST_P above. The TEST_F tests on the same fixture get no
// parameter and must not call GetParam().
INSTANTIATE_TEST_SUITE_P(RetainOrNot, Occurrences5, ::testing::Bool());

TEST_F(Occurrences5, AFailedRelinkGoesOnAndAFailedWriteEndsTheWalk)
{
    using sim::quarkxpress::Fault;
    using sim::quarkxpress::HostOp;
    const QXStringRef oldPath = test::RowOfBox(1).pathReference.get();
    // The fault hits the import of each box in turn. All three rows are marked nevertheless, which
    // shows that the walk passed box 1 and that a failed box is also read again.
    hosted.host->faults().set(HostOp::filterImportFile32, Fault::error(-36));
    ChangePathsOfAllPictureOccurrencies(
        oldPath, refOf(tree.path("new/old.tif")), false, true, false);
    for (const boxid32 id : { 1, 2, 3 })
        EXPECT_EQ(test::RowOfBox(id).header.refresh, 1) << id;
    hosted.host->faults().clear();

    // The marks of the first walk are cleared so that those checked below can only come from the
    // second.
    for (const boxid32 id : { 1, 2, 3 })
        Lists().full[Lists().full.rowOfBox(id)].header.refresh = 0;
    // The placement is not retained this time, so box records are written. The first such write
    // fails at box 1, whose row is marked already; box 2 is never reached and keeps its old link.
    hosted.host->faults().set(HostOp::boxRecordWrite32, Fault::error(-50));
    ChangePathsOfAllPictureOccurrencies(
        oldPath, refOf(tree.path("new/old.tif")), false, false, false);
    EXPECT_EQ(test::RowOfBox(1).header.refresh, 1);
    EXPECT_EQ(test::RowOfBox(2).header.refresh, 0) << "the walk ended at the failed write";
    EXPECT_EQ(boxOf(hosted, 2).picture->path, tree.path("old.tif"));
}

TEST_F(Occurrences5, ReimportTakesTheSameFileWithTheSameDateOnly)
{
    picinfo& other = Lists().full[Lists().full.rowOfBox(3)];
    // One unit in the row's modification value is enough to rule box 3 out, though it places the
    // same file and the file on disk is untouched.
    other[kModified].value[0] += 1;
    hosted.host->callLog().clear();
    ReimportAllPictureOccurrencies(test::RowOfBox(1));
    QStringList reimported;
    // Only re-import calls count; their arguments are kept so that a failing size check can print
    // which boxes were taken.
    for (const auto& call : hosted.host->callLog().records())
        if (call.name.contains("re-import"))
            reimported << call.arguments;
    EXPECT_EQ(reimported.size(), 3) << qPrintable(reimported.join(u'\n')); // 1, 2 and 5
    for (const boxid32 id : { 1, 2, 5 })
        EXPECT_EQ(test::RowOfBox(id).header.refresh, 1) << id;
    for (const boxid32 id : { 3, 4 })
        EXPECT_EQ(test::RowOfBox(id).header.refresh, 0) << id;
}

} // namespace
} // namespace carbon::v5

namespace carbon::v5 {
namespace {

// Boxes 1 and 2 miss the same a.tif, box 3 misses b.tif, box 4 an a.tif from a different folder,
// and box 5 has its file. Each case gets a new tree and host, as relinking changes the layout.
TEST(OtherMissing5, TypesAndSubfoldersWithAMissingFilePlacedTwice)
{
    // Both kLookUpRelink cases relink three boxes, so the count alone cannot tell them apart. With
    // subfolders, b.tif is found in found/sub and box 4 stays; without them b.tif is out of reach
    // and box 4 is relinked to found/a.tif.
    const struct {
        std::int32_t type;
        bool subfolders;
        bool answer;
        std::int32_t relinked;
        int asked;
        QList<boxid32> relinkedBoxes;
    } cases[] = {
        { kLookUpRelink, true, false, 3, 0, { 1, 2, 3 } },
        { kLookUpRelink, false, false, 3, 0, { 1, 2, 4 } },
        { kLookUpAsk, true, false, 0, 1, {} },
        { kLookUpAsk, true, true, 3, 1, { 1, 2, 3 } },
        { 2, true, true, 0, 0, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.subfolders << " " << c.answer);
        testsupport::FixtureTree tree;
        tree.add("found/a.tif", tiff());
        tree.add("found/sub/b.tif", tiff());
        tree.add("c.tif", tiff());
        HostedOrvella5 hosted(HostedOrvella5::Example::closed);
        test::OpenLayoutOfBoxes(hosted, tree,
            { placedBox(tree, 1, "lost/a.tif"), placedBox(tree, 2, "lost/a.tif"),
                placedBox(tree, 3, "lost/b.tif"), placedBox(tree, 4, "elsewhere/a.tif"),
                placedBox(tree, 5, "c.tif") });
        test::ScanCurrentLayout();
        int asked = 0;
        QString firstName;
        OtherMissingHooks hooks;
        // The question comes once for the whole pass, not once per box, and carries the bare file
        // name of the first missing picture. Answering no relinks nothing.
        hooks.askUpdate = [&](const QString& name) {
            ++asked;
            firstName = name;
            return c.answer;
        };
        EXPECT_EQ(RelinkOtherMissingPictures(tree.path("found"), c.type, c.subfolders, hooks),
            c.relinked);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(firstName, asked ? "a.tif" : "");
        for (boxid32 id = 1; id <= 4; ++id) {
            const bool relinked = c.relinkedBoxes.contains(id);
            EXPECT_EQ(boxOf(hosted, id).picture->path.startsWith(tree.path("found")), relinked)
                << id;
        }
    }
    // The first two calls differ only in the last argument, so kSearchPanel alone turns the answer
    // to no. The third shows that kNoDiskFile does too, even with kLookUpRelink.
    EXPECT_TRUE(LooksForOtherMissingPictures(kFileReached, 3, 2));
    EXPECT_FALSE(LooksForOtherMissingPictures(kFileReached, 3, kSearchPanel));
    EXPECT_FALSE(LooksForOtherMissingPictures(kNoDiskFile, kLookUpRelink, 2));
}

} // namespace
} // namespace carbon::v5
