// Orvella301's information panel in the main dialog of the built host over a small layout (a.tif
// placed twice, b.tif once): what it shows for a picture with a file, a missing one, one
// without a disk file and for several; its print and unit pop-ups; the name field's rename
// (done, refused, rolled back); and the edit-with pop-up's menu and launches.
#include "carbon/v301/InfoPanel.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/OpenWithLaunches.h"
#include "carbon/common/OpenWithList.h"
#include "carbon/common/PictureLists.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/tests/PictureFileFixtures.h"
#include "carbon/v301/EditWithPopUp.h"
#include "carbon/v301/MainDialogItems.h"
#include "carbon/v301/tests/HostedOrvella301.h"
#include "carbon/v5/PictureRecord.h"
#include "carbon/v5/tests/ScanFixture.h"
#include "platform/filemanager/FSSpecs.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/RecordingApplications.h"
#include "tests/support/ScriptedAlerts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace carbon::v301 {
namespace {

using carbon::test::click;
using carbon::test::HostedOrvella301;
using carbon::test::screenshot;
using carbon::test::whileDialogShows;
using sim::quarkxpress::Fault;
using sim::quarkxpress::HostOp;
using namespace v5;
using xtkit::XTOp;

// Items are looked up within the panel's page because numbers repeat in the window: item 5 is the
// path pop-up here but the picture list in the dialog.
struct Panel {
    QWidget* page = nullptr;

    template <typename Widget = QWidget> Widget* item(int id) const
    {
        auto* widget = page->findChild<Widget*>(QStringLiteral("item%1").arg(id));
        EXPECT_NE(widget, nullptr) << "item " << id;
        return widget;
    }
    QString text(int id) const { return item<QLabel>(id)->text(); }
};

// The tab page that holds the panel's name items, whichever tab item embeds it.
Panel panelOf(QWidget& window)
{
    // Item 54 alone does not settle it. The page must also hold the check box 52 as a direct
    // child, so that a page which merely contains the panel further down is passed over.
    for (QWidget* name : window.findChildren<QWidget*>(QStringLiteral("item54"))) {
        QWidget* page = name->parentWidget();
        if (page->objectName().startsWith("page")
            && page->findChild<QCheckBox*>(QStringLiteral("item52"), Qt::FindDirectChildrenOnly))
            return { page };
    }
    ADD_FAILURE() << "no information panel";
    // The window is returned so that the page is never null; later look-ups then run on it instead
    // of crashing.
    return { &window };
}

QStringList rowsOf(const QComboBox& popup)
{
    QStringList rows;
    for (int row = 0; row < popup.count(); ++row)
        rows << popup.itemText(row);
    return rows;
}

bool rowEnabled(const QComboBox& popup, int row)
{
    // A combo box cannot be asked whether a row is enabled, so its item model is. A row that does
    // not exist also counts as disabled.
    const auto* model = qobject_cast<const QStandardItemModel*>(popup.model());
    return model && model->item(row) && model->item(row)->isEnabled();
}

// A layout of three picture boxes, with a.tif in boxes 1 and 2 and b.tif in box 3, so that a
// change to one file can be told from a change to one box.
struct Placed {
    explicit Placed(bool nameEditing = false)
    {
        for (const char* name : { "pictures/a.tif", "pictures/b.tif" })
            tree.add(name, carbon::test::TIFFBytes({ true, 1, 2, 2, { { 300, 1 } }, {} }));
        v5::test::OpenLayoutOfBoxes(*hosted.host, tree,
            { v5::test::PictureBox(tree, 1, 1, "pictures/a.tif", "TIFF"),
                v5::test::PictureBox(tree, 2, 2, "pictures/a.tif", "TIFF"),
                v5::test::PictureBox(tree, 3, 3, "pictures/b.tif", "TIFF") });
        PrefBytes prefs = UserPrefs();
        const std::int64_t flags = prefs.integer(PrefItem::flags);
        // The lowest bit of the flags is name editing, and the other bits are kept: flags of 6
        // become 7 with editing on and stay 6 with it off.
        prefs.setInteger(PrefItem::flags, nameEditing ? flags | 1 : flags & ~1);
    }

