// Orvella6ID's window as its users work it, through its real nib, glue and the script
// CalledMethods as built, against the simulated InDesign CC 2014 served from a thread of the
// test's process: the first start, the grid's clicks by the keys held, its red frames, the
// thumbnails InDesign exports, the field form's print setting and show in document, the
// update controls and the preferences written at quit.
#include "browser/core/BrowserGlobals.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"
#include "browser/options/OptionsAndPreferences.h"
#include "browser/options/OptionsSheet.h"
#include "browser/options/UpdateControls.h"
#include "browser/thumbnails/ThumbnailRules.h"
#include "browser/thumbnails/ThumbnailView.h"
#include "browser/tools/Menu.h"
#include "browser/tools/info/InfoPanelView.h"
#include "browser/tools/info/LeftPanel.h"
#include "browser/tools/info/XTAttributeFieldsPanel.h"
#include "browser/views/GridGeometry.h"
#include "browser/views/PictureGridView.h"
#include "browser/window/ContextMenuModel.h"
#include "browser/window/ContextualMenu.h"
#include "indesign/testsupport/UtcEnglishTest.h"
#include "indesign/v6/tests/Orvella6Fixture.h"
#include "platform/carbon/KeyMap.h"
#include "platform/carbon/MacVirtualKeys.h"
#include "platform/cfprefs/CFPreferences.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedAlerts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace e2e6 {
namespace {

using testsupport::waitUntil;

constexpr int kSamplePictures = 16;

using Orvella6Window = e2e::UtcEnglishTest;

void settle()
{
    QApplication::processEvents();
}

void saveScreenshot(QWidget& window, const QString& name)
{
    settle();
    EXPECT_TRUE(window.grab().save(testsupport::screenshotsFolder() + "/" + name));
}

std::vector<qint64> selectedDisplayIndexes()
{
    std::vector<qint64> selected;
    for (qint64 i = 0; i < G_DISPLAYPICCOUNT; ++i) {
        if (G_DISPLAYPICLIST[std::size_t(i)].selected)
            selected.push_back(i);
    }
    return selected;
}

// The display index of the first picture with that status.
qint64 firstWithStatus(qint64 status)
{
    for (qint64 i = 0; i < G_DISPLAYPICCOUNT; ++i) {
        if (G_DISPLAYPICLIST[std::size_t(i)].status == status)
            return i;
    }
    return -1;
}

// The graphic as InDesign holds it now.
sim::indesign::Graphic graphicInInDesign(Orvella6Fixture& f, qint64 id)
{
    sim::indesign::Graphic graphic;
    f.indesign.run([&](sim::indesign::Application& app) {
        if (const sim::indesign::Graphic* held
            = app.documentAt(0).value()->document.findGraphic(id))
            graphic = *held;
    });
    return graphic;
}

std::optional<qint64> shownInInDesign(Orvella6Fixture& f)
{
    std::optional<qint64> shown;
    f.indesign.run(
        [&](sim::indesign::Application& app) { shown = app.documentAt(0).value()->shownGraphic; });
    return shown;
}

// A left button press and release on the grid cell with the click's own modifiers, as the
// window system delivers them.
void clickGridCell(PictureGridView& grid, qint64 row, qint64 column, Qt::KeyboardModifiers event)
{
    const QPointF at = grid.cellFrame(row, column).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, grid.viewport()->mapToGlobal(at),
        Qt::LeftButton, Qt::LeftButton, event);
    QApplication::sendEvent(grid.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, grid.viewport()->mapToGlobal(at),
        Qt::LeftButton, Qt::NoButton, event);
    QApplication::sendEvent(grid.viewport(), &release);
}

// The example loaded and shown in the grid, its thumbnails small enough for all to be in sight.
void startInTheGrid(Orvella6Fixture& f)
{
    f.start();
    f.mainWindow.show();
    Globals::setPreferenceValue("gridViewRowSize", qint64(150));
    f.session.actions().list.selectView(1);
    settle();
}

