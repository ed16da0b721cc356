// The XTension's search panel in its window inside QuarkXPress: the missing picture's name
// put into the panel, a search of a chosen folder and of a volume up to the stop-after limit,
// the find list and its buttons, the relink handed to the link tool, and the refusals.
#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/tools/search/XTSearchPanel.h"
#include "browser/tools/search/XTSearchScope.h"
#include "browser/tools/search/XTSearchTable.h"
#include "browser/tools/search/tests/OlderSearchFixture.h"
#include "browser/views/MainWindow.h"
#include "platform/filemanager/FileManagerState.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedAlerts.h"
#include "xtension/common/tests/HostedWindow.h"
#include "xtension/common/tests/HostedXTension.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace xtension::test {
namespace {

// Selects the list's row of that box alone.
void selectBox(OrvellaNib& nib, qint64 box)
{
    QTableView& list = *nib.session().mainWindow().listTableView();
    // The selection below adds to what is selected, so the old rows must go first. If no record
    // has this box, the list stays without a selection.
    list.clearSelection();
    // The display records and the list's model share their order, so an index into the one is used
    // as a row of the other.
    const std::span<const picinfo> records = DisplayPictureListRecords();
    for (std::size_t row = 0; row < records.size(); ++row) {
        if (records[row].pictureID == box)
            list.selectionModel()->select(list.model()->index(int(row), 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

QString cell(const XTSearchPanel& panel, int row, int column)
{
    const QAbstractItemModel& model = *panel.searchTableView->model();
    // No role is given, so this is the display text. An index outside the model gives an empty
    // string.
    return model.data(model.index(row, column)).toString();
}

// The click starts the search and the shared flag gSearchInProgress tells when it is over. A
// refused search can be run through here too, as the wait is only for the flag to be false.
void searchAndWait(XTSearchPanel& panel)
{
    panel.searchButton->click();
    // A failed assertion leaves this helper only; the calling test records the failure and goes on
    // with its own checks.
    ASSERT_TRUE(testsupport::waitUntil([] { return !gSearchInProgress; }));
}

void openSearchPanel(OrvellaNib& nib)
{
    // The open state is a stored preference, so the panel may already be open. The click is sent
    // only when it is not.
    if (!nib.searchTable().getGlobal("searchOn").toBool())
        nib.panels().handleClickOnPanel(XTPanel::Search);
}

// The panel open with the volumes as scopes and no root folder chosen.
XTSearchTable& openOnVolumes(OrvellaNib& nib)
{
    // The folder flag is cleared before the controls are loaded, so that the pop-up is filled from
    // the new setting.
    XTSearchTable& table = nib.searchTable();
    openSearchPanel(nib);
    table.setGlobal(false, "searchFolderChosen");
    table.loadSearchPanelControls();
    return table;
}

TEST(XTensionSearchPanel, FindsTheMissingPicturesNameInAFolderAndRelinksThroughTheLinkTool)
{
    HostedXTension hosted;
    // All three files count as matches for "boats.jpg": the search takes names that merely contain
    // the text, hence the .bak file, and ignores case, hence BOATS.JPG.
    const QString root = hosted.example.tree.addFolder("Found");
    hosted.example.tree.add("Found/Archive/boats.jpg", "jpeg");
    hosted.example.tree.add("Found/Old/boats.jpg.bak");
    hosted.example.tree.add("Found/Old/BOATS.JPG");

    runWindow([&](OrvellaNib& nib) {
        XTSearchTable& table = nib.searchTable();
        XTSearchPanel& panel = table.panel();
        // setGlobal takes the value first and the key second. Path, flag and row belong together:
        // the row that ScopeFolderRow gives for the number of volumes stands for the folder, and
        // the controls are loaded only after all three are set.
        table.setGlobal(root, "searchFolderPath");
        table.setGlobal(true, "searchFolderChosen");
        table.setGlobal(ScopeFolderRow(table.volumes().size()), "selectedVolumeRow");
        openSearchPanel(nib);
        table.loadSearchPanelControls();
        // The pop-up shows the last part of the folder's path, and the first column is headed by
        // the kind of scope.
        EXPECT_EQ(panel.volumePopUp->currentText(), "Found");
        EXPECT_EQ(panel.searchTableView->model()->headerData(0, Qt::Horizontal), "Folder");

        selectBox(nib, 104); // boats.jpg, missing
        EXPECT_EQ(panel.searchTextField->text(), "boats.jpg");
        EXPECT_EQ(panel.oldNameTextField->text(), "boats.jpg");
        // Selecting the picture fills the search text and the old name, but nothing has been found
        // yet, so there is no new name and nothing to relink to.
        EXPECT_EQ(panel.newNameTextField->text(), "No Selection");
        EXPECT_FALSE(panel.relinkButton->isEnabled());

        searchAndWait(panel);
        EXPECT_EQ(panel.searchRemarksTextField->text(), "Matches: 3");
        EXPECT_EQ(table.getGlobal("totalMatches").toLongLong(), 3);
        ASSERT_EQ(panel.searchTableView->model()->rowCount(), 3);
        // With a folder as scope this column holds the folder the match lies in, not a volume.
        EXPECT_EQ(cell(panel, 0, FINDLIST_COLUMN_VOLUME), "Archive");
        EXPECT_EQ(cell(panel, 0, FINDLIST_COLUMN_NAME), "boats.jpg");
        EXPECT_EQ(cell(panel, 2, FINDLIST_COLUMN_NAME), "boats.jpg.bak");
        // Row 0 is selected after the search: the found file and its actions.
        EXPECT_EQ(table.selectedFindListRow(), 0);
        EXPECT_EQ(panel.newNameTextField->text(), "boats.jpg");
        EXPECT_TRUE(panel.relinkButton->isEnabled());
        EXPECT_TRUE(panel.revealButton->isEnabled());
        EXPECT_GT(panel.pathPopUp->count(), 2);
        // The pop-up lists the found file's path from the outside in, so the file is the last item
        // and its folder the one before.
        EXPECT_EQ(panel.pathPopUp->itemText(panel.pathPopUp->count() - 1), "boats.jpg");
        EXPECT_EQ(panel.pathPopUp->itemText(panel.pathPopUp->count() - 2), "Archive");
        const QString shot = screenshotPath("search-panel");
        EXPECT_TRUE(nib.session().mainWindow().grab().save(shot));

        struct Relink {
            qint64 box;
            QString path;
            bool replaceAll;
        };
        std::vector<Relink> asked;
        BrowserActions& actions = nib.session().actions();
        // The link tool's function is kept and replaced by one that only notes its arguments and
        // reports success. No file or box is touched, and the test sees exactly what the panel
        // hands over.
        const auto linkTool = actions.tools.links.relinkOnePicture;
        actions.tools.links.relinkOnePicture
            = [&](picinfo& record, qint64, const QString& path, bool replaceAll, bool) {
                  asked.push_back({ record.pictureID, path, replaceAll });
                  return kRelinkDone;
              };
        panel.replaceAllOccurrencesButton->click();
        // Read after the click on the check box, so the expected value is whatever that click
        // left, with no assumption about the state before.
        const bool replaceAll = table.getGlobal("searchReplaceAll").toBool();
        panel.relinkButton->click();
        // Put back before the first assertion that could end the function, since the replacement
        // refers to the local list of requests.
        actions.tools.links.relinkOnePicture = linkTool;
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].box, 104);
        // The path is that of row 0, the row selected when the search ended.
        EXPECT_EQ(asked[0].path, hosted.example.tree.path("Found/Archive/boats.jpg"));
        EXPECT_EQ(asked[0].replaceAll, replaceAll);

        // Two pictures selected: no relink, the found file's actions stay.
        QTableView& list = *nib.session().mainWindow().listTableView();
        // Select without Clear adds row 0 to the row of box 104, which makes two selected
        // pictures.
        list.selectionModel()->select(
            list.model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        EXPECT_EQ(panel.oldNameTextField->text(), "Multiple Selection");
        EXPECT_FALSE(panel.relinkButton->isEnabled());
        EXPECT_TRUE(panel.openButton->isEnabled());
    });
}

TEST(XTensionSearchPanel, AVolumeUpToTheStopAfterLimitAndTheRefusals)
{
    HostedXTension hosted;
    const QString disk = hosted.example.tree.addFolder("Disk");
    // Twelve files, logo-00.eps to logo-11.eps, two more than the limit of 10 set below, so that
    // the search has something to leave out.
    for (int i = 0; i < 12; ++i)
        hosted.example.tree.add(QString("Disk/Logos/logo-%1.eps").arg(i, 2, 10, QChar('0')));
    // The volume table outlives the window and this test, so it is reset at the end; otherwise
    // later tests would see these volumes.
    filemanager::setVolumeTable(
        filemanager::VolumeTable({ { "/", "Root" }, { disk, "Pictures" } }));
    testsupport::ScriptedAlerts alerts;

    runWindow([&](OrvellaNib& nib) {
        XTSearchTable& table = openOnVolumes(nib);
        XTSearchPanel& panel = table.panel();
        ASSERT_EQ(table.volumes().size(), 2u);
        // The second volume is item 3, so a pop-up index is not a volume number: the pop-up holds
        // other items as well.
        EXPECT_EQ(panel.volumePopUp->itemText(3), "Pictures");
        EXPECT_EQ(panel.volumePopUp->itemText(5), kXTNoFolderTitle);
        table.volumePopUpAction(3);
        // The argument is a row of the pop-up, not a number of matches; row 3 stores 10 in
        // maxMatches.
        table.stopSearchPopUpAction(3); // 10 matches
        EXPECT_EQ(table.getGlobal("maxMatches").toLongLong(), 10);

        // Upper case on purpose: the files are named in lower case and are found all the same.
        panel.searchTextField->setText("LOGO");
        searchAndWait(panel);
        // All twelve files match, and the limit stops the list at ten, the last being logo-09.eps.
        EXPECT_EQ(panel.searchRemarksTextField->text(), "Matches: 10");
        // With a volume as scope the first column holds the volume's title instead of the folder.
        EXPECT_EQ(cell(panel, 0, FINDLIST_COLUMN_VOLUME), "Pictures");
        EXPECT_EQ(cell(panel, 9, FINDLIST_COLUMN_NAME), "logo-09.eps");
        EXPECT_EQ(panel.searchTableView->model()->headerData(0, Qt::Horizontal), "Volume");

        // A name the catalog search cannot hold is refused with an alert; nothing is kept of
        // the last search.
        panel.searchTextField->setText(QString(200, 'x'));
        searchAndWait(panel);
        // last() needs a message to return, so an empty list must stop the test here.
        ASSERT_FALSE(alerts.messages().isEmpty());
        EXPECT_EQ(alerts.messages().last(), kSearchNameTooLongAlert);
        // The ten rows of the search before are gone, and the button and the field below are ready
        // for another try.
        EXPECT_EQ(panel.searchTableView->model()->rowCount(), 0);
        EXPECT_TRUE(panel.searchButton->isEnabled());
        EXPECT_EQ(panel.searchButton->text(), "Search");
        EXPECT_FALSE(panel.searchTextField->isReadOnly());

        // The last item chooses the root folder, which becomes the scope.
        alerts.chosen.push_back({ disk + "/Logos" });
        // The folder is scripted just above because this action asks for it at once. The item is
        // found from the end, as its index depends on the number of volumes.
        table.volumePopUpAction(panel.volumePopUp->count() - 1);
        EXPECT_EQ(table.getGlobal("searchFolderPath").toString(), disk + "/Logos");
        EXPECT_EQ(panel.volumePopUp->currentText(), "Logos");
        EXPECT_EQ(panel.volumePopUp->currentIndex(), ScopeFolderRow(table.volumes().size()));
        EXPECT_EQ(panel.searchTableView->model()->headerData(0, Qt::Horizontal), "Folder");

        // A chosen folder that cannot be made a reference.
        table.setGlobal(true, "searchFolderChosen");
        // This folder was never made in the tree, so the setting names a path that does not exist.
        table.setGlobal(hosted.example.tree.path("gone"), "searchFolderPath");
        table.setGlobal(ScopeFolderRow(table.volumes().size()), "selectedVolumeRow");
        panel.searchTextField->setText("logo");
        // Counted just before the search, so that a beep from an earlier step does not enter the
        // comparison.
        const int beepsBefore = alerts.beeps;
        searchAndWait(panel);
        EXPECT_EQ(alerts.messages().last(), kInvalidFolderAlert);
        EXPECT_EQ(alerts.beeps, beepsBefore + 1);
    });
    filemanager::resetVolumeTable();
}

// The version 6 XTension searches with the File Manager form: a volume without catalog search
// is walked, the example's missing picture is found as the version 6 application finds it,
// and the picture is relinked from the find list through the host.
TEST(XTensionSearchPanel, Version6WalksAVolumeAndRelinksTheMissingPictureFromTheFindList)
{
    // Skipped before any hosting or volume table is set up, so there is nothing to undo on this
    // way out.
    if (testedXTension().identity.searchProfile->engine != XTSearchForm::fileManager)
        GTEST_SKIP() << "the version 7 XTension searches volumes by their catalog";
    HostedXTension hosted;
    testsupport::FixtureTree& tree = hosted.example.tree;
    const QString disk = tree.addFolder("Disk");
    searchtest::placeMissingPictureCopies(tree, "Disk", QStringLiteral(ORVELLA_EXAMPLES_DIR));
    // The third value of the second volume is its file system; it is what sends the search down
    // the walking path instead of the catalog.
    filemanager::setVolumeTable(filemanager::VolumeTable(
        { { "/", "Root" }, { disk, QStringLiteral("Orvella Disk"), QStringLiteral("exfat") } }));
    testsupport::ScriptedAlerts alerts;

    runWindow([&](OrvellaNib& nib) {
        XTSearchTable& table = openOnVolumes(nib);
        XTSearchPanel& panel = table.panel();
        table.volumePopUpAction(3);
        selectBox(nib, 104); // boats.jpg, missing
        searchAndWait(panel);
        // The whole list is compared, rows and order, with the rows a walk is expected to give
        // under the title "Orvella Disk".
        EXPECT_EQ(searchtest::findListRows(*panel.searchTableView->model()),
            searchtest::walkedFindList("Orvella Disk"));
        // Moves the selection off the row chosen after the search, so the relink below must use
        // the row the user picked and not simply the first match.
        panel.searchTableView->selectRow(1);
        EXPECT_TRUE(nib.session().mainWindow().grab().save(screenshotPath("search-panel-walk")));

        panel.relinkButton->click();
        const picinfo* relinked = nullptr;
        // The record is looked up after the click, so it shows what the relink left. The loop
        // keeps the match when later rows do not fit.
        for (const picinfo& record : DisplayPictureListRecords())
            relinked = record.pictureID == 104 ? &record : relinked;
        // Null means that the box is no longer in the display list; the checks below need a
        // record.
        ASSERT_NE(relinked, nullptr);
        EXPECT_EQ(relinked->posixPath, disk + "/" + searchtest::kRelinkedCopy);
        EXPECT_EQ(relinked->status, gPictureStatusProfile.ok);
    });
    filemanager::resetVolumeTable();
}

} // namespace
} // namespace xtension::test
