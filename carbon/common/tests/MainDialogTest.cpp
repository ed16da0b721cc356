// Orvella5's main dialog over the example catalogue: both views filled from the display list
// and drawn by their cells' procedure, the panel area opened by a panel button and as the
// stored settings leave it, a header click that changes nothing, the grid's clicks, select
// same and invert, the scroll after a row-size change, the grip's live resize; screenshots of
// each.
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/ListColumns.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogActions.h"
#include "carbon/common/MainDialogGeometry.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/MainDialogWindow.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/SettingsBits.h"
#include "carbon/common/Thumbnails.h"
#include "carbon/common/tests/HostedCarbon.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedAlerts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSlider>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace carbon {
namespace {

using test::click;
using test::HostedOrvella5;
using test::screenshot;
using test::whileDialogShows;
using xtkit::XTOp;

void pressGridAt(QTreeWidget* grid, int row, int x)
{
    const QRect rowRect = grid->visualItemRect(grid->topLevelItem(row));
    const QPointF at(x, rowRect.center().y());
    QMouseEvent press(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &press);
}

// Calls of the host from the log's record `from` on.
QStringList callsSince(sim::quarkxpress::QuarkXPressHost& host, qsizetype from)
{
    QStringList names;
    const auto records = host.callLog().records();
    for (qsizetype i = from; i < records.size(); ++i)
        names << records[i].name;
    return names;
}

std::vector<bool> selection()
{
    std::vector<bool> out;
    for (std::int32_t row = 0; row < Records().displayCount(); ++row)
        out.push_back(Records().selected(row));
    return out;
}

TEST(Orvella5MainDialog, BothViewsThePanelAreaAndTheSelection)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::formats);
    whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            auto* list = window.findChild<QTreeWidget*>("item5");
            auto* grid = window.findChild<QTreeWidget*>("item17");
            QWidget* panels = window.findChild<QWidget*>("item200");
            ASSERT_TRUE(list && grid && panels);
            const std::int32_t shown = Records().displayCount();
            ASSERT_GT(shown, 4);
            EXPECT_EQ(list->topLevelItemCount(), shown);
            EXPECT_FALSE(list->isHeaderHidden());
            EXPECT_EQ(list->headerItem()->text(0), "Page") << "the stored column options";
            EXPECT_FALSE(panels->isVisible()) << "no panel stored open";
            screenshot(window, "orvella5-list-view.png");

            // A header click that leaves the sort column and order as stored does nothing.
            const qsizetype calls = hosted.host->callLog().records().size();
            list->header()->setSortIndicator(
                int(Setting(PrefItem::sortColumn)), Qt::AscendingOrder);
            emit list->header()->sectionClicked(int(Setting(PrefItem::sortColumn)));
            const QString after = callsSince(*hosted.host, calls).join('\n');
            EXPECT_FALSE(after.contains("remove row")) << after.toStdString();

            click(window.findChild<QWidget*>("item14"));
            EXPECT_TRUE(panels->isVisible());
            EXPECT_TRUE(SettingsBit(kFirstPanelBit + kOptionsPanel));
            EXPECT_LT(list->geometry().bottom(), panels->geometry().top());
            screenshot(window, "orvella5-panel-area-open.png");
            click(window.findChild<QWidget*>("item14"));
            EXPECT_FALSE(panels->isVisible());

            click(window.findChild<QWidget*>("item27"));
            ASSERT_FALSE(InListView());
            EXPECT_TRUE(grid->isVisible());
            EXPECT_FALSE(list->isVisible());
            EXPECT_EQ(grid->topLevelItemCount(), G_GRIDVIEW.rows);
            screenshot(window, "orvella5-grid-view.png");

            // The first thumbnail, then a click in the gap after it, which selects nothing new.
            pressGridAt(grid, 0, G_GRIDVIEW.spacing + 1);
            EXPECT_EQ(GetListSelectionType(), 2);
            EXPECT_TRUE(Records().selected(0));
            pressGridAt(grid, 0, G_GRIDVIEW.spacing + G_GRIDVIEW.rowHeight + 1);
            EXPECT_EQ(GetListSelectionType(), 2);

            // Select same by status from the one selected row; then with several selected the
            // select-same rows are disabled.
            auto* popup = window.findChild<QComboBox*>("item41");
            ASSERT_NE(popup, nullptr);
            auto* rows = qobject_cast<QStandardItemModel*>(popup->model());
            EXPECT_TRUE(rows->item(5 + 18)->isEnabled());
            const QString status = Records().attributeText(0, 18).toQString();
            emit popup->activated(5 + 18);
            for (std::int32_t row = 0; row < shown; ++row)
                EXPECT_EQ(
                    Records().selected(row), Records().attributeText(row, 18).toQString() == status)
                    << row;
            EXPECT_FALSE(rows->item(4)->isEnabled()) << "the disabled row";

            const std::vector<bool> before = selection();
            emit popup->activated(2);
            const std::vector<bool> inverted = selection();
            for (std::size_t row = 0; row < before.size(); ++row)
                EXPECT_NE(inverted[row], before[row]) << row;

            emit popup->activated(0);
            EXPECT_EQ(GetListSelectionType(), 1);
            EXPECT_FALSE(rows->item(5 + 18)->isEnabled()) << "select same needs one row";

            // Back in the list, its item shows the records' selection, several rows at once.
            emit popup->activated(1);
            pressGridAt(grid, 0, G_GRIDVIEW.spacing + 1);
            pressGridAt(grid, 1, G_GRIDVIEW.spacing + 1);
            ASSERT_TRUE(Records().selected(G_GRIDVIEW.thumbsPerRow));
            click(window.findChild<QWidget*>("item25"));
            EXPECT_TRUE(InListView());
            EXPECT_TRUE(list->topLevelItem(G_GRIDVIEW.thumbsPerRow)->isSelected());
            EXPECT_EQ(list->selectedItems().size(), 1) << "a plain click selects that one";
            emit popup->activated(0);
            EXPECT_EQ(list->selectedItems().size(), shown);
        });
}

