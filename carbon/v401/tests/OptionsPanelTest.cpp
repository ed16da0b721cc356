// Orvella401's options panel: the row-height pop-up sets the list's rows at once, the
// default-size button restores 4.01's window, a width is taken when its edit ends, and there is
// no EPS option, About or user guide button.
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/v401/tests/HostedOrvella401.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace carbon {
namespace {

using test::click;
using test::HostedOrvella401;
using test::whileDialogShows;
using xtkit::XTOp;

TEST(Orvella401OptionsPanel, RowHeightsDefaultSizeAndWidths)
{
    HostedOrvella401 hosted(HostedOrvella401::Example::formats);
    ASSERT_TRUE(hosted.active()) << hosted.xtension->problem.toStdString();
    whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            click(window.findChild<QWidget*>("item14"));
            QWidget* page = window.findChild<QWidget*>("item200")->findChild<QWidget*>("page3");
            ASSERT_NE(page, nullptr);
            for (const char* absent : { "item41", "item45", "item46" })
                EXPECT_EQ(page->findChild<QWidget*>(absent), nullptr) << absent;
            auto* rows = page->findChild<QComboBox*>("item39");
            auto* list = window.findChild<QTreeWidget*>("item5");
            ASSERT_TRUE(rows && list);
            ASSERT_GT(list->topLevelItemCount(), 0);
            EXPECT_EQ(rows->currentIndex(), Setting(PrefItem::listRowHeightChoice));
            for (const auto& [choice, height] : { std::pair { 2, 48 }, { 0, 18 }, { 1, 32 } }) {
                rows->setCurrentIndex(choice);
                emit rows->activated(choice);
                EXPECT_EQ(Setting(PrefItem::listRowHeightChoice), choice);
                EXPECT_EQ(list->visualItemRect(list->topLevelItem(0)).height(), height) << choice;
            }

            window.setGeometry(200, 200, 1000, 760);
            click(page->findChild<QWidget*>("item40"));
            QApplication::processEvents();
            EXPECT_EQ(window.size(), QSize(882, 695));

            // A width is taken when its edit ends; text that is no width changes nothing.
            auto* width = page->findChild<QLineEdit*>("item25");
            ASSERT_NE(width, nullptr);
            const std::int64_t before = Setting(PrefItem::columnWidths);
            for (const auto& [typed, stored] :
                { std::pair { "abc", before }, { "", before }, { "150", std::int64_t(150) } }) {
                width->setFocus();
                width->setText(typed);
                QMetaObject::invokeMethod(width, "editingFinished");
                EXPECT_EQ(Setting(PrefItem::columnWidths), stored) << typed;
            }
        });
}

} // namespace
} // namespace carbon
