// Orvella6ID's search panel beside the simulated InDesign CC 2014: the example's missing
// picture found by a walk of a volume without catalog search, the relink asked of the link
// tool, the volumes as they were when the controls were loaded, the picture to relink, and a
// text the volumes cannot take.
#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/tools/Menu.h"
#include "browser/tools/OrvellaPanels.h"
#include "browser/tools/Panels.h"
#include "browser/tools/search/XTSearchPanel.h"
#include "browser/tools/search/tests/OlderSearchFixture.h"
#include "indesign/testsupport/UtcEnglishTest.h"
#include "indesign/v6/tests/Orvella6Fixture.h"
#include "platform/filemanager/FileManagerState.h"
#include "platform/filemanager/tests/FaultInjectingFileCalls.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedAlerts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

#include <gtest/gtest.h>

namespace e2e6 {
namespace {

using xtension::XTSearchPanel;
using xtension::XTSearchTable;

// Ids from the sample document: 255 is the missing boats.jpg, 290 the embedded stamp.png.
constexpr qint64 kMissingBoats = 255;
constexpr qint64 kEmbeddedStamp = 290;

// The volumes the tests search: the fixture's two, the picture disk without catalog search.
std::vector<filemanager::Volume> walkedVolumes(const Orvella6Fixture& f)
{
    // The third value, the format, is given for the picture disk alone; exfat is what makes the
    // search walk its folders.
    return { { QStringLiteral("/"), QStringLiteral("Macintosh HD") },
        { f.tree.path(), kVolumeName, QStringLiteral("exfat") } };
}

// Replaces the selection with the row of one picture, found by its id. The position in the display
// list serves as the table's row, so the two must be in step. An id that is not listed leaves
// nothing selected.
void selectPicture(Orvella6Fixture& f, qint64 pictureID)
{
    QTableView& list = *f.mainWindow.listTableView();
    list.clearSelection();
    const std::span<const picinfo> records = DisplayPictureListRecords();
    for (std::size_t row = 0; row < records.size(); ++row) {
        if (records[row].pictureID == pictureID)
            list.selectionModel()->select(list.model()->index(int(row), 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// Relies on gSearchInProgress being set by the time click returns; otherwise the wait would end at
// once. A failed assertion leaves just this helper, and the calling test goes on.
void searchAndWait(XTSearchPanel& panel)
{
    panel.searchButton->click();
    ASSERT_TRUE(testsupport::waitUntil([] { return !gSearchInProgress; }));
}

// The fixture is optional so that SetUp decides when it is built. The scripted alerts are a plain
// member and therefore already in place by then, and they are destroyed before the fixture.
class Orvella6Search : public e2e::UtcEnglishTest {
protected:
    void SetUp() override
    {
        f.emplace();
        // Replaces the table the fixture's constructor installed, and must come before start so
        // that the program never loads with the other one.
        filemanager::setVolumeTable(filemanager::VolumeTable(walkedVolumes(*f)));
        f->start();
        ASSERT_GT(G_DISPLAYPICCOUNT, 0);
        // Opens the search panel through its menu item, as a user would.
        f->session.menu().toolPanelAction(ToolPanel::Search)->trigger();
    }

    // Both shortcuts go through the fixture and can be used once SetUp has built it.
    XTSearchTable& table() { return f->nib.search().table(); }
    XTSearchPanel& panel() { return table().panel(); }

    std::optional<Orvella6Fixture> f;
    testsupport::ScriptedAlerts alerts;
};

TEST_F(Orvella6Search, TheMissingPictureIsFoundByAVolumeWalkAndRelinkedThroughTheLinkTool)
{
    searchtest::placeMissingPictureCopies(f->tree, "Found", QStringLiteral(ORVELLA_EXAMPLES_DIR));
    // A folder the walk cannot read is passed over and named.
    f->tree.add("Found/Locked/boats.jpg");
    // Makes opening Found/Locked fail with EACCES while this object lives, so it must outlast the
    // search.
    testsupport::FaultInjectingFileCalls locked(testsupport::FaultInjectingFileCalls::failPath(
        testsupport::CallKind::open, "Found/Locked", EACCES));
    table().loadSearchPanelControls();
    // The volumes start at item 2 of the pop-up, so the second of them is item 3.
    table().volumePopUpAction(3); // Orvella Disk
    EXPECT_EQ(panel().volumePopUp->currentText(), kVolumeName);

    // Selecting the picture is enough to fill in both the text to search for and the old name; the
    // test types nothing.
    selectPicture(*f, kMissingBoats);
    EXPECT_EQ(panel().searchTextField->text(), searchtest::kMissingPictureName);
    EXPECT_EQ(panel().oldNameTextField->text(), searchtest::kMissingPictureName);
    searchAndWait(panel());
    EXPECT_EQ(searchtest::findListRows(*panel().searchTableView->model()),
        searchtest::walkedFindList(kVolumeName));
    // The boats.jpg inside Locked is not among the three matches, and the folder is named in the
    // remarks instead. It causes no beep, unlike a search without a match.
    EXPECT_EQ(panel().searchRemarksTextField->text(),
        "Matches: 3\n1 folder could not be searched: \"Locked\"");
    EXPECT_EQ(alerts.beeps, 0);

    // The second row is the copy expected in the request at the end of the test.
    panel().searchTableView->selectRow(1);
    EXPECT_TRUE(panel().relinkButton->isEnabled());
    EXPECT_EQ(panel().newNameTextField->text(), searchtest::kMissingPictureName);
    ASSERT_TRUE(f->nib.panels().isPanelOpen());
    f->mainWindow.show();
    // In the panel area below the list the panel's parts stand side by side, and fit.
    testsupport::waitUntil([&] {
        return panel().isVisible() && panel().width() >= panel().minimumSizeHint().width();
    });
    EXPECT_TRUE(panel().partsSideBySide());
    EXPECT_LE(panel().minimumSizeHint().width(), panel().width());
    EXPECT_LE(panel().minimumSizeHint().height(), panel().height());
    // The condition can never hold, so this is a pause of 50 ms before the picture is taken.
    testsupport::waitUntil([] { return false; }, 50);
    f->mainWindow.grab().save(testsupport::screenshotsFolder() + "/orvella6id-search-panel.png");

    std::vector<std::pair<qint64, QString>> asked;
    BrowserActions& actions = f->session.actions();
    // The link tool's action is replaced by one that notes the request and reports success. The
    // test thus checks which picture and path the panel asks for, while no link in InDesign
    // changes.
    actions.tools.links.relinkOnePicture
        = [&](picinfo& record, qint64, const QString& path, bool, bool) {
              asked.emplace_back(record.pictureID, path);
              return kRelinkDone;
          };
    panel().relinkButton->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, kMissingBoats);
    EXPECT_EQ(asked[0].second, f->tree.path("Found/" + searchtest::kRelinkedCopy));
}

// A volume mounted later must not appear when the pop-up is merely rebuilt; it takes another
// loadSearchPanelControls. The count then goes from 2 to 3, and the new volume is item 4.
TEST_F(Orvella6Search, VolumesAreReadWhenTheControlsAreLoadedOnly)
{
    table().loadSearchPanelControls();
    ASSERT_EQ(table().volumes().size(), 2u);
    std::vector<filemanager::Volume> mounted = walkedVolumes(*f);
    mounted.push_back({ f->tree.addFolder("Archive"), "Archive" });
    filemanager::setVolumeTable(filemanager::VolumeTable(mounted));

    table().volumePopUpAction(0); // a rebuild of the pop-up
    EXPECT_EQ(table().volumes().size(), 2u);
    EXPECT_EQ(panel().volumePopUp->findText("Archive"), -1);
    table().loadSearchPanelControls();
    EXPECT_EQ(table().volumes().size(), 3u);
    EXPECT_EQ(panel().volumePopUp->itemText(4), "Archive");
}

TEST_F(Orvella6Search, AnEmbeddedPictureHasTheGenericIconAndNoReplaceAll)
{
    table().loadSearchPanelControls();
    selectPicture(*f, kEmbeddedStamp);
    // Drawn at the panel's own icon size, because images of different sizes would not compare
    // equal.
    const QImage generic = QApplication::style()
                               ->standardIcon(QStyle::SP_FileIcon)
                               .pixmap(XTSearchPanel::kIconSize, XTSearchPanel::kIconSize)
                               .toImage();
    EXPECT_EQ(panel().oldPictureIcon->pixmap().toImage(), generic);
    EXPECT_EQ(panel().oldNameTextField->text(), "stamp.png");
    EXPECT_FALSE(panel().replaceAllOccurrencesButton->isEnabled());
    // A linked picture chosen next must enable the button again, so its state follows the
    // selection and does not stay off.
    selectPicture(*f, 241); // harbour.jpg, OK
    EXPECT_TRUE(panel().replaceAllOccurrencesButton->isEnabled());
}

TEST_F(Orvella6Search, ATextTheVolumesCannotTakeGivesAnAlertPerVolumeAndABeep)
{
    // Archive joins the fixture's two volumes. With All Volumes chosen that makes three to search,
    // hence the three equal messages below.
    std::vector<filemanager::Volume> mounted = walkedVolumes(*f);
    mounted.push_back({ f->tree.addFolder("Archive"), "Archive" });
    filemanager::setVolumeTable(filemanager::VolumeTable(mounted));
    table().loadSearchPanelControls();
    table().volumePopUpAction(0); // All Volumes
    panel().searchTextField->setText(QString::fromUtf8("東京.jpg"));
    searchAndWait(panel());
    EXPECT_EQ(alerts.messages(), QStringList(3, xtension::kConvertingSearchStringAlert));
    EXPECT_EQ(alerts.alerts[0].informativeText, xtension::kUseRootFolderInfo);
    EXPECT_EQ(alerts.beeps, 4); // one with each alert, one for no match
    EXPECT_EQ(panel().searchRemarksTextField->text(), "Matches: 0");
}

} // namespace
} // namespace e2e6
