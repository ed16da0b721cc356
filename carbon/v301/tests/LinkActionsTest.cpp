// Version 3.01's link actions over the built host: a found file relinked with or without the
// other occurrences of the same file (volume, folder and name), the re-import rule of a missing
// picture, the Relink dialog's options, the update of every modified picture, and the link to
// a folder that takes only files that are there.
#include "carbon/v301/LinkActions.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/files/FileMoves.h"
#include "carbon/common/tests/PictureFileFixtures.h"
#include "carbon/v301/FolderActions.h"
#include "carbon/v301/PictureChooser.h"
#include "carbon/v301/PictureScan.h"
#include "carbon/v301/tests/HostedOrvella301.h"
#include "carbon/v401/PictureScan.h"
#include "carbon/v5/tests/ScanFixture.h"
#include "platform/filemanager/FSSpecs.h"
#include "platform/filemanager/FileManagerState.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/Printers.h"
#include "tests/support/ScriptedAlerts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace carbon::v301 {
namespace {

using carbon::test::HostedOrvella301;
using sim::quarkxpress::Box;
using namespace v5;

// Supplies the same small picture for every TIFF name in these tests. Files made from it are
// byte-identical, so when one box follows a relink and another stays, the path must have decided
// it and not the content.
QByteArray tiff()
{
    return carbon::test::TIFFBytes({ true, 1, 2, 2, { { 300, 1 } }, {} });
}

// Hosted 3.01 with the boxes' layout scanned into lists whose display rows are the full ones.
struct Scanned {
    // The steps depend on each other: the layout must be open before its pictures can be counted,
    // the count sizes the lists, and the full list has to be built before the display list that is
    // derived from it.
    Scanned(testsupport::FixtureTree& tree, const QJsonArray& boxes)
    {
        v5::test::OpenLayoutOfBoxes(*hosted.host, tree, boxes);
        const std::int32_t count = v401::GetNumberOfDocPictures();
        EXPECT_EQ(InitializePictureListsInMemory<picinfo>(count), noErr);
        BuildFullPictureList();
        v401::BuildDisplayPictureList(true, true);
        // Both options are globals that outlive this struct, so each test starts from true
        // whatever an earlier one left. A test that wants another value has to set it after
        // constructing this object, or it is overwritten here.
        g_replaceall = true;
        g_retainattributes = true;
    }
    // The handlers take display rows while the tests think in box ids, so this searches the
    // display list for the id. A box without a row records a failure but does not stop the test:
    // the caller goes on with -1.
    std::int32_t displayRow(boxid32 id) const
    {
        for (std::int32_t row = 0; row < Lists().display.count(); ++row)
            if (Lists().display[row].header.boxID == id)
                return row;
        ADD_FAILURE() << "no row of box " << id;
        return -1;
    }
    // Reads the host's own document and not the picture lists, so it shows what was really written
    // to the box. The id must belong to a box of the current layout that holds a picture, as
    // neither step is checked.
    QString path(boxid32 id) const
    {
        return hosted.host->documents().currentLayout()->findBox(id)->picture->path;
    }
    // Gathers, in call order, the box ids of the logged calls whose name contains "re-import". The
    // id is the first comma-separated argument, so "2, x" gives 2. The log accumulates, which is
    // why tests clear it just before the action they measure.
    QList<boxid32> reimported() const
    {
        QList<boxid32> boxes;
        for (const auto& call : hosted.host->callLog().records())
            if (call.name.contains("re-import"))
                boxes << call.arguments.section(u',', 0, 0).trimmed().toInt();
        return boxes;
    }

