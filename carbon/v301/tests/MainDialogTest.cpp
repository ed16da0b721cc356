// Orvella301's main dialog over the example catalogue, opened through the host by its callback
// code: the list filled from its records, then the grid, and the information panel filled for
// the selection; screenshots of each.
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/DialogRecords.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/v301/tests/HostedOrvella301.h"
#include "carbon/v5/InfoPanel.h"
#include "carbon/v5/PictureRecord.h"
#include "tests/support/DocumentReaders.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace carbon::test {
namespace {

using xtkit::XTOp;

void screenshot(QWidget& window, const char* name)
{
    QApplication::processEvents();
    window.grab().save(QDir(testsupport::screenshotsFolder()).filePath(name));
}

TEST(Orvella301MainDialog, TheListAndTheGridShowTheExamplesPictures)
{
    HostedOrvella301 hosted(HostedOrvella301::Example::formats);
    ASSERT_TRUE(hosted.active()) << hosted.xtension->problem.toStdString();
    bool shown = false;
    whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            auto* list = window.findChild<QTreeWidget*>("item5");
            auto* grid = window.findChild<QTreeWidget*>("item17");
            ASSERT_TRUE(list && grid);
            const std::int32_t count = Records().displayCount();
            ASSERT_GT(count, 4);
            EXPECT_EQ(list->topLevelItemCount(), count);
            screenshot(window, "orvella301-list-view.png");
            click(window.findChild<QWidget*>("item27"));
            ASSERT_FALSE(InListView());
            EXPECT_TRUE(grid->isVisible());
            EXPECT_EQ(grid->topLevelItemCount(), G_GRIDVIEW.rows);
            screenshot(window, "orvella301-grid-view.png");
            shown = true;
        });
    EXPECT_TRUE(shown);
}

// The panel embedded in the dialog is emptied without a selection and shows the one picture
// selected: its name and its path's rows, the file name first and the volume last.
TEST(Orvella301MainDialog, TheInformationPanelShowsTheSelectedPicture)
{
    HostedOrvella301 hosted(HostedOrvella301::Example::formats);
    ASSERT_TRUE(hosted.active()) << hosted.xtension->problem.toStdString();
    whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            QWidget* panel = window.findChild<QWidget*>("item28")->findChild<QWidget*>("page0");
            ASSERT_NE(panel, nullptr);
            auto* list = window.findChild<QTreeWidget*>("item5");
            auto* name = panel->findChild<QLabel*>("item80");
            auto* path = panel->findChild<QComboBox*>("item905");
            ASSERT_TRUE(list && name && path);
            list->clearSelection();
            v5::DisplaySelectedRowInLeftPlacard();
            EXPECT_EQ(name->text(), "");

            const QString stored = PicLists<v5::picinfo>().display[0].path.toQString();
            list->topLevelItem(0)->setSelected(true);
            v5::DisplaySelectedRowInLeftPlacard();
            EXPECT_FALSE(name->text().isEmpty());
            EXPECT_TRUE(stored.endsWith(name->text())) << stored.toStdString();
            click(panel->findChild<QWidget*>("item603"));
            ASSERT_EQ(path->count(), stored.count(':') + 1);
            EXPECT_EQ(path->itemText(0), name->text());
            EXPECT_EQ(path->itemText(path->count() - 1), stored.section(u':', 0, 0));
            screenshot(window, "orvella301-information-panel.png");
        });
}

} // namespace
} // namespace carbon::test
