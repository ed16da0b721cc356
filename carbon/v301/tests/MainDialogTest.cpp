// Orvella301's own main dialog over the example projects, opened through the host by its
// callback code: the list and the grid, the check boxes, the custom column, the grip's limits,
// the double click, a pop-up menu's choice carried out on the selected rows and what closing
// keeps; the view buttons' pictures; screenshots of the list and the grid.
#include "carbon/v301/MainDialog.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/DialogRecords.h"
#include "carbon/common/KeyboardShortcut.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/OpenWithLaunches.h"
#include "carbon/common/OpenWithList.h"
#include "carbon/common/PictureLists.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/SettingsBits.h"
#include "carbon/v301/tests/HostedOrvella301.h"
#include "carbon/v5/InfoPanelLists.h"
#include "carbon/v5/PictureRecord.h"
#include "platform/filemanager/FSSpecs.h"
#include "platform/filemanager/HFSPath.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/RecordingApplications.h"
#include "tests/support/ScriptedAlerts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace carbon::test {
namespace {

using xtkit::XTOp;

// Has the host open the dialog through the plug-in's callback code, the way it is opened in use,
// and runs `during` while the window shows. The callback code is read at that moment, so the
// hosted plug-in must be set up before.
void whileMainDialogShows(HostedOrvella301& hosted, const std::function<void(QWidget&)>& during)
{
    whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); }, during);
}

// Dialog items are found by the object name "item" plus their number, and by type. An absent item
// or one of another class records a failure and gives null without stopping the test, so callers
// assert the pointers before using them.
template <class Widget = QWidget> Widget* itemOf(QWidget& window, int id)
{
    auto* found = window.findChild<Widget*>(QStringLiteral("item%1").arg(id));
    EXPECT_NE(found, nullptr) << id;
    return found;
}

// The lists keep HFS paths while the tests compare POSIX ones. A path that cannot be converted
// gives an empty string.
QString posixPathOfRow(std::int32_t row)
{
    return POSIXPathFromHFSPath(PicLists<v5::picinfo>().display[row].pathReference.text())
        .value_or(QString());
}

// The rows with a disk file whose status is OK.
QList<std::int32_t> rowsWithFilesOK()
{
    QList<std::int32_t> rows;
    for (std::int32_t row = 0; row < Records().displayCount(); ++row) {
        // Both conditions matter to the callers, which copy, open or unlink the file behind the
        // row.
        const DisplayRowFacts facts = Records().facts(row);
        if (facts.hasFile && facts.linkStatus == XT_CARBON_OK)
            rows << row;
    }
    return rows;
}

// Clears first, so that exactly the given rows are selected afterwards. The numbers are display
// rows, which are also the positions of the list's top-level items.
void selectRows(QTreeWidget& list, std::initializer_list<std::int32_t> rows)
{
    list.clearSelection();
    for (const std::int32_t row : rows)
        list.topLevelItem(row)->setSelected(true);
}

// Whether a view button shows its "on" picture, blue where the "off" one is dark grey.
bool viewShownBy(QWidget* button)
{
    // One pixel near the upper left corner tells the two pictures apart. The margin of 60 lies
    // well above what a grey shows, where red and blue are about equal.
    const QColor drawn = button->grab().toImage().pixelColor(3, 3);
    return drawn.blue() > drawn.red() + 60;
}

