// The panels beside the simulated InDesign never keep the window waiting on a picture file:
// selection changes, panel updates and the answers of the choosers run under a stall watchdog
// while the pictures are EPS, PDF and TIFF files of tens of megabytes.
#include "browser/core/BrowserActions.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"
#include "browser/prefs/Globals.h"
#include "browser/tools/Panels.h"
#include "browser/tools/info/InfoPanelView.h"
#include "browser/tools/info/LeftPanel.h"
#include "browser/tools/links/LinkPanel.h"
#include "browser/tools/links/RelinkAndUpdate.h"
#include "browser/tools/search/SearchPanel.h"
#include "browser/tools/search/SearchTable.h"
#include "browser/window/TableController.h"
#include "indesign/testsupport/GeneratedLayout.h"
#include "indesign/v7/tests/HostedInDesignFixture.h"
#include "tests/support/LargePictures.h"
#include "tests/support/ScriptedAlerts.h"
#include "tests/support/StallWatchdog.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace e2e {
namespace {

constexpr qint64 kPoster = 1; // a large EPS
constexpr qint64 kBrochure = 2; // a large PDF
constexpr qint64 kScan = 3; // a large TIFF
constexpr qint64 kLostPoster = 4; // missing; its file lies below the folder the search is given
// A limit for a slow rendering, not a time the window may stand still; the watchdog judges that
// separately.
constexpr int kRenderWaitMs = 60000; // Ghostscript reads every byte of the EPS

// The EPS is the largest: its metadata is read line by line.
constexpr qint64 kLargeEPSBytes = 2 * testsupport::kLargePictureBytes;

// Writes the files and the layout before the program starts. One EPS buffer serves as the poster,
// the replacement and the lost poster.
QStringList largeLayout(testsupport::FixtureTree& tree)
{
    const QByteArray eps = testsupport::largeEPS(kLargeEPSBytes);
    // Has the name of the missing link but lies in another folder, so the search can find it by
    // name.
    tree.add("work/Found/Posters/lost poster.eps", eps);
    // Outside work/Found, so it cannot turn up as a second search result.
    tree.add("work/Replacements/new poster.eps", eps);
    // The lost poster is given no contents, matching its missing state.
    return { makeLayout(tree,
        { QStringLiteral("Large Pictures.indd"),
            {
                { kPoster, "work/pictures/poster.eps", LinkState::ok, eps },
                { kBrochure, "work/pictures/brochure.pdf", LinkState::ok, testsupport::largePDF() },
                { kScan, "work/pictures/scan.tif", LinkState::ok, testsupport::largeTIFF() },
                { kLostPoster, "work/pictures/lost poster.eps", LinkState::missing },
            } }) };
}

bool showsGradient(const QLabel& view)
{
    return testsupport::showsGradient(view.pixmap().toImage());
}

// Starts the program on the large layout with window and tools area shown, so the tests begin with
// the load behind them.
class PanelsWithLargePictures : public ::testing::Test {
protected:
    PanelsWithLargePictures()
    {
        f.mainWindow.resize(1200, 800);
        f.start();
        f.mainWindow.show();
        f.session.panels().toolsButtonAction(); // the tools area shown
    }

    // Selects one picture as the only one. The row is looked up on each call because it is a
    // position in the displayed list, not the id.
    void select(qint64 id)
    {
        TableController& table = f.session.tableController();
        table.deselectAllListRows();
        table.setListMultiSelectionExtended(GetIndexInDisplayPictureListByPictureID(id), 1);
        // Brings the panels in line with the new selection; this is the work whose duration the
        // test is after.
        RefreshLeftPanelAndButtons();
    }

    LeftPanel& info() { return f.session.leftPanel(); }
    LinkPanel& links() { return f.session.relinkAndUpdate().panel(); }
    SearchPanel& search() { return f.session.searchTable().panel(); }

