// The rename panel and window in the main dialog: the defaults' example, the rule controls
// following the subject and condition, the preview, a cancelled confirmation, then the batch
// renaming two pictures; screenshots of the panel and the window.
#include "carbon/common/RenamePanel.h"

#include "browser/prefs/Globals.h"
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/ListColumns.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/tests/PictureFileFixtures.h"
#include "carbon/v5/tests/ScanFixture.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/Printers.h"
#include "tests/support/ScriptedAlerts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace carbon::v5 {
namespace {

using carbon::test::click;
using test::HostedOrvella5;
using xtkit::XTOp;

// Ids are unique only within a dialog or page: item 16 is asked for both in the window and in the
// page, so the parent decides which is found. The result is null when either the name or the
// widget type does not match.
template <class Widget> Widget* itemOf(QWidget& parent, int id)
{
    return parent.findChild<Widget*>(QString("item%1").arg(id));
}

// setCurrentIndex() does not emit activated(), which Qt keeps for a user's choice, so the signal
// is sent by hand. A null popup ends only this helper, not the calling test.
void chooseRow(QComboBox* popup, int row)
{
    ASSERT_NE(popup, nullptr);
    popup->setCurrentIndex(row);
    emit popup->activated(row);
    QApplication::processEvents();
}

// Reads the flag of the single row from the model; whether the popup itself is enabled plays no
// part.
bool rowEnabled(QComboBox* popup, int row)
{
    return popup->model()->flags(popup->model()->index(row, 0)) & Qt::ItemIsEnabled;
}

// Pending events are handled first, so that the picture shows the window after its last layout and
// repaint.
void save(QWidget& window, const char* name)
{
    QApplication::processEvents();
    window.grab().save(QDir(testsupport::screenshotsFolder()).filePath(name));
}

// The dialogs nest: the rename window opens and closes twice while the main dialog is still
// showing, so the checks on disk, alerts and links follow in that order.
TEST(Orvella5RenamePanel, RulesPreviewAndTheBatch)
{
    testsupport::FixtureTree tree;
    const QByteArray tiff = carbon::test::TIFFBytes({ true, 1, 2, 2, { { 300, 1 } }, {} });
    tree.add("Harbour.tif", tiff);
    tree.add("Quay.tif", tiff);
    HostedOrvella5 hosted(HostedOrvella5::Example::closed);
    test::OpenLayoutOfBoxes(hosted, tree,
        { test::PictureBox(tree, 1, 1, "Harbour.tif", "TIFF"),
            test::PictureBox(tree, 2, 2, "Quay.tif", "TIFF") });
    testsupport::ScriptedAlerts alerts;
    // The first function opens the dialog and the second works on it while it shows, so everything
    // done to the panel has to happen inside the second.
    carbon::test::whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget& window) {
            click(itemOf<QWidget>(window, 16));
            QWidget* page = window.findChild<QWidget*>("item200")->findChild<QWidget*>("page3");
            ASSERT_NE(page, nullptr);
            auto* example = itemOf<QLabel>(*page, 39);
            ASSERT_NE(example, nullptr);
            // The example is built from the project's name and not from a placed picture:
            // "Fixture", the custom text "_", the serial "001" and the standard extension,
            // although both pictures are .tif files.
            EXPECT_EQ(example->text(), "Fixture_001.jpeg");
            EXPECT_FALSE(itemOf<QWidget>(*page, 10)->isVisible()) << "project name: no field";
            EXPECT_TRUE(itemOf<QWidget>(*page, 16)->isVisible()) << "custom text";
            EXPECT_TRUE(itemOf<QWidget>(*page, 24)->isVisible()) << "serial start";
            EXPECT_FALSE(itemOf<QWidget>(*page, 5)->isEnabled()) << "no condition";

            // Item 5 was disabled until now, so this click must come before the condition's popups
            // are used.
            click(itemOf<QWidget>(*page, 4));
            auto* action = itemOf<QComboBox>(*page, 8);
            // Row 0 is chosen first on purpose. When "does not contain" disables that row, the
            // choice cannot stay on it, and the stored preference has to move to 1.
            chooseRow(action, 0);
            chooseRow(itemOf<QComboBox>(*page, 6), 3); // does not contain
            EXPECT_FALSE(rowEnabled(action, 0));
            EXPECT_EQ(Globals::preferenceValue("renameThenType").toLongLong(), 1);
            // This subject needs no comparison, so popup 6 is hidden and its stored choice falls
            // from 3 back to 0. That is why action row 0 is enabled again once the first subject
            // returns.
            chooseRow(itemOf<QComboBox>(*page, 5), 1); // picture is selected
            EXPECT_FALSE(itemOf<QWidget>(*page, 6)->isVisible());
            EXPECT_EQ(Globals::preferenceValue("renameIfConditional2Type").toLongLong(), 0);
            chooseRow(itemOf<QComboBox>(*page, 5), 0);
            EXPECT_TRUE(rowEnabled(action, 0));
            click(itemOf<QWidget>(*page, 3));

            // Serials are now written in letters: 1 to 26 are A to Z, so 27 is "AA", filled up to
            // three places as "0AA".
            chooseRow(itemOf<QComboBox>(*page, 42), 1);
            auto* start = itemOf<QLineEdit>(*page, 24);
            start->setText("26.6");
            // setText() does not emit textEdited(), so without this line the panel would not hear
            // of the new start value.
            emit start->textEdited(start->text());
            QApplication::processEvents();
            EXPECT_EQ(example->text(), "Fixture_0AA.jpeg") << "26.6 rounds to 27";
            // Back to digits and a start of 1, since the batch below expects 001 and 002.
            chooseRow(itemOf<QComboBox>(*page, 42), 0);
            start->setText("1");
            emit start->textEdited(start->text());
            chooseRow(itemOf<QComboBox>(*page, 27), 6); // old extension instead of standard
            save(window, "orvella5-rename-panel.png");

            // Wider, the close picture keeps to the panel's right edge.
            auto* close = itemOf<QWidget>(*page, 102);
            ASSERT_NE(close, nullptr);
            window.resize(window.width() + 200, window.height());
            QApplication::processEvents();
            // QRect::right() is left + width - 1, so 1 is added to get the true edge. On a page
            // 600 wide that edge must lie at 598.
            EXPECT_EQ(close->geometry().right() + 1, page->width() - 2);

            // The answers are used up in order, one for each run of the loop below.
            alerts.buttons = { 1, 0 }; // Cancel, then Rename
            // The cancelled run must leave no trace: the second opens the window afresh and has to
            // find the same two pictures with the same new names.
            for (int run = 0; run < 2; ++run) {
                carbon::test::whileDialogShows(
                    *hosted.host, [&] { click(itemOf<QWidget>(*page, 2)); },
                    [&](QWidget& renameWindow) {
                        auto* list = itemOf<QTreeWidget>(renameWindow, 4);
                        ASSERT_NE(list, nullptr);
                        ASSERT_EQ(list->topLevelItemCount(), 2);
                        // Column 1 holds the current name, column 2 the new one and column 3 the
                        // status.
                        EXPECT_EQ(list->topLevelItem(0)->text(1), "Harbour.tif");
                        EXPECT_EQ(list->topLevelItem(0)->text(2), "Fixture_001.tif");
                        EXPECT_EQ(list->topLevelItem(1)->text(3), "OK to rename");
                        click(itemOf<QWidget>(renameWindow, 2));
                        // The rows change in place: after the confirmed batch the same list shows
                        // the outcome, and button 1 reads "Done". After the cancelled run only the
                        // file on disk is checked.
                        if (run == 1) {
                            EXPECT_EQ(list->topLevelItem(1)->text(3), "Renamed successfully");
                            EXPECT_EQ(itemOf<QPushButton>(renameWindow, 1)->text(), "Done");
                            save(renameWindow, "orvella5-rename-window.png");
                        }
                    });
                EXPECT_EQ(QFileInfo::exists(tree.path("Harbour.tif")), run == 0) << run;
            }
        });
    ASSERT_EQ(alerts.messages(),
        (QStringList { "Are you sure you want to proceed?", "Are you sure you want to proceed?" }));
    // The links follow the files: each box points to the new name, numbered in the order of the
    // rows.
    for (const auto& [box, name] : { std::pair { 1, "Fixture_001.tif" }, { 2, "Fixture_002.tif" } })
        EXPECT_EQ(
            hosted.host->documents().currentLayout()->findBox(box)->picture->path, tree.path(name))
            << box;
}

