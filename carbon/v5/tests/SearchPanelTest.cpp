// The search panel in the main dialog: a missing picture placed twice is found by name on the
// one volume and relinked, its other occurrence with it; a screenshot of the panel's results.
#include "carbon/v5/SearchPanel.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/SearchVolumes.h"
#include "carbon/common/tests/PictureFileFixtures.h"
#include "carbon/v5/SearchPanelControls.h"
#include "carbon/v5/tests/ScanFixture.h"
#include "platform/filemanager/FileManagerState.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/Printers.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <unistd.h>

namespace carbon::v5 {
namespace {

using carbon::test::click;
using test::HostedOrvella5;
using xtkit::XTOp;

// Every pixel the same: nothing drawn.
bool isBlank(const QImage& image)
{
    // The top left pixel is the reference, so an even fill of any colour counts as blank, and so
    // does an image without pixels.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != image.pixel(0, 0))
                return false;
        }
    }
    return true;
}

QStringList comboRows(const QComboBox& popup)
{
    // Returned as one list so that a single comparison covers the texts, their order and their
    // number.
    QStringList rows;
    for (int row = 0; row < popup.count(); ++row)
        rows << popup.itemText(row);
    return rows;
}

TEST(Orvella5SearchPanel, AMissingPictureIsFoundAndRelinkedWithItsOccurrences)
{
    testsupport::FixtureTree tree;
    const QByteArray tiff = carbon::test::TIFFBytes({ true, 1, 2, 2, { { 300, 1 } }, {} });
    // The boxes link to disk/Lost Harbour.tif, but that file lies only in disk/moved, which makes
    // boxes 1 and 3 missing. Both files in moved have "harbour" in their names, in either case,
    // and account for the two results expected below; kept.tif does not match.
    tree.add("disk/kept.tif", tiff);
    tree.add("disk/moved/Lost Harbour.tif", tiff);
    tree.add("disk/moved/harbour notes.txt", "x");
    // The table names the tree's disk folder as the one volume, which keeps the search inside the
    // fixture.
    filemanager::setVolumeTable(filemanager::VolumeTable({ { tree.path("disk"), "Disk" } }));
    HostedOrvella5 hosted(HostedOrvella5::Example::closed);
    test::OpenLayoutOfBoxes(hosted, tree,
        { test::PictureBox(tree, 1, 1, "disk/Lost Harbour.tif", "TIFF"),
            test::PictureBox(tree, 2, 2, "disk/kept.tif", "TIFF"),
            test::PictureBox(tree, 3, 3, "disk/Lost Harbour.tif", "TIFF") });
    // The first lambda opens the dialog and the second works on its window while it shows. An
    // ASSERT that fails in the second leaves only that lambda, so the checks and the reset after
    // it still run.
    carbon::test::whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            auto* list = window.findChild<QTreeWidget*>("item5");
            ASSERT_NE(list, nullptr);
            QTreeWidgetItem* lost = nullptr;
            // Record rows and list items share their index, so the status is asked of the record
            // and the item taken from the same row. If several rows are missing, the last one is
            // kept.
            for (std::int32_t row = 0; row < carbon::Records().displayCount(); ++row) {
                if (carbon::Records().facts(row).linkStatus == XT_CARBON_MISSING)
                    lost = list->topLevelItem(row);
            }
            ASSERT_NE(lost, nullptr);
            // The row has to be current before the panel opens, because the first check is that
            // the panel picks up the existing selection.
            list->setCurrentItem(lost);
            click(window.findChild<QWidget*>("item70"));
            QWidget* page = window.findChild<QWidget*>("item200")->findChild<QWidget*>("page1");
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->findChild<QLabel*>("item23")->text(), "Lost Harbour.tif")
                << "the panel shows the picture selected before it opened";
            auto* name = page->findChild<QLineEdit*>("item2");
            auto* arrows = page->findChild<QWidget*>("item11");
            ASSERT_NE(name, nullptr);
            ASSERT_NE(arrows, nullptr);
            name->setText("harbour");
            // Return in the name field runs the Find; the search lets events through, so
            // this sees the panel while it runs.
            bool arrowsWhileFinding = false;
            // A timer of zero interval fires whenever events are let through, which is how this
            // code gets to run in the middle of the search.
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, page, [&] {
                // Being visible is not enough: the arrows may be shown before anything is drawn in
                // them, so a blank grab waits for the next tick.
                if (!arrows->isVisible() || isBlank(arrows->grab().toImage()))
                    return;
                arrowsWhileFinding = true;
                watch.stop();
                window.grab().save(QDir(testsupport::screenshotsFolder())
                                       .filePath("orvella5-search-panel-finding.png"));
            });
            watch.start(0);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // sendEvent returns only after the key has been handled, so the watch must already be
            // running, and the search is over when the next line is reached. It does not take
            // ownership, which lets the event live on the stack.
            QApplication::sendEvent(name, &press);
            // A watch that saw nothing has not stopped itself and would go on firing in
            // processEvents below.
            watch.stop();
            EXPECT_TRUE(arrowsWhileFinding);
            EXPECT_FALSE(arrows->isVisible());
            EXPECT_TRUE(window.isVisible()) << "Return pressed the main dialog's Done";
            auto* found = page->findChild<QTreeWidget*>("item6");
            ASSERT_NE(found, nullptr);
            // Lets pending updates happen before the screenshot is taken.
            QApplication::processEvents();
            window.grab().save(
                QDir(testsupport::screenshotsFolder()).filePath("orvella5-search-panel.png"));
            // Ends the lambda on a wrong count, since topLevelItem gives null for a row that does
            // not exist.
            ASSERT_EQ(found->topLevelItemCount(), 2);
            EXPECT_EQ(found->topLevelItem(0)->text(1), "Lost Harbour.tif");
            EXPECT_EQ(found->topLevelItem(0)->text(0), "Disk");

            // The chosen match's folders, its icon, and the selected picture's preview.
            auto* path = page->findChild<QComboBox*>("item20");
            ASSERT_NE(path, nullptr);
            EXPECT_TRUE(path->isEnabled());
            EXPECT_EQ(comboRows(*path), (QStringList { "Disk", "moved", "Lost Harbour.tif" }));
            // The rows run from the volume down to the file, and the last of the three, the file
            // itself, is the current one.
            EXPECT_EQ(path->currentIndex(), 2);
            EXPECT_TRUE(page->findChild<QWidget*>("item29")->isEnabled());
            for (const char* drawn : { "item22", "item25" })
                EXPECT_FALSE(isBlank(page->findChild<QWidget*>(drawn)->grab().toImage())) << drawn;
            // This click relinks the missing picture to the match; its effect is read from the
            // layout after the dialog.
            click(page->findChild<QWidget*>("item13"));
        });
    // Only one row was selected, yet both boxes that shared the old path must now have the new
    // one.
    for (const boxid32 id : { 1, 3 })
        EXPECT_EQ(hosted.host->documents().currentLayout()->findBox(id)->picture->path,
            tree.path("disk/moved/Lost Harbour.tif"))
            << id;
    EXPECT_EQ(hosted.host->documents().currentLayout()->findBox(2)->picture->path,
        tree.path("disk/kept.tif"));
    // Without the reset the table would go on naming this test's folder.
    filemanager::resetVolumeTable();
}