TEST(Orvella301MainDialog, TheListAndTheGridShowTheExamplesPictures)
{
    HostedOrvella301 hosted(HostedOrvella301::Example::formats);
    ASSERT_TRUE(hosted.active()) << hosted.xtension->problem.toStdString();
    // A failed assertion inside the lambda leaves only the lambda. The flag is set on its last
    // line, so the check after the dialog has closed proves that the whole body ran.
    bool shown = false;
    whileMainDialogShows(hosted, [&](QWidget& window) {
        auto* list = itemOf<QTreeWidget>(window, 5);
        auto* grid = itemOf<QTreeWidget>(window, 17);
        ASSERT_TRUE(list && grid);
        EXPECT_EQ(window.height(), 649);
        const std::int32_t count = Records().displayCount();
        ASSERT_GT(count, 4);
        EXPECT_EQ(list->topLevelItemCount(), count);
        EXPECT_EQ(list->columnCount(), 8);
        EXPECT_EQ(list->headerItem()->text(0), "Page");
        EXPECT_EQ(list->headerItem()->text(6), "Application") << "string 80 + 3";
        EXPECT_EQ(itemOf<QLabel>(window, 18)->text(),
            QStringLiteral("%1 pictures, 0 selected").arg(count));
        // Item 37 must start hidden; a mere check that it exists would not show that.
        EXPECT_FALSE(itemOf(window, 37)->isVisible());
        EXPECT_TRUE(viewShownBy(itemOf(window, 23)));
        EXPECT_FALSE(viewShownBy(itemOf(window, 25)));
        screenshot(window, "orvella301-main.png");

        click(itemOf(window, 25));
        // Asserted because everything checked next holds just for the grid.
        ASSERT_FALSE(InListView());
        EXPECT_FALSE(viewShownBy(itemOf(window, 23)));
        EXPECT_TRUE(viewShownBy(itemOf(window, 25)));
        EXPECT_TRUE(grid->isVisible());
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(G_GRIDVIEW.thumbsPerRow, 4);
        // Four pictures share a grid row and the last row may be partly filled, so the division
        // rounds up: 5 pictures give (5 + 3) / 4 = 2 rows.
        EXPECT_EQ(grid->topLevelItemCount(), (count + 3) / 4);
        screenshot(window, "orvella301-main-grid.png");
        // Goes back to the list, which also tests the switch in the other direction before the
        // dialog closes and stores its view.
        click(itemOf(window, 23));
        EXPECT_TRUE(InListView());
        shown = true;
    });
    EXPECT_TRUE(shown);
}

// Each box's bit goes into the settings image and the list is rebuilt without selection:
// without master pages the two master-page pictures go, and with them back they return.
TEST(Orvella301MainDialog, TheCheckBoxesFilterTheListedPictures)
{
    HostedOrvella301 hosted(HostedOrvella301::Example::formats);
    whileMainDialogShows(hosted, [&](QWidget& window) {
        auto* list = itemOf<QTreeWidget>(window, 5);
        auto* masters = itemOf<QCheckBox>(window, 26);
        auto* duplicates = itemOf<QCheckBox>(window, 22);
        ASSERT_TRUE(list && masters && duplicates);
        EXPECT_TRUE(masters->isChecked());
        EXPECT_TRUE(duplicates->isChecked());
        // Taken while both boxes are on, this is the full count that the later numbers are
        // measured against.
        const std::int32_t all = Records().displayCount();
        // One row is selected beforehand, so that the count of 0 after the rebuild shows the
        // selection was dropped.
        list->topLevelItem(0)->setSelected(true);

        click(masters);
        EXPECT_FALSE(SettingsBit(kShowMasterPagesBit));
        EXPECT_EQ(Records().displayCount(), all - 2);
        EXPECT_EQ(list->topLevelItemCount(), all - 2);
        EXPECT_EQ(CountSelectedRows(), 0);
        EXPECT_EQ(itemOf<QLabel>(window, 18)->text(),
            QStringLiteral("%1 pictures, 0 selected").arg(all - 2));
        // The count alone could be right with the wrong pictures removed, so each remaining row is
        // checked for a master page.
        for (std::int32_t row = 0; row < Records().displayCount(); ++row)
            EXPECT_FALSE(Records().facts(row).onMaster) << row;

        click(duplicates);
        EXPECT_FALSE(SettingsBit(kShowDuplicatesBit));
        // The options share one settings image. Changing two of them must leave the bit of the
        // list view as it was.
        EXPECT_TRUE(SettingsBit(kListViewBit)) << "the other bits kept";
        click(masters);
        // Both boxes are on again only now, so the full count proves that neither filter left
        // anything behind.
        click(duplicates);
        EXPECT_EQ(Records().displayCount(), all);
    });
}