// Stored widths reach the list, thumbnail columns follow the row height, the user's widths are
// read back on the timer, and the slider sets each view's row height.
TEST(Orvella5MainDialog, ColumnWidthsAndRowHeights)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::formats);
    constexpr std::size_t kThumbColumn = 2; // one more besides the stored one
    {
        PrefBytes prefs = UserPrefs();
        prefs.setInteger(PrefItem::listRowHeight, 40);
        prefs.setInteger(PrefItem::columnOptions, columnOption::Thumb, kThumbColumn);
        for (std::size_t column = 0; column < kListColumnCount; ++column)
            prefs.setInteger(PrefItem::columnWidths, std::int64_t(30 + 10 * column), column);
    }
    const auto isThumb = [](std::size_t column) {
        return Setting(PrefItem::columnOptions, column) == columnOption::Thumb;
    };
    whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            auto* list = window.findChild<QTreeWidget*>("item5");
            auto* grid = window.findChild<QTreeWidget*>("item17");
            auto* slider = window.findChild<QSlider*>("item106");
            ASSERT_TRUE(list && grid && slider);
            ASSERT_TRUE(isThumb(kThumbColumn));
            std::size_t plain = kListColumnCount;
            for (std::size_t column = 0; column < kListColumnCount; ++column) {
                EXPECT_EQ(
                    list->columnWidth(int(column)), isThumb(column) ? 44 : int(30 + 10 * column))
                    << column;
                if (!isThumb(column) && plain == kListColumnCount)
                    plain = column;
            }
            ASSERT_LT(plain, kListColumnCount);
            EXPECT_EQ(list->visualItemRect(list->topLevelItem(0)).height(), 40);

            list->header()->resizeSection(int(plain), 150);
            EXPECT_TRUE(testsupport::waitUntil([&] {
                return Setting(PrefItem::columnWidths, plain) == 150;
            })) << "read back on a timer tick";

            slider->setValue(60);
            emit slider->sliderReleased();
            EXPECT_EQ(Setting(PrefItem::listRowHeight), 60);
            EXPECT_EQ(list->columnWidth(int(kThumbColumn)), 64);
            EXPECT_EQ(Setting(PrefItem::columnWidths, kThumbColumn), 64);
            EXPECT_EQ(list->visualItemRect(list->topLevelItem(0)).height(), 60);
            EXPECT_EQ(list->columnWidth(int(plain)), 150) << "other columns keep the user's width";

            click(window.findChild<QWidget*>("item27"));
            ASSERT_FALSE(InListView());
            EXPECT_EQ(grid->visualItemRect(grid->topLevelItem(0)).height(),
                int(Setting(PrefItem::gridRowHeight)));
            slider->setValue(300);
            emit slider->sliderReleased();
            EXPECT_EQ(Setting(PrefItem::gridRowHeight), 300);
            EXPECT_EQ(grid->visualItemRect(grid->topLevelItem(0)).height(), 300);
            EXPECT_EQ(Setting(PrefItem::listRowHeight), 60) << "the list's height kept";
        });
}

