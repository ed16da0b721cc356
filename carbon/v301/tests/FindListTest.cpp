// The missing-picture search of Orvella301's main dialog over two volumes the test makes: all
// volumes or one, none found, the stop-after limit, a stored pop-up row that names no volume,
// the path pop-up on the second click only, and a missing picture relinked from its found row
// through the Relink dialog.
#include "carbon/v301/FindList.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/tests/PictureFileFixtures.h"
#include "carbon/v301/FoundFileSelection.h"
#include "carbon/v301/MainDialogItems.h"
#include "carbon/v301/tests/HostedOrvella301.h"
#include "carbon/v5/tests/ScanFixture.h"
#include "platform/filemanager/FileManagerState.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/Printers.h"
#include "tests/support/ScriptedAlerts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace carbon::v301 {
namespace {

using carbon::test::click;
using carbon::test::HostedOrvella301;
using carbon::test::whileDialogShows;
using xtkit::XTOp;

// Item n of a dialog is the widget named "itemN", so id 5 looks up "item5". A missing item or one
// of another widget type records a failure and still returns null, so a test that should stop
// there asserts the pointer itself.
template <typename Widget> Widget* itemOf(QWidget& window, int id)
{
    auto* widget = window.findChild<Widget*>(QStringLiteral("item%1").arg(id));
    EXPECT_NE(widget, nullptr) << "item " << id;
    return widget;
}

QStringList rowsOf(const QTreeWidget& list, int column)
{
    QStringList rows;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        rows << list.topLevelItem(row)->text(column);
    return rows;
}

// setCurrentIndex does not emit activated, the signal Qt keeps for a choice made by the user, so
// it is emitted by hand to reach what is connected to it.
void choosePopUpRow(QComboBox& popup, int row)
{
    popup.setCurrentIndex(row);
    emit popup.activated(row);
}

// The volumes pop-up's row chosen (0 all volumes), the name typed and Return pressed.
void find(QWidget& window, const QString& name, int volumeRow = 0)
{
    // The row is set before the name because Return starts the search, which must already see the
    // volume chosen.
    choosePopUpRow(*itemOf<QComboBox>(window, item::Volumes), volumeRow);
    auto* field = itemOf<QLineEdit>(window, item::SearchName);
    field->setText(name);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the search has run when find returns and
    // the tests can read the list at once.
    QApplication::sendEvent(field, &press);
}

// A press (and release) on the found list's row, in its path column.
void pressPathColumn(QTreeWidget& list, int row)
{
    // Column 2 is the path column. visualRect answers in viewport coordinates, which is why both
    // events go to the viewport and not to the list.
    const QRect cell = list.visualRect(list.model()->index(row, 2));
    const QPointF at = cell.center();
    QMouseEvent press(QEvent::MouseButtonPress, at, list.viewport()->mapToGlobal(at),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The button that changed is still the left one, but none is held any more once it is
    // released.
    QMouseEvent release(QEvent::MouseButtonRelease, at, list.viewport()->mapToGlobal(at),
        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &press);
    QApplication::sendEvent(list.viewport(), &release);
}

// Two volumes, Alpha and Beta, each holding harbour pictures, and a layout whose first picture
// lies missing where Alpha's was moved from.
struct TwoVolumes {
    // Gamma's file is always written to disk; `third` only decides whether its folder is also
    // mounted as a volume and so can be searched.
    explicit TwoVolumes(bool third = false)
    {
        const QByteArray tiff = carbon::test::TIFFBytes({ true, 1, 2, 2, { { 300, 1 } }, {} });
        for (const char* file :
            { "alpha/moved/Lost Harbour.tif", "alpha/kept.tif", "beta/Harbour copy.tif",
                "beta/old/harbour-2.tif", "beta/notes.txt", "gamma/harbour 3.tif" })
            tree.add(file, tiff);
        std::vector<filemanager::Volume> mounted
            = { { tree.path("alpha"), "Alpha" }, { tree.path("beta"), "Beta" } };
        if (third)
            mounted.push_back({ tree.path("gamma"), "Gamma" });
        // The volume table is shared by the whole process. It is set before the host starts, so
        // that the host and the XTension see these volumes from the beginning.
        filemanager::setVolumeTable(filemanager::VolumeTable(mounted));
        hosted = std::make_unique<HostedOrvella301>(HostedOrvella301::Example::closed);
        // Box 1 links to alpha/Lost Harbour.tif, which is never written; the file of that name
        // lies in alpha/moved. Box 2's file is where its link says.
        v5::test::OpenLayoutOfBoxes(*hosted->host, tree,
            { v5::test::PictureBox(tree, 1, 1, "alpha/Lost Harbour.tif", "TIFF"),
                v5::test::PictureBox(tree, 2, 1, "alpha/kept.tif", "TIFF") });
    }
    ~TwoVolumes()
    {
        // The host goes first, while the test's volumes are still mounted. Left to the member's
        // own destruction, it would outlive the table reset on the next line.
        hosted.reset();
        filemanager::resetVolumeTable();
    }
    void whileMainDialogShows(const std::function<void(QWidget&)>& during)
    {
        whileDialogShows(
            *hosted->host, [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, 0, 0); }, during);
    }
    // Both the box and its picture are dereferenced unchecked, so the id must be that of a picture
    // box in the current layout.
    QString boxPath(boxid32 id) const
    {
        return hosted->host->documents().currentLayout()->findBox(id)->picture->path;
    }

    testsupport::FixtureTree tree;
    // Held by pointer so that it can be made after the volume table is set, and declared after the
    // tree so that the files outlive the host.
    std::unique_ptr<HostedOrvella301> hosted;
};

TEST(Orvella301FindList, FindsOnAllVolumesOrTheOneChosenEachUpToTheStopAfterLimit)
{
    // The limit counts for each volume, not for the whole search: in the last case a limit of 1
    // still gives two rows, one from Alpha and one from Beta.
    const struct {
        int volumeRow; // of the pop-up: 0 all, 2 Alpha, 3 Beta
        std::int32_t stopAfter;
        QStringList volumes;
        QStringList names;
    } cases[] = {
        { 0, 90, { "Alpha", "Beta", "Beta" },
            { "Lost Harbour.tif", "Harbour copy.tif", "harbour-2.tif" } },
        { 3, 90, { "Beta", "Beta" }, { "Harbour copy.tif", "harbour-2.tif" } },
        { 0, 1, { "Alpha", "Beta" }, { "Lost Harbour.tif", "Harbour copy.tif" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volumeRow);
        TwoVolumes volumes;
        testsupport::ScriptedAlerts alerts;
        // Set before the dialog opens, so that the search runs with the case's own limit.
        UserPrefs().setInteger(PrefItem::stopAfterLimit, c.stopAfter);
        volumes.whileMainDialogShows([&](QWidget& window) {
            auto* popup = itemOf<QComboBox>(window, item::Volumes);
            auto* found = itemOf<QTreeWidget>(window, item::FoundList);
            ASSERT_TRUE(popup && found);
            // The rows are All Volumes, a separator, Alpha and Beta, so the volume at index n of
            // the table stands at row n + 2: Beta is index 1 and row 3.
            ASSERT_EQ(popup->count(), 4);
            EXPECT_EQ(popup->itemText(0), "All Volumes");
            EXPECT_EQ(popup->itemText(3), "Beta");
            // Without its first letter the name is contained in both "Harbour" and "harbour",
            // while kept.tif and notes.txt stay out.
            find(window, "arbour", c.volumeRow);
            EXPECT_EQ(Setting(PrefItem::selectedVolumeRow), c.volumeRow);
            QStringList volumeColumn = rowsOf(*found, 0);
            QStringList nameColumn = rowsOf(*found, 1);
            EXPECT_EQ(volumeColumn, c.volumes);
            EXPECT_EQ(nameColumn, c.names);
            // The path column's text is two spaces in each row; what the user sees there is the
            // icon checked next.
            EXPECT_EQ(rowsOf(*found, 2), QStringList(c.names.size(), "  "));
            EXPECT_FALSE(found->topLevelItem(0)->icon(2).isNull()) << "the path pop-up's mark";
            for (const QString& kind : rowsOf(*found, 3))
                EXPECT_FALSE(kind.isEmpty());
            EXPECT_EQ(Setting(PrefItem::matchCount), c.names.size());
            EXPECT_EQ(itemOf<QLabel>(window, item::SearchLine)->text(),
                QString("Found: %1, errors: 0").arg(c.names.size()));
            EXPECT_EQ(alerts.beeps, 0);
            EXPECT_TRUE(itemOf<QWidget>(window, item::Find)->isEnabled());
            // Only the first case is pictured. The limit is tested too because the last case also
            // searches all volumes and would overwrite the file.
            if (c.volumeRow == 0 && c.stopAfter == 90) {
                found->setCurrentItem(found->topLevelItem(0));
                QApplication::processEvents();
                window.grab().save(
                    QDir(testsupport::screenshotsFolder()).filePath("orvella301-search.png"));
            }
        });
    }
}

TEST(Orvella301FindList, NoMatchOrNoNameBeepsAndTheButtonsNeedAMatch)
{
    TwoVolumes volumes;
    testsupport::ScriptedAlerts alerts;
    volumes.whileMainDialogShows([&](QWidget& window) {
        auto* found = itemOf<QTreeWidget>(window, item::FoundList);
        auto* status = itemOf<QLabel>(window, item::SearchLine);
        // Only one file matches, which gives a known list and status to compare with after the
        // empty search.
        find(window, "harbour-2");
        ASSERT_EQ(found->topLevelItemCount(), 1);
        const QString before = status->text();
        find(window, "");
        EXPECT_EQ(alerts.beeps, 1) << "an empty name only beeps";
        EXPECT_EQ(found->topLevelItemCount(), 1);
        EXPECT_EQ(status->text(), before);
        found->setCurrentItem(found->topLevelItem(0));
        EXPECT_TRUE(itemOf<QWidget>(window, item::RevealFound)->isEnabled())
            << "the row shown still has its match";

        find(window, "nowhere");
        // The beeps add up over the test: one for the empty name and one for this search without a
        // match.
        EXPECT_EQ(alerts.beeps, 2);
        EXPECT_EQ(found->topLevelItemCount(), 0);
        EXPECT_EQ(status->text(), "Found: 0, errors: 0");
        for (const int id : { item::Relink, item::RevealFound, item::OpenFound })
            EXPECT_FALSE(itemOf<QWidget>(window, id)->isEnabled()) << id;

        // A match selected: reveal and open; relink only with one picture selected.
        find(window, "Harbour");
        auto* pictures = itemOf<QTreeWidget>(window, 5);
        // Selects both pictures of the layout, which rules out relinking but leaves revealing and
        // opening possible.
        pictures->selectAll();
        found->setCurrentItem(found->topLevelItem(0));
        EXPECT_TRUE(itemOf<QWidget>(window, item::RevealFound)->isEnabled());
        EXPECT_TRUE(itemOf<QWidget>(window, item::OpenFound)->isEnabled());
        EXPECT_FALSE(itemOf<QWidget>(window, item::Relink)->isEnabled());
        pictures->setCurrentItem(pictures->topLevelItem(0));
        // Another row than before, because making the current row current again would send no
        // change from which the buttons could be set anew.
        found->setCurrentItem(found->topLevelItem(1));
        EXPECT_TRUE(itemOf<QWidget>(window, item::Relink)->isEnabled());
    });
}

// Esc pressed once the first volume gave its match: the volumes after the next check are not
// searched, what was found stays, and a search that found something does not beep.
TEST(Orvella301FindList, ACancelKeepsTheMatchesFoundSoFar)
{
    // The third volume is what the cancel must spare: the match in Alpha triggers it and Gamma is
    // the last to be searched.
    TwoVolumes volumes(true);
    testsupport::ScriptedAlerts alerts;
    volumes.whileMainDialogShows([&](QWidget& window) {
        auto* found = itemOf<QTreeWidget>(window, item::FoundList);
        // The Escape is posted to a widget of its own, so the dialog is not the receiver of the
        // key and should stay open.
        QWidget target;
        QTimer watch;
        // find does not return until the search ends, so this runs only when the search itself
        // lets events through. It waits until the first match is in the list.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (found->topLevelItemCount() == 0)
                return;
            // Stopped first, so that a single Escape is posted. The event is made with new because
            // the event queue takes ownership of it.
            watch.stop();
            QCoreApplication::postEvent(
                &target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        });
        watch.start(0);
        find(window, "arbour");
        const QStringList searched = rowsOf(*found, 0);
        ASSERT_FALSE(searched.isEmpty());
        EXPECT_EQ(searched.first(), "Alpha");
        // Beta is left open: whether it was still searched depends on where the key was noticed.
        // Only Gamma must be absent.
        EXPECT_FALSE(searched.contains("Gamma")) << "the cancel ends the whole Find";
        EXPECT_EQ(itemOf<QLabel>(window, item::SearchLine)->text(),
            QString("Found: %1, errors: 0").arg(searched.size()));
        EXPECT_EQ(alerts.beeps, 0);
        EXPECT_TRUE(window.isVisible());
    });
}

// A stored row of the separator or past the volumes opens on All Volumes.
TEST(Orvella301FindList, AStoredRowThatNamesNoVolumeOpensOnAllVolumes)
{
    // Row 1 is the separator and row 4 is one past Beta, so both fall back to 0. Row 3 is a real
    // volume and shows that a valid row is kept.
    for (const std::int64_t stored : { 1, 4, 3 }) {
        TwoVolumes volumes;
        volumes.whileMainDialogShows([&](QWidget& window) {
            // The calls below come from the test and not from an event of the dialog, so the main
            // dialog is made the current one for this scope.
            const CurrentDialog main(g_orvelladlgid);
            SetSetting(PrefItem::selectedVolumeRow, stored);
            LoadVolumesPopUp();
            const std::int64_t kept = stored == 3 ? 3 : 0;
            EXPECT_EQ(Setting(PrefItem::selectedVolumeRow), kept) << stored;
            EXPECT_EQ(itemOf<QComboBox>(window, item::Volumes)->currentIndex(), kept);
        });
    }
}

TEST(Orvella301FindList, ThePathPopUpOpensOnTheSecondClickOfTheRow)
{
    TwoVolumes volumes;
    testsupport::ScriptedAlerts alerts;
    volumes.whileMainDialogShows([&](QWidget& window) {
        auto* found = itemOf<QTreeWidget>(window, item::FoundList);
        find(window, "harbour-2");
        ASSERT_EQ(found->topLevelItemCount(), 1);
        QStringList shown;
        int popUps = 0;
        QTimer watch;
        // The pop-up holds up the press that opens it until it closes. The timer therefore has to
        // read the menu and dismiss it from within; without the Escape the second press would not
        // return.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            ++popUps;
            // The texts are copied before the Escape, since the menu need not outlive it.
            for (const QAction* row : menu->actions())
                shown << row->text();
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(menu, &escape);
        });
        watch.start(5);
        pressPathColumn(*found, 0);
        EXPECT_TRUE(found->topLevelItem(0)->isSelected());
        EXPECT_EQ(popUps, 0) << "the first click only selects the row";
        pressPathColumn(*found, 0);
        EXPECT_EQ(popUps, 1);
        ASSERT_GE(shown.size(), 3);
        // Only the last three rows are compared: the volume, the folder and the file, in that
        // order.
        EXPECT_EQ(shown.mid(shown.size() - 3), (QStringList { "Beta", "old", "harbour-2.tif" }));
        EXPECT_EQ(alerts.beeps, 0) << "a pop-up dismissed reveals nothing";
        const CurrentDialog main(g_orvelladlgid);
        ASSERT_NE(SelectedFoundMatch(), nullptr);
        // Counted from 0, the number of rows is the first row past the end.
        HandleFoundPathPopUpSelection(int(shown.size()));
        EXPECT_EQ(alerts.beeps, 1) << "a row past the path beeps";
    });
}

