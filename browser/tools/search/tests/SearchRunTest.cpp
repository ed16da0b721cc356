// Searches run from the panel: what they seek, where they look, what the panel says at the
// end, and that a running search works on what it was started with.
#include "browser/tools/search/SearchScope.h"
#include "browser/tools/search/SearchTexts.h"
#include "browser/tools/search/tests/SearchTableFixture.h"
#include "platform/filemanager/tests/FaultInjectingFileCalls.h"
#include "tests/support/DocumentReaders.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace searchtest {
namespace {

using SearchRun = SearchTableTest;

// The paths in the order the table holds them, so a comparison with a list checks the order of the
// results as well as their content.
QStringList foundPaths(const SearchTable& table)
{
    QStringList paths;
    for (const SearchResultEntry& result : table.searchResults())
        paths << result.filePath;
    return paths;
}

// Pictures 255 and 407 both seek a boats.jpg, but only one such file exists. Picture 241 has its
// file and is not sought, so the remark counts out of 2 and not out of 3.
TEST_F(SearchRun, MissingPicturesOnAllVolumes)
{
    mountVolumes({ "Disk", "Archive" });
    const QString boats = disks.add("Archive/Job 12/boats.jpg");
    fillLists({ missingPicture(255, "/old/Links/boats.jpg"),
        testsupport::makeRecord(241, 0, false, disks.add("Disk/harbour.jpg")),
        missingPicture(407, "/old/Other/boats.jpg") });
    table->loadSearchPanelControls();
    // The panel starts on the first volume's row, here Disk, so row 0 for all volumes has to be
    // chosen or the copy on Archive would not be met. Setting the index and calling the action
    // together stand for the user's choice.
    panel().volumePopUp->setCurrentIndex(0);
    table->volumePopUpAction(0);

    search();
    EXPECT_EQ(foundPaths(*table), QStringList { boats });
    // One file answers one picture: 255 comes first in the list and takes it, while 407 stays
    // among the missing although it seeks the same name.
    EXPECT_EQ(table->searchResults()[0].pictureID, 255);
    EXPECT_EQ(remarks(), "Found 1 of 2 missing images");
    EXPECT_EQ(Globals::preferenceValue(kTotalMatchesKey).toLongLong(), 1);
    ASSERT_EQ(table->missingImages().size(), 1u);
    EXPECT_EQ(table->missingImages()[0].pictureID, 407);
    EXPECT_EQ(G_SELECTEDFINDLISTROW, 0); // the first result is selected
    EXPECT_EQ(alerts.beeps, 0);
    EXPECT_EQ(panel().searchButton->text(), "Search");
}

// Three searches that end with nothing found. The beeps add up over the test, so the counts of 1
// and 2 also show that the first search made no sound.
TEST_F(SearchRun, NothingToSeekOrNowhereToLook)
{
    mountVolumes({});
    fillLists({ testsupport::makeRecord(241, 0, false, "/p/harbour.jpg") });
    table->loadSearchPanelControls();
    search();
    EXPECT_EQ(panel().noResultsTextField->text(), "No missing images");
    EXPECT_FALSE(panel().noResultsTextField->isHidden());

    // All volumes with no volume: nothing walked, a beep and the count.
    fillLists({ missingPicture(255, "/old/boats.jpg"), missingPicture(260, "/old/a.tif") });
    table->loadSearchPanelControls();
    EXPECT_EQ(Globals::preferenceValue(kVolumeCountKey).toLongLong(), 0);
    search();
    EXPECT_EQ(remarks(), "Found 0 of 2 missing images");
    EXPECT_EQ(alerts.beeps, 1);

    // An empty name in mode 1: a beep and nothing searched.
    panel().searchModeMatrix->button(1)->click();
    // The text field was never filled. The remark of the search before has to go as well, or its
    // count would seem to belong to this one.
    search();
    EXPECT_EQ(alerts.beeps, 2);
    EXPECT_EQ(remarks(), "");
}

// The typed name is compared without regard to case or accents and may stand anywhere in the
// file's name: "cafe" finds CAFÉ_1.tif and menu-cafe.psd, but not caffe.jpg, where the letters are
// not in a row.
TEST_F(SearchRun, TypedNameStartedByReturn)
{
    mountVolumes({ "Disk" });
    const QString cafe = disks.add("Disk/CAF\xC3\x89_1.tif");
    disks.add("Disk/caffe.jpg");
    const QString menu = disks.add("Disk/Menus/menu-cafe.psd");
    table->loadSearchPanelControls();
    panel().searchModeMatrix->button(1)->click();
    EXPECT_FALSE(panel().matchFileAndFolderButton->isEnabled());
    panel().searchTextField->setText("cafe");
    // The fixture's search() clicks the button, so a search started by Return needs its own wait.
    // That wait only means something if the signal has already set gSearchInProgress by the time
    // it returns.
    emit panel().searchTextField->returnPressed();
    ASSERT_TRUE(testsupport::waitUntil([] { return !gSearchInProgress; }));
    EXPECT_EQ(foundPaths(*table), (QStringList { cafe, menu }));
    EXPECT_EQ(remarks(), "Matches: 2");
    // A typed name belongs to no picture of the document, so the result carries no ID.
    EXPECT_FALSE(table->searchResults()[0].pictureID);
}

TEST_F(SearchRun, SaysWhatItCouldNotSearchAndWhatItLeftOut)
{
    mountVolumes({ "Disk" });
    disks.add("Disk/Locked/cafe.tif");
    const QString cafe = disks.add("Disk/cafe.jpg");
    // The lone byte E9 is not valid UTF-8, so the path is put together as bytes and the file made
    // with the system call. The name contains "cafe" and would otherwise count as a match.
    const QByteArray unlinkable = QFile::encodeName(disks.path("Disk")) + "/cafe\xE9.jpg";
    // One check covers both calls: if open fails it gives -1, and closing -1 fails too.
    ASSERT_EQ(::close(::open(unlinkable.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644)), 0);
    // Set up only after the files exist, so that making them is not affected. The failure is
    // injected and does not depend on the rights of the user running the test.
    testsupport::FaultInjectingFileCalls faults(testsupport::FaultInjectingFileCalls::failPath(
        testsupport::CallKind::open, "Locked", EACCES));
    table->loadSearchPanelControls();
    panel().searchModeMatrix->button(1)->click();
    panel().searchTextField->setText("cafe");
    emit panel().searchTextField->returnPressed();
    ASSERT_TRUE(testsupport::waitUntil([] { return !gSearchInProgress; }));
    EXPECT_EQ(foundPaths(*table), QStringList { cafe });
    EXPECT_EQ(remarks(),
        "Matches: 1\n1 folder could not be searched: \"Locked\"\n1 file was left out: its name "
        "is not UTF-8, which no layout can link to");
    page.resize(page.sizeHint().width(), 600);
    page.grab().save(testsupport::screenshotsFolder() + "/search-panel-what-was-left-out.png");
}

// With two volumes no row 900 exists. The search must not end empty for that: it looks on all
// volumes, puts the pop-up back to row 0 and adds the reason below the count.
TEST_F(SearchRun, AStoredRowOutsideTheVolumesSearchesAllAndSaysSo)
{
    mountVolumes({ "Disk", "Archive" });
    const QString boats = disks.add("Archive/boats.jpg");
    fillLists({ missingPicture(255, "/old/boats.jpg") });
    table->loadSearchPanelControls();
    Globals::setPreferenceValue(kSelectedVolumeRowKey, qint64(900)); // written behind its back
    search();
    EXPECT_EQ(foundPaths(*table), QStringList { boats });
    EXPECT_EQ(panel().volumePopUp->currentIndex(), 0);
    EXPECT_EQ(remarks(),
        "Found 1 of 1 missing images\n"
            + ScopeFallbackRemark({ ScopeChoice::Kind::volume, {} }, false));
}

// The search is held in its first folder read until the test lets it go.
class HeldSearch {
public:
    // Runs on the search's thread at each file call. Only folder reads wait, and the answer 0 lets
    // the call go ahead.
    HeldSearch()
        : gate_([this](const testsupport::Call& call) {
            while (call.kind == testsupport::CallKind::readFolder && !released_)
                std::this_thread::yield();
            return 0;
        })
    {
    }
    // Also lets the search go when a failed assertion leaves the scope early; otherwise its thread
    // would wait in the gate for good.
    ~HeldSearch() { release(); }
    void release() { released_ = true; }

private:
    // Written by the test's thread and read by the search's, hence atomic. It is declared before
    // gate_ so that it exists before the gate can read it and outlives the gate.
    std::atomic<bool> released_ { false };
    testsupport::FaultInjectingFileCalls gate_;
};

TEST_F(SearchRun, ARunningSearchKeepsTheSettingsItStartedWith)
{
    mountVolumes({ "Disk" });
    disks.add("Disk/scan.tif"); // met before the folder z
    const QString psd = disks.add("Disk/z/scan.psd");
    fillLists({ missingPicture(255, "/old/scan.psd") });
    table->loadSearchPanelControls();
    {
        HeldSearch held;
        panel().searchButton->click();
        EXPECT_EQ(panel().searchButton->text(), "Cancel");
        // The preference changes at once, but the running search must not read it. If it did,
        // scan.tif, met first, would be taken for scan.psd and become the result.
        panel().ignoreFileExtensionsButton->click(); // scan.tif would match now
        EXPECT_TRUE(Globals::preferenceValue(kSearchIgnoreFileExtensionsKey).toBool());
        held.release();
        ASSERT_TRUE(testsupport::waitUntil([] { return !gSearchInProgress; }));
    }
    EXPECT_EQ(foundPaths(*table), QStringList { psd });
}

// The only copy lies on Archive, the second volume, and the cancel comes while Disk is still being
// read. An empty result therefore shows that the cancel ended the whole search and not just the
// volume at hand.
TEST_F(SearchRun, CancelBeforeTheLastVolume)
{
    mountVolumes({ "Disk", "Archive" });
    disks.add("Archive/boats.jpg");
    fillLists({ missingPicture(255, "/old/boats.jpg") });
    table->loadSearchPanelControls();
    panel().volumePopUp->setCurrentIndex(0);
    table->volumePopUpAction(0);
    {
        HeldSearch held;
        panel().searchButton->click();
        // While a search runs the same button cancels it, so the second click must come before the
        // release.
        panel().searchButton->click();
        EXPECT_EQ(panel().searchButton->text(), "Canceling...");
        EXPECT_FALSE(panel().searchButton->isEnabled());
        held.release();
        // The button is disabled until the cancelled search has ended, so its coming back marks
        // the end.
        ASSERT_TRUE(testsupport::waitUntil([this] { return panel().searchButton->isEnabled(); }));
    }
    EXPECT_TRUE(table->searchResults().empty()); // Archive was not searched
    EXPECT_EQ(alerts.beeps, 0); // cancelled: no beep without a match
    EXPECT_EQ(remarks(), "Found 0 of 1 missing images");
    EXPECT_EQ(panel().searchButton->text(), "Search");
}

} // namespace
} // namespace searchtest
