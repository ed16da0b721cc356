// Orvella401's link panel is version 5's over 4.01's record: its action rows, the stored action
// in 4.01's field, and a screenshot.
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/v401/tests/HostedOrvella401.h"
#include "tests/support/DocumentReaders.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>

#include <gtest/gtest.h>

namespace carbon {
namespace {

using test::click;
using test::HostedOrvella401;
using test::whileDialogShows;
using xtkit::XTOp;

TEST(Orvella401LinkPanel, ItsActionRowsAndTheStoredAction)
{
    HostedOrvella401 hosted(HostedOrvella401::Example::formats);
    ASSERT_TRUE(hosted.active()) << hosted.xtension->problem.toStdString();
    whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            click(window.findChild<QWidget*>("item15"));
            QWidget* page = window.findChild<QWidget*>("item200")->findChild<QWidget*>("page2");
            ASSERT_NE(page, nullptr);
            auto* action = page->findChild<QComboBox*>("item5");
            ASSERT_NE(action, nullptr);
            ASSERT_EQ(action->count(), 7);
            for (const auto& [row, text] :
                { std::pair { 0, "Replace One Link" }, { 2, "Auto Swap Links" },
                    { 4, "Move Links to Folder" }, { 6, "Collect Links to Folder" } })
                EXPECT_EQ(action->itemText(row), text);
            action->setCurrentIndex(5);
            emit action->activated(5);
            EXPECT_EQ(Setting(PrefItem::relinkAction), 5);
            QApplication::processEvents();
            window.grab().save(
                QDir(testsupport::screenshotsFolder()).filePath("orvella401-link-panel.png"));
        });
}

} // namespace
} // namespace carbon