// Up to 32 volumes, autofs left out; a stored root folder that is gone or lies directly in
// its volume's Trash drops back to All Volumes; the close button closes the panel.
TEST(Orvella5SearchPanel, TheScopeRows)
{
    testsupport::FixtureTree tree;
    std::vector<filemanager::Volume> volumes;
    // Names run from v00 to v33. Leaving out v01 as autofs still leaves 33 volumes, one more than
    // the 32 expected, so both the exclusion and the limit come into play.
    for (int k = 0; k < 34; ++k) {
        const QString name = QString("v%1").arg(k, 2, 10, QChar('0'));
        tree.add(name + "/a.tif", "x");
        volumes.push_back({ tree.path(name), name, k == 1 ? "autofs" : "ext4" });
    }
    tree.add("v00/root/a.tif", "x");
    // The Trash folder at the top of a volume carries the user's id in its name, so it has to be
    // built from the id this process runs under.
    tree.add(QString("v00/.Trash-%1/files/trashed/a.tif").arg(::getuid()), "x");
    filemanager::setVolumeTable(filemanager::VolumeTable(volumes));
    HostedOrvella5 hosted(HostedOrvella5::Example::closed);
    carbon::test::whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            click(window.findChild<QWidget*>("item70"));
            QWidget* page = window.findChild<QWidget*>("item200")->findChild<QWidget*>("page1");
            ASSERT_NE(page, nullptr);
            auto* scope = page->findChild<QComboBox*>("item5");
            ASSERT_NE(scope, nullptr);
            const std::vector<VolumeEntry> entries = SearchVolumeEntries();
            ASSERT_EQ(entries.size(), 32u);
            for (const VolumeEntry& entry : entries)
                EXPECT_NE(entry.name, "v01");
            // With 32 volumes listed, row 35 belongs to the root folder and row 36 is the command
            // for choosing one.
            EXPECT_EQ(scope->itemText(35), "[No folder]");
            EXPECT_EQ(scope->itemText(36), "Select Root Folder...");

            // Stores the settings that a chosen root folder leaves behind, then rebuilds the popup
            // from them. The ASSERTs leave only this lambda, not the code that calls it.
            const auto chooseRoot = [&](const QString& folder) {
                FSSpec spec;
                ASSERT_EQ(FSSpecForPath(tree.path(folder), &spec), noErr);
                ASSERT_TRUE(DialogSettings().setFileSpec(PrefItem::searchRootFolder, spec));
                SetSetting(PrefItem::searchRootChosen, 1);
                SetSetting(PrefItem::selectedVolumeRow, 35);
                const SearchDialogScope search;
                LoadVolumesPopUp();
            };
            chooseRoot("v00/root");
            EXPECT_EQ(scope->currentIndex(), 35);
            EXPECT_EQ(scope->currentText(), "root");
            // Dropping the folder has to undo all three things: the current row, the row's text
            // and the stored flag.
            chooseRoot(QString("v00/.Trash-%1/files/trashed").arg(::getuid()));
            EXPECT_EQ(scope->currentIndex(), 0) << "a root folder in the Trash is dropped";
            EXPECT_EQ(scope->itemText(35), "[No folder]");
            EXPECT_EQ(Setting(PrefItem::searchRootChosen), 0);
            // Chosen again because the Trash case cleared the flag; the folder is then deleted and
            // only the popup reloaded, so the stored choice outlives its folder.
            chooseRoot("v00/root");
            QDir(tree.path("v00/root")).removeRecursively();
            {
                const SearchDialogScope search;
                LoadVolumesPopUp();
            }
            EXPECT_EQ(scope->currentIndex(), 0) << "a root folder gone is dropped";

            click(page->findChild<QWidget*>("item30"));
            // The panel is hidden rather than removed, as item200 can still be found in the
            // window.
            EXPECT_FALSE(window.findChild<QWidget*>("item200")->isVisible());
        });
    filemanager::resetVolumeTable();
}

TEST(Orvella5SearchPanel, FinderLaunchRefusesNoFilesAndFilesGone)
{
    testsupport::FixtureTree tree;
    FSSpec gone;
    // The path leads to no file, so fnfErr is the expected result here, and the spec is then used
    // as the file that is gone.
    ASSERT_EQ(FSSpecForPath(tree.path("gone.tif"), &gone), fnfErr);
    // The count and the pointer are each wrong on their own: no files with a spec given, then one
    // file without a spec.
    EXPECT_EQ(FinderLaunch(0, &gone), paramErr);
    EXPECT_EQ(FinderLaunch(1, nullptr), paramErr);
    EXPECT_EQ(FinderLaunch(1, &gone), fnfErr);
}

} // namespace
} // namespace carbon::v5