    // Declared before the fixture, so it is there when the program is set up and outlives it.
    testsupport::ScriptedAlerts alerts;
    HostedInDesignFixture f { largeLayout };
};

TEST_F(PanelsWithLargePictures, NoSelectionUpdateOrChooserAnswerWaitsOnTheirFiles)
{
    ASSERT_EQ(G_FULLPICCOUNT, 4);
    // Made after the load, so the time for reading the document is not measured.
    testsupport::StallWatchdog watchdog;

    // The lost poster is left out: without a file there is no preview to wait for.
    for (const qint64 id : { kPoster, kBrochure, kScan }) {
        watchdog.step(QStringLiteral("selecting picture %1 and waiting for its preview").arg(id));
        select(id);
        EXPECT_TRUE(
            waitUntil([&] { return showsGradient(*info().view().previewView()); }, kRenderWaitMs))
            << id;
    }

    watchdog.step(QStringLiteral("closing and opening the metadata section"));
    // Two clicks, closing and then opening again. The rows are fetched anew each time, since a
    // click changes which rows there are and may move the title.
    for (int click = 0; click < 2; ++click) {
        const std::vector<PictureInfoRow>& rows = info().pictureInfoRows();
        const auto title = std::find_if(rows.begin(), rows.end(),
            [](const PictureInfoRow& row) { return row.section == InfoSection::Metadata; });
        ASSERT_NE(title, rows.end());
        info().titleRowClicked(int(title - rows.begin()));
    }
    watchdog.step(QStringLiteral("changing the unit of the dimensions"));
    info().dimensionsPopUpAction(4);

    watchdog.step(QStringLiteral("choosing the large EPS as the replace file"));
    HandleClickOnLinkButton();
    // Queued before the action, because the chooser takes its answer while the action is running.
    alerts.chosen.push_back({ f.tree.path("work/Replacements/new poster.eps") });
    f.session.relinkAndUpdate().replacePictureChooseFileButtonAction();
    EXPECT_TRUE(waitUntil([&] { return showsGradient(*links().replacePictureIcon()); }));
    watchdog.step(QStringLiteral("choosing the pictures' folder for the link tool"));
    alerts.chosen.push_back({ f.tree.path("work/pictures") });
    f.session.relinkAndUpdate().selectFolderButtonAction();
    // Changes the selection while the link tool has a file and a folder chosen, so its panel is
    // updated along with the info panel.
    select(kBrochure);

    watchdog.step(QStringLiteral("searching a folder of large files and choosing the result"));
    HandleClickOnSearchButton();
    QComboBox& scope = *search().volumePopUp;
    alerts.chosen.push_back({ f.tree.path("work/Found") });
    // The last entry is the one that asks for a folder. Setting the index from code does not emit
    // Qt's activated(), so the action is called directly afterwards.
    scope.setCurrentIndex(scope.count() - 1);
    f.session.searchTable().volumePopUpAction(scope.count() - 1);
    search().searchButton->click();
    // Relies on the click having set the flag before it returns; the wait then ends when the
    // search clears it.
    ASSERT_TRUE(waitUntil([] { return !gSearchInProgress; }));
    // One result only, the lost poster below work/Found; row 0 is therefore the file wanted.
    ASSERT_EQ(f.session.searchTable().searchResults().size(), 1u);
    search().searchTableView->selectRow(0);
    EXPECT_TRUE(waitUntil([&] { return showsGradient(*search().newPictureIcon); }));
    // The colour space line, once the file's metadata is read.
    EXPECT_TRUE(waitUntil([&] {
        // Everything from the fifth line on, counting from 0; empty as long as the text has four
        // lines or fewer.
        return !search().foundImageInfoTextField->text().section('\n', 4).isEmpty();
    })) << search().foundImageInfoTextField->text().toStdString();

    watchdog.step(QStringLiteral("showing the grid of the large pictures"));
    f.session.actions().list.selectView(1);
    // The condition is never met, so this simply lets events run for half a second while the grid
    // draws under the watchdog.
    waitUntil([] { return false; }, 500);
}

} // namespace
} // namespace e2e