// A paint draws the cells from what is in memory: the thumbnails not kept yet are asked of the
// host after it, and drawn once they are.
TEST(Orvella5MainDialog, CellsDrawFromKeptThumbnailsAskedBetweenPaints)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::formats);
    {
        PrefBytes prefs = UserPrefs();
        prefs.setInteger(PrefItem::listItem, mainItem::Grid);
    }
    whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            auto* grid = window.findChild<QTreeWidget*>("item17");
            ASSERT_TRUE(grid && grid->isVisible());
            DisposeThumbnails();
            const qsizetype before = hosted.host->callLog().records().size();
            grid->viewport()->grab();
            const QString painted = callsSince(*hosted.host, before).join('\n');
            EXPECT_TRUE(painted.contains("fill rounded rectangle")) << "the frames";
            EXPECT_TRUE(painted.contains("draw text")) << "the names";
            EXPECT_FALSE(painted.contains("picture preview")) << painted.toStdString();
            EXPECT_FALSE(painted.contains("xtxdcore 17 draw image"));
            ASSERT_TRUE(ThumbnailsPending());

            // The repaint after the last batch comes on a later turn of the loop.
            const qsizetype fetch = hosted.host->callLog().records().size();
            const auto fetched = [&] { return callsSince(*hosted.host, fetch).join('\n'); };
            ASSERT_TRUE(testsupport::waitUntil([&] {
                return !ThumbnailsPending() && fetched().contains("xtxdcore 17 draw image");
            })) << "redrawn with the thumbnails";
            EXPECT_TRUE(fetched().contains("picture preview"));

            // A selected record gets the focus ring around its frame.
            pressGridAt(grid, 0, G_GRIDVIEW.spacing + 1);
            const qsizetype selected = hosted.host->callLog().records().size();
            grid->viewport()->grab();
            EXPECT_TRUE(callsSince(*hosted.host, selected)
                            .contains(QStringLiteral("xtxdcore 19 focus ring")));
            screenshot(window, "orvella5-grid-selected.png");
        });
    EXPECT_EQ(hosted.host->handles().live().images, 0) << "the thumbnails go with the dialog";
}

// After a row-size change the list reveals its first selected row, or goes to the top with
// nothing selected; the grid scrolls to the first selected record's grid row.
TEST(Orvella5MainDialog, ARowSizeChangeScrollsToTheSelection)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::formats);
    whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            auto* list = window.findChild<QTreeWidget*>("item5");
            auto* grid = window.findChild<QTreeWidget*>("item17");
            auto* slider = window.findChild<QSlider*>("item106");
            ASSERT_TRUE(list && grid && slider);
            const auto shows = [](QTreeWidget* view, int row) {
                return view->viewport()->rect().intersects(
                    view->visualItemRect(view->topLevelItem(row)));
            };
            const auto resize = [&](int value) {
                slider->setValue(value);
                emit slider->sliderReleased();
            };
            const CurrentDialog mainDialog(g_orvelladlgid);
            const int last = int(Records().displayCount()) - 1;
            SetListSelectionExtended(last);
            list->scrollToTop();
            resize(96);
            EXPECT_TRUE(shows(list, last));
            EXPECT_FALSE(shows(list, 0));

            DeselectAllListRows();
            resize(60);
            EXPECT_TRUE(shows(list, 0));
            EXPECT_EQ(GetListSelectionType(), 0);

            click(window.findChild<QWidget*>("item27"));
            ASSERT_FALSE(InListView());
            SetListSelectionExtended(last);
            grid->scrollToTop();
            resize(400);
            const int gridRow = last / G_GRIDVIEW.thumbsPerRow;
            EXPECT_TRUE(shows(grid, gridRow));
            EXPECT_FALSE(shows(grid, 0));
            EXPECT_TRUE(grid->selectedItems().isEmpty()) << "the grid draws its own selection";
        });
}