    // As a member it is built before the constructor's body runs, so the host is already there
    // when the body opens the test's own layout in it.
    HostedOrvella301 hosted { HostedOrvella301::Example::closed };
};

// Boxes 1 and 2 place the same file. Box 3 shares its folder but not its name, and box 4 shares
// its name but not its folder, so a match on just one of the two would move a box that has to
// stay.
TEST(LinkActions301, ARelinkCarriesOverToTheSameFileOnlyWhenReplaceAllIsSet)
{
    for (const bool replaceAll : { true, false }) {
        SCOPED_TRACE(replaceAll);
        testsupport::FixtureTree tree;
        for (const char* name : { "old.tif", "other.tif", "elsewhere/old.tif", "new/old.tif" })
            tree.add(name, tiff());
        Scanned scanned(tree,
            { v5::test::PictureBox(tree, 1, 1, "old.tif", "TIFF"),
                v5::test::PictureBox(tree, 2, 2, "old.tif", "TIFF"),
                v5::test::PictureBox(tree, 3, 1, "other.tif", "TIFF"),
                v5::test::PictureBox(tree, 4, 1, "elsewhere/old.tif", "TIFF") });
        // Has to follow the construction of Scanned, which sets the option to true.
        g_replaceall = replaceAll;
        // Drops what opening and scanning logged, so that the re-imports counted below come from
        // the relink alone.
        scanned.hosted.host->callLog().clear();
        HandleRelinkPicture(scanned.displayRow(1), tree.path("new/old.tif"));

        EXPECT_EQ(scanned.path(1), tree.path("new/old.tif"));
        EXPECT_EQ(scanned.path(2), tree.path(replaceAll ? "new/old.tif" : "old.tif"));
        EXPECT_EQ(scanned.path(3), tree.path("other.tif"));
        EXPECT_EQ(scanned.path(4), tree.path("elsewhere/old.tif"));
        // The comparison is ordered: the picture relinked by hand comes first and its other
        // occurrence after it.
        const QList<boxid32> reimported
            = replaceAll ? QList<boxid32> { 1, 2 } : QList<boxid32> { 1 };
        EXPECT_EQ(scanned.reimported(), reimported)
            << "a picture that was not missing is re-imported, and so are its occurrences";
    }
}

// No file is added at the three boxes' own paths, so all of them scan as missing. Both names exist
// in "found", which lets the relink of one picture lead to an offer for the other.
TEST(LinkActions301, AMissingPictureIsRelinkedWithoutReimportAndOffersTheOthersOfItsFolder)
{
    testsupport::FixtureTree tree;
    tree.add("found/gone.tif", tiff());
    tree.add("found/lost.tif", tiff());
    Scanned scanned(tree,
        { v5::test::PictureBox(tree, 1, 1, "gone.tif", "TIFF"),
            v5::test::PictureBox(tree, 2, 1, "gone.tif", "TIFF"),
            v5::test::PictureBox(tree, 3, 1, "lost.tif", "TIFF") });
    // Checks that the scan marked the picture missing. Otherwise the absence of a re-import below
    // would say nothing about missing pictures.
    ASSERT_EQ(Lists().full[Lists().full.rowOfBox(1)][kLinkStatus].value[0], XT_CARBON_MISSING);
    // Answer 1 starts from box 1 and leaves lost.tif where it was. Answer 0 starts from box 2,
    // which the first pass has already linked to found/gone.tif through replace all, and this time
    // lost.tif is taken along. The passes share one document, so their order matters.
    for (const int answer : { 1, 0 }) { // refused, then taken
        SCOPED_TRACE(answer);
        testsupport::ScriptedAlerts alerts;
        alerts.buttons = { answer };
        scanned.hosted.host->callLog().clear();
        HandleRelinkPicture(scanned.displayRow(answer ? 1 : 2), tree.path("found/gone.tif"));
        EXPECT_TRUE(scanned.reimported().isEmpty());
        EXPECT_EQ(scanned.path(1), tree.path("found/gone.tif"));
        EXPECT_EQ(scanned.path(2), tree.path("found/gone.tif"));
        // One question is asked in each pass, although two boxes place gone.tif. It must be there
        // before box 3 is checked, since the answer to it decides that box's path.
        ASSERT_EQ(alerts.alerts.size(), 1u);
        // Button 1 refuses the offer and box 3 keeps its missing path; button 0 accepts it and box
        // 3 links to the file of its own name in the folder.
        EXPECT_EQ(scanned.path(3), tree.path(answer ? "lost.tif" : "found/lost.tif"));
    }
}

// A relink of the folder's look-up that the host refuses (its path is too long for the
// picture-file record, the first one's is not) is told once, after the others.
TEST(LinkActions301, TheFolderLookUpTellsTheRelinkTheHostRefused)
{
    testsupport::FixtureTree tree;
    // Four folder names of 50 characters and three slashes make 203 characters. With "/gone.tif"
    // that is 212, and with a slash and the 64-character long name it is 268, before the tree's
    // own folder is added to either.
    const QString deep = QStringList(4, QString(50, u'd')).join(u'/');
    const QString longName = QString(60, u'l') + QStringLiteral(".tif");
    tree.add(deep + "/gone.tif", tiff());
    tree.add(deep + u'/' + longName, tiff());
    // The tree's own folder has a length that depends on the machine. This makes sure the first
    // path still fits, because a refusal of that one would end in a different outcome from the one
    // tested.
    ASSERT_LT(tree.path(deep + "/gone.tif").toUtf8().size(), 245);
    Scanned scanned(tree,
        { v5::test::PictureBox(tree, 1, 1, "gone.tif", "TIFF"),
            v5::test::PictureBox(tree, 2, 1, longName, "TIFF") });
    testsupport::ScriptedAlerts alerts;
    // Button 0 accepts the offer to relink the other picture. Without that answer the long path
    // would not be tried at all.
    alerts.buttons = { 0 };
    HandleRelinkPicture(scanned.displayRow(1), tree.path(deep + "/gone.tif"));
    EXPECT_EQ(scanned.path(1), tree.path(deep + "/gone.tif"));
    // The refused box keeps its earlier path; the failure does not leave it half changed or undo
    // box 1.
    EXPECT_EQ(scanned.path(2), tree.path(longName));
    // The first alert is the offer and the second the report, so the message is read from index 1.
    // The assertion guards that access.
    ASSERT_EQ(alerts.alerts.size(), 2u);
    EXPECT_TRUE(alerts.alerts[1].message.startsWith(
        QStringLiteral("Some pictures could not be relinked: ")))
        << alerts.alerts[1].message.toStdString();
}

// Box 1 is fine, boxes 2 and 3 share a missing file and box 4 misses another. Box 3 is left out of
// the updated rows, so a change to it can come only from replace all.
TEST(LinkActions301, UpdatingMissingPicturesStopsAtTheFirstCancelledChooser)
{
    testsupport::FixtureTree tree;
    tree.add("found/gone.tif", tiff());
    tree.add("ok.tif", tiff());
    Scanned scanned(tree,
        { v5::test::PictureBox(tree, 1, 1, "ok.tif", "TIFF"),
            v5::test::PictureBox(tree, 2, 1, "gone.tif", "TIFF"),
            v5::test::PictureBox(tree, 3, 1, "gone.tif", "TIFF"),
            v5::test::PictureBox(tree, 4, 1, "lost.tif", "TIFF") });
    const QList<std::int32_t> rows { scanned.displayRow(1), scanned.displayRow(2),
        scanned.displayRow(4) };
    {
        // An alert script without a chosen path answers each chooser with a cancel. Rows 2 and 4
        // both need one, so a count of one panel shows that the update did not go on to box 4. The
        // block ends this script before the next begins.
        testsupport::ScriptedAlerts alerts; // the first chooser cancelled
        HandleUpdateSelected(rows);
        EXPECT_EQ(alerts.panels.size(), 1u) << "an OK picture asks nothing; the cancel stops";
        EXPECT_EQ(scanned.path(2), tree.path("gone.tif"));
    }
    testsupport::ScriptedAlerts alerts;
    // There is one path for two choosers: the first, for box 2, gets it, and the second, for box
    // 4, finds none and is cancelled. Hence two panels, with box 4 unchanged.
    alerts.chosen = { { tree.path("found/gone.tif") } };
    HandleUpdateSelected(rows);
    EXPECT_EQ(alerts.panels.size(), 2u);
    EXPECT_EQ(scanned.path(2), tree.path("found/gone.tif"));
    EXPECT_EQ(scanned.path(3), tree.path("found/gone.tif")) << "replace all takes the other box";
    EXPECT_EQ(scanned.path(4), tree.path("lost.tif"));
}

TEST(LinkActions301, ReplaceTakesTheOtherOccurrencesUnlessCancelledOrTheWriteFails)
{
    using sim::quarkxpress::Fault;
    using sim::quarkxpress::HostOp;
    // The last two columns name the file each box links to afterwards. In the refused case box 1
    // still changes and box 2 does not: the failing record write concerns the other occurrences,
    // and the replacement already made is kept.
    const struct {
        const char* name;
        bool chosen;
        bool writeFails;
        const char* box1;
        const char* box2;
    } cases[] = {
        { "replaced", true, false, "new.tif", "new.tif" },
        { "cancelled", false, false, "old.tif", "old.tif" },
        { "write refused", true, true, "new.tif", "old.tif" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::FixtureTree tree;
        for (const char* name : { "old.tif", "new.tif", "other.tif" })
            tree.add(name, tiff());
        Scanned scanned(tree,
            { v5::test::PictureBox(tree, 1, 1, "old.tif", "TIFF"),
                v5::test::PictureBox(tree, 2, 2, "old.tif", "TIFF"),
                v5::test::PictureBox(tree, 3, 1, "other.tif", "TIFF") });
        // Set after the scan, so that opening and listing the boxes work normally and the fault
        // meets only the replacement.
        if (c.writeFails)
            scanned.hosted.host->faults().set(HostOp::boxRecordWrite32, Fault::error(-50));
        testsupport::ScriptedAlerts alerts;
        if (c.chosen)
            alerts.chosen = { { tree.path("new.tif") } };
        // Without a chosen path the scripted chooser cancels, which is how the "cancelled" case
        // gets its result.
        HandleReplacePicture(scanned.displayRow(1));
        EXPECT_EQ(scanned.path(1), tree.path(c.box1));
        EXPECT_EQ(scanned.path(2), tree.path(c.box2));
        EXPECT_EQ(scanned.path(3), tree.path("other.tif"));
        // The refused write is reported to the host once; success and a cancel report nothing.
        EXPECT_EQ(scanned.hosted.host->errorReports().size(), c.writeFails ? 1 : 0);
        // Each box record obtained from the host must have been given back, also when its write
        // failed and the normal path was left.
        EXPECT_EQ(scanned.hosted.host->handles().live().boxRecords, 0);
    }
}

// The chooser lists what the host's import filter names, at most 99 types of it.
TEST(LinkActions301, TheChoosersTypesAreTheHostsImportableOnes)
{
    testsupport::FixtureTree tree;
    tree.add("old.tif", tiff());
    // A JPEG by its signature, which is all the chooser's filter reads.
    const QString jpeg = tree.add("new.jpg", QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF", 10));
    Scanned scanned(tree, { v5::test::PictureBox(tree, 1, 1, "old.tif", "TIFF") });
    // This is a reference to the host's own list, so the changes below alter what the host answers
    // from then on.
    QList<OSType>& hostTypes = scanned.hosted.host->importTypes();
    hostTypes.clear();
    // 120 types are 21 more than the limit, so the size of 99 shows that the list is cut and not
    // refused.
    for (OSType type = 1; type <= 120; ++type)
        hostTypes << type;
    EXPECT_EQ(CreateGetPictureNavTypeList(HostImportTypes()).size(), 99);

    hostTypes = { FourCC("JPEG") };
    testsupport::ScriptedAlerts alerts;
    // No path is scripted, so the chooser is cancelled and nothing is replaced. The panel record
    // keeps its filter, which is then called directly with both files.
    HandleReplacePicture(scanned.displayRow(1));
    ASSERT_EQ(alerts.panels.size(), 1u);
    EXPECT_TRUE(alerts.panels[0].fileFilter(jpeg));
    EXPECT_FALSE(alerts.panels[0].fileFilter(tree.path("old.tif"))) << "the host imports no TIFF";
}

// The file names the chooser's file view shows, once it has listed `expected` of them or after
// 10 s.
QStringList shownFiles(QFileDialog& chooser, int expected)
{
    // "listView" is the object name in Qt's own file dialog. With a native dialog there is no such
    // child, the loop is skipped and the result is empty, so the caller's comparison fails instead
    // of crashing.
    auto* view = chooser.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    QStringList names;
    QElapsedTimer waited;
    waited.start();
    // The dialog's model reads the folder in the background and delivers rows through events, so
    // the loop has to process them. Each round starts with an empty list, because an earlier one
    // may have seen just part of the folder.
    while (view && names.size() < expected && waited.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        names.clear();
        // Rows are counted below the view's root index, which stands for the shown folder. Without
        // it the model would list its top level.
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
            names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    }
    return names;
}

// The replacement's chooser as the user sees it: only the pictures the host imports, the two
// options under the files, then "Show all files"; a cancel changes neither box nor option.
TEST(LinkActions301, TheReplacementChooserShowsItsOptionsUnderTheFilesAndACancelKeepsAll)
{
    testsupport::FixtureTree tree;
    for (const char* name : { "old.tif", "new.tif" })
        tree.add(name, tiff());
    // A file that is no picture, put beside the two TIFFs to show that the filter hides it.
    tree.add("notes.txt", "words");
    Scanned scanned(tree,
        { v5::test::PictureBox(tree, 1, 1, "old.tif", "TIFF"),
            v5::test::PictureBox(tree, 2, 2, "old.tif", "TIFF") });
    // Set after the scan, so that the two options start with different values and a mix-up of
    // their check boxes would show.
    g_replaceall = false;
    QStringList titles;
    QList<bool> checked;
    QStringList files;
    QTimer poll;
    // HandleReplacePicture does not return while its chooser is open, so the inspection has to run
    // from a timer inside that modal loop. Until the chooser is the active modal widget, a tick
    // does nothing and the next one tries again.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!chooser)
            return;
        // Stopped before anything below processes events; a further tick would otherwise enter
        // this function again while it is still at work.
        poll.stop();
        chooser->setDirectory(tree.path());
        files = shownFiles(*chooser, 2);
        for (const QCheckBox* box : chooser->findChildren<QCheckBox*>()) {
            titles << box->text();
            checked << box->isChecked();
        }
        // The wider size makes room for the files and options in the picture, and the event pass
        // lets the layout settle before the window is grabbed.
        chooser->resize(chooser->sizeHint().expandedTo(QSize(640, 420)));
        QApplication::processEvents();
        chooser->grab().save(
            QDir(testsupport::screenshotsFolder()).filePath("orvella301-chooser.png"));
        // Cancels the chooser. This also ends the modal loop, without which the handler and the
        // test would hang.
        chooser->reject();
    });
    poll.start(20);
    HandleReplacePicture(scanned.displayRow(1));
    EXPECT_EQ(titles,
        (QStringList { "Retain picture attributes", "Replace all occurrences", "Show all files" }));
    // The states stand in the order of the titles above: retain is on, replace all follows the
    // global set to false, and "Show all files" starts off.
    EXPECT_EQ(checked, (QList<bool> { true, false, false }));
    // Sorted because the order in the view is not what is tested here.
    files.sort();
    EXPECT_EQ(files, (QStringList { "new.tif", "old.tif" }));
    EXPECT_EQ(scanned.path(1), tree.path("old.tif"));
    EXPECT_EQ(scanned.path(2), tree.path("old.tif"));
    EXPECT_FALSE(g_replaceall);
    EXPECT_TRUE(g_retainattributes);
}

// For a picture without a disk file the option is shown off and disabled whatever the global
// holds, and accepting leaves the global alone. In the third case it is true before, shown as
// false, and still true after OK. Retain is stored in each case.
TEST(LinkActions301, TheRelinkDialogChangesReplaceAllOnlyForAPictureWithADiskFile)
{
    const struct {
        bool diskFile;
        bool replaceAllBefore;
        bool replaceAllEnabled;
        bool replaceAllShown;
        bool replaceAllAfter; // the box unchecked, retain unchecked, then OK
    } cases[] = {
        { true, true, true, true, false },
        { true, false, true, false, false },
        { false, true, false, false, true },
        { false, false, false, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.diskFile << c.replaceAllBefore);
        g_replaceall = c.replaceAllBefore;
        g_retainattributes = true;
        // No window is opened: one function gives the dialog's initial state and the other stores
        // the final one, so the rules can be checked on plain values.
        RelinkChoices choices = RelinkDialogOpening(c.diskFile);
        EXPECT_EQ(choices.replaceAllEnabled, c.replaceAllEnabled);
        EXPECT_EQ(choices.replaceAll, c.replaceAllShown);
        EXPECT_TRUE(choices.retain);
        choices.replaceAll = false;
        choices.retain = false;
        AcceptRelinkDialog(c.diskFile, choices);
        EXPECT_EQ(g_replaceall, c.replaceAllAfter);
        EXPECT_FALSE(g_retainattributes);
    }
    // Puts both globals back to true, as the loop leaves them changed for whatever runs next in
    // this process.
    g_replaceall = true;
    g_retainattributes = true;
}

TEST(LinkActions301, UpdateAllModifiedReimportsEachAndTellsHowMany)
{
    for (const int modified : { 0, 1, 2 }) {
        SCOPED_TRACE(modified);
        testsupport::FixtureTree tree;
        for (const char* name : { "a.tif", "b.tif", "c.tif" })
            tree.add(name, tiff());
        Scanned scanned(tree,
            { v5::test::PictureBox(tree, 1, 1, "a.tif", "TIFF"),
                v5::test::PictureBox(tree, 2, 1, "b.tif", "TIFF"),
                v5::test::PictureBox(tree, 3, 1, "c.tif", "TIFF") });
        // The files are left untouched and the status is written straight into the full list, for
        // boxes 1 to `modified`. The update therefore has to go by the stored status of the full
        // list; with 0 nothing is marked.
        for (boxid32 id = 1; id <= modified; ++id)
            Lists().full[Lists().full.rowOfBox(id)][kLinkStatus].value[0] = XT_CARBON_MODIFIED;
        testsupport::ScriptedAlerts alerts;
        scanned.hosted.host->callLog().clear();
        EXPECT_EQ(HandleUpdateAllModified(), modified);
        EXPECT_EQ(scanned.reimported().size(), modified);
        // The result is told in one alert, also when there was nothing to update.
        ASSERT_EQ(alerts.alerts.size(), 1u);
        EXPECT_EQ(alerts.alerts[0].message, UpdatedPicturesMessage(modified));
    }
    // The message has three wordings: one picture is told without a digit, several with their
    // number, and none in words of its own.
    EXPECT_FALSE(UpdatedPicturesMessage(1).contains(u'1'));
    EXPECT_TRUE(UpdatedPicturesMessage(2).contains(u'2'));
    EXPECT_NE(UpdatedPicturesMessage(0), UpdatedPicturesMessage(1));
}

TEST(LinkActions301, LinkToAFolderTakesOnlyFilesThatAreThereAndNamesTheOthersOnce)
{
    testsupport::FixtureTree tree;
    // "folder/b.tif/inner" makes b.tif a folder inside the target, and c.tif has no counterpart
    // there. So of the three names only a.tif is found as a file.
    for (const char* name : { "a.tif", "b.tif", "c.tif", "folder/a.tif", "folder/b.tif/inner" })
        tree.add(name, tiff());
    Scanned scanned(tree,
        { v5::test::PictureBox(tree, 1, 1, "a.tif", "TIFF"),
            v5::test::PictureBox(tree, 2, 1, "b.tif", "TIFF"),
            v5::test::PictureBox(tree, 3, 1, "c.tif", "TIFF") });
    testsupport::ScriptedAlerts alerts;
    // The returned names are those left unlinked, in the order of the rows passed in. Their boxes
    // keep their old paths.
    const QStringList left = LinkPicturesToFolder(
        { scanned.displayRow(1), scanned.displayRow(2), scanned.displayRow(3) },
        tree.path("folder"));
    EXPECT_EQ(left, (QStringList { "b.tif", "c.tif" })) << "a folder of the name is no file";
    EXPECT_EQ(scanned.path(1), tree.path("folder/a.tif"));
    EXPECT_EQ(scanned.path(2), tree.path("b.tif"));
    EXPECT_EQ(scanned.path(3), tree.path("c.tif"));
    // The two names left over share one alert; it is not repeated for each file.
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_TRUE(alerts.alerts[0].informativeText.contains("c.tif"));
}

} // namespace
} // namespace carbon::v301