// A custom column row shows its attribute in column 6 under string 80 + row, and the list is
// sorted again when that column is the sorted one.
TEST(Orvella301MainDialog, TheCustomColumnShowsTheChosenAttribute)
{
    HostedOrvella301 hosted(HostedOrvella301::Example::formats);
    whileMainDialogShows(hosted, [&](QWidget& window) {
        auto* list = itemOf<QTreeWidget>(window, 5);
        auto* custom = itemOf<QComboBox>(window, 56);
        ASSERT_TRUE(list && custom);
        ASSERT_EQ(custom->count(), 10);
        EXPECT_EQ(custom->itemText(0), "Dimensions");
        EXPECT_EQ(custom->itemText(9), "Profile");
        EXPECT_EQ(custom->currentIndex(), 3);

        struct Case {
            int row;
            const char* header;
            std::int16_t attribute;
        };
        // Each case pairs a row of the pop-up with the header and the attribute it must bring up.
        // None is the starting row 3, so each choice is a real change.
        for (const Case& c : { Case { 9, "Profile", v5::kProfile }, Case { 8, "Angle", v5::kAngle },
                 Case { 1, "Modified", v5::kModified } }) {
            // Qt sends this signal only for a choice made by the user, so setting the index would
            // not reach the dialog's code. The test emits it with the chosen row instead.
            emit custom->activated(c.row);
            EXPECT_EQ(Setting(PrefItem::customColumn), c.row);
            EXPECT_EQ(list->headerItem()->text(6), c.header);
            EXPECT_EQ(list->topLevelItemCount(), Records().displayCount());
            // The cell is compared with the first display record as it is after the choice. If
            // column and records were not refreshed together, or the rows stood in another order,
            // the texts would differ.
            EXPECT_EQ(list->topLevelItem(0)->data(6, Qt::AccessibleTextRole).toString(),
                Records().attributeText(0, c.attribute).toQString())
                << c.header;
        }
    });
}

// With the custom column on the EPS fonts, a click in it on the selected picture lists the
// picture's fonts; on the print status, the print choice of that pop-up suppresses the
// picture's printout. A click in another column shows neither.
TEST(Orvella301MainDialog, AClickInTheCustomColumnShowsItsPopUp)
{
    HostedOrvella301 hosted(HostedOrvella301::Example::formats);
    whileMainDialogShows(hosted, [&](QWidget& window) {
        auto* list = itemOf<QTreeWidget>(window, 5);
        auto* custom = itemOf<QComboBox>(window, 56);
        auto* fonts = itemOf<QComboBox>(window, 141);
        auto* print = itemOf<QComboBox>(window, 143);
        ASSERT_TRUE(list && custom && fonts && print);
        // The example's picture in box 516 is looked up by its box, as its display row depends on
        // the sorting. If it is absent, the value stays -1 and the assertion below stops the body.
        std::int32_t badge = -1;
        for (std::int32_t row = 0; row < Records().displayCount(); ++row)
            if (Records().facts(row).box == 516)
                badge = row;
        ASSERT_GE(badge, 0);
        // The expected names come from the host. They must not be empty, or an unfilled pop-up
        // would pass for a right one.
        const QStringList names = v5::HostEPSNames(516, v5::EPSList::fonts);
        ASSERT_FALSE(names.isEmpty());
        // Sends a real press and release to the list's viewport, because the column under the
        // mouse decides which pop-up appears. The release completes the click before the next one.
        const auto pressIn = [&](int column) {
            QTreeWidgetItem* item = list->topLevelItem(badge);
            // Scrolled into view first, as the item's rectangle is given in viewport coordinates
            // and would otherwise lie outside the visible part. The 3 pixels put the point inside
            // the column, off its border.
            list->scrollToItem(item);
            const QPoint at(list->header()->sectionPosition(column) + 3,
                list->visualItemRect(item).center().y());
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(at),
                QPointF(list->viewport()->mapToGlobal(at)), Qt::LeftButton, Qt::LeftButton,
                Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &press);
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at),
                QPointF(list->viewport()->mapToGlobal(at)), Qt::LeftButton, Qt::NoButton,
                Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &release);
            // Closes whichever pop-up opened so that it does not catch the next click. Its rows
            // stay and can still be counted.
            fonts->hidePopup();
            print->hidePopup();
        };

        emit custom->activated(4);
        selectRows(*list, { badge });
        // Pressed before column 6, while the pop-up is still empty. The order matters: once it is
        // filled, the count could no longer show that this column adds nothing.
        pressIn(0);
        EXPECT_EQ(fonts->count(), 0);
        pressIn(6);
        ASSERT_EQ(fonts->count(), names.size());
        EXPECT_EQ(fonts->itemText(0), names[0]);

        // Row 2 puts the print status into the same column, so the same click now has to bring up
        // the other pop-up.
        emit custom->activated(2);
        selectRows(*list, { badge });
        pressIn(6);
        ASSERT_EQ(print->count(), 2);
        EXPECT_EQ(print->itemText(1), "Suppress Printout");
        EXPECT_EQ(print->currentIndex(), 0) << "the picture prints";
        emit print->activated(1);
        bool suppressed = false;
        // Searches by box and not by the earlier row number, so the result does not depend on
        // where the row stands after the change.
        for (std::int32_t row = 0; row < Records().displayCount(); ++row)
            suppressed = suppressed
                || (Records().facts(row).box == 516 && Records().facts(row).printSuppressed);
        EXPECT_TRUE(suppressed);
    });
}

