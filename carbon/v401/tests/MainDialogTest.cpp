// Orvella401's main dialog: its window check, layout, fixed grid and select rows as plain
// values, then hosted by the 4.01 kit's host: the panel area sliding open, switching and
// closing, the grid's hits, the list's row heights, the re-check every seventh tick and the
// information panel; screenshots of the list and the grid with a panel open.
#include "carbon/common/MainDialog.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogForm.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/MainDialogWindow.h"
#include "carbon/common/PanelArea.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/SettingsBits.h"
#include "carbon/v401/DialogGeometry.h"
#include "carbon/v401/InfoPanel.h"
#include "carbon/v401/MainDialog.h"
#include "carbon/v401/tests/HostedOrvella401.h"
#include "carbon/v5/PictureRecord.h"
#include "platform/filemanager/HFSPath.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/FixtureTree.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace carbon {
namespace {

using sim::quarkxpress::HostOp;
using sim::quarkxpress::QuarkXPressHost;
using sim::quarkxpress::test::sendMouse;
using test::argumentsOf;
using test::click;
using test::HostedOrvella401;
using test::screenshot;
using test::whileDialogShows;
using xtkit::XTOp;

// Compares two rectangles by their four sides. The tests call it inside EXPECT_TRUE, which prints
// no sides on a failure, so the message given there has to tell which case it was.
bool operator==(const xtrect& a, const xtrect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// Runs rectangles on both sides of each limit through CheckedWindowRect, which gives back either
// the stored rectangle unchanged or the default one.
TEST(Orvella401DialogGeometry, WindowCheckKeepsTheDefaultSizeAndReplacesAnythingLess)
{
    const xtrect fallback = v401::kWindowLimits.defaultRect;
    EXPECT_TRUE(fallback == (xtrect { 50, 100, 745, 982 }));
    // Each refused case misses one limit by a single pixel: 881 wide, then 716 - 22 = 694 high,
    // then a top of 21 with the height still 716 - 21 = 695.
    const struct {
        xtrect stored;
        bool kept;
    } cases[] = {
        { { 22, 0, 717, 882 }, true }, // 882 x 695
        { { 22, 0, 717, 881 }, false },
        { { 22, 0, 716, 882 }, false },
        { { 21, 0, 716, 882 }, false },
        { { 400, 300, 1400, 1900 }, true },
    };
    for (const auto& c : cases) {
        const xtrect checked = CheckedWindowRect(c.stored, v401::kWindowLimits);
        EXPECT_TRUE(checked == (c.kept ? c.stored : fallback))
            << c.stored.top << " " << c.stored.right - c.stored.left << "x"
            << c.stored.bottom - c.stored.top;
    }
}

TEST(Orvella401DialogGeometry, GridRowsAndHitsLeaveTheGapsAlone)
{
    // (816 - 16) / 160 = 5 thumbnails a row, so 11 pictures take rows of 5, 5 and 1.
    EXPECT_EQ(v401::LoadGridGeometry(816, 11).thumbsPerRow, 5);
    EXPECT_EQ(v401::LoadGridGeometry(816, 11).rows, 3);
    EXPECT_EQ(v401::LoadGridGeometry(816, 0).rows, 0);
    // (100 - 16) / 160 is 0, which is raised to 1; without that a narrow grid would have rows with
    // no thumbnails.
    EXPECT_EQ(v401::LoadGridGeometry(100, 3).thumbsPerRow, 1) << "narrower than one cell";
    EXPECT_EQ(GridCellLeft(v401::LoadGridGeometry(816, 1), 0), 10);
    // Column k starts at 10 + 160k, so column 3 starts at 10 + 480 = 490.
    EXPECT_EQ(GridCellLeft(v401::LoadGridGeometry(816, 1), 3), 490);

    const GridGeometry grid = v401::LoadGridGeometry(816, 11);
    // Both edges of a thumbnail are outside it: column 0 takes 11 to 149 and column 1 starts at
    // 171. Column 4 takes 651 to 789. A sixth column would begin at 811, but with five thumbnails
    // a row that x must hit nothing.
    const struct {
        std::int32_t x;
        std::optional<std::int32_t> column;
    } hits[] = {
        { 10, std::nullopt },
        { 11, 0 },
        { 149, 0 },
        { 150, std::nullopt },
        { 170, std::nullopt },
        { 171, 1 },
        { 789, 4 },
        { 790, std::nullopt },
        { 811, std::nullopt }, // past the fifth column: no sixth one to take it
        { -5, std::nullopt },
    };
    for (const auto& h : hits)
        EXPECT_EQ(v401::GridColumnAt(grid, h.x), h.column) << h.x;

    // The second square of a row at (0, 170): moved 11 right, 160 on, inset 3; the picture 5
    // within; the name 15 below the square.
    const GridCellLayout cell = v401::GridCellOf(grid, QRect(0, 170, 800, 170), 1);
    // Left is 11 + 160 + 3 = 174 and top 170 + 3 = 173. An inset takes from both sides, so the
    // frame is 140 - 6 = 134 wide and the picture in it 134 - 10 = 124.
    EXPECT_EQ(cell.frame, QRect(174, 173, 134, 134));
    EXPECT_EQ(cell.thumbnail, QRect(179, 178, 124, 124));
    EXPECT_EQ(cell.name, QPoint(174, 170 + 140 + 15));
}

// Follows the top edge through all nine steps in both directions; the other three sides must stay
// as they are.
TEST(Orvella401DialogGeometry, PanelAreaSlidesThirtyPixelsAStep)
{
    const xtrect closed { 641, 0, 671, 882 };
    const auto opening = v401::PanelAreaSteps(closed, true);
    EXPECT_TRUE(opening[0] == closed) << "shown as it is first";
    for (std::size_t step = 1; step < opening.size(); ++step)
        EXPECT_EQ(opening[step].top, opening[step - 1].top - 30) << step;
    // Eight moves of 30 take the top from 641 to 641 - 240 = 401.
    EXPECT_TRUE(opening.back() == (xtrect { 401, 0, 671, 882 }));

    // Closing moves at once, so step 0 is already at 401 + 30 = 431 and step 7 is back at 641. The
    // spare step comes last here, whereas opening spends its first one on showing the area.
    const auto closing = v401::PanelAreaSteps(opening.back(), false);
    EXPECT_EQ(closing[0].top, 431);
    EXPECT_TRUE(closing[7] == closed);
    EXPECT_TRUE(closing[8] == closed) << "the last step only hides it";
}

// Places a set of items from a content of 882 by 695 into one 200 wider and 100 higher, once with
// the panel area closed and once with it open.
TEST(Orvella401DialogGeometry, LayoutPutsThePanelButtonsAroundTheMiddle)
{
    const ItemRects items {
        { 40, { 4, 266, 28, 290 } },
        { 203, { 6, 720, 24, 776 } },
        { 26, { 2, 0, 20, 18 } },
        { 105, { 19, 0, 30, 40 } },
        { 201, { 675, 0, 695, 882 } },
        { 207, { 673, 0, 675, 882 } },
        { 200, { 401, 0, 671, 882 } },
        { 5, { 30, 206, 671, 881 } },
        { 1, { 674, 786, 691, 856 } },
    };
    const std::int16_t R = 1082, B = 795;
    for (const bool open : { false, true }) {
        const ItemRects placed = v401::RepositionedItems(items, B, R, open);
        EXPECT_EQ(placed.at(203).right, R - 106);
        // The middle of the space between item 40's right edge, 290, and item 203's new left edge,
        // 1082 - 106 - 56 = 920: (290 + 920) / 2 = 605. The buttons are measured from there, so
        // item 26 ends at 545 and item 105 at 685.
        const std::int32_t c = (290 + R - 106 - 56) / 2;
        EXPECT_EQ(placed.at(26).right, c - 60);
        EXPECT_EQ(placed.at(105).right, c + 80);
        // From here the items stack upwards from the bottom edge, each resting on the one before:
        // 201 takes 775 to 795, 207 takes 773 to 775, and the area ends at 771.
        EXPECT_EQ(placed.at(201).bottom, B);
        EXPECT_EQ(placed.at(207).bottom, placed.at(201).top);
        EXPECT_EQ(placed.at(200).bottom, placed.at(207).top - 2);
        EXPECT_EQ(placed.at(200).right, R);
        EXPECT_EQ(placed.at(5).right, R - 1);
        // The area is 270 high, so its top is at 501. An open area makes the list end at 499; a
        // closed one lets it run down to 771, which is 272 lower.
        EXPECT_EQ(placed.at(5).bottom, open ? placed.at(200).top - 2 : placed.at(200).bottom);
        EXPECT_TRUE(placed.at(1)
            == (xtrect { std::int16_t(B - 21), std::int16_t(R - 96), std::int16_t(B - 4),
                std::int16_t(R - 26) }));
    }
}

// Applies single rows of the select pop-up to a small made-up list, whose texts come from a
// function instead of from picture records.
TEST(Orvella401DialogGeometry, SelectRowsTwoAndThreeDoNothing)
{
    const SelectPopUpRows& rows = v401::Orvella401MainDialogForm().selectRows;
    // Attribute 0 of rows 0..3 is "a", "b", "a", "c"; attribute 1 is "x" for rows 0 and 3.
    const auto textOf = [](std::int32_t row, std::int16_t attribute) {
        static const char* const texts[2][4] = { { "a", "b", "a", "c" }, { "x", "y", "z", "x" } };
        return LocalString::fromQString(QString::fromLatin1(texts[attribute][row]));
    };
    // Row 0 alone is selected at the start. Pop-up row 4 adds the rows sharing its attribute 0,
    // \"a\", which is row 2; pop-up row 5 adds those sharing attribute 1, \"x\", which is row 3.
    // Rows 0 and 1 select all and none.
    const struct {
        std::int16_t row;
        bool acts;
        RowSelectionBytes after;
    } cases[] = {
        { 2, false, { 1, 0, 0, 0 } },
        { 3, false, { 1, 0, 0, 0 } },
        { 4, true, { 1, 0, 1, 0 } },
        { 5, true, { 1, 0, 0, 1 } },
        { 0, true, { 1, 1, 1, 1 } },
        { 1, true, { 0, 0, 0, 0 } },
    };
    for (const auto& c : cases) {
        // Made anew for each case, since ApplySelectPopUpRow changes the bytes in place.
        RowSelectionBytes selected { 1, 0, 0, 0 };
        EXPECT_EQ(ApplySelectPopUpRow(selected, c.row, textOf, rows), c.acts) << c.row;
        EXPECT_EQ(selected, c.after) << c.row;
    }
}

// Gives EmbeddedFontsOf a record holding little more than a path. A file without subset fonts and
// a file that is not there both give an empty list.
TEST(Orvella401InfoPanel, TheEmbeddedFontsAreReadFromThePicturesFile)
{
    testsupport::FixtureTree tree;
    const QString eps = tree.add("fonts.eps",
        "%!PS\n%ADOBeginSubsetFont: Garamond-Bold Initial\n"
        "%ADOBeginSubsetFont: Garamond-Bold AddGlyphs\n%ADOBeginSubsetFont: Futura Initial\n");
    const struct {
        QString posixPath;
        QStringList fonts;
    } cases[] = {
        { eps, { "Garamond-Bold", "Futura" } },
        { tree.add("plain.eps", "%!PS\n%%DocumentFonts: Futura\n"), {} },
        { tree.path("gone.eps"), {} },
    };
    for (const auto& c : cases) {
        v5::picinfo picture {};
        picture.path = LocalString::fromQString(HFSPathFromPOSIXPath(c.posixPath).value_or(""));
        // The record carries a font name of its own, which must not turn up in the result: the
        // names have to come from the file.
        picture.epsFontNames = { "from the host" };
        EXPECT_EQ(v401::EmbeddedFontsOf(picture), c.fonts) << c.posixPath.toStdString();
    }
}

// Sends the grid a left press at x, in the viewport's coordinates, halfway down the given row. No
// release follows, so what the tests see afterwards is the work of the press alone.
void pressGridAt(QTreeWidget* grid, int row, int x)
{
    const QRect rowRect = grid->visualItemRect(grid->topLevelItem(row));
    const QPointF at(x, rowRect.center().y());
    QMouseEvent press(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &press);
}

// Counts the xdSetItemRect calls recorded with exactly the arguments 200 and 1; item 200 is the
// panel area. The count is a running total, so a caller takes it before a click and subtracts.
qsizetype animatedMoves(const QuarkXPressHost& host)
{
    return argumentsOf(host, HostOp::xdSetItemRect).filter(QRegularExpression("^200, 1$")).size();
}

// Stores a window rectangle in the preferences before the dialog opens, then looks at where the
// window appears.
TEST(Orvella401MainDialog, StoredWindowRectanglesAreCheckedAtOpening)
{
    const struct {
        xtrect stored;
        bool kept;
    } cases[] = {
        { { 60, 120, 755, 1002 }, true },
        { { 60, 120, 755, 1001 }, false },
        { { 21, 120, 755, 1002 }, false },
    };
    for (const auto& c : cases) {
        HostedOrvella401 hosted(HostedOrvella401::Example::closed);
        PrefBytes prefs = UserPrefs();
        // In the order top, left, bottom, right, as the index of each side in the stored setting
        // follows from its place here.
        const std::int16_t sides[]
            = { c.stored.top, c.stored.left, c.stored.bottom, c.stored.right };
        for (std::size_t side = 0; side < 4; ++side)
            prefs.setInteger(PrefItem::windowRect, sides[side], side);
        whileDialogShows(
            *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
            [&](QWidget& window) {
                // The size is the same either way, because the kept rectangle is 1002 - 120 = 882
                // by 755 - 60 = 695, just like the default. What tells them apart is the left
                // edge, 120 if kept and 100 if replaced.
                EXPECT_EQ(window.size(), QSize(882, 695));
                EXPECT_EQ(window.geometry().left(), c.kept ? 120 : 100) << c.stored.top;
            });
    }
}

// One long session with the dialog. The steps build on each other: the panel left open by one is
// switched, used with the grid and closed by the next, so their order cannot be changed freely.
TEST(Orvella401MainDialog, PanelsGridRowHeightsAndTheTimersRecheck)
{
    HostedOrvella401 hosted(HostedOrvella401::Example::formats);
    ASSERT_TRUE(hosted.active()) << hosted.xtension->problem.toStdString();
    whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            auto* list = window.findChild<QTreeWidget*>("item5");
            auto* grid = window.findChild<QTreeWidget*>("item17");
            auto* panels = window.findChild<QStackedWidget*>("item200");
            // Checked before anything is read through these pointers; a failure ends this function
            // early.
            ASSERT_TRUE(list && grid && panels);
            EXPECT_EQ(window.size(), QSize(882, 695));
            EXPECT_EQ(window.findChild<QWidget*>("item106"), nullptr) << "no slider";
            EXPECT_EQ(window.findChild<QWidget*>("item107"), nullptr) << "no refresh button";
            EXPECT_EQ(panels->count(), 4);
            const QWidget* rename = window.findChild<QWidget*>("item602");
            ASSERT_NE(rename, nullptr) << "the information panel";
            EXPECT_EQ(rename->toolTip(), "Rename Picture");
            EXPECT_FALSE(panels->isVisible());
            ASSERT_GT(Records().displayCount(), 2);
            screenshot(window, "orvella401-list-view.png");

            // The list's rows by the stored choice.
            for (const auto& [choice, height] : { std::pair { 0, 18 }, { 1, 32 }, { 2, 48 } }) {
                SetSetting(PrefItem::listRowHeightChoice, choice);
                // SetListViewRowHeight is told no dialog, so the main one is made the current
                // dialog first.
                const CurrentDialog main(g_orvelladlgid);
                SetListViewRowHeight();
                EXPECT_EQ(list->visualItemRect(list->topLevelItem(0)).height(), height);
            }

            // Open with slides open in nine drawn steps; search switches at once; search's own
            // button closes the area in nine more.
            const int listBottom = list->geometry().bottom();
            qsizetype moves = animatedMoves(*hosted.host);
            click(window.findChild<QWidget*>("item26"));
            EXPECT_EQ(animatedMoves(*hosted.host) - moves, 9);
            EXPECT_TRUE(panels->isVisible());
            // Each panel has its own settings bit, counted from kFirstPanelBit in the order of the
            // panels. Switching has to clear the old bit as well as set the new one, which the
            // checks after the next click look at.
            EXPECT_TRUE(SettingsBit(kFirstPanelBit));
            EXPECT_EQ(panels->geometry().height(), 270);
            // The area's 270 pixels and the gap of 2 above it.
            EXPECT_EQ(list->geometry().bottom(), listBottom - 272);
            EXPECT_LT(list->geometry().bottom(), panels->geometry().top());
            EXPECT_EQ(panels->currentIndex(), 0);
            screenshot(window, "orvella401-open-with-panel.png");

            moves = animatedMoves(*hosted.host);
            click(window.findChild<QWidget*>("item70"));
            EXPECT_EQ(animatedMoves(*hosted.host), moves) << "switched without sliding";
            EXPECT_EQ(panels->currentIndex(), 1);
            EXPECT_FALSE(SettingsBit(kFirstPanelBit));
            EXPECT_TRUE(SettingsBit(kFirstPanelBit + 1));
            screenshot(window, "orvella401-search-panel.png");
            // With a panel already open, another panel's button changes the page and leaves the
            // area where it is.
            click(window.findChild<QWidget*>("item15"));
            EXPECT_EQ(panels->currentIndex(), 2);
            click(window.findChild<QWidget*>("item14"));
            EXPECT_EQ(panels->currentIndex(), 3);
            EXPECT_TRUE(SettingsBit(kFirstPanelBit + 3));
            screenshot(window, "orvella401-options-panel.png");

            // The grid with the options panel open: 160 pixels a thumbnail.
            click(window.findChild<QWidget*>("item27"));
            ASSERT_FALSE(InListView());
            // Worked out from the grid's real width, so the check holds whatever width the layout
            // gave it.
            EXPECT_EQ(G_GRIDVIEW.thumbsPerRow, (grid->geometry().width() - 16) / 160);
            EXPECT_EQ(grid->visualItemRect(grid->topLevelItem(0)).height(), 170);
            screenshot(window, "orvella401-grid-view.png");
            // 20 lies within the first thumbnail, which takes 11 to 149; the 160 pressed next lies
            // between that and the second one's start at 171.
            pressGridAt(grid, 0, 20);
            EXPECT_TRUE(Records().selected(0));
            EXPECT_EQ(GetListSelectionType(), 2);
            pressGridAt(grid, 0, 160); // the gap between the first two
            // The first picture must stay selected: a press in a gap neither selects nor clears
            // anything.
            EXPECT_TRUE(Records().selected(0));
            EXPECT_EQ(GetListSelectionType(), 2) << "a click in a gap does nothing";

            moves = animatedMoves(*hosted.host);
            // The button of the panel that is showing closes the area, here the options panel's.
            click(window.findChild<QWidget*>("item14"));
            EXPECT_EQ(animatedMoves(*hosted.host) - moves, 9);
            EXPECT_FALSE(panels->isVisible());
            EXPECT_FALSE(IsPanelOpen());

            // The files are checked again on every 7th tick: the host's own ticks may have
            // counted some, so the count starts after the first re-check.
            const auto checks
                = [&] { return argumentsOf(*hosted.host, HostOp::fileExists).size(); };
            // Sends the dialog's callback a timer message directly, without waiting for real time,
            // and tells whether the host was asked about a file's existence during it.
            const auto tick = [&] {
                const qsizetype before = checks();
                xdwapparamrec timer {};
                timer.message = XDM_TIMER;
                Wap_Orvella(&timer);
                return checks() > before;
            };
            // Sends up to seven ticks to reach a re-check, which sets the count to a known point
            // whatever it was before.
            int untilFirst = 1;
            while (!tick() && untilFirst < 7)
                ++untilFirst;
            ASSERT_LE(untilFirst, 7);
            // Counted from that re-check, ticks 7 and 14 must look at the files and the twelve
            // others must not.
            for (int n = 1; n <= 14; ++n)
                EXPECT_EQ(tick(), n % 7 == 0) << n;
        });
}