TEST(Orvella5MainDialog, TheStoredOptionsPanelIsOpenAtOpening)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::formats);
    {
        PrefBytes prefs = UserPrefs();
        prefs.setInteger(PrefItem::settings, prefs.integer(PrefItem::settings) | (1 << 7));
        prefs.setInteger(PrefItem::currentPanel, kOptionsPanel);
    }
    whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            QWidget* panels = window.findChild<QWidget*>("item200");
            ASSERT_NE(panels, nullptr);
            EXPECT_TRUE(panels->isVisible());
            std::int32_t page = -1;
            const CurrentDialog main(g_orvelladlgid);
            Host<XTOp::xdItemValue>(std::int16_t(mainItem::PanelArea), &page);
            EXPECT_EQ(page, kOptionsPanel);
            EXPECT_LT(
                window.findChild<QWidget*>("item5")->geometry().bottom(), panels->geometry().top());
        });
}

// The double-click's action is read from the preference record: open with (4) while no
// application is chosen beeps; the default action (2) shows the picture in the document.
TEST(Orvella5MainDialog, ADoubleClickTakesTheStoredAction)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::formats);
    testsupport::ScriptedAlerts alerts;
    whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            auto* list = window.findChild<QTreeWidget*>("item5");
            list->setCurrentItem(list->topLevelItem(0));
            const CurrentDialog main(g_orvelladlgid); // as the list's double click has it
            G_OPENWITHCREATORENABLED = false;
            HandleListDoubleClick();
            EXPECT_EQ(alerts.beeps, 0);
            EXPECT_NE(hosted.host->shownBox(), 0);
            list->clearSelection();
            UserPrefs().setInteger(PrefItem::doubleClickAction, 4);
            HandleListDoubleClick();
            EXPECT_EQ(alerts.beeps, 1);
        });
}

// The grip's live resize: while the button is held the window follows the mouse, each edge
// only while the window stays at least 1000 by 720, with the layout suspended; once released
// the items are laid out for the new size and the rectangle is stored.
TEST(Orvella5MainDialog, TheGripResizesLiveWithinTheLeastSize)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::formats);
    whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            QWidget* grip = window.findChild<QWidget*>("item63");
            auto* list = window.findChild<QTreeWidget*>("item5");
            ASSERT_TRUE(grip && list);
            const xtrect stored = StoredMainDialogWindowRect();
            SetMainDialogWindowRect(
                { stored.top, stored.left, std::int16_t(stored.top + kLeastWindowHeight),
                    std::int16_t(stored.left + kLeastWindowWidth) });
            QApplication::processEvents();
            const int listWidth = list->width();

            struct Step {
                int dh, dv;
                QSize expected;
            };
            const Step steps[] = {
                { -5, -5, { 1000, 720 } }, // neither edge below the least size
                { 100, 50, { 1100, 770 } },
                { -150, -10, { 1100, 760 } }, // too narrow: only the bottom moves
                { 30, -60, { 1130, 760 } }, // too low: only the right edge moves
            };
            const QPointF start(grip->rect().center());
            QPointF at = grip->mapToGlobal(start);
            const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
                QMouseEvent event(type, grip->mapFromGlobal(at), at,
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                    Qt::NoModifier);
                QApplication::sendEvent(grip, &event);
            };
            std::vector<QSize> seen;
            std::vector<int> listWidths;
            std::size_t next = 0;
            // Each move comes on its own timer tick, as the loop waits for events; the
            // window's size is noted before the next move.
            std::function<void()> move = [&] {
                if (next > 0) {
                    seen.push_back(window.size());
                    listWidths.push_back(list->width());
                    EXPECT_TRUE(G_STOPRESIZING);
                }
                if (next == std::size(steps)) {
                    send(QEvent::MouseButtonRelease, Qt::NoButton);
                    return;
                }
                at += QPointF(steps[next].dh, steps[next].dv);
                ++next;
                send(QEvent::MouseMove, Qt::LeftButton);
                QTimer::singleShot(5, &window, move);
            };
            QTimer::singleShot(5, &window, move);
            send(QEvent::MouseButtonPress, Qt::LeftButton); // returns once released

            ASSERT_EQ(seen.size(), std::size(steps));
            for (std::size_t step = 0; step < seen.size(); ++step) {
                EXPECT_EQ(seen[step], steps[step].expected) << step;
                EXPECT_EQ(listWidths[step], listWidth) << "the layout waits for the release";
            }
            EXPECT_FALSE(G_STOPRESIZING);
            EXPECT_EQ(list->width(), listWidth + 130) << "laid out for the new width";
            const xtrect now = StoredMainDialogWindowRect();
            EXPECT_EQ(now.right - now.left, 1130);
            EXPECT_EQ(now.bottom - now.top, 760);
        });
}

} // namespace
} // namespace carbon