// The grip follows the mouse while it stays within 649 to 3999 pixels high, moving the items
// below the lists and lengthening both; the extra height is kept for the next opening.
TEST(Orvella301MainDialog, TheGripResizesTheHeightWithinItsLimits)
{
    HostedOrvella301 hosted(HostedOrvella301::Example::formats);
    // Both are declared outside the first dialog, because the second opening is compared with the
    // heights and positions measured in the first.
    int listHeight = 0;
    int doneTop = 0;
    whileMainDialogShows(hosted, [&](QWidget& window) {
        QWidget* grip = itemOf(window, 63);
        QWidget* list = itemOf(window, 5);
        QWidget* done = itemOf(window, 1);
        QWidget* panel = itemOf(window, 27);
        ASSERT_TRUE(grip && list && done && panel);
        listHeight = list->height();
        doneTop = done->y();
        const int panelTop = panel->y();
        const int width = window.width();

        // Each step counts from the previous mouse position, and a refused one is dropped. From
        // 649, +100 gives 749; -200 would give 549 and is refused; -100 gives 649; -1 is refused;
        // +60 gives 709; +3300 would give 4009 and is refused.
        const int moves[] = { 100, -200, -100, -1, 60, 3300 };
        const int expected[] = { 749, 749, 649, 649, 709, 709 };
        // Kept in screen coordinates, since the grip itself moves with each accepted step and a
        // local position would change its meaning.
        QPointF at = grip->mapToGlobal(QPointF(grip->rect().center()));
        // The local position is worked out anew for each event from where the grip is now. A move
        // names no button as its cause but reports the left one as held, as real dragging does.
        const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
            QMouseEvent event(type, grip->mapFromGlobal(at), at,
                type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(grip, &event);
        };
        std::vector<int> seen;
        std::size_t next = 0;
        // Each call first records the height left by the move before it and then sends the next
        // one. The call after the last move records its result and releases the button, so six
        // moves give six heights.
        std::function<void()> move = [&] {
            if (next > 0)
                seen.push_back(window.height());
            if (next == std::size(moves)) {
                send(QEvent::MouseButtonRelease, Qt::NoButton);
                return;
            }
            at += QPointF(0, moves[next++]);
            send(QEvent::MouseMove, Qt::LeftButton);
            QTimer::singleShot(5, &window, move);
        };
        // Queued before the press, which does not return while the button is held. Queued
        // afterwards, the moves would not start and the press would wait without end.
        QTimer::singleShot(5, &window, move);
        send(QEvent::MouseButtonPress, Qt::LeftButton); // returns once released

        EXPECT_EQ(seen, std::vector<int>(std::begin(expected), std::end(expected)));
        // 709 - 649 = 60, the same amount by which the list grew and the items below it moved
        // down.
        EXPECT_EQ(v301::G_ADDITIONALWINDOWHEIGHT, 60);
        EXPECT_EQ(window.width(), width);
        EXPECT_EQ(list->height(), listHeight + 60);
        EXPECT_EQ(done->y(), doneTop + 60);
        EXPECT_EQ(panel->y(), panelTop) << "the information panel stays";
    });
    // Opens the dialog again in the same host. The extra height must be applied to the window and
    // its items, not just to the frame.
    whileMainDialogShows(hosted, [&](QWidget& window) {
        EXPECT_EQ(window.height(), 709);
        EXPECT_EQ(itemOf(window, 5)->height(), listHeight + 60);
        EXPECT_EQ(itemOf(window, 1)->y(), doneTop + 60);
    });
    // The extra height is a global. Another test expects the dialog to open at 649, so it is put
    // back to 0.
    v301::G_ADDITIONALWINDOWHEIGHT = 0;
}

