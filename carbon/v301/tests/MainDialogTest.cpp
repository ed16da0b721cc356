// Orvella301's main dialog over the example catalogue, opened through the host by its callback
// code: the list filled from its records, then the grid; screenshots of each.
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/DialogRecords.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/v301/tests/HostedOrvella301.h"
#include "tests/support/DocumentReaders.h"

#include <QApplication>
#include <QDir>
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

} // namespace
} // namespace carbon::test
