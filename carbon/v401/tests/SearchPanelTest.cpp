// Orvella401's search panel: its volumes read by index into the record's 258-byte entries
// (at most 31, no root folder), the stored choices it falls back from, and a Find over them.
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/FindInfo.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/SearchVolumes.h"
#include "carbon/v401/tests/HostedOrvella401.h"
#include "carbon/v5/SearchPanelControls.h"
#include "platform/filemanager/FileManagerState.h"
#include "tests/support/FixtureTree.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace carbon {
namespace {

using test::click;
using test::HostedOrvella401;
using test::whileDialogShows;
using xtkit::XTOp;

// Both tests replace the volume table before the host starts, open the main dialog and work on the
// page this returns. A stored row chooses the volume: 0 is all volumes, 1 the separator, and the
// names start at 2. After storing a row the tests reload the pop-up, which checks the row and
// shows it, before they read the control or start a Find. The table is shared by the whole
// process, so each test resets it at its end.
QWidget* searchPage(QWidget& window)
{
    click(window.findChild<QWidget*>("item70"));
    return window.findChild<QWidget*>("item200")->findChild<QWidget*>("page1");
}

TEST(Orvella401SearchPanel, VolumesByIndexAndTheStoredChoice)
{
    testsupport::FixtureTree tree;
    std::vector<filemanager::Volume> volumes;
    // Two volumes more than the 31 the panel takes, so the cut can be seen. The number is padded
    // to two digits: 7 gives "v07".
    for (int k = 0; k < 33; ++k) {
        const QString name = QString("v%1").arg(k, 2, 10, QChar('0'));
        tree.add(name + "/a.tif", "x");
        volumes.push_back({ tree.path(name), name, "ext4" });
    }
    filemanager::setVolumeTable(filemanager::VolumeTable(volumes));
    QString name;
    SInt16 vRefNum = 0;
    // Indexes count from 1, so with 33 volumes both 0 and 34 are out of range.
    EXPECT_EQ(GetIndVolume(0, &name, &vRefNum), nsvErr);
    EXPECT_EQ(GetIndVolume(34, &name, &vRefNum), nsvErr);
    ASSERT_EQ(GetIndVolume(33, &name, &vRefNum), noErr);
    EXPECT_EQ(name, "v32");
    // The reference number is -100 less the volume's position from 0: index 33 is position 32,
    // which gives -132.
    EXPECT_EQ(vRefNum, -132);

    HostedOrvella401 hosted(HostedOrvella401::Example::closed);
    whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            QWidget* page = searchPage(window);
            ASSERT_NE(page, nullptr);
            auto* scope = page->findChild<QComboBox*>("item5");
            ASSERT_NE(scope, nullptr);
            const std::vector<VolumeEntry> entries = SearchVolumeEntries();
            // The list stops at v30; v31 and v32 are dropped although GetIndVolume still finds
            // them.
            ASSERT_EQ(entries.size(), 31u);
            EXPECT_EQ(entries[30].name, "v30");
            EXPECT_EQ(entries[30].vRefNum, -130);
            EXPECT_EQ(entries[30].root.itemName(), "v30") << "the root of the volume";
            ASSERT_EQ(scope->count(), 33) << "all volumes, a separator and 31 names";
            EXPECT_EQ(scope->itemText(0), "All Volumes");
            EXPECT_EQ(scope->itemText(2), "v00");
            EXPECT_EQ(scope->itemText(32), "v30");

            // The separator and anything past the names fall back to all volumes.
            for (const auto& [stored, shown] :
                { std::pair { 1, 0 }, { 2, 2 }, { 32, 32 }, { 33, 0 }, { 40, 0 } }) {
                SetSetting(PrefItem::selectedVolumeRow, stored);
                {
                    // The scope object must be alive while the pop-up is loaded; the braces end it
                    // before the checks.
                    const v5::SearchDialogScope search;
                    v5::LoadVolumesPopUp();
                }
                EXPECT_EQ(scope->currentIndex(), shown) << stored;
                // The fallback is stored as well as shown: a stored 33, one past the last row,
                // becomes 0 in the settings too.
                EXPECT_EQ(Setting(PrefItem::selectedVolumeRow), shown) << stored;
            }
        });
    filemanager::resetVolumeTable();
}

TEST(Orvella401SearchPanel, FindSearchesTheIndexedVolumes)
{
    testsupport::FixtureTree tree;
    // Both files lie in subfolders and are written with a capital H, so the Find has to go down
    // the folders, match part of a name and ignore case.
    tree.add("one/moved/Lost Harbour.tif", "x");
    tree.add("two/sub/Old Harbour.tif", "x");
    filemanager::setVolumeTable(filemanager::VolumeTable(
        { { tree.path("one"), "One", "ext4" }, { tree.path("two"), "Two", "ext4" } }));
    HostedOrvella401 hosted(HostedOrvella401::Example::closed);
    whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            QWidget* page = searchPage(window);
            ASSERT_NE(page, nullptr);
            auto* name = page->findChild<QLineEdit*>("item2");
            auto* found = page->findChild<QTreeWidget*>("item6");
            ASSERT_TRUE(name && found);
            name->setText("harbour");
            // Runs a whole Find for one stored row. The pop-up is reloaded first so that it shows
            // that row, then Return starts the search, and processEvents handles what is still
            // queued before the hits are counted.
            const auto findIn = [&](std::int32_t row) {
                SetSetting(PrefItem::selectedVolumeRow, row);
                {
                    const v5::SearchDialogScope search;
                    v5::LoadVolumesPopUp();
                }
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(name, &press);
                QApplication::processEvents();
            };
            findIn(0);
            ASSERT_EQ(found->topLevelItemCount(), 2) << "every volume";
            EXPECT_EQ(found->topLevelItem(0)->text(0), "One");
            EXPECT_EQ(found->topLevelItem(1)->text(0), "Two");
            // The second hit carries the reference number of the volume at position 1, -100 - 1.
            EXPECT_EQ(G_FINDINFO[1].volume.vRefNum, -101);

            // Row 3 is Two, as One has row 2 behind the separator. A count of 1 also shows that
            // the two earlier hits were cleared.
            findIn(3);
            ASSERT_EQ(found->topLevelItemCount(), 1) << "the second volume alone";
            // Column 0 holds the volume's name and column 1 the file's.
            EXPECT_EQ(found->topLevelItem(0)->text(1), "Old Harbour.tif");
        });
    filemanager::resetVolumeTable();
}

} // namespace
} // namespace carbon