// The menus' rows follow the selection: none enabled without one; for one missing picture
// showing its box, replacing, unlinking and updating it, not revealing or moving its file.
TEST(Orvella301MainDialog, TheMenuRowsFollowTheSelection)
{
    HostedOrvella301 hosted(HostedOrvella301::Example::formats);
    whileMainDialogShows(hosted, [&](QWidget& window) {
        auto* list = itemOf<QTreeWidget>(window, 5);
        ASSERT_NE(list, nullptr);
        // Reads the flag of the menu's model item, the state the user sees in the open pop-up. The
        // row must exist, since the item is used unchecked.
        const auto enabled = [&](int popup, int row) {
            auto* menu = itemOf<QComboBox>(window, popup);
            return qobject_cast<QStandardItemModel*>(menu->model())->item(row)->isEnabled();
        };
        // `missingOne` is the state expected with one missing picture selected. Without a
        // selection each row of the table must be disabled, whatever its value.
        struct Row {
            int popup, row;
            bool missingOne;
        };
        const Row rows[] = {
            { 102, 0, true }, // show in document
            { 102, 1, false }, // reveal the file
            { 115, 0, true }, // replace
            { 115, 2, true }, // unlink
            { 115, 3, true }, // link to a folder
            { 114, 0, true }, // update the selected
            { 138, 0, false }, // move
            { 138, 3, false }, // copy
            { 140, 4, true }, // select the same
        };
        // The example has to hold a missing picture. If there are several the last one is taken,
        // and if there is none the assertion ends the body.
        std::int32_t missing = -1;
        for (std::int32_t row = 0; row < Records().displayCount(); ++row)
            if (Records().facts(row).linkStatus == XT_CARBON_MISSING)
                missing = row;
        ASSERT_GE(missing, 0);
        list->clearSelection();
        for (const Row& r : rows)
            EXPECT_FALSE(enabled(r.popup, r.row)) << r.popup << " " << r.row;
        // This row concerns modified pictures wherever they are, so it is enabled although nothing
        // is selected.
        EXPECT_TRUE(enabled(114, 2)) << "update all modified";
        selectRows(*list, { missing });
        for (const Row& r : rows)
            EXPECT_EQ(enabled(r.popup, r.row), r.missingOne) << r.popup << " " << r.row;
    });
}