namespace carbon::v301 {
namespace {

// Boxes 1 and 2 place pictures/a.tif, box 3 pictures/b.tif; the tree and its "other" folder
// are two volumes. Every row is selected, box 2's row too, so a.tif is selected twice.
TEST(LinkActions301, MoveOrCopyEachFileOnceAndNeverLoseOne)
{
    using sim::quarkxpress::Fault;
    using sim::quarkxpress::HostOp;
    // Each case gets its own tree, since the action changes the disk. A move takes the links
    // along, as does copy and relink; copy only leaves them. When the host refuses the relinks,
    // the moved files return to their old folder.
    const struct {
        const char* name;
        MoveMode mode;
        const char* folder;
        bool hostRefusesRelinks;
        const char* aLinks; // where boxes 1 and 2 link after the action
        // These files must exist afterwards, but the list need not be complete: the copy cases
        // name just the two places of a.tif, although b.tif is copied too.
        QStringList filesAfter;
        OSErr failure; // told for a.tif
    } cases[] = {
        { "move", MoveMode::move, "out", false, "out/a.tif", { "out/a.tif", "out/b.tif" }, noErr },
        { "own folder", MoveMode::move, "pictures", false, "pictures/a.tif",
            { "pictures/a.tif", "pictures/b.tif" }, noErr },
        { "copy and relink", MoveMode::copyAndRelink, "out", false, "out/a.tif",
            { "pictures/a.tif", "out/a.tif" }, noErr },
        { "copy only", MoveMode::copyOnly, "out", false, "pictures/a.tif",
            { "pictures/a.tif", "out/a.tif" }, noErr },
        { "other volume", MoveMode::move, "other", false, "pictures/a.tif", { "pictures/a.tif" },
            diffVolErr },
        { "name taken", MoveMode::move, "taken", false, "pictures/a.tif",
            { "pictures/a.tif", "taken/a.tif" }, dupFNErr },
        { "relinks refused", MoveMode::move, "out", true, "pictures/a.tif",
            { "pictures/a.tif", "pictures/b.tif" }, noErr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::FixtureTree tree;
        tree.add("pictures/a.tif", tiff());
        tree.add("pictures/b.tif", tiff());
        // Holds other bytes under the same name, so that a move into this folder meets a name
        // already in use.
        tree.add("taken/a.tif", "old");
        tree.addFolder("out/");
        tree.addFolder("other/");
        // Makes the "other" folder count as a second volume although it lies inside the tree, so a
        // move there ends with diffVolErr. The table is global and has to be in place before the
        // pictures are scanned.
        filemanager::setVolumeTable(
            filemanager::VolumeTable({ { tree.path(), "Work" }, { tree.path("other"), "Other" } }));
        {
            Scanned scanned(tree,
                { v5::test::PictureBox(tree, 1, 1, "pictures/a.tif", "TIFF"),
                    v5::test::PictureBox(tree, 2, 2, "pictures/a.tif", "TIFF"),
                    v5::test::PictureBox(tree, 3, 1, "pictures/b.tif", "TIFF") });
            // Set after the scan, so that the fault meets the relinks and not the listing.
            if (c.hostRefusesRelinks)
                scanned.hosted.host->faults().set(HostOp::boxRecordWrite32, Fault::error(-36));
            testsupport::ScriptedAlerts alerts;
            // The rows of boxes 1 and 2 name the same file. A second move for box 2 would find it
            // gone from its folder, so the action has to handle each file once and relink both
            // boxes.
            MovePicturesToFolder(
                { scanned.displayRow(1), scanned.displayRow(2), scanned.displayRow(3) },
                tree.path(c.folder), c.mode);
            EXPECT_EQ(scanned.path(1), tree.path(c.aLinks));
            EXPECT_EQ(scanned.path(2), tree.path(c.aLinks));
            for (const QString& file : c.filesAfter)
                EXPECT_TRUE(QFileInfo(tree.path(file)).isFile()) << qPrintable(file);
            // The source must be gone only after a move that really happened. A copy keeps it, a
            // failure leaves it, refused relinks bring it back, and for its own folder source and
            // target are the same file.
            if (c.mode == MoveMode::move && !c.hostRefusesRelinks && c.failure == noErr
                && QString(c.folder) != "pictures") {
                EXPECT_FALSE(QFileInfo::exists(tree.path("pictures/a.tif")));
            }
            if (c.failure != noErr) {
                ASSERT_FALSE(alerts.alerts.empty());
                EXPECT_EQ(alerts.alerts[0].message, MoveFailureMessage("a.tif", c.mode, c.failure));
            }
            if (c.failure == noErr) {
                // Success is silent. Refused relinks give two alerts for three rows, one for each
                // of the files a.tif and b.tif.
                EXPECT_EQ(
                    alerts.alerts.size(), c.hostRefusesRelinks ? 2u : 0u) // each file put back
                    << qPrintable(alerts.messages().join('\n'));
            }
        }
        // Comes after the inner block, so the host and lists are destroyed while the table is
        // still in force, and the next case starts from the default one.
        filemanager::resetVolumeTable();
    }
    // An error code without a wording of its own still appears in the message as its number.
    EXPECT_TRUE(MoveFailureMessage("a.tif", MoveMode::move, -36).contains("-36"));
}

// The link and move pop-ups ask the host's choose-folder dialog with their own prompts; a
// cancel there changes nothing.
TEST(LinkActions301, FolderActionsAskTheHostForTheFolder)
{
    // The two handlers differ in their parameters, so the lambdas fix the mode and give each case
    // the same call. The prompt shows which action asked: copying has different words from moving.
    const struct {
        const char* action;
        std::function<OSErr(const QList<std::int32_t>&)> run;
        const char* prompt;
        bool chosen;
        const char* after; // box 1's file, from the tree
    } cases[] = {
        { "link", HandleLinkToFolder, "Choose the folder to link the pictures to:", true,
            "new/a.tif" },
        { "link cancelled", HandleLinkToFolder, "Choose the folder to link the pictures to:", false,
            "a.tif" },
        { "move",
            [](const QList<std::int32_t>& rows) {
                return HandleMoveToFolder(rows, MoveMode::move);
            },
            "Choose the folder to move the pictures to:", true, "out/a.tif" },
        { "copy cancelled",
            [](const QList<std::int32_t>& rows) {
                return HandleMoveToFolder(rows, MoveMode::copyAndRelink);
            },
            "Choose the folder to copy the pictures to:", false, "a.tif" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        testsupport::FixtureTree tree;
        tree.add("a.tif", tiff());
        // The link case needs a file already waiting in the chosen folder, whereas the move case
        // starts with "out" empty and brings the file there itself.
        tree.add("new/a.tif", tiff());
        tree.addFolder("out/");
        Scanned scanned(tree, { v5::test::PictureBox(tree, 1, 1, "a.tif", "TIFF") });
        testsupport::ScriptedAlerts alerts;
        // The chosen folder is the first part of the expected path: "new/a.tif" gives "new". A
        // cancelled case scripts nothing, and the chooser then returns without a folder.
        if (c.chosen)
            alerts.chosen = { { tree.path(QString(c.after).section(u'/', 0, 0)) } };
        EXPECT_EQ(c.run({ scanned.displayRow(1) }), c.chosen ? noErr : userCanceledErr);
        ASSERT_FALSE(alerts.panels.empty());
        // The recorded chooser name shows that the folder was asked through the host and not by a
        // dialog of the plug-in's own.
        EXPECT_EQ(alerts.panels[0].chooser, "xdChooseFolder");
        EXPECT_EQ(alerts.panels[0].message, c.prompt);
        EXPECT_EQ(scanned.path(1), tree.path(c.after));
    }
}

} // namespace
} // namespace carbon::v301