// The picture drawn at a point of an item, against the panel buttons' two looks.
bool pressedLookAt(QWidget* item, QPoint at)
{
    const QColor drawn = item->grab().toImage().pixelColor(at);
    // The pressed look is told by its colour: the pixel counts as pressed when its blue is more
    // than 60 above its red.
    return drawn.blue() > drawn.red() + 60;
}

TEST(Orvella401MainDialog, ItsPicturesFollowTheOpenPanelAndTheDoneButtonsPress)
{
    HostedOrvella401 hosted(HostedOrvella401::Example::formats);
    whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            // Read straight from the resource folder, to compare one pixel of it with what the
            // dialog draws in item 39.
            const QImage plate(QStringLiteral(ORVELLA401_RESOURCES "/pictures/25605.png"));
            auto* logo = window.findChild<QWidget*>("item39");
            ASSERT_TRUE(logo && !plate.isNull());
            EXPECT_EQ(logo->grab().toImage().pixelColor(40, 12), plate.pixelColor(40, 12));

            // In the order of the panels they open, 0 to 3, so the place of the true value in the
            // lists below is the open panel's index.
            const char* buttons[] = { "item26", "item70", "item15", "item14" };
            const auto pressedButtons = [&] {
                QList<bool> pressed;
                for (const char* name : buttons)
                    pressed << pressedLookAt(window.findChild<QWidget*>(name), { 2, 2 });
                return pressed;
            };
            EXPECT_EQ(pressedButtons(), QList<bool>({ false, false, false, false }));
            click(window.findChild<QWidget*>("item70"));
            EXPECT_EQ(pressedButtons(), QList<bool>({ false, true, false, false }));
            // Going from one panel to another must also release the first button, or two would
            // look pressed.
            click(window.findChild<QWidget*>("item14"));
            EXPECT_EQ(pressedButtons(), QList<bool>({ false, false, false, true }));
            screenshot(window, "orvella401-main-dialog-panel-open.png");
            // A second click on the same button closes the area, and then none of the four looks
            // pressed.
            click(window.findChild<QWidget*>("item14"));
            EXPECT_EQ(pressedButtons(), QList<bool>({ false, false, false, false }));
            screenshot(window, "orvella401-main-dialog-panel-closed.png");

            // Done shows its pressed picture while held, its own again once the mouse leaves.
            auto* done = window.findChild<QWidget*>("item1");
            ASSERT_NE(done, nullptr);
            EXPECT_FALSE(pressedLookAt(done, { 10, 8 }));
            sendMouse(done, QEvent::MouseButtonPress, { 10, 8 });
            EXPECT_TRUE(pressedLookAt(done, { 10, 8 }));
            // 200 down is well outside the button, so the release that follows must not count as a
            // click: the look goes back and the dialog stays open.
            sendMouse(done, QEvent::MouseMove, { 10, 200 });
            sendMouse(done, QEvent::MouseButtonRelease, { 10, 200 });
            EXPECT_FALSE(pressedLookAt(done, { 10, 8 }));
            EXPECT_TRUE(window.isVisible());
            // Comes last because it closes the window that the steps above work on.
            click(done);
            EXPECT_FALSE(window.isVisible()) << "let go over it, Done closes the dialog";
        });
}

} // namespace
} // namespace carbon