// Action 2 shows the selected picture's box in the document; with no picture selected the
// same action, and an update of a picture that is OK, only beep.
TEST(Orvella301MainDialog, ADoubleClickCarriesOutTheChosenAction)
{
    HostedOrvella301 hosted(HostedOrvella301::Example::formats);
    testsupport::ScriptedAlerts alerts;
    whileMainDialogShows(hosted, [&](QWidget& window) {
        auto* list = itemOf<QTreeWidget>(window, 5);
        auto* action = itemOf<QComboBox>(window, 53);
        ASSERT_TRUE(list && action);
        emit action->activated(2);
        // The choice reaches the preferences at once, without waiting for the dialog to close.
        EXPECT_EQ(UserPrefs().integer(PrefItem::doubleClickAction), 2);
        const QList<std::int32_t> ok = rowsWithFilesOK();
        ASSERT_FALSE(ok.isEmpty());
        const std::int32_t row = ok.front();
        selectRows(*list, { row });
        emit list->itemDoubleClicked(list->topLevelItem(row), 0);
        EXPECT_EQ(hosted.host->shownBox(), Records().facts(row).box);
        EXPECT_EQ(alerts.beeps, 0);

        // Action 5 updates the picture. The selected one is OK, so there is nothing to do and the
        // count of beeps goes from 0 to 1.
        emit action->activated(5);
        emit list->itemDoubleClicked(list->topLevelItem(row), 0);
        EXPECT_EQ(alerts.beeps, 1) << "update of a picture that is OK";
        emit action->activated(2);
        // The double click still names an item, but nothing is selected. The beep shows that the
        // action goes by the selection and not by the clicked row.
        list->clearSelection();
        emit list->itemDoubleClicked(list->topLevelItem(row), 0);
        EXPECT_EQ(alerts.beeps, 2) << "nothing selected";
    });
}

// The move menu's "copy" row asks for a folder with string 114 and copies every selected
// picture's file into it; a cancelled folder choice copies nothing.
TEST(Orvella301MainDialog, AMenuChoiceActsOnEverySelectedPicture)
{
    HostedOrvella301 hosted(HostedOrvella301::Example::formats);
    testsupport::ScriptedAlerts alerts;
    // An empty folder outside the example, so that whatever appears in it was copied by the menu.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    whileMainDialogShows(hosted, [&](QWidget& window) {
        auto* list = itemOf<QTreeWidget>(window, 5);
        auto* move = itemOf<QComboBox>(window, 138);
        ASSERT_TRUE(list && move);
        const QList<std::int32_t> ok = rowsWithFilesOK();
        ASSERT_GE(ok.size(), 2);
        const QString first = QFileInfo(posixPathOfRow(ok[0])).fileName();
        const QString second = QFileInfo(posixPathOfRow(ok[1])).fileName();
        // Two files of one name would end as a single file in the folder, and the checks below
        // could not tell whether both were copied.
        ASSERT_NE(first, second);
        selectRows(*list, { ok[0], ok[1] });
        QApplication::processEvents();

        // Nothing is scripted yet, so the folder choice is cancelled. Asserting the single panel
        // also protects the access to its message.
        emit move->activated(3); // cancelled
        ASSERT_EQ(alerts.panels.size(), 1u);
        EXPECT_EQ(alerts.panels[0].message,
            "Choose the folder to copy the pictures and their folders to:");
        EXPECT_TRUE(QDir(folder.path()).isEmpty());

        // The next folder choice takes this entry. The rows are not selected again, so the
        // selection has to survive the cancelled attempt.
        alerts.chosen.push_back({ folder.path() });
        emit move->activated(3);
        EXPECT_TRUE(QFileInfo::exists(QDir(folder.path()).filePath(first)));
        EXPECT_TRUE(QFileInfo::exists(QDir(folder.path()).filePath(second)));
        // After the action the visible list must still have one item for each display record.
        EXPECT_EQ(Records().displayCount(), list->topLevelItemCount());
    });
}