// Runs the event loop until every thumbnail in sight is drawn: exported by InDesign, rendered
// from its own file, or failed.
bool thumbnailsMade(Orvella6Fixture& f)
{
    return waitUntil(
        [&] {
            if (f.session.thumbnails().isThumbCreationInProgress()
                || gMustCallCreateThumbnailsIfNeeded)
                return false;
            for (qint64 i = 0; i < G_DISPLAYPICCOUNT; ++i) {
                const qint64 state = G_DISPLAYPICLIST[std::size_t(i)].thumbnailState;
                if (state == kThumbnailNone || state == kThumbnailRequested
                    || state == kThumbnailExported)
                    return false;
            }
            return true;
        },
        20000);
}

// A first start: the window 1022 × 822 points, TIFF and EPS headers not read; at quit the
// preferences are the 113 keys, with the updater's settings beside them.
TEST_F(Orvella6Window, AFirstStartAndTheQuitAfterIt)
{
    Orvella6Fixture f;
    f.start();
    f.mainWindow.show();
    settle();
    EXPECT_EQ(f.mainWindow.size(), QSize(1022, 822));
    EXPECT_EQ(Globals::preferenceValue("readAdditionalTIFFInfo"), QVariant(false));
    EXPECT_EQ(Globals::preferenceValue("readAdditionalEPSInfo"), QVariant(false));

    f.updater.setAutomaticallyChecksForUpdates(true);
    f.window.cleanUpBeforeTerminating();
    CFPreferencesAppSynchronize(kTestBundleIdentifier);
    const QVariantMap stored
        = CFPreferencesCopyAppValue("Preferences", kTestBundleIdentifier).toMap();
    EXPECT_EQ(stored.size(), 113);
    EXPECT_FALSE(stored.contains("showTools"));
    EXPECT_EQ(
        CFPreferencesCopyAppValue("automaticUpdateChecks", kTestBundleIdentifier), QVariant(true));
}

