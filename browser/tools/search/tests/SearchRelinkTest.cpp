// Relinks from the results through the link tool's actions (registered here as a test
// stands them in): what each relink is given, how refusals and failures stay in the list and
// are counted, and the panel's state around them.
#include "browser/tools/search/SearchTexts.h"
#include "browser/tools/search/tests/SearchTableFixture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

#include <gtest/gtest.h>

#include <set>

namespace searchtest {
namespace {

QString shown(const QString& text)
{
    return QString(text).replace('\r', '\n');
}

class SearchRelink : public SearchTableTest {
protected:
    // Three missing pictures, each file found on the one volume.
    void SetUp() override
    {
        SearchTableTest::SetUp();
        mountVolumes({ "Disk" });
        for (const char* name : { "a.tif", "b.tif", "c.tif" })
            found << disks.add(QStringLiteral("Disk/Links/%1").arg(name));
        fillLists({ missingPicture(255, "/old/a.tif"), missingPicture(260, "/old/b.tif"),
            missingPicture(270, "/old/c.tif") });
        actions.tools.links.relinkOneFoundPicture
            = [this](picinfo& record, qint64 displayRow, const QString& newPath) {
                  relinks << QStringLiteral("%1 %2 %3")
                                 .arg(record.pictureID)
                                 .arg(displayRow)
                                 .arg(newPath.section('/', -1));
                  if (refusedByHost.contains(newPath))
                      InstalledBrowserActions().tools.search.setRelinkingFailed();
                  return qint64(0);
              };
        actions.list.rebuildAndResortDisplayList = [this] { ++resorts; };
        table->loadSearchPanelControls();
        search();
        ASSERT_EQ(table->searchResults().size(), 3u);
    }