    // Runs the body in the open main dialog, with its list and the panel.
    void inDialog(const std::function<void(QWidget&, QTreeWidget&, const Panel&)>& body)
    {
        // An ASSERT in the callback leaves only the callback, so this flag is what tells that the
        // dialog opened and its list was found.
        bool shown = false;
        whileDialogShows(
            *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
            [&](QWidget& window) {
                auto* list = window.findChild<QTreeWidget*>("item5");
                ASSERT_NE(list, nullptr);
                body(window, *list, panelOf(window));
                shown = true;
            });
        EXPECT_TRUE(shown);
    }

    // The list's order need not be that of the boxes, so tests name a box and look its row up each
    // time. An unknown box records a failure and gives row 0.
    static std::int32_t rowOf(boxid32 box)
    {
        const PictureList<picinfo>& display = PicLists<picinfo>().display;
        for (std::int32_t row = 0; row < display.count(); ++row)
            if (display[row].header.boxID == box)
                return row;
        ADD_FAILURE() << "no row of box " << box;
        return 0;
    }

    static void select(QTreeWidget& list, std::initializer_list<boxid32> boxes)
    {
        list.clearSelection();
        for (const boxid32 box : boxes)
            list.topLevelItem(rowOf(box))->setSelected(true);
        // The panel is filled again explicitly, so that the checks after a select read the new
        // selection.
        DisplaySelectedRowInLeftPlacard();
    }

    QString linkOf(boxid32 box) const
    {
        return hosted.host->documents().currentLayout()->findBox(box)->picture->path;
    }

