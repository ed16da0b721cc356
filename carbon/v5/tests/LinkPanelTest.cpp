// The link panel in the main dialog: moves, copies and collects of a selection holding a file
// placed twice, into a folder holding one of the names, on another volume and with a relink the
// host does not take; the swap by base name; the update of missing and modified pictures through
// the chooser and its custom area; the texts of the path and of a run without a choice.
#include "carbon/v5/LinkPanel.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/PictureLists.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/tests/PictureFileFixtures.h"
#include "carbon/v5/AttributeTexts.h"
#include "carbon/v5/LinkPanelRules.h"
#include "carbon/v5/tests/ScanFixture.h"
#include "platform/filemanager/FSSpecs.h"
#include "platform/filemanager/FileManagerState.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/Printers.h"
#include "tests/support/ScriptedAlerts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace carbon::v5 {
namespace {

using carbon::test::click;
using sim::quarkxpress::Fault;
using sim::quarkxpress::HostOp;
using test::HostedOrvella5;
using xtkit::XTOp;

// The tests write small files into a temporary tree, open a layout whose boxes point at them, and
// drive the link panel through the main dialog. The usual order is: open the layout, select rows
// and an action, queue a folder as the answer to the chooser, then click item14 to run. Afterwards
// they compare the files on disk, the path held by each box and the text of the last alert, since
// a run can go wrong in one of these and look right in the others.
QByteArray tiff()
{
    return carbon::test::TIFFBytes({ true, 1, 2, 2, { { 300, 1 } }, {} });
}

// A tree on two volumes ("other" mounted apart) whose layout holds the boxes.
class LinkPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The second volume's folder has to exist before the table names it as a mount point.
        tree.addFolder("other/out/");
        // "Other" lies inside "Work" on the real disk, so only this table makes them two volumes.
        // It lets the test refuse a move across volumes without needing a second disk.
        filemanager::setVolumeTable(
            filemanager::VolumeTable({ { tree.path(), "Work" }, { tree.path("other"), "Other" } }));
    }
    // The table is shared by the whole process; left in place, it would map paths of this test's
    // tree for the tests that follow.
    void TearDown() override { filemanager::resetVolumeTable(); }

    // May be called again within one test; the looped tests open a fresh layout for each case so
    // that relinked boxes do not carry over.
    void open(const QJsonArray& boxes) { test::OpenLayoutOfBoxes(hosted, tree, boxes); }

    // The main dialog with the link panel open, the rows whose texts hold one of the names
    // selected, the action chosen; then `during`.
    void withPanel(const QStringList& names, std::int32_t action,
        const std::function<void(QWidget& window, QWidget& page)>& during)
    {
        carbon::test::whileDialogShows(
            *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
            [&](QWidget& window) {
                auto* list = window.findChild<QTreeWidget*>("item5");
                ASSERT_NE(list, nullptr);
                // The rows are drawn: they are told apart by their records' names.
                const PictureList<picinfo>& shown = PicLists<picinfo>().display;
                for (std::int32_t row = 0; row < shown.count(); ++row) {
                    LocalString name;
                    // The display list has the same row order as the tree, so the row found by
                    // name here is the row selected there. Two boxes with the same file name are
                    // both selected, and an empty list of names selects nothing.
                    GetPictureAttributeString(kName, shown[row], name);
                    if (names.contains(name.toQString()))
                        list->topLevelItem(row)->setSelected(true);
                }
                // The panel stays open from the run before.
                QWidget* area = window.findChild<QWidget*>("item200");
                // Item15 is clicked only while the area is hidden.
                if (!area->isVisible())
                    click(window.findChild<QWidget*>("item15"));
                QWidget* page = area->findChild<QWidget*>("page2");
                ASSERT_NE(page, nullptr);
                auto* popup = page->findChild<QComboBox*>("item5");
                ASSERT_NE(popup, nullptr);
                // Setting the index from code does not emit activated, so the signal is sent by
                // hand to run the panel's handler. The action constants double as row numbers of
                // this pop-up.
                popup->setCurrentIndex(action);
                emit popup->activated(action);
                // Brings the controls up to date with the new selection and action before the test
                // reads or clicks them.
                UpdateLinkPanelControls();
                during(window, *page);
            });
    }

    void chooseFolder(QWidget& page, const QString& folder)
    {
        // The answer is queued before the click because the chooser is answered while the click is
        // still being handled.
        alerts.chosen.push_back({ tree.path(folder) });
        click(page.findChild<QWidget*>("item7"));
    }

    QString pathOf(boxid32 id)
    {
        // Needs a box that exists in the current layout and holds a picture. The result is a real
        // disk path, so it can be compared with the tree's paths.
        return hosted.host->documents().currentLayout()->findBox(id)->picture->path;
    }

    QString lastExplanation() const
    {
        // Alerts pile up over the whole test, so the last one belongs to the latest run; with none
        // shown, the text is empty.
        return alerts.alerts.empty() ? QString() : alerts.alerts.back().informativeText;
    }

    // Declared first and so destroyed last: the files stay until the host is gone.
    testsupport::FixtureTree tree;
    HostedOrvella5 hosted { HostedOrvella5::Example::closed };
    testsupport::ScriptedAlerts alerts;
};

