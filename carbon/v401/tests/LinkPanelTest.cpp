// Orvella401's link panel is version 5's over 4.01's record: its action rows, the stored action
// in 4.01's field, a screenshot, and the folder of a move chosen in the host's dialog.
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/PictureLists.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/tests/PictureFileFixtures.h"
#include "carbon/v401/tests/HostedOrvella401.h"
#include "carbon/v5/LinkPanelRules.h"
#include "carbon/v5/tests/ScanFixture.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/ScriptedAlerts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace carbon {
namespace {

using test::click;
using test::HostedOrvella401;
using test::whileDialogShows;
using xtkit::XTOp;

// Opens the link panel in the hosted dialog, reads its action rows and picks one as a user would.
TEST(Orvella401LinkPanel, ItsActionRowsAndTheStoredAction)
{
    HostedOrvella401 hosted(HostedOrvella401::Example::formats);
    ASSERT_TRUE(hosted.active()) << hosted.xtension->problem.toStdString();
    whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            click(window.findChild<QWidget*>("item15"));
            // Searched within the page because item numbers repeat: item5 is the picture list in
            // the main dialog and the action pop-up on this page.
            QWidget* page = window.findChild<QWidget*>("item200")->findChild<QWidget*>("page2");
            // A failed ASSERT in this function leaves the function alone; the test goes on after
            // whileDialogShows.
            ASSERT_NE(page, nullptr);
            auto* action = page->findChild<QComboBox*>("item5");
            ASSERT_NE(action, nullptr);
            ASSERT_EQ(action->count(), 7);
            for (const auto& [row, text] :
                { std::pair { 0, "Replace One Link" }, { 2, "Auto Swap Links" },
                    { 4, "Move Links to Folder" }, { 6, "Collect Links to Folder" } })
                EXPECT_EQ(action->itemText(row), text);
            action->setCurrentIndex(5);
            // Qt sends activated for a user's choice and not for setCurrentIndex, so the test has
            // to send it itself for the panel to store the action.
            emit action->activated(5);
            EXPECT_EQ(Setting(PrefItem::relinkAction), 5);
            // Lets waiting events run first, so that the screenshot shows the newly chosen row.
            QApplication::processEvents();
            window.grab().save(
                QDir(testsupport::screenshotsFolder()).filePath("orvella401-link-panel.png"));
        });
}

// The folder comes from the host's choose-folder dialog; a cancel there keeps the folder chosen
// before, and the move goes to it.
TEST(Orvella401LinkPanel, MoveLinksToAFolderChosenInTheHostsDialog)
{
    testsupport::FixtureTree tree;
    tree.add("disk/a.tif", test::TIFFBytes({ true, 1, 2, 2, { { 300, 1 } }, {} }));
    tree.addFolder("out/");
    HostedOrvella401 hosted(HostedOrvella401::Example::closed);
    ASSERT_TRUE(hosted.active()) << hosted.xtension->problem.toStdString();
    // The layout is opened before the dialog, whose list then has the picture of box 1 as its one
    // row.
    v5::test::OpenLayoutOfBoxes(
        *hosted.host, tree, { v5::test::PictureBox(tree, 1, 1, "disk/a.tif", "TIFF") });
    testsupport::ScriptedAlerts alerts;
    // The answers are used in order: the first request gets the out folder, the second an empty
    // answer, which is a cancel.
    alerts.chosen = { { tree.path("out") }, {} };
    whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            // The move works on the selected pictures, so the row is selected before the action is
            // run.
            window.findChild<QTreeWidget*>("item5")->topLevelItem(0)->setSelected(true);
            click(window.findChild<QWidget*>("item15"));
            QWidget* page = window.findChild<QWidget*>("item200")->findChild<QWidget*>("page2");
            ASSERT_NE(page, nullptr);
            auto* action = page->findChild<QComboBox*>("item5");
            action->setCurrentIndex(v5::kMoveLinks);
            emit action->activated(v5::kMoveLinks);
            // Two clicks on the folder button use up the two answers. Had the cancel cleared the
            // folder, the move that follows would have nowhere to go.
            click(page->findChild<QWidget*>("item7"));
            click(page->findChild<QWidget*>("item7"));
            // On this page item14 runs the chosen action; the main dialog's item14 is the options
            // panel's button.
            click(page->findChild<QWidget*>("item14"));
        });
    // Both clicks must have reached the host, the cancelled one included.
    ASSERT_EQ(alerts.panels.size(), 2u);
    for (const appkit::PanelRequest& panel : alerts.panels) {
        EXPECT_EQ(panel.kind, appkit::PanelRequest::Kind::OpenFolder);
        EXPECT_EQ(panel.chooser, "xdChooseFolder") << "the host's dialog";
        EXPECT_EQ(panel.message, "Choose a Folder:");
    }
    // A move, not a copy: the file is gone from its old place, and the box's path follows it to
    // the new one.
    EXPECT_FALSE(QFile::exists(tree.path("disk/a.tif")));
    EXPECT_TRUE(QFile::exists(tree.path("out/a.tif")));
    EXPECT_EQ(hosted.host->documents().currentLayout()->findBox(1)->picture->path,
        tree.path("out/a.tif"));
}

} // namespace
} // namespace carbon