// The link menu's unlink row asks the Unlink dialog and unlinks every selected picture by its
// answer; closing the dialog unlinks nothing.
TEST(Orvella301MainDialog, TheLinkMenusUnlinkActsOnTheAnswer)
{
    HostedOrvella301 hosted(HostedOrvella301::Example::formats);
    // Gives a copy of the picture as the document holds it at the moment of the call, so each
    // check sees the current state and not an earlier one.
    const auto pictureOf = [&](boxid32 box) {
        return *hosted.host->documents().currentLayout()->findBox(box)->picture;
    };
    whileMainDialogShows(hosted, [&](QWidget& window) {
        auto* list = itemOf<QTreeWidget>(window, 5);
        auto* link = itemOf<QComboBox>(window, 115);
        ASSERT_TRUE(list && link);
        const QList<std::int32_t> ok = rowsWithFilesOK();
        // Two pictures are unlinked and a third is the control, so three are needed.
        ASSERT_GE(ok.size(), 3);
        // Box ids are noted before the unlinking, as display rows may stand for other pictures
        // once the list has changed.
        const boxid32 kept = Records().facts(ok[0]).box;
        const boxid32 unlinked[] = { Records().facts(ok[1]).box, Records().facts(ok[2]).box };
        const QString keptPath = pictureOf(kept).path;
        // Carries out the menu's unlink row and answers the dialog it opens. With 0 no item is
        // pressed and the dialog goes away without an answer; otherwise the given item is chosen
        // and then confirmed with item 1.
        const auto unlinkWith = [&](int button) {
            whileDialogShows(
                *hosted.host, [&] { emit link->activated(2); },
                [&](QWidget& dialog) {
                    if (!button)
                        return;
                    click(itemOf<QWidget>(dialog, button));
                    click(itemOf<QWidget>(dialog, 1));
                });
        };
        // Selected once for both attempts: the cancelled one must leave the selection as well as
        // the links.
        selectRows(*list, { ok[1], ok[2] });
        unlinkWith(0);
        for (const boxid32 box : unlinked)
            EXPECT_FALSE(pictureOf(box).path.isEmpty()) << "cancelled";
        unlinkWith(4);
        for (const boxid32 box : unlinked) {
            // The unlinked picture stays in its box as a pasted one. The record in the full list
            // has to agree with the document, so both are checked.
            EXPECT_EQ(pictureOf(box).source, sim::quarkxpress::PictureSource::pasted) << box;
            const PictureList<v5::picinfo>& full = PicLists<v5::picinfo>().full;
            EXPECT_EQ(full[full.rowOfBox(box)][v5::kDiskFile].value[0], v5::kNoDiskFile) << box;
        }
        EXPECT_EQ(pictureOf(kept).path, keptPath) << "not selected";
    });
}

// The edit-with menu's rows for no picture, one and several, the application that is gone
// dropped from it; a remembered application's row opens every selected picture's file.
TEST(Orvella301MainDialog, TheEditWithMenuOpensTheSelectedPictures)
{
    HostedOrvella301 hosted(HostedOrvella301::Example::formats);
    testsupport::FixtureTree tree;
    // A recorder takes the place of a real application: it writes down the arguments of each
    // launch, which are read back further below.
    const QString recorder = testsupport::addRecorder(tree);
    const testsupport::LaunchRecords records { tree.addFolder("records") };
    const QString viewer = tree.add("apps/viewer.desktop",
        testsupport::desktopEntry(
            "Viewer", testsupport::recorderCommand(recorder, records) + " %f"));
    const QString gone = tree.add("apps/gone.desktop", testsupport::desktopEntry("Gone", "true"));
    // The file specifications are made and stored while both applications exist. One is removed
    // afterwards, which leaves the preferences with an entry that leads nowhere.
    FSSpec goneSpec;
    FSSpec viewerSpec;
    ASSERT_EQ(FSSpecForPath(gone, &goneSpec), noErr);
    ASSERT_EQ(FSSpecForPath(viewer, &viewerSpec), noErr);
    ASSERT_TRUE(WriteOpenWithEntries(UserPrefs(), { { goneSpec, false }, { viewerSpec, false } }));
    QFile::remove(gone);
    whileMainDialogShows(hosted, [&](QWidget& window) {
        auto* list = itemOf<QTreeWidget>(window, 5);
        auto* menu = itemOf<QComboBox>(window, 124);
        ASSERT_TRUE(list && menu);
        // Turns the menu into plain texts with "-" before each disabled row. A lone "-" is
        // therefore a disabled row without text, the separator. The menu is closed first, as an
        // open one would hold up the next click.
        const auto rows = [&] {
            menu->hidePopup();
            QStringList texts;
            for (int row = 0; row < menu->count(); ++row) {
                const bool enabled
                    = qobject_cast<QStandardItemModel*>(menu->model())->item(row)->isEnabled();
                texts << (enabled ? "" : "-") + menu->itemText(row);
            }
            return texts;
        };
        list->clearSelection();
        // The rows are filled in when the button is pressed, so the menu is read after the click
        // and pressed again once the selection has changed.
        click(itemOf(window, 24));
        EXPECT_EQ(rows(),
            (QStringList {
                "-<No selection>", "-Choose an application...", "-", "-viewer.desktop" }));
        // Dropping the vanished application is also stored: of the two entries written above, one
        // is left.
        EXPECT_EQ(Setting(PrefItem::openWithCount), 1);

        const QList<std::int32_t> ok = rowsWithFilesOK();
        ASSERT_GE(ok.size(), 2);
        selectRows(*list, { ok[0], ok[1] });
        click(itemOf(window, 24));
        EXPECT_EQ(rows(),
            (QStringList {
                "-Application unknown", "Choose an application...", "-", "viewer.desktop" }));
        // Row 3 is the remembered viewer, behind the application's name, the chooser row and the
        // separator.
        emit menu->activated(3);
        FinishDocumentLaunches();
        QStringList opened;
        // "%f" stands for a single file, so two selected pictures mean two launches, each with its
        // file as the last argument.
        for (const QStringList& arguments : records.waitForLaunches(2))
            opened << arguments.last();
        // The two launches run on their own and may finish in either order, so both lists are
        // sorted before they are compared.
        opened.sort();
        QStringList expected { posixPathOfRow(ok[0]), posixPathOfRow(ok[1]) };
        expected.sort();
        EXPECT_EQ(opened, expected);
    });
}

