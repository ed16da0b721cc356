// The scope pop-up as the volumes come and go: a stored row that no longer names what the
// user chose falls back to all volumes, and the panel says so.
#include "browser/tools/search/SearchScope.h"
#include "browser/tools/search/SearchTexts.h"
#include "browser/tools/search/tests/SearchTableFixture.h"

#include <QComboBox>
#include <QDir>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace searchtest {
namespace {

QStringList itemTitles(const QComboBox& popUp)
{
    QStringList titles;
    for (int i = 0; i < popUp.count(); ++i)
        titles << (popUp.itemData(i, Qt::AccessibleDescriptionRole).toString() == "separator"
                ? QStringLiteral("-")
                : popUp.itemText(i));
    return titles;
}

QString shown(const QString& text)
{
    return QString(text).replace('\r', '\n');
}

using SearchScopePopUp = SearchTableTest;

TEST_F(SearchScopePopUp, AVolumeThatWentAwayFallsBackToAllVolumes)
{
    mountVolumes({ "Disk", "Archive" });
    table->loadSearchPanelControls();
    QComboBox& popUp = *panel().volumePopUp;
    EXPECT_EQ(itemTitles(popUp),
        (QStringList { "All Volumes", "-", "Disk", "Archive", "-", "[No Recent Folder]",
            "Choose Folder..." }));
    EXPECT_EQ(popUp.currentIndex(), 2); // the default row: the first volume

    popUp.setCurrentIndex(3);
    table->volumePopUpAction(3); // Archive
    mountVolumes({ "Disk", "Scans", "Archive" }); // Archive's row now names Scans
    table->reloadVolumePopUpAction();
    EXPECT_EQ(popUp.currentIndex(), 0);
    EXPECT_EQ(Globals::preferenceValue(kSelectedVolumeRowKey).toLongLong(), 0);
    EXPECT_EQ(remarks(), ScopeFallbackRemark({ ScopeChoice::Kind::volume, {} }, false));

    popUp.setCurrentIndex(4);
    table->volumePopUpAction(4); // Archive again
    mountVolumes({ "Disk" });
    table->reloadVolumePopUpAction();
    EXPECT_EQ(popUp.currentIndex(), 0);
    EXPECT_EQ(Globals::preferenceValue(kVolumeCountKey).toLongLong(), 1);
}

TEST_F(SearchScopePopUp, TheChosenFolderAndWhatBecomesOfIt)
{
    mountVolumes({ "Disk" });
    table->loadSearchPanelControls();
    QComboBox& popUp = *panel().volumePopUp;

    // The chooser cancelled: the scope stays.
    popUp.setCurrentIndex(popUp.count() - 1);
    table->volumePopUpAction(popUp.count() - 1);
    EXPECT_EQ(popUp.currentIndex(), 2);

    const QString jobs = disks.addFolder("Jobs/Job 12");
    alerts.chosen.push_back({ jobs });
    table->volumePopUpAction(popUp.count() - 1);
    EXPECT_EQ(popUp.currentIndex(), popUp.count() - 2);
    EXPECT_EQ(popUp.itemText(popUp.count() - 2), "Job 12");
    EXPECT_EQ(panel().searchTableView->model()->headerData(FINDLIST_COLUMN_VOLUME, Qt::Horizontal),
        "Folder");

    // More volumes move the folder item: the stored row names it no more.
    mountVolumes({ "Disk", "Archive" });
    table->reloadVolumePopUpAction();
    EXPECT_EQ(popUp.currentIndex(), 0);
    EXPECT_EQ(popUp.itemText(popUp.count() - 2), "Job 12"); // still chosen
    EXPECT_EQ(panel().searchTableView->model()->headerData(FINDLIST_COLUMN_VOLUME, Qt::Horizontal),
        "Volume");

    table->volumePopUpAction(popUp.count() - 2);
    ASSERT_TRUE(QDir().rename(jobs, disks.path("Jobs/Gone")));
    table->reloadVolumePopUpAction();
    EXPECT_EQ(popUp.itemText(popUp.count() - 2), "[No Recent Folder]");
    const auto* items = qobject_cast<QStandardItemModel*>(popUp.model());
    ASSERT_TRUE(items);
    EXPECT_FALSE(items->item(popUp.count() - 2)->isEnabled());
    EXPECT_EQ(popUp.currentIndex(), 0);
    EXPECT_EQ(
        shown(remarks()), shown(ScopeFallbackRemark({ ScopeChoice::Kind::folder, {} }, false)));
}

TEST_F(SearchScopePopUp, ARowStoredWithOtherVolumesIsNotTrusted)
{
    // The last run stored the second of three volumes; this run has two.
    Globals::setPreferenceValue(kVolumeCountKey, qint64(3));
    Globals::setPreferenceValue(kSelectedVolumeRowKey, qint64(3));
    mountVolumes({ "Disk", "Archive" });
    table->loadSearchPanelControls();
    EXPECT_EQ(panel().volumePopUp->currentIndex(), 0);
    EXPECT_FALSE(remarks().isEmpty());

    // The same number of volumes: the row is kept.
    Globals::setPreferenceValue(kSelectedVolumeRowKey, qint64(3));
    SearchTable again(page, window, actions);
    again.loadSearchPanelControls();
    EXPECT_EQ(again.panel().volumePopUp->currentIndex(), 3);
}

} // namespace
} // namespace searchtest