TEST(Orvella301FindList, AMissingPictureIsRelinkedToItsFoundFileThroughTheRelinkDialog)
{
    TwoVolumes volumes;
    volumes.whileMainDialogShows([&](QWidget& window) {
        auto* pictures = itemOf<QTreeWidget>(window, 5);
        auto* found = itemOf<QTreeWidget>(window, item::FoundList);
        find(window, "Lost Harbour");
        ASSERT_EQ(found->topLevelItemCount(), 1);
        QTreeWidgetItem* lost = nullptr;
        // A record and its line in the picture list share one row number, so the missing picture
        // is found by its facts and selected by its row.
        for (int row = 0; row < pictures->topLevelItemCount(); ++row) {
            if (Records().facts(row).linkStatus == XT_CARBON_MISSING)
                lost = pictures->topLevelItem(row);
        }
        ASSERT_NE(lost, nullptr);
        pictures->setCurrentItem(lost);
        found->setCurrentItem(found->topLevelItem(0));
        {
            // The inner block ends the main dialog's turn as current before the click below opens
            // another dialog.
            const CurrentDialog main(g_orvelladlgid);
            EXPECT_EQ(SelectedFoundFile(), volumes.tree.path("alpha/moved/Lost Harbour.tif"));
        }
        // The click does not return while the Relink dialog is open, so its checks run in a
        // second, nested whileDialogShows.
        whileDialogShows(
            *volumes.hosted->host, [&] { click(itemOf<QWidget>(window, item::Relink)); },
            [&](QWidget& relink) {
                EXPECT_EQ(itemOf<QLabel>(relink, 8)->text(), "Lost Harbour.tif");
                click(itemOf<QWidget>(relink, 1));
            });
    });
    // Read after both dialogs have closed. Box 2 was neither missing nor selected and must keep
    // its link.
    EXPECT_EQ(volumes.boxPath(1), volumes.tree.path("alpha/moved/Lost Harbour.tif"));
    EXPECT_EQ(volumes.boxPath(2), volumes.tree.path("alpha/kept.tif"));
}

} // namespace
} // namespace carbon::v301