TEST_F(LinkPanel, MoveCopyAndCollectEachFileOnceNeverReplacingAndOnlyWithinAVolume)
{
    // Results count boxes, not files. Boxes 1 and 2 share a.tif and box 3 uses b.tif, whose name
    // is taken in the target, hence 2 and 1. Collecting copies the file but leaves the boxes
    // alone. On the other volume a move fails for all three boxes.
    const struct {
        std::int32_t action;
        const char* folder;
        bool aGoes; // a.tif leaves its folder
        bool aRelinked;
        const char* results;
    } cases[] = {
        { kMoveLinks, "out", true, true,
            "Pictures successfully relinked: 2\r\rPictures with errors: 1" },
        { kCopyLinks, "out", false, true,
            "Pictures successfully relinked: 2\r\rPictures with errors: 1" },
        { kCollectLinks, "out", false, false,
            "Pictures successfully collected: 2\r\rPictures with errors: 1" },
        { kMoveLinks, "other/out", false, false,
            "Pictures successfully relinked: 0\r\rPictures with errors: 3" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // Three cases use the same target, so an a.tif left from the case before would count as a
        // taken name and turn a success into an error.
        QDir(tree.path("disk")).removeRecursively();
        QDir(tree.path("out")).removeRecursively();
        QDir(tree.path("other/out")).removeRecursively();
        tree.add("disk/a.tif", tiff());
        tree.add("disk/b.tif", tiff());
        // This writes the five bytes "taken" and creates the target folder again. The size is
        // checked at the end, and a TIFF copied over it would be longer.
        tree.add(QString(c.folder) + "/b.tif", "taken");
        open({ test::PictureBox(tree, 1, 1, "disk/a.tif", "TIFF"),
            test::PictureBox(tree, 2, 2, "disk/a.tif", "TIFF"),
            test::PictureBox(tree, 3, 3, "disk/b.tif", "TIFF") });
        withPanel({ "a.tif", "b.tif" }, c.action, [&](QWidget&, QWidget& page) {
            chooseFolder(page, c.folder);
            click(page.findChild<QWidget*>("item14"));
        });
        EXPECT_EQ(lastExplanation(), c.results);
        const QString moved = tree.path(QString(c.folder) + "/a.tif");
        EXPECT_EQ(QFile::exists(tree.path("disk/a.tif")), !c.aGoes);
        // Copying and collecting leave a.tif in the target in these cases; a move does so only
        // where it was allowed, so the move to the other volume must leave nothing there.
        EXPECT_EQ(QFile::exists(moved), c.action != kMoveLinks || c.aGoes);
        for (const boxid32 id : { 1, 2 })
            EXPECT_EQ(pathOf(id), c.aRelinked ? moved : tree.path("disk/a.tif")) << id;
        // The box whose file could not be placed keeps its old link, even in a run that relinked
        // the others.
        EXPECT_EQ(pathOf(3), tree.path("disk/b.tif"));
        EXPECT_EQ(QFile(tree.path(QString(c.folder) + "/b.tif")).size(), 5) << "never replaced";
    }
}

// A relink the host answers without taking it: a moved file goes back, a copied one stays, and
// the box stays on the original either way.
TEST_F(LinkPanel, ARelinkThatDidNotTakeLeavesTheBoxOnTheOriginal)
{
    for (const std::int32_t action : { kMoveLinks, kCopyLinks }) {
        SCOPED_TRACE(action);
        QDir(tree.path("out")).removeRecursively();
        tree.add("disk/a.tif", tiff());
        tree.addFolder("out/");
        open({ test::PictureBox(tree, 1, 1, "disk/a.tif", "TIFF") });
        withPanel({ "a.tif" }, action, [&](QWidget&, QWidget& page) {
            chooseFolder(page, "out");
            // The fault is set after the layout is open and the folder chosen, so it meets only
            // the relink. It is cleared right after the run, so the next action in the loop opens
            // its layout normally.
            hosted.host->faults().set(HostOp::filterImportFile32, Fault::empty());
            click(page.findChild<QWidget*>("item14"));
            hosted.host->faults().set(HostOp::filterImportFile32, std::nullopt);
        });
        EXPECT_EQ(
            lastExplanation(), "Pictures successfully relinked: 0\r\rPictures with errors: 1");
        EXPECT_TRUE(QFile::exists(tree.path("disk/a.tif")));
        // After a move the target must be empty again, because the file was put back; after a copy
        // the extra file remains. The original is in place in both cases.
        EXPECT_EQ(QFile::exists(tree.path("out/a.tif")), action == kCopyLinks);
        EXPECT_EQ(pathOf(1), tree.path("disk/a.tif"));
    }
}

TEST_F(LinkPanel, SwapTakesTheFirstFileOfTheBaseNameInTheFolder)
{
    tree.add("disk/photo.jpg", "jpeg");
    tree.add("swap/photo.tif", tiff());
    tree.add("swap/photo.psd", tiff());
    // Shares the first letters of "photo" but has another base name, so a match on the beginning
    // alone would wrongly accept it.
    tree.add("swap/photography.tif", tiff());
    open({ test::PictureBox(tree, 1, 1, "disk/photo.jpg", "JPEG") });
    withPanel({ "photo.jpg" }, kAutoSwap, [&](QWidget&, QWidget& page) {
        chooseFolder(page, "swap");
        click(page.findChild<QWidget*>("item10"));
        click(page.findChild<QWidget*>("item14"));
    });
    // The File Manager's order of the folder's items.
    FSSpec inside;
    // No file called probe is needed: the spec of a name inside the folder gives the folder's
    // volume and directory id, which the listing below takes.
    FSSpecForPath(tree.path("swap/probe"), &inside);
    QStringList inOrder;
    // The index of a folder listing starts at 1, and the first error ends the loop, normally
    // because the items have run out.
    for (SInt16 index = 1;; ++index) {
        CInfoPBRec pb;
        pb.ioVRefNum = inside.vRefNum;
        pb.ioDirID = inside.parID;
        pb.ioFDirIndex = index;
        if (PBGetCatInfoSync(&pb) != noErr)
            break;
        // The dot keeps photography.tif out, leaving photo.tif and photo.psd.
        if (pb.ioNameOut.startsWith("photo."))
            inOrder << pb.ioNameOut;
    }
    ASSERT_EQ(inOrder.size(), 2);
    // Either of the two may come first in the listing, so the expected file is taken from that
    // order and not written into the test.
    EXPECT_EQ(pathOf(1), tree.path("swap/" + inOrder.first()));
    EXPECT_EQ(lastExplanation(), "Pictures successfully swapped: 1\r\rPictures with errors: 0");
}

// The panel service's answer to the chooser: a click on the custom area's check box when asked,
// then the file.
class ClickingChooser final : public appkit::AlertService {
public:
    // Takes over as the alert service for as long as it lives. The destructor leaves no service
    // set; it does not put back the one that was there before.
    ClickingChooser() { appkit::setAlertService(this); }
    ~ClickingChooser() override { appkit::setAlertService(nullptr); }
    void beep() override { }
    int runAlert(const appkit::AlertRequest& request) override
    {
        alerts << request.message;
        return 1; // the second button
    }
    QStringList runPanel(const appkit::PanelRequest& request) override
    {
        prompts << request.message;
        // The click happens only for a panel that has an accessory and only when the test asks for
        // it.
        if (request.accessory && toggle) {
            const auto* box = request.accessory->findChild<QCheckBox*>();
            const QPointF at = box->geometry().center();
            // The press goes to the custom area and not to the check box, so it is the area's own
            // handling of the mouse that has to turn the box over. The point is the centre of the
            // box in the area's coordinates.
            QMouseEvent press(QEvent::MouseButtonPress, at, request.accessory->mapToGlobal(at),
                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(request.accessory, &press);
            shownChecked = box->isChecked();
        }
        // The same answer is given to every panel and is not used up, so the number of prompts
        // shows how often the user was asked.
        return chosen;
    }

    bool toggle = false;
    // Keeps its starting value of true unless a click was made, so without the toggle it reports
    // the default and not a state that was read.
    bool shownChecked = true;
    QStringList chosen;
    QStringList prompts;
    QStringList alerts;
};

TEST_F(LinkPanel, UpdatingAMissingPictureAsksWithItsNameAndTheAreaSaysWhetherOccurrencesFollow)
{
    for (const bool everyOccurrence : { true, false }) {
        SCOPED_TRACE(everyOccurrence);
        QDir(tree.path("found")).removeRecursively();
        tree.add("found/lost.tif", tiff());
        tree.add("found/other.tif", tiff());
        open({ test::PictureBox(tree, 1, 1, "disk/lost.tif", "TIFF"),
            test::PictureBox(tree, 2, 2, "disk/lost.tif", "TIFF"),
            test::PictureBox(tree, 3, 3, "disk/other.tif", "TIFF") });
        ClickingChooser chooser;
        chooser.toggle = !everyOccurrence; // the stored box starts on
        chooser.chosen = { tree.path("found/lost.tif") };
        // No names are passed because boxes 1 and 2 are both called lost.tif and would both be
        // selected. The first row alone is picked, so that a change to box 2 can come only from
        // the check box.
        withPanel({}, kReplaceOneLink, [&](QWidget& window, QWidget&) {
            auto* list = window.findChild<QTreeWidget*>("item5");
            list->topLevelItem(0)->setSelected(true);
            HandleUpdateSelectedLinks();
        });
        // One prompt is enough in both runs: the second occurrence either follows the first or
        // stays missing, but is not asked about.
        ASSERT_EQ(chooser.prompts.size(), 1);
        EXPECT_EQ(
            chooser.prompts.first(), QString::fromUtf8("Locate the missing picture “lost.tif”:"));
        EXPECT_EQ(chooser.shownChecked, everyOccurrence);
        EXPECT_EQ(pathOf(1), tree.path("found/lost.tif"));
        // With the box on, box 2 takes the path chosen for box 1; with it off, it keeps the
        // missing one.
        EXPECT_EQ(
            pathOf(2), everyOccurrence ? tree.path("found/lost.tif") : tree.path("disk/lost.tif"));
        // The look-up of the same folder asks first; its second button ends it.
        EXPECT_EQ(pathOf(3), tree.path("disk/other.tif"));
        EXPECT_FALSE(chooser.alerts.isEmpty());
        // Empties the stored settings so that the box turned off in one run does not decide how
        // the next one starts.
        carbon::test::StoreOrvella5Dictionary(QVariant());
    }
}

TEST_F(LinkPanel, ACancelledChooserStopsTheUpdateAndModifiedPicturesAreReimported)
{
    const QString changed = tree.add("disk/changed.tif", tiff());
    // The stored date is far older than the file just written, which makes the picture count as
    // modified.
    QJsonObject stale { { "modified", "2001-01-01T00:00:00.000Z" } };
    open({ test::PictureBox(tree, 1, 1, "disk/first.tif", "TIFF"),
        test::PictureBox(tree, 2, 2, "disk/second.tif", "TIFF"),
        test::PictureBox(tree, 3, 3, "disk/changed.tif", "TIFF", stale) });
    withPanel({ "first.tif", "second.tif" }, kReplaceOneLink, [&](QWidget&, QWidget&) {
        // No answer was queued, so the chooser returns nothing and counts as cancelled. Two
        // missing pictures are selected, and the single panel shows that the update stopped at the
        // first.
        HandleUpdateSelectedLinks();
        ASSERT_EQ(alerts.panels.size(), 1u) << "the second is not asked for";
        EXPECT_NE(alerts.panels.front().accessory, nullptr);
        // Box 3 is not among the selected names, so its update shows that this call works on the
        // whole layout and not on the selection.
        HandleUpdateAllModified();
    });
    EXPECT_EQ(alerts.messages().back(), "One modified picture was updated.");
    // A reimport also has to store the file's own date in UTC, or the picture would still count as
    // modified.
    EXPECT_EQ(hosted.host->documents().currentLayout()->findBox(3)->picture->modified,
        QFileInfo(changed).lastModified().toUTC());
}

TEST_F(LinkPanel, ThePathTextAndARunWithoutAChoice)
{
    tree.add("disk/a.tif", tiff());
    tree.addFolder("out/");
    open({ test::PictureBox(tree, 1, 1, "disk/a.tif", "TIFF") });
    withPanel({ "a.tif" }, kMoveLinks, [&](QWidget& window, QWidget& page) {
        auto* path = page.findChild<QLabel*>("item8");
        ASSERT_NE(path, nullptr);
        chooseFolder(page, "out");
        EXPECT_TRUE(path->text().contains("out")) << path->text().toStdString();
        auto* summary = page.findChild<QLabel*>("item2");
        EXPECT_EQ(summary->text(), "There is one picture currently selected (1 OK)");
        // Lets pending layout and painting finish before the window is captured.
        QApplication::processEvents();
        window.grab().save(
            QDir(testsupport::screenshotsFolder()).filePath("orvella5-link-panel.png"));
        // The folder is removed after it was chosen, so the update has to check that it still
        // exists. The path then reads as unset, and a run asks for a folder instead of using the
        // stale one.
        QDir(tree.path("out")).removeRecursively();
        UpdateLinkPanelControls();
        EXPECT_EQ(path->text(), "<None Specified>");
        click(page.findChild<QWidget*>("item14"));
        EXPECT_EQ(alerts.messages().back(), "Please choose a folder first.");
        auto* popup = page.findChild<QComboBox*>("item5");
        popup->setCurrentIndex(kReplaceOneLink);
        // The replace action needs a picture and not a folder, so the same button now asks for
        // that. The folder chosen earlier does not count as a choice here.
        emit popup->activated(kReplaceOneLink);
        click(page.findChild<QWidget*>("item14"));
        EXPECT_EQ(alerts.messages().back(), "Please choose a new picture first.");
    });
    // Neither of the refused runs may touch the file, although a move was the chosen action for
    // the first.
    EXPECT_TRUE(QFile::exists(tree.path("disk/a.tif")));
}

} // namespace
} // namespace carbon::v5