    testsupport::FixtureTree tree;
    // Declared after the tree, so that the host is destroyed while the picture files still exist.
    HostedOrvella301 hosted { HostedOrvella301::Example::closed };
};

TEST(HostedInfoPanel301, ItShowsTheOnePictureAsItsFileAllowsAndNothingForSeveral)
{
    Placed placed;
    placed.inDialog([&](QWidget& window, QTreeWidget& list, const Panel& panel) {
        auto* field = panel.item<QLineEdit>(3);
        auto* name = panel.item<QLabel>(54);
        auto* path = panel.item<QComboBox>(5);
        auto* editing = panel.item<QCheckBox>(52);
        auto* status = panel.item(38);

        Placed::select(list, { 3 });
        EXPECT_EQ(name->text(), "b.tif");
        EXPECT_TRUE(name->isVisible());
        EXPECT_FALSE(field->isVisible()) << "name editing is off";
        const QStringList rows = rowsOf(*path);
        ASSERT_GE(rows.size(), 3);
        EXPECT_EQ(rows.first(), "b.tif");
        EXPECT_EQ(rows[1], "pictures");
        // The rows run from the file up to the volume, so the last one is the volume: with five
        // rows the index is 4.
        EXPECT_EQ(path->currentIndex(), rows.size() - 1) << "the volume shows";
        EXPECT_TRUE(rowEnabled(*path, 0));
        EXPECT_EQ(panel.text(29), "Print");
        EXPECT_EQ(panel.text(39), "OK");
        EXPECT_EQ(panel.text(19), "TIFF");
        EXPECT_TRUE(status->isVisible());
        EXPECT_TRUE(panel.item(30)->isEnabled());
        EXPECT_FALSE(panel.item(33)->isEnabled()) << "no EPS fonts";
        screenshot(window, "orvella301-panel.png");

        // Name editing on: the field instead of the text, refused to a missing picture whose
        // path rows are disabled.
        click(editing);
        // The click on the check box is written to the preferences at once, as the same bit that
        // the fixture sets.
        EXPECT_EQ(UserPrefs().integer(PrefItem::flags) & 1, 1);
        EXPECT_TRUE(field->isVisible());
        EXPECT_FALSE(name->isVisible());
        EXPECT_TRUE(field->isEnabled());
        EXPECT_EQ(field->text(), "b.tif");
        picinfo& record = PicLists<picinfo>().display[Placed::rowOf(3)];
        // The picture is made missing only in its record; b.tif stays on disk. The panel goes by
        // the record and shows the change once it is filled again.
        record[kLinkStatus].value[0] = XT_CARBON_MISSING;
        DisplaySelectedRowInLeftPlacard();
        EXPECT_FALSE(field->isEnabled());
        EXPECT_FALSE(rowEnabled(*path, 0));
        EXPECT_EQ(panel.text(39), "Missing");
        // This field lies outside the panel's page, so it is looked up in the whole window.
        EXPECT_EQ(window.findChild<QLineEdit*>("item28")->text(), "b.tif") << "the search field";

        // Without a disk file: no path, no renaming.
        record[kLinkStatus].value[0] = XT_CARBON_OK;
        // The link status was set back to OK first, so that the missing disk file alone accounts
        // for what the panel now shows.
        record[kDiskFile].value[0] = kNoDiskFile;
        DisplaySelectedRowInLeftPlacard();
        EXPECT_EQ(path->count(), 0);
        EXPECT_FALSE(field->isEnabled());

        // Two pictures: everything empty and disabled, the status icon hidden.
        Placed::select(list, { 1, 3 });
        // One selected picture is shown, two are not, even though each of them has a file of its
        // own.
        EXPECT_EQ(field->text(), "");
        EXPECT_EQ(panel.text(19), "");
        EXPECT_EQ(path->count(), 0);
        EXPECT_FALSE(field->isEnabled());
        EXPECT_FALSE(status->isVisible());
        for (const int button : { 30, 33, 36, 52, 53 })
            EXPECT_FALSE(panel.item(button)->isEnabled()) << button;
    });
}

TEST(HostedInfoPanel301, ThePrintAndUnitPopUpsChangeTheSelectedPictures)
{
    Placed placed;
    placed.inDialog([&](QWidget&, QTreeWidget& list, const Panel& panel) {
        Placed::select(list, { 1, 3 });
        EXPECT_FALSE(panel.item(30)->isEnabled());
        Placed::select(list, { 3 });
        // The pop-up's rows and its current row are read only after the click on its button.
        click(panel.item(30));
        auto* print = panel.item<QComboBox>(903);
        EXPECT_EQ(rowsOf(*print), (QStringList { "Print", "Suppress Printout" }));
        EXPECT_EQ(print->currentIndex(), 0);
        // Row 1 suppresses the printout. Box 1 was selected a moment ago and no longer is, so it
        // must go on printing.
        emit print->activated(1);
        EXPECT_TRUE(placed.hosted.host->documents().currentLayout()->findBox(3)->suppressPrint);
        EXPECT_FALSE(placed.hosted.host->documents().currentLayout()->findBox(1)->suppressPrint);
        EXPECT_EQ(panel.text(29), "Printout suppressed");

        auto* units = panel.item<QComboBox>(904);
        ASSERT_EQ(units->count(), 7);
        EXPECT_EQ(units->itemText(0), "Layout Units");
        EXPECT_TRUE(units->itemText(1).isEmpty()) << "a separator";
        // Kept for comparison: another unit must change this text, and going back to the layout's
        // units must bring exactly the same text back.
        const QString layoutUnits = panel.text(11);
        EXPECT_TRUE(layoutUnits.contains("mm")) << qPrintable(layoutUnits);
        click(panel.item(53));
        EXPECT_EQ(units->currentIndex(), 0);
        // Row 1 is the separator, so row 2 is the first unit after Layout Units, and the
        // preference holds that same number 2.
        emit units->activated(2);
        EXPECT_EQ(UserPrefs().integer(PrefItem::dimensionsUnit), 2);
        EXPECT_NE(panel.text(11), layoutUnits);
        EXPECT_FALSE(panel.text(11).contains("mm"));
        emit units->activated(0);
        EXPECT_EQ(panel.text(11), layoutUnits);
    });
}

TEST(HostedInfoPanel301, TheNameFieldRenamesTheFileAndEveryOccurrenceOrNothing)
{
    // Name editing is on from the start, as the field is what the renaming begins with.
    Placed placed(true);
    placed.inDialog([&](QWidget&, QTreeWidget& list, const Panel& panel) {
        auto* field = panel.item<QLineEdit>(3);
        testsupport::ScriptedAlerts alerts;
        Placed::select(list, { 1 });
        ASSERT_EQ(field->text(), "a.tif");

        // Names no file in the folder can take beep and show the name again.
        for (const QString refused : { "", "x:y.tif", "x/y.tif", ".." }) {
            // Setting the text moves no focus, so the handler for leaving the field is called
            // directly, here and for each rename below.
            field->setText(refused);
            HandlePicNameEditFieldLostFocus();
            EXPECT_EQ(field->text(), "a.tif") << qPrintable(refused);
        }
        // One beep for each of the four names: empty, with a colon, with a slash, and the parent
        // folder.
        EXPECT_EQ(alerts.beeps, 4);
        EXPECT_TRUE(QFileInfo::exists(placed.tree.path("pictures/a.tif")));

        // Another file's name: nothing is replaced, the host tells the error.
        field->setText("b.tif");
        HandlePicNameEditFieldLostFocus();
        EXPECT_TRUE(QFileInfo::exists(placed.tree.path("pictures/a.tif")));
        EXPECT_EQ(placed.linkOf(1), placed.tree.path("pictures/a.tif"));
        // Unlike the names above, this one is well formed; it fails only because b.tif already
        // exists, and so it ends in an error report.
        EXPECT_FALSE(placed.hosted.host->errorReports().isEmpty());

        // A relink the host refuses: the file gets its name back, the boxes keep it.
        placed.hosted.host->faults().set(HostOp::filterImportFile32, Fault::error(-36));
        field->setText("refused.tif");
        HandlePicNameEditFieldLostFocus();
        EXPECT_TRUE(QFileInfo::exists(placed.tree.path("pictures/a.tif")));
        // Nothing may be left under the new name. Both boxes are checked next, since a relink
        // undone for only one of them would leave the layout split between two names.
        EXPECT_FALSE(QFileInfo::exists(placed.tree.path("pictures/refused.tif")));
        for (const boxid32 box : { 1, 2 })
            EXPECT_EQ(placed.linkOf(box), placed.tree.path("pictures/a.tif")) << box;
        // The fault is removed so that the next rename meets a host that accepts the relink.
        placed.hosted.host->faults().clear();

        // Done: both occurrences relinked, the rows read again.
        field->setText("harbour.tif");
        HandlePicNameEditFieldLostFocus();
        EXPECT_FALSE(QFileInfo::exists(placed.tree.path("pictures/a.tif")));
        for (const boxid32 box : { 1, 2 })
            EXPECT_EQ(placed.linkOf(box), placed.tree.path("pictures/harbour.tif")) << box;
        // Box 3 shows another file and must not be touched by the rename.
        EXPECT_EQ(placed.linkOf(3), placed.tree.path("pictures/b.tif"));
        // The rows were read again, so box 1's row is looked up afresh before the field is
        // compared.
        Placed::select(list, { 1 });
        EXPECT_EQ(field->text(), "harbour.tif");
    });
}

TEST(HostedInfoPanel301, TheEditWithPopUpOffersAndOpensTheApplications)
{
    Placed placed;
    // The applications are desktop entries whose command runs a recorder with the picture's path
    // in place of %f. Viewer and painter write to separate folders, so their launches can be told
    // apart.
    const QString recorder = testsupport::addRecorder(placed.tree);
    const testsupport::LaunchRecords viewerLaunches { placed.tree.addFolder("records/viewer") };
    const testsupport::LaunchRecords painterLaunches { placed.tree.addFolder("records/painter") };
    const auto application
        = [&](const char* id, const QByteArray& name, const testsupport::LaunchRecords& records) {
              return placed.tree.add(QStringLiteral("apps/%1.desktop").arg(id),
                  testsupport::desktopEntry(
                      name, testsupport::recorderCommand(recorder, records) + " %f"));
          };
    const QString viewer = application("viewer", "Viewer", viewerLaunches);
    const QString painter = application("painter", "Painter", painterLaunches);
    // It may share the viewer's records because it is deleted before anything is launched.
    const QString gone = application("gone", "Gone", viewerLaunches);
    FSSpec viewerSpec;
    FSSpec goneSpec;
    // Both specs are made while the files exist; the gone one is deleted only after its entry has
    // been stored.
    ASSERT_EQ(FSSpecForPath(viewer, &viewerSpec), noErr);
    ASSERT_EQ(FSSpecForPath(gone, &goneSpec), noErr);
    placed.inDialog([&](QWidget& window, QTreeWidget& list, const Panel&) {
        ASSERT_TRUE(
            WriteOpenWithEntries(DialogSettings(), { { goneSpec, false }, { viewerSpec, false } }));
        QFile::remove(gone);
        testsupport::ScriptedAlerts alerts;
        auto* popup
            = window.findChild<QComboBox*>(QStringLiteral("item%1").arg(item::EditWithPopUp));
        ASSERT_NE(popup, nullptr);
        const CurrentDialog main(g_orvelladlgid);
        // Loads the pop-up anew each time, because its rows depend on the selection and on the
        // stored applications.
        const auto menu = [&] {
            LoadEditWithApplicationListPopUp();
            return rowsOf(*popup);
        };

        list.clearSelection();
        // Row 0 tells about the selection, row 1 opens the chooser, row 2 is a separator, and the
        // remembered applications start at row 3.
        EXPECT_EQ(menu(),
            (QStringList { "<No selection>", "Choose an application...", "", "viewer.desktop" }));
        EXPECT_FALSE(rowEnabled(*popup, 1));
        EXPECT_FALSE(rowEnabled(*popup, 3));
        // Two entries were stored and one is left, so loading the menu also rewrites the stored
        // list.
        EXPECT_EQ(ReadOpenWithEntries(DialogSettings()).size(), 1u) << "the gone one dropped";

        // One picture whose own application is the painter; then both files of the layout.
        picinfo& a = PicLists<picinfo>().display[Placed::rowOf(1)];
        // The picture's own application is written straight into its record, and the cell is
        // marked valid so that the pop-up takes it as known.
        ASSERT_EQ(FSSpecForPath(painter, &a.application), noErr);
        a[kApplication].state = kCellValid;
        a[kApplication].value[0] = 0;
        Placed::select(list, { 1 });
        EXPECT_EQ(menu().first(), "painter.desktop (default)");
        EXPECT_TRUE(rowEnabled(*popup, 0));
        HandleEditWithPopUpSelection(0);
        FinishDocumentLaunches();
        // The recorder runs as a process of its own, so the test waits until one launch is
        // recorded. The path is its last argument because %f ends the command.
        EXPECT_EQ(
            painterLaunches.waitForLaunches(1).front().last(), placed.tree.path("pictures/a.tif"));
        // The painter was not among the stored entries; opening with it has added it at the end.
        EXPECT_EQ(
            ReadOpenWithEntries(DialogSettings()).back().application.itemName(), "painter.desktop")
            << "its own application remembered";

        Placed::select(list, { 1, 3 });
        // Only a.tif's record was given the painter, so the two pictures have no application in
        // common to offer.
        EXPECT_EQ(menu().first(), "Application unknown");
        HandleEditWithPopUpSelection(3); // the viewer
        FinishDocumentLaunches();
        QStringList opened;
        // Each file is launched separately, hence two launches. They may be recorded in either
        // order, so the paths are sorted before they are compared.
        for (const QStringList& launch : viewerLaunches.waitForLaunches(2))
            opened << launch.last();
        opened.sort();
        EXPECT_EQ(opened,
            (QStringList {
                placed.tree.path("pictures/a.tif"), placed.tree.path("pictures/b.tif") }));

        // The chooser cancelled opens nothing; a file gone since the scan tells string 52.
        HandleEditWithPopUpSelection(1);
        // No answer was scripted for the chooser, which counts as a cancel; the panel is recorded
        // all the same.
        ASSERT_EQ(alerts.panels.size(), 1u);
        EXPECT_EQ(alerts.panels[0].message, "Choose an application...");
        // The file goes but its record stays as it was, so the picture can still be selected and
        // the failure comes only when it is opened.
        QFile::remove(placed.tree.path("pictures/b.tif"));
        Placed::select(list, { 3 });
        // The answer for the next chooser, so that this time an application is picked.
        alerts.chosen.push_back({ painter });
        HandleEditWithPopUpSelection(1);
        FinishDocumentLaunches();
        EXPECT_EQ(alerts.messages(),
            QStringList { "The picture could not be opened with the application." });
        // Both counts are those from before the chooser: two for the viewer and one for the
        // painter, so neither the cancel nor the failed opening launched anything.
        EXPECT_EQ(viewerLaunches.launches().size(), 2u);
        EXPECT_EQ(painterLaunches.launches().size(), 1u);
    });
}

} // namespace
} // namespace carbon::v301