// Sorting type 1 previews, and numbers, the pictures in the main list's order: by name,
// descending; type 0 in the document's.
TEST(Orvella5RenamePanel, TheListOrderSortsThePreviewAndItsSerials)
{
    // The boxes are placed in the order b, a, c, which is neither ascending nor descending, so the
    // document's order cannot pass for the sorted one.
    testsupport::FixtureTree tree;
    const QByteArray tiff = carbon::test::TIFFBytes({ true, 1, 2, 2, { { 300, 1 } }, {} });
    for (const char* name : { "b.tif", "a.tif", "c.tif" })
        tree.add(name, tiff);
    HostedOrvella5 hosted(HostedOrvella5::Example::closed);
    test::OpenLayoutOfBoxes(hosted, tree,
        { test::PictureBox(tree, 1, 1, "b.tif", "TIFF"),
            test::PictureBox(tree, 2, 1, "a.tif", "TIFF"),
            test::PictureBox(tree, 3, 1, "c.tif", "TIFF") });
    carbon::test::whileDialogShows(
        *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); },
        [&](QWidget&) {
            // Both settings are made before the rename window opens, since its rows are already
            // sorted by the time they are read below.
            SetSetting(PrefItem::sortAttribute, columnOption::Name);
            SetSetting(PrefItem::sortOrder, 2);
            // The sorted order runs first, so a second window that merely kept the earlier order
            // would fail.
            for (const qint64 sorting : { 1, 0 }) {
                Globals::setPreferenceValue("renameSortingType", sorting);
                carbon::test::whileDialogShows(
                    *hosted.host, [] { Host<XTOp::xdOpenDialog>(gXtrenamewindowcbcode, 0, 0); },
                    [&](QWidget& renameWindow) {
                        auto* list = itemOf<QTreeWidget>(renameWindow, 4);
                        ASSERT_NE(list, nullptr);
                        ASSERT_EQ(list->topLevelItemCount(), 3);
                        QStringList order;
                        for (int row = 0; row < 3; ++row)
                            order << list->topLevelItem(row)->text(1);
                        if (sorting == 1)
                            EXPECT_EQ(order, (QStringList { "c.tif", "b.tif", "a.tif" }));
                        else
                            EXPECT_NE(order, (QStringList { "c.tif", "b.tif", "a.tif" }));
                        // Serial 001 belongs to whichever picture is listed first, so the numbers
                        // follow the sorting and are not fixed to a picture.
                        EXPECT_TRUE(list->topLevelItem(0)->text(2).contains("_001")) << sorting;
                    });
            }
        });
}

} // namespace
} // namespace carbon::v5