    QStringList found;
    QStringList relinks;
    std::set<QString> refusedByHost;
    int resorts = 0;
};

TEST_F(SearchRelink, ARefusedRelinkKeepsItsFailedRow)
{
    refusedByHost.insert(found[1]);
    QFile::remove(found[2]); // gone since the search
    panel().relinkAllButton->click();

    EXPECT_EQ(relinks, (QStringList { "255 0 a.tif", "260 1 b.tif" }));
    ASSERT_EQ(table->searchResults().size(), 2u);
    EXPECT_EQ(table->searchResults()[0].pictureID, 260);
    EXPECT_EQ(table->searchResults()[0].relinkStatus, RelinkStatus::failed);
    EXPECT_EQ(table->searchResults()[1].relinkStatus, RelinkStatus::failed);
    EXPECT_EQ(info(), shown(BatchRelinkCountText(1, 2) + "\r" + FoundFileGoneText(found[2])));
    EXPECT_EQ(info(), shown("1 image was relinked; 2 failed.\r" + FoundFileGoneText(found[2])));
    EXPECT_EQ(Globals::preferenceValue(kTotalMatchesKey).toLongLong(), 2);
    EXPECT_EQ(resorts, 1); // re-sorted as after any change
    EXPECT_EQ(panel().relinkAllButton->text(), "Relink All");
    EXPECT_FALSE(gRelinkingSearchResultsInProgress);
    EXPECT_TRUE(panel().searchButton->isEnabled());
}

TEST_F(SearchRelink, ThePictureIsFoundByItsIDNotItsRow)
{
    // 255 is filtered out of the display list, 260 left the document.
    G_DISPLAYPICLIST[0] = G_FULLPICLIST[2];
    G_DISPLAYPICCOUNT = 1;
    G_FULLPICLIST[1].pictureID = 999;
    panel().searchTableView->selectAll();
    panel().relinkSelectedButton->click();
    EXPECT_EQ(relinks, (QStringList { "255 -1 a.tif", "270 0 c.tif" }));
    ASSERT_EQ(table->searchResults().size(), 1u);
    EXPECT_EQ(table->searchResults()[0].relinkStatus, RelinkStatus::failed);
    EXPECT_EQ(info(), shown("2 images were relinked; 1 failed.\r" + PictureGoneText("/old/b.tif")));
}

TEST_F(SearchRelink, WithoutTheLinkToolNothingCountsAsRelinked)
{
    actions.tools.links.relinkOneFoundPicture = {};
    panel().relinkAllButton->click();
    EXPECT_EQ(table->searchResults().size(), 3u);
    EXPECT_EQ(info(), "0 images were relinked; 3 failed.");
}

TEST_F(SearchRelink, OnePictureToOneFoundFile)
{
    // Mode 1: the name typed, one result chosen, one picture selected in the list.
    panel().searchModeMatrix->button(1)->click();
    panel().searchTextField->setText("b.tif");
    search();
    ASSERT_EQ(table->searchResults().size(), 1u);
    G_DISPLAYPICLIST[2].selected = true;
    table->updateFindButtons();
    EXPECT_TRUE(panel().relinkButton->isEnabled());

    qint64 answer = -1;
    QStringList asked;
    actions.tools.links.relinkOnePicture
        = [&](picinfo& record, qint64 displayRow, const QString& newPath, bool replaceAll,
              bool showingErrors) {
              asked << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(record.pictureID)
                           .arg(displayRow)
                           .arg(newPath.section('/', -1))
                           .arg(replaceAll)
                           .arg(showingErrors);
              return answer;
          };
    panel().relinkButton->click();
    EXPECT_EQ(asked, QStringList { "270 2 b.tif 1 1" });
    EXPECT_EQ(info(), "Relinking failed."); // the answer -1 is read
    answer = 0;
    table->relinkButtonAction();
    EXPECT_EQ(info(), "One image was relinked.");
    EXPECT_EQ(table->searchResults().size(), 1u); // the entry stays

    QFile::remove(found[1]);
    table->relinkButtonAction();
    EXPECT_EQ(info(), shown(FoundFileGoneText(found[1])));
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(alerts.beeps, 1);
}

TEST_F(SearchRelink, ThePanelFollowsTheSelections)
{
    SearchPanel& p = panel();
    p.searchTableView->clearSelection();
    EXPECT_TRUE(p.relinkAllButton->isEnabled());
    EXPECT_FALSE(p.relinkSelectedButton->isEnabled());
    EXPECT_FALSE(p.replaceAllOccurrencesButton->isEnabled());
    EXPECT_EQ(p.foundImagePlacardTextField->text(), shown(kNoSearchSelectionText));

    p.searchTableView->selectRow(1);
    EXPECT_TRUE(p.relinkSelectedButton->isEnabled());
    EXPECT_TRUE(p.foundImagePlacardTextField->isHidden());
    EXPECT_EQ(p.originalImagePathControl->path(), "/old/b.tif");
    EXPECT_EQ(p.originalImagePathTitleTextField->text(), "Missing path:");
    EXPECT_EQ(p.foundImagePathControl->path(), found[1]);
    // An empty file: the colour space line once the file is read, off the main thread.
    EXPECT_TRUE(testsupport::waitUntil([&] {
        return p.foundImageInfoTextField->text().endsWith("\nUnknown");
    })) << p.foundImageInfoTextField->text().toStdString();

    // Mode 1, one result and two pictures selected.
    p.searchModeMatrix->button(1)->click();
    p.searchTextField->setText("a.tif");
    search();
    G_DISPLAYPICLIST[0].selected = true;
    G_DISPLAYPICLIST[1].selected = true;
    table->updateFindButtons();
    EXPECT_FALSE(p.relinkButton->isEnabled());
    EXPECT_FALSE(p.replaceAllOccurrencesButton->isEnabled());
    EXPECT_EQ(p.originalImagePlacardTextField->text(), shown(kMultiplePictureSelectionText));
}

TEST_F(SearchRelink, TheContextMenuActsOnTheRowClicked)
{
    page.resize(300, 900);
    page.show();
    QTableView& results = *panel().searchTableView;
    results.selectRow(0);
    const QList<QAction*> items = panel().searchContextMenu->actions();

    // A click on a row that is not selected selects it alone.
    table->menuNeedsUpdate(results.visualRect(results.model()->index(2, 1)).center());
    EXPECT_EQ(G_SELECTEDFINDLISTROW, 2);
    EXPECT_EQ(results.selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(items[0]->isEnabled());
    EXPECT_TRUE(items[3]->isEnabled()); // show in list: a result of mode 0 is selected

    // Below the last row: nothing selected, nothing to do.
    table->menuNeedsUpdate({ 10, results.viewport()->height() - 2 });
    EXPECT_FALSE(results.selectionModel()->hasSelection());
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_FALSE(items[1]->isEnabled());
    EXPECT_FALSE(items[3]->isEnabled());
}

} // namespace
} // namespace searchtest
