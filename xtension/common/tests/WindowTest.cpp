// The XTension's window inside QuarkXPress: opened from the menu item with a layout open, run
// modally, closed by Done or by its close button with the preferences saved and the picture
// lists freed; the layouts pop-up; reloads refused while a search reads the lists; the
// selection kept by box id across a reload.
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/views/MainWindow.h"
#include "browser/views/PictureGridView.h"
#include "tests/support/EventLoop.h"
#include "xtension/common/OrvellaWindow.h"
#include "xtension/common/tests/HostedWindow.h"
#include "xtension/common/tests/HostedXTension.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

namespace xtension::test {
namespace {

// The ids come out in display order, so two results compare equal only when the same pictures are
// selected and still shown in the same order.
std::vector<qint64> selectedDisplayIDs()
{
    std::vector<qint64> ids;
    for (const picinfo& record : DisplayPictureListRecords()) {
        if (record.selected)
            ids.push_back(record.pictureID);
    }
    return ids;
}

TEST(OrvellaWindow, OpensModallyAndClosesByDoneOrItsCloseButtonSavingThePreferences)
{
    // Each way of closing has its own window size, so the width and height read back at the end of
    // a pass must come from that pass: 940 by 660 for Done, 980 by 700 for the close button.
    const struct {
        const char* closer;
        std::function<void(MainWindow&)> close;
        QSize size;
    } closers[] = {
        { "Done", [](MainWindow& window) { window.doneButton()->click(); }, { 940, 660 } },
        { "close button", [](MainWindow& window) { window.close(); }, { 980, 700 } },
    };
    for (const auto& c : closers) {
        SCOPED_TRACE(c.closer);
        // Declared before the host and so destroyed after it; the stored preferences stay under
        // this object's care until the host is gone.
        const StoredPreferences saved { QVariant() }; // none kept once done
        HostedXTension hosted;
        hosted.current().selection.clear();
        MainWindow& window = hostedNib().session().mainWindow();
        EXPECT_FALSE(window.isVisible()); // made at host start, hidden until chosen

        // Set inside the window's run but checked after it, because the result is known only once
        // the close has been noticed.
        bool closedByCheck = false;
        runWindow([&](OrvellaNib& nib) {
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(QApplication::activeModalWidget(), &window);
            EXPECT_TRUE(nib.window().isCheckWindowClosedArmed());
            EXPECT_GT(G_FULLPICCOUNT, 0);
            EXPECT_EQ(window.pictureCountTextField()->text(),
                QStringLiteral("Displaying %1 pictures; 0 selected").arg(G_DISPLAYPICCOUNT));
            EXPECT_EQ(G_DOCSTATUS.documentName, "Print");
            EXPECT_EQ(G_DOCSTATUS.projectName, "Catalogue.qxp");
            window.resize(c.size);
            c.close(window);
            // The close may be noticed only after the click or close() has returned, so this waits
            // for the check to be disarmed instead of reading it at once.
            closedByCheck = testsupport::waitUntil(
                [&] { return !nib.window().isCheckWindowClosedArmed(); }, 2000);
        });
        EXPECT_TRUE(closedByCheck);
        EXPECT_FALSE(window.isVisible());
        // The lists of this opening are gone with it.
        EXPECT_EQ(G_FULLPICCOUNT, 0);
        EXPECT_TRUE(G_FULLPICLIST.empty());
        EXPECT_TRUE(G_DISPLAYPICLIST.empty());
        const QVariantMap stored = storedPreferences();
        EXPECT_EQ(stored.value("windowWidth").toDouble(), c.size.width());
        EXPECT_EQ(stored.value("windowHeight").toDouble(), c.size.height());
    }
}

TEST(OrvellaWindow, FullScreenHidesTheCloseButtonAndAResizeGoesOnMakingThumbnails)
{
    HostedXTension hosted;
    runWindow([&](OrvellaNib& nib) {
        MainWindow& window = nib.session().mainWindow();
        // The pause is set by hand so that only the resize can clear it. The size has to change,
        // since Qt sends no resize event for an equal size, and processEvents lets the event
        // arrive before the check.
        gPauseThumbnailGeneration = true;
        window.resize(window.size() + QSize(40, 20));
        QApplication::processEvents();
        EXPECT_FALSE(gPauseThumbnailGeneration);

        window.showFullScreen();
        // Window state changes reach the widget as events, so the flag is waited for.
        EXPECT_TRUE(testsupport::waitUntil(
            [&] { return !window.windowFlags().testFlag(Qt::WindowCloseButtonHint); }));
        EXPECT_FALSE(window.resetWindowSizeButton()->isEnabled());
        EXPECT_TRUE(window.isFullScreen());
        // Changing the window flags of a shown widget can hide it in Qt, and a hidden window would
        // lose its modal state. The checks here and after showNormal make sure that the window
        // comes through both flag changes shown and modal.
        EXPECT_EQ(QApplication::activeModalWidget(), &window) << "still the modal window";

        window.showNormal();
        EXPECT_TRUE(testsupport::waitUntil(
            [&] { return window.windowFlags().testFlag(Qt::WindowCloseButtonHint); }));
        EXPECT_TRUE(window.resetWindowSizeButton()->isEnabled());
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(nib.window().isRunningModally());
    });
}

TEST(OrvellaWindow, OpensAgainAfterClosingAndReadsTheLayoutAnew)
{
    const StoredPreferences saved { QVariant() }; // none kept once done
    HostedXTension hosted;
    qint64 first = 0;
    // The count has to be copied while the window is open: closing it frees the lists, and the
    // global is zero once runWindow returns.
    runWindow([&](OrvellaNib&) { first = G_FULLPICCOUNT; });
    const qsizetype removed = hosted.current().removeBoxesIf(
        [](const sim::quarkxpress::Box& box) { return box.picture.has_value(); });
    // If the layout had held no picture boxes, the zero count expected below would prove nothing
    // about a new read.
    ASSERT_GT(removed, 0);
    runWindow([&](OrvellaNib&) {
        EXPECT_GT(first, 0);
        EXPECT_EQ(G_FULLPICCOUNT, 0);
    });
}

TEST(OrvellaWindow, LayoutsPopUpSwitchesTheHostsLayout)
{
    const StoredPreferences saved { QVariant() }; // none kept once done
    HostedXTension hosted;
    runWindow([&](OrvellaNib& nib) {
        QComboBox* popUp = nib.session().mainWindow().documentsPopUp();
        // One title item and the example's two layouts. Item 0 repeats the current layout's name,
        // so layout n is at index n, counting from 1.
        ASSERT_EQ(popUp->count(), 3);
        EXPECT_EQ(popUp->itemText(0), "Print"); // the title shows the current layout
        EXPECT_EQ(popUp->itemText(1), "Print");
        EXPECT_EQ(popUp->itemText(2), "Web");
        EXPECT_EQ(popUp->itemData(1, Qt::CheckStateRole), Qt::Checked);
        const qint64 printCount = G_FULLPICCOUNT;

        // Emitting the signal reaches the connected slots without changing the combo box's own
        // index. Index 0 stands for no layout, so neither the host's layout nor the lists may
        // change.
        emit popUp->activated(0); // the title item
        EXPECT_EQ(hosted.current().name, "Print");
        EXPECT_EQ(G_FULLPICCOUNT, printCount);

        emit popUp->activated(2);
        EXPECT_EQ(hosted.current().name, "Web");
        EXPECT_EQ(G_DOCSTATUS.documentName, "Web");
        EXPECT_EQ(popUp->itemText(0), "Web");
        EXPECT_EQ(popUp->itemData(2, Qt::CheckStateRole), Qt::Checked);
        EXPECT_EQ(popUp->itemData(1, Qt::CheckStateRole), Qt::Unchecked);
        // This relies on the example's two layouts having different numbers of pictures; with
        // equal numbers a correct switch would fail here.
        EXPECT_NE(G_FULLPICCOUNT, printCount);
    });
}

TEST(OrvellaWindow, LayoutsPopUpListsTheFirst999Layouts)
{
    const StoredPreferences saved { QVariant() }; // none kept once done
    // Started without a project, so the one built below is the only one open.
    HostedXTension hosted(HostedXTension::Example::closed);
    sim::quarkxpress::Project project;
    project.name = QStringLiteral("Many.qxp");
    // Two layouts more than the pop-up takes, so the limit is passed and not just met.
    for (int i = 1; i <= 1001; ++i) {
        sim::quarkxpress::Layout layout;
        layout.name = QStringLiteral("Layout %1").arg(i);
        layout.setSpreads({ { { sim::quarkxpress::Page {} } } });
        project.layouts.append(layout);
    }
    hosted.host->openProject(std::move(project));
    runWindow([](OrvellaNib& nib) {
        // The host's own count is not cut: it stays 1001 while the number of listed layouts stops
        // at 999. With the title item the pop-up has 1000 entries, and its last index, 999, holds
        // Layout 999.
        EXPECT_EQ(gQuarkLayoutCount, 1001);
        EXPECT_EQ(G_NUMBEROFDOCUMENTS, 999);
        QComboBox* popUp = nib.session().mainWindow().documentsPopUp();
        ASSERT_EQ(popUp->count(), 1000);
        EXPECT_EQ(popUp->itemText(999), "Layout 999");
        EXPECT_EQ(popUp->itemText(0), "Layout 1");
    });
}

TEST(OrvellaWindow, WithoutALayoutNothingIsReadAndTheLayoutControlsAreOff)
{
    const StoredPreferences saved { QVariant() }; // none kept once done
    HostedXTension hosted(HostedXTension::Example::closed);
    OrvellaNib& nib = hostedNib();
    MainWindow& window = nib.session().mainWindow();
    // Queued before the window is opened, because invokeOrvella returns only when the modal run
    // ends; the timer fires inside that run. Only EXPECTs are used before the click: a failed
    // ASSERT would leave the lambda early, Done would not be clicked and the window would stay
    // open.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(gQuarkLayoutCount, 0);
        EXPECT_EQ(G_FULLPICCOUNT, 0);
        EXPECT_FALSE(window.documentsPopUp()->isEnabled());
        EXPECT_FALSE(window.selectPopUp()->isEnabled());
        EXPECT_FALSE(window.reloadPictureListButton()->isEnabled());
        window.doneButton()->click();
    });
    // The menu item is off; the window is opened as the item would open it.
    nib.window().invokeOrvella();
    EXPECT_FALSE(window.isVisible());
}