// Closing writes the working image and the options back into the preference file and puts
// the chosen shortcut on the menu item.
TEST(Orvella301MainDialog, ClosingKeepsTheChosenOptions)
{
    HostedOrvella301 hosted(HostedOrvella301::Example::formats);
    whileMainDialogShows(hosted, [&](QWidget& window) {
        emit itemOf<QComboBox>(window, 56)->activated(9);
        emit itemOf<QComboBox>(window, 48)->activated(3);
        emit itemOf<QComboBox>(window, 53)->activated(3);
        auto* key = itemOf<QComboBox>(window, 58);
        // Qt does not report an index set by code as a user's choice, so the index is set first
        // and the signal sent by hand. The dialog's code then finds the control in the state it is
        // told about.
        key->setCurrentIndex(4);
        emit key->activated(4);
        auto* shift = itemOf<QCheckBox>(window, 59);
        // As above, setChecked alone sends no click. The box is flipped from its present state,
        // and the shortcut text at the end shows that this turned Shift on.
        shift->setChecked(!shift->isChecked());
        emit shift->clicked();
        click(itemOf(window, 25));
    });
    // Read after the dialog has closed, because the file is written then.
    QFile file(Orvella301PreferenceFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The offsets below count into a complete preference file, so a different size ends the test
    // before they are used.
    ASSERT_EQ(bytes.size(), 10840);
    EXPECT_EQ(RecordInteger(bytes, 68, 4), 9) << "the custom column";
    // The view is stored as the item number of its list: 17 is the grid and 5 would be the list.
    EXPECT_EQ(RecordInteger(bytes, 2252, 4), 17) << "the grid";
    EXPECT_EQ(RecordInteger(bytes, 10788, 4), 3) << "the double-click action";
    // Row and count are stored separately: row 3 of the stop-after pop-up stands for 10.
    EXPECT_EQ(RecordInteger(bytes, 10792, 4), 3) << "the stop-after row";
    EXPECT_EQ(RecordInteger(bytes, 10796, 4), 10) << "its count";
    // The pop-up's rows count from 0, so row 4 is F5, as the text of the menu item confirms.
    EXPECT_EQ(StoredShortcut().virtualKey, FunctionKeyCode(4));
    ASSERT_NE(G_UTILMENU, nullptr);
    EXPECT_EQ(MenuItemKeyEquivalentText(G_UTILMENU, MenuItemIndex(G_ORVELLAMENUPOSITION)),
        "Ctrl+Shift+F5");
}

} // namespace
} // namespace carbon::test