// The grid takes the keys physically held, not the click's modifiers; a click past the last
// picture clears the selection; a click whose button is up by the time it is handled does
// nothing.
TEST_F(Orvella6Window, GridClicksTakeTheKeysHeld)
{
    Orvella6Fixture f;
    startInTheGrid(f);
    ASSERT_EQ(G_DISPLAYPICCOUNT, kSamplePictures);
    PictureGridView& grid = *f.mainWindow.gridTableView();
    const qint64 perRow = G_GRIDVIEW_THUMBSPERROW;
    ASSERT_GE(perRow, 3);
    const auto cell = [perRow](qint64 index) {
        return std::pair { index / perRow, index % perRow };
    };

    const struct {
        const char* description;
        std::vector<qint64> before;
        qint64 clicked; // a display index; -1 past the last picture
        std::vector<UInt8> held;
        Qt::KeyboardModifiers event;
        std::vector<qint64> after;
    } cases[] = {
        { "plain click", { 0, 1 }, 2, {}, {}, { 2 } },
        { "the click's Ctrl without Command held", { 0 }, 2, {}, Qt::ControlModifier, { 2 } },
        { "the click's Shift without Shift held", { 0 }, 2, {}, Qt::ShiftModifier, { 2 } },
        { "Shift held, the click without it", { 1 }, 4, { kVK_Shift }, {}, { 1, 2, 3, 4 } },
        { "Shift held above the first", { 3, 5 }, 1, { kVK_Shift }, {}, { 1, 2, 3, 4, 5 } },
        { "Command held toggles one on", { 1 }, 3, { kVK_Command }, {}, { 1, 3 } },
        { "Command held toggles one off", { 1, 3 }, 3, { kVK_Command }, {}, { 1 } },
        { "Command and Shift held: Command", { 1 }, 4, { kVK_Command, kVK_Shift }, {}, { 1, 4 } },
        { "past the last picture", { 1, 2 }, -1, { kVK_Command }, {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        DeselectAllListRows();
        for (const qint64 index : c.before)
            SetListMultiSelectionExtended(index, 1);
        SetHeldKeysForTesting(c.held);
        const auto [row, column] = c.clicked >= 0
            ? cell(c.clicked)
            : std::pair { (kSamplePictures - 1) / perRow, perRow - 1 };
        clickGridCell(grid, row, column, c.event);
        EXPECT_EQ(selectedDisplayIndexes(), c.after);
        // The full list follows, and so does the panel.
        EXPECT_EQ(CountSelectedRows(), qint64(c.after.size()));
    }
    SetHeldKeysForTesting(std::nullopt);
    ASSERT_EQ(kSamplePictures % perRow == 0, false) << "the last cell must be past the pictures";

    // Handled once the button is up again: nothing happens.
    DeselectAllListRows();
    emit grid.cellClicked(0, 0, {});
    EXPECT_TRUE(selectedDisplayIndexes().empty());
}

// The exported thumbnails of the example's missing, embedded and no-disk pictures, and the
// grid with a selection: red 4-point frames, no fill.
TEST_F(Orvella6Window, TheGridShowsWhatInDesignExportedAndFramesTheSelectionInRed)
{
    Orvella6Fixture f;
    startInTheGrid(f);
    ASSERT_TRUE(thumbnailsMade(f));
    ASSERT_TRUE(G_TEMPFOLDERPATH);
    for (const qint64 status : { 1, 3, 4 }) {
        const qint64 index = firstWithStatus(status);
        ASSERT_GE(index, 0) << status;
        // The full list keeps what was exported; the display record is cached once drawn.
        const picinfo& record = G_FULLPICLIST[std::size_t(
            GetIndexInFullPictureListByPictureID(G_DISPLAYPICLIST[std::size_t(index)].pictureID))];
        EXPECT_EQ(record.thumbnailState, kThumbnailExported) << status;
        EXPECT_TRUE(QFileInfo(QDir(*G_TEMPFOLDERPATH).filePath(record.thumbnailFile)).isFile())
            << record.thumbnailFile.toStdString();
    }
    const qint64 noDisk = firstWithStatus(4);
    const qint64 fullIndex
        = GetIndexInFullPictureListByPictureID(G_DISPLAYPICLIST[std::size_t(noDisk)].pictureID);
    EXPECT_EQ(G_FULLPICLIST[std::size_t(fullIndex)].thumbnailFile,
        QStringLiteral("nodisk_%1.jpg").arg(fullIndex + 1));
    // OK pictures come from their own files: InDesign exported nothing for them.
    const qint64 ok = firstWithStatus(0);
    EXPECT_NE(G_DISPLAYPICLIST[std::size_t(ok)].thumbnailState, kThumbnailExported);

    PictureGridView& grid = *f.mainWindow.gridTableView();
    const qint64 perRow = G_GRIDVIEW_THUMBSPERROW;
    clickGridCell(grid, 0, 1, {});
    {
        const ScopedHeldKeys command { kVK_Command };
        clickGridCell(grid, noDisk / perRow, noDisk % perRow, {});
    }
    EXPECT_EQ(f.mainWindow.pictureCountTextField()->text(), "Displaying 16 pictures; 2 selected");
    saveScreenshot(f.mainWindow, "orvella6-grid.png");

    // The selected picture's box is outlined in red, 4 points wide, and not filled; an
    // unselected one has no frame.
    const QImage shown = grid.viewport()->grab().toImage();
    const qint64 rowSize = Globals::preferenceValue("gridViewRowSize").toLongLong();
    const auto box = [&](qint64 index) {
        return GridCellLayoutFor(grid.cellFrame(index / perRow, index % perRow), rowSize)
            .pictureBox;
    };
    const auto isRed = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    const QRectF selected = box(1);
    for (const QPointF& edge : { QPointF(selected.center().x(), selected.top()),
             QPointF(selected.left(), selected.center().y()),
             QPointF(selected.center().x(), selected.bottom()) }) {
        EXPECT_TRUE(isRed(shown.pixelColor(edge.toPoint()))) << edge.x() << "," << edge.y();
        EXPECT_TRUE(isRed(shown.pixelColor((edge + QPointF(0, 1.5)).toPoint()))
            || isRed(shown.pixelColor((edge + QPointF(1.5, 0)).toPoint())));
    }
    EXPECT_FALSE(isRed(shown.pixelColor(
        (QPointF(selected.left(), selected.center().y()) + QPointF(5, 0)).toPoint())));
    // Below the thumbnail, inside the box: the grid's own background, no grey.
    EXPECT_EQ(shown.pixelColor(QPointF(selected.center().x(), selected.bottom() - 6).toPoint()),
        shown.pixelColor(QPointF(selected.center().x(), selected.bottom() + 30).toPoint()));
    const QRectF unselected = box(0);
    EXPECT_FALSE(
        isRed(shown.pixelColor(QPointF(unselected.center().x(), unselected.top()).toPoint())));
}

// The field form for a picture without a disk file: its preview exported by InDesign.
TEST_F(Orvella6Window, ThePanelOfAPictureWithoutADiskFile)
{
    Orvella6Fixture f;
    f.start();
    f.mainWindow.show();
    const qint64 noDisk = firstWithStatus(4);
    ASSERT_GE(noDisk, 0);
    SetListSelectionExtended(noDisk);
    QLabel& preview = *f.session.leftPanel().view().previewView();
    EXPECT_TRUE(waitUntil([&] { return !preview.pixmap().isNull(); }, 15000));
    xtension::XTAttributeFieldsPanel& fields = f.nib.attributeFields();
    EXPECT_EQ(fields.field(xtension::AttributeField::status)->text(), "❢ OK");
    EXPECT_TRUE(fields.finderLabelSwatch()->isHidden());
    EXPECT_TRUE(fields.suppressionPopUp()->isEnabled());
    saveScreenshot(f.mainWindow, "orvella6-no-disk-panel.png");
}

// The print setting of three selected pictures: the handler for each in display order, each
// followed by a re-read of that picture, and all three still selected.
TEST_F(Orvella6Window, ThePrintSettingOfThreeSelectedPictures)
{
    Orvella6Fixture f;
    f.start();
    ASSERT_EQ(G_DISPLAYPICCOUNT, kSamplePictures);
    const std::vector<qint64> chosen { 2, 5, 7 };
    std::vector<qint64> ids;
    DeselectAllListRows();
    for (const qint64 index : chosen) {
        SetListMultiSelectionExtended(index, 1);
        ids.push_back(G_DISPLAYPICLIST[std::size_t(index)].pictureID);
    }
    // At each re-read InDesign has already changed that picture, and not yet the next.
    std::vector<qint64> reread;
    std::vector<bool> suppressedWhenReread;
    std::vector<bool> nextStillPrinting;
    f.session.actions().window.traverseImages
        = [&, scan = f.session.actions().window.traverseImages](qint64 id, qint64 type) {
              if (type == 1) {
                  reread.push_back(id);
                  suppressedWhenReread.push_back(graphicInInDesign(f, id).nonprinting);
                  const auto next = std::find(ids.begin(), ids.end(), id) + 1;
                  nextStillPrinting.push_back(
                      next == ids.end() || !graphicInInDesign(f, *next).nonprinting);
              }
              scan(id, type);
          };
    QMenu& print = *f.nib.attributeFields().suppressionPopUp()->menu();
    print.actions().at(1)->trigger(); // Suppress Printout
    ASSERT_TRUE(waitUntil([&] { return reread.size() == 3; }));
    EXPECT_EQ(reread, ids);
    EXPECT_EQ(suppressedWhenReread, (std::vector<bool> { true, true, true }));
    EXPECT_EQ(nextStillPrinting, (std::vector<bool> { true, true, true }));
    std::vector<qint64> selectedIDs;
    for (const qint64 index : selectedDisplayIndexes())
        selectedIDs.push_back(G_DISPLAYPICLIST[std::size_t(index)].pictureID);
    std::sort(selectedIDs.begin(), selectedIDs.end());
    std::vector<qint64> expected = ids;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(selectedIDs, expected);
    // The list shows what InDesign holds, and printing again reaches InDesign too.
    for (const qint64 id : ids)
        EXPECT_TRUE(
            G_FULLPICLIST[std::size_t(GetIndexInFullPictureListByPictureID(id))].suppressed);
    print.actions().at(0)->trigger();
    ASSERT_TRUE(waitUntil([&] { return reread.size() == 6; }));
    for (const qint64 id : ids)
        EXPECT_FALSE(graphicInInDesign(f, id).nonprinting) << id;
}

// Show in document from the panel's button, the context menu and the double click: InDesign
// shows the first selected picture.
TEST_F(Orvella6Window, ShowInDocumentThreeWays)
{
    Orvella6Fixture f;
    f.start();
    ASSERT_EQ(G_DISPLAYPICCOUNT, kSamplePictures);
    const struct {
        const char* description;
        qint64 index;
        std::function<void()> show;
    } ways[] = {
        { "the panel's button", 3,
            [&] { f.session.leftPanel().view().showInDocument()->click(); } },
        { "the context menu", 6,
            [&] {
                f.session.contextualMenu().contextMenuAction(contextMenuItem::ShowInDocument);
            } },
        { "the double click", 9, [&] { f.session.contextualMenu().tableDoubleClickAction(); } },
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.description);
        SetListSelectionExtended(way.index);
        way.show();
        EXPECT_EQ(shownInInDesign(f), G_DISPLAYPICLIST[std::size_t(way.index)].pictureID);
    }
}

// The Tools menu's commands and the preferences command are the panel area's cells: each
// opens its panel, and closes it again when it is the one open.
TEST_F(Orvella6Window, TheMenuCommandsOpenAndCloseThePanels)
{
    Orvella6Fixture f;
    f.start();
    f.mainWindow.show();
    xtension::OrvellaPanels& panels = f.nib.panels();
    ASSERT_FALSE(panels.isPanelOpen());
    const struct {
        std::function<void()> command;
        xtension::XTPanel opened;
    } commands[] = {
        { [&] { f.session.menu().toolPanelAction(ToolPanel::Relink)->trigger(); },
            xtension::XTPanel::Relink },
        { [&] { f.session.menu().toolPanelAction(ToolPanel::OpenWith)->trigger(); },
            xtension::XTPanel::OpenWith },
        { [&] { f.session.actions().options.preferencesMenuAction(); },
            xtension::XTPanel::Options },
    };
    for (const auto& c : commands) {
        c.command();
        EXPECT_TRUE(panels.isPanelOpen());
        EXPECT_EQ(Globals::preferenceValue("currentPanel"), QVariant(qint64(c.opened)));
        EXPECT_FALSE(panels.panelArea()->isHidden());
    }
    commands[2].command(); // the open one: closed
    EXPECT_FALSE(panels.isPanelOpen());
    EXPECT_TRUE(panels.panelArea()->isHidden());
}

// The update controls on the options panel, with a check by hand against the bundle.
TEST_F(Orvella6Window, TheUpdateControlsOnTheOptionsPanel)
{
    testsupport::ScriptedAlerts alerts;
    Orvella6Fixture f;
    f.updater.setAutomaticallyChecksForUpdates(true);
    f.updater.setUpdateCheckInterval(604800);
    f.start();
    f.mainWindow.show();
    f.session.actions().options.preferencesMenuAction(); // the options panel opens
    settle();
    UpdateControls& updates = f.nib.updates();
    ASSERT_TRUE(updates.box()->isVisible());
    EXPECT_EQ(updates.lastCheckTextField()->text(), "Never");
    EXPECT_EQ(updates.updateCheckIntervalPopUpButton()->currentIndex(), 1);
    EXPECT_TRUE(updates.checkNowButton()->isEnabled());

    updates.checkNowButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !alerts.alerts.empty(); }));
    EXPECT_EQ(alerts.messages(), QStringList { "Orvella6Test 6.0.0 is the version installed." });
    EXPECT_NE(updates.lastCheckTextField()->text(), "Never");
    // The options' own switch for InDesign's selection is there: this program follows it.
    EXPECT_FALSE(f.session.options()
                     .preferencesWindow()
                     .switchButton(OptionsSwitch::DisplayPictureSelections)
                     ->isHidden());
    QWidget* scroll = updates.box();
    while (scroll && !qobject_cast<QAbstractScrollArea*>(scroll))
        scroll = scroll->parentWidget();
    if (auto* area = qobject_cast<QScrollArea*>(scroll))
        area->ensureWidgetVisible(updates.box());
    saveScreenshot(f.mainWindow, "orvella6-update-controls.png");
}

} // namespace
} // namespace e2e6