TEST(OrvellaWindow, NoReloadWhileASearchReadsTheLists)
{
    const StoredPreferences saved { QVariant() }; // none kept once done
    HostedXTension hosted;
    runWindow([&](OrvellaNib& nib) {
        MainWindow& window = nib.session().mainWindow();
        ASSERT_GT(G_FULLPICCOUNT, 0);
        const QString marker = QStringLiteral("read by the search");
        // A reload builds the records again and loses this text, so finding it afterwards shows
        // that the list was left alone.
        G_FULLPICLIST[0].statusText = marker;
        const struct {
            const char* reload;
            std::function<void()> run;
        } reloads[] = {
            { "reload button", [&] { window.reloadPictureListButton()->click(); } },
            { "tool or option", [&] { nib.window().updateOrvella(); } },
            { "layouts pop-up", [&] { emit window.documentsPopUp()->activated(2); } },
        };
        // No search runs here; the flag alone must hold off all three ways to reload.
        gSearchInProgress = true;
        for (const auto& r : reloads) {
            r.run();
            EXPECT_EQ(G_FULLPICLIST[0].statusText, marker) << r.reload;
        }
        // The pop-up's choice of Web must be refused as a whole. If the host switched while the
        // lists stayed, they would describe a layout that is no longer current.
        EXPECT_EQ(hosted.current().name, "Print");
        gSearchInProgress = false;
        // The counter-check: with the flag cleared, a call that was refused above replaces the
        // record, so the marker survived because of the flag and not because reloads keep it.
        nib.window().updateOrvella();
        EXPECT_NE(G_FULLPICLIST[0].statusText, marker);
    });
}

TEST(OrvellaWindow, SelectionKeptByBoxIDAcrossAReload)
{
    const StoredPreferences saved { QVariant() }; // none kept once done
    HostedXTension hosted;
    // Starts with nothing selected in the host, so the two rows chosen below are the whole
    // selection.
    hosted.current().selection.clear();
    runWindow([&](OrvellaNib& nib) {
        MainWindow& window = nib.session().mainWindow();
        // Rows 2 and 3 get selected and row 0 is removed, so four rows are the least that will do.
        ASSERT_GE(G_DISPLAYPICCOUNT, 4);
        QItemSelectionModel* rows = window.listTableView()->selectionModel();
        const QAbstractItemModel* model = window.listTableView()->model();
        // Select without Clear adds the second row to the first. The Rows flag takes in every
        // column, which selectedRows() needs, since it returns only rows that are selected
        // throughout.
        for (const int row : { 2, 3 })
            rows->select(
                model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const std::vector<qint64> chosen = selectedDisplayIDs();
        ASSERT_EQ(chosen.size(), 2u);

        // A box before them is gone: the same boxes now sit in other rows.
        const auto firstShown = sim::quarkxpress::BoxId(DisplayPictureListRecords()[0].pictureID);
        // With row 0 gone, the boxes from rows 2 and 3 move up to rows 1 and 2. A selection
        // restored by row number would pick the wrong boxes.
        hosted.current().removeBoxesIf(
            [firstShown](const sim::quarkxpress::Box& box) { return box.id == firstShown; });
        window.reloadPictureListButton()->click();

        EXPECT_EQ(selectedDisplayIDs(), chosen);
        std::vector<qint64> selectedRows;
        // The view's selection is checked apart from the records' selected flags, as the two could
        // disagree after a reload. selectedRows() promises no order, so both id lists are sorted
        // before they are compared.
        for (const QModelIndex& index : rows->selectedRows())
            selectedRows.push_back(DisplayPictureListRecords()[index.row()].pictureID);
        std::sort(selectedRows.begin(), selectedRows.end());
        std::vector<qint64> sortedChosen = chosen;
        std::sort(sortedChosen.begin(), sortedChosen.end());
        EXPECT_EQ(selectedRows, sortedChosen);
        EXPECT_EQ(window.pictureCountTextField()->text(),
            QStringLiteral("Displaying %1 pictures; 2 selected").arg(G_DISPLAYPICCOUNT));
    });
}

TEST(OrvellaWindow, ListSelectionChangesWhileTheGridIsShownChangeNoPicture)
{
    const StoredPreferences saved { QVariant() }; // none kept once done
    HostedXTension hosted;
    hosted.current().selection.clear();
    runWindow([&](OrvellaNib& nib) {
        MainWindow& window = nib.session().mainWindow();
        QItemSelectionModel* rows = window.listTableView()->selectionModel();
        const QAbstractItemModel* model = window.listTableView()->model();
        // With the list shown, selecting a row marks its record; this gives the one id that must
        // stay the only one.
        rows->select(model->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const std::vector<qint64> chosen = selectedDisplayIDs();
        ASSERT_EQ(chosen.size(), 1u);
        window.viewMatrix()->button(1)->click();
        ASSERT_FALSE(window.gridTableView()->isHidden());
        // The list's selection model still takes the row while the grid is shown, but the change
        // must not reach the records.
        rows->select(model->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        EXPECT_EQ(selectedDisplayIDs(), chosen);
    });
}

TEST(OrvellaWindow, DeactivationFreesThePictureLists)
{
    const StoredPreferences saved { QVariant() }; // none kept once done
    // Held by pointer so that the host can be ended in the middle of the test and the globals read
    // afterwards.
    auto hosted = std::make_unique<HostedXTension>();
    // Fills the lists without opening the window, so that closing a window cannot be what empties
    // them.
    hostedNib().window().runFullIQuarkAndDocumentLoading();
    ASSERT_GT(G_FULLPICCOUNT, 0);
    hosted.reset();
    EXPECT_EQ(G_FULLPICCOUNT, 0);
    EXPECT_TRUE(G_FULLPICLIST.empty());
}

} // namespace
} // namespace xtension::test
