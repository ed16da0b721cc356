// The information panel over a display list made like the example document's: what it
// shows for none, one or several pictures, and what its controls do.
#include "browser/tools/info/LeftPanel.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/prefs/Globals.h"
#include "browser/prefs/PreferenceSchema.h"
#include "browser/tools/info/InfoPanelHost.h"
#include "browser/tools/info/InfoPanelView.h"
#include "browser/tools/info/PictureInfoTable.h"
#include "browser/tools/info/ThumbHover.h"
#include "browser/tools/info/tests/FakePreviewExports.h"
#include "browser/views/MainWindow.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FakeFileManager.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/Printers.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/ScriptedAlerts.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using infotest::FakePreviewExports;
using infotest::showsPicture;
using testsupport::waitUntil;

// Stands in for the host application and keeps what the panel sends, in order. An absent key would
// read as 0 through toLongLong, so a wrong argument name shows up as id 0 in a comparison.
class RecordingHost final : public InfoPanelHost {
public:
    void setPicturePrintStatus(const QVariantMap& arguments) override
    {
        printChanges.push_back({ arguments.value("thePictureID").toLongLong(),
            arguments.value("changeToPrint").toLongLong() });
    }
    void revealPictureInDocument(const QVariantMap& arguments) override
    {
        shown.push_back(arguments.value("thePictureID").toLongLong());
    }

    std::vector<std::pair<qint64, qint64>> printChanges; // id, changeToPrint
    std::vector<qint64> shown;
};

// These are real files from the examples folder, whose place is set at build time. Tests that load
// a preview, read metadata or reveal a file need them to exist.
QString example(const QString& name)
{
    return QDir(QStringLiteral(ORVELLA_EXAMPLES_DIR)).filePath("pictures/" + name);
}

// Builds a record with its status text and disk flag taken from the profile, so they agree with
// the status. The print text is fixed to the printing state: a caller that sets suppressed must
// change that text too, as the constructor does for the stamp.
picinfo record(qint64 id, qint64 status, const QString& name, const QString& posixPath)
{
    picinfo r;
    r.pictureID = id;
    r.status = status;
    r.statusText = PictureStatusText(status, kApplicationStatusProfile);
    r.hasDiskFile = PictureStatusHasDiskFile(status, kApplicationStatusProfile);
    r.name = name;
    r.posixPath = posixPath;
    r.printStatusText = "✔ Print";
    // The size counts as known for statuses that have a disk file, except 1. The 120 by 80 pixels
    // are filled in regardless, so code that ignores the flag would show a size for a missing
    // picture.
    r.pixelSizeKnown = status != 1 && r.hasDiskFile;
    r.pixelWidth = 120;
    r.pixelHeight = 80;
    r.dimensionsText = status == 1 ? "?" : "-";
    return r;
}

// Gives each test a fresh panel over seven pictures, with the host, alerts, exports and action
// hooks replaced by recorders. The order of the members matters: each is built after those it is
// given, and torn down before them.
class LeftPanelTest : public ::testing::Test {
protected:
    // The members, the panel among them, are already built when this body runs. State is reset
    // first, then preferences, hooks and picture lists are set up, and leftPanelLoadControls comes
    // last so that it finds all of them in place.
    LeftPanelTest()
    {
        ResetBrowserState();
        Globals::setPreferencesValue(PreferenceSchema::application().defaults());
        G_TEMPFOLDERPATH = cache;
        gInDesignAppPath = QStringLiteral("/Applications/Host.app");
        panel.registerActions(actions);
        // These hooks only note that they were called, so a test can tell which pictures the panel
        // wanted read again, how often it reloaded the table and which names it sent to the search
        // panel.
        actions.window.traverseImages = [this](qint64 id, qint64 transferType) {
            rereads.push_back({ id, transferType });
        };
        actions.list.reloadPictureTable = [this] { ++tableReloads; };
        actions.tools.search.setSearchName
            = [this](const QString& name) { searchNames.append(name); };

        // Only the PostScript font list is marked as read. The list of embedded fonts is not,
        // which is why its row reads "n/a" in the first test.
        picinfo badge = record(272, 0, "badge.eps", example("badge.eps"));
        badge.details.edit().epsFonts = { "Helvetica-Bold", "Times-Roman" };
        badge.details.edit().epsFontsRead = true;
        picinfo stamp = record(290, 3, "stamp.png", "");
        stamp.suppressed = true;
        stamp.printStatusText = "✖ Suppress";
        // This order is the display order that later tests rely on: the first selected picture is
        // the one nearest the top. The badge must stay at index 3, where the ampersand test looks
        // it up.
        const std::vector<picinfo> pictures {
            record(241, 0, "harbour.jpg", example("harbour.jpg")),
            record(250, 2, "forest.jpg", example("forest.jpg")),
            record(255, 1, "boats.jpg", tree.path("gone/boats.jpg")),
            badge,
            stamp,
            record(295, 4, "Pasted Graphic", ""),
            record(407, 1, "boats 2.jpg", tree.path("gone/boats 2.jpg")),
        };
        // The lists must have their size before the loop writes to them by index.
        EXPECT_EQ(InitializePictureListsInMemory(qint64(pictures.size())), noErr);
        for (std::size_t i = 0; i < pictures.size(); ++i)
            G_FULLPICLIST[i] = G_DISPLAYPICLIST[i] = pictures[i];
        // The counts are kept apart from the lists, so they have to be set by hand to match.
        G_FULLPICCOUNT = G_DISPLAYPICCOUNT = qint64(pictures.size());
        panel.leftPanelLoadControls();
    }
    // Exports that a test still holds back are released here, while the panel and window exist,
    // since members are destroyed only after this body has run.
    ~LeftPanelTest() override
    {
        exports.letGoAll();
        ResetBrowserState();
    }

    // Selects the pictures with these ids and refreshes the panel, as a selection change does.
    void select(std::initializer_list<qint64> ids)
    {
        // Each record is set either way, so the former selection is cleared. The order of the ids
        // has no effect: the panel sees display order.
        for (picinfo& r : G_DISPLAYPICLIST)
            r.selected = std::find(ids.begin(), ids.end(), r.pictureID) != ids.end();
        panel.displaySelectedRowInLeftPlacard();
    }

    // Finds a section title by its whole text, or a value row by its start: "Status" matches
    // "\tStatus: \t✔ OK". Returns -1 when there is no such row, for example when its section is
    // closed.
    int rowOf(const QString& labelOrTitle) const
    {
        const std::vector<PictureInfoRow>& rows = panel.pictureInfoRows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].text == labelOrTitle
                || rows[i].text.startsWith("\t" + labelOrTitle + ": \t"))
                return int(i);
        }
        return -1;
    }
    QString valueOf(const QString& label) const
    {
        const int row = rowOf(label);
        return row < 0 ? QString("<none>")
                       : panel.pictureInfoRows()[std::size_t(row)].text.section('\t', 2);
    }
    InfoPanelView& view() const { return panel.view(); }
    PictureInfoTable& table() const { return *view().infoPanelTableView(); }

    // Must stay ahead of the cache folder, which is made inside it.
    testsupport::FixtureTree tree;
    const QString cache = tree.addFolder("Caches/Thumbnails");
    testsupport::ScriptedAlerts alerts;
    MainWindow window;
    BrowserActions actions;
    const InstalledActionsScope installed { actions };
    FakePreviewExports exports;
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    // Declared after the window, actions, exports and host it is given, so it is destroyed before
    // them. The host is shared, which lets the tests read its records.
    LeftPanel panel { window, actions, kApplication7InfoPanelProfile, "Orvella Test", exports,
        host };
    std::vector<std::pair<qint64, qint64>> rereads;
    int tableReloads = 0;
    QStringList searchNames;
};

TEST_F(LeftPanelTest, ShowsNoneOneOrSeveralPicturesOfTheExample)
{
    // One row for each status and for none and several. The label column also tells the loop
    // whether one picture is selected. The font pull-down is expected only for the single EPS
    // picture: with several selected it is gone, though the badge is among them.
    const struct {
        const char* what;
        std::vector<qint64> ids;
        QString label; // empty: the name shows
        QString name;
        QString status;
        bool documentControls;
        bool printPullDown;
        bool fontsPullDown;
    } cases[] = {
        { "none", {}, "No Selection", "", "", false, false, false },
        { "ok", { 241 }, "", "harbour.jpg", "✔ OK", true, true, false },
        { "modified", { 250 }, "", "forest.jpg", "❢ Modified", true, true, false },
        { "missing", { 255 }, "", "boats.jpg", "✖ Missing", true, true, false },
        { "eps with fonts", { 272 }, "", "badge.eps", "✔ OK", true, true, true },
        { "embedded", { 290 }, "", "stamp.png", "❢ Embedded", true, true, false },
        { "no disk file", { 295 }, "", "Pasted Graphic", "❢ OK", true, true, false },
        { "several", { 241, 272, 290 }, "Multiple Selection", "", "", true, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Done as in select(), which takes an initializer list and so can't be handed the vector
        // of a case.
        for (picinfo& r : G_DISPLAYPICLIST)
            r.selected = std::find(c.ids.begin(), c.ids.end(), r.pictureID) != c.ids.end();
        panel.displaySelectedRowInLeftPlacard();
        const bool one = c.label.isEmpty();
        // The window is not shown in this test, so isVisible() would be false for everything.
        // isVisibleTo() tells whether the label would appear if the window did.
        EXPECT_EQ(view().selectionLabel()->isVisibleTo(&window), !one);
        EXPECT_EQ(view().selectionLabel()->text(), c.label);
        EXPECT_EQ(view().nameNoEdit()->text(), c.name);
        EXPECT_EQ(view().fullSizeThumbnailButton()->isEnabled(), one);
        EXPECT_EQ(view().exportSingleImageInfoButton()->isEnabled(), one);
        EXPECT_EQ(view().showInDocument()->isEnabled(), c.documentControls);
        EXPECT_EQ(view().revealInFolder()->isEnabled(), c.documentControls);
        EXPECT_EQ(view().pathPopUp()->isEnabled(), c.documentControls);
        // The rows are the same for none, one or several pictures, and only their values change.
        // The test on sections counts down from this 50.
        EXPECT_EQ(panel.pictureInfoRows().size(), 50u); // every section open
        EXPECT_EQ(valueOf("Status"), c.status);
        EXPECT_EQ(table().popUp(rowOf("Printout")) != nullptr, c.printPullDown);
        EXPECT_NE(table().popUp(rowOf("Dimensions")), nullptr);
        EXPECT_EQ(table().popUp(rowOf("PS fonts")) != nullptr, c.fontsPullDown);
        if (!one) {
            // Checked only without a single picture, since a single picture's preview arrives
            // later.
            EXPECT_TRUE(view().previewView()->pixmap().isNull());
        }
    }
    select({ 272 });
    QMenu* fonts = panel.epsPullDown(InfoRowType::PostScriptFonts);
    ASSERT_TRUE(fonts);
    ASSERT_EQ(fonts->actions().size(), 2);
    EXPECT_EQ(fonts->actions()[1]->text(), "Times-Roman");
    // The row shows how many fonts there are, while the names are in the pull-down.
    EXPECT_EQ(valueOf("PS fonts"), "2");
    EXPECT_EQ(valueOf("Embedded"), "n/a");
}

// Names from outside (files, folders, fonts, colours) are shown as they are in every menu made
// from them: "&" is no mnemonic mark.
TEST_F(LeftPanelTest, AmpersandsInNamesAreShownInThePullDowns)
{
    // A reference into the list, so the edits reach the record the panel reads. It stays valid
    // because the list is not resized here.
    picinfo& badge = G_DISPLAYPICLIST[3];
    badge.posixPath = tree.add("Logos & Icons/Fish & Chips.eps", "%!PS-Adobe-3.0 EPSF-3.0\n");
    badge.details.edit().epsFonts = { "Fish & Chips-Bold" };
    // Each list needs its flag as well as its names, as the constructor does for the PostScript
    // fonts.
    badge.details.edit().epsSubsetFontsRead = true;
    badge.details.edit().epsSubsetFonts = { "R&D Sans" };
    badge.details.edit().epsCustomColorsRead = true;
    badge.details.edit().epsCustomColors = { "Salt & Pepper" };
    select({ 272 });

    const auto shownTitles = [](const QMenu& menu) {
        QStringList titles;
        for (const QAction* action : menu.actions())
            titles << action->iconText(); // the title as drawn, its mnemonic marks taken out
        return titles;
    };
    const struct {
        InfoRowType row;
        QStringList names;
    } lists[] = {
        { InfoRowType::PostScriptFonts, { "Fish & Chips-Bold" } },
        { InfoRowType::EmbeddedFonts, { "R&D Sans" } },
        { InfoRowType::CustomColors, { "Salt & Pepper" } },
    };
    for (const auto& list : lists) {
        ASSERT_TRUE(panel.epsPullDown(list.row));
        EXPECT_EQ(shownTitles(*panel.epsPullDown(list.row)), list.names);
    }
    // Sends the signal a menu gives before it opens, so the path is filled in without a menu on
    // the screen.
    emit view().pathMenu()->aboutToShow();
    const QStringList path = shownTitles(*view().pathMenu());
    ASSERT_GE(path.size(), 2);
    // The folders above these two depend on where the temporary tree lies, so they are not
    // compared.
    EXPECT_EQ(path.mid(0, 2), (QStringList { "Fish & Chips.eps", "Logos & Icons" }));
}

TEST_F(LeftPanelTest, AnOKPicturesPreviewIsItsFileAndAMissingOnesTheHostsExport)
{
    select({ 241 });
    // The preview is loaded in the background, hence the wait. The empty list of calls then shows
    // that it came from the file and not from the host.
    ASSERT_TRUE(waitUntil([&] { return !view().previewView()->pixmap().isNull(); }));
    EXPECT_TRUE(exports.calls().empty());
    ASSERT_TRUE(waitUntil([&] { return valueOf("Camera") == "Lumeno Optics"; }));

    select({ 255 });
    // The fake's pictures can be told apart by id, so this proves whose preview is shown and not
    // just that there is one.
    ASSERT_TRUE(
        waitUntil([&] { return showsPicture(view().previewView()->pixmap().toImage(), 255); }));
    ASSERT_EQ(exports.calls().size(), 1u);
    EXPECT_TRUE(exports.calls()[0].web);
    EXPECT_EQ(valueOf("Camera"), "-");
    EXPECT_EQ(searchNames, QStringList { "boats.jpg" }); // the search panel looks for it

    // From here on a search counts as running. Picture 407 is missing like 255, yet its name must
    // not be added to the list.
    gSearchInProgress = true;
    select({ 407 });
    EXPECT_EQ(searchNames, QStringList { "boats.jpg" }); // left alone during a search

    select({ 295 });
    ASSERT_TRUE(
        waitUntil([&] { return showsPicture(view().previewView()->pixmap().toImage(), 295); }));
    // A picture with no disk file is also exported by the host, but without the web flag that the
    // missing one had.
    EXPECT_FALSE(exports.calls().back().web);
}

// The preview of a picture that is no longer selected never takes the place of the one
// selected now.
TEST_F(LeftPanelTest, APreviewArrivingForAnEarlierSelectionIsNotShown)
{
    // Only the answer for 255 is held, so 407 gets its own without help from the test.
    exports.answersLate = true;
    exports.holdBack(255);
    select({ 255 });
    // The request must have gone out before the selection changes, or there would be no late
    // answer to drop.
    ASSERT_TRUE(waitUntil([&] { return exports.calls().size() == 1; }));
    select({ 407 });
    exports.letGo(255);
    ASSERT_TRUE(
        waitUntil([&] { return showsPicture(view().previewView()->pixmap().toImage(), 407); }));
    // A condition that never holds just runs the event loop for 100 ms, which gives the released
    // preview of 255 time to arrive and wrongly replace 407.
    waitUntil([] { return false; }, 100);
    EXPECT_TRUE(showsPicture(view().previewView()->pixmap().toImage(), 407));

    // The same picture again keeps what it shows: no new export, no flicker.
    select({ 407 });
    // The two calls are the one for 255 and the first one for 407.
    EXPECT_EQ(exports.calls().size(), 2u);
    EXPECT_TRUE(showsPicture(view().previewView()->pixmap().toImage(), 407));
}

TEST_F(LeftPanelTest, TheLargePreviewShowsOnlyWhileThePointerRestsOnTheButton)
{
    ThumbHover& hover = panel.thumbHover();
    QWidget& window = *hover.fullSizeThumbnailWindow();
    QLabel& large = *hover.fullSizeThumbnailView();
    QWidget& button = *view().fullSizeThumbnailButton();
    // The real pointer is moved, because the hover code looks at where it is and not just at the
    // enter and leave calls.
    const auto pointerOnButton
        = [&] { QCursor::setPos(button.mapToGlobal(button.rect().center())); };
    const auto pointerAway = [&] { QCursor::setPos(button.mapToGlobal(QPoint(-50, -50))); };
    // The pointer has to go first: a leave that comes while it is still on the button keeps the
    // window open, as the next test shows.
    const auto leave = [&] {
        pointerAway();
        hover.mouseExited();
    };

    select({ 241, 250 });
    pointerOnButton();
    hover.mouseEntered(); // the button is disabled for several
    EXPECT_FALSE(window.isVisible());

    // Set before the selection, so it catches the panel's own request. The release below ends the
    // hold too, and the large preview can then arrive freely.
    exports.holdBack(255);
    select({ 255 });
    exports.letGoAll(); // the panel's own preview
    hover.mouseEntered();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "boats.jpg");
    const auto largeShows = [&](qint64 id) { return showsPicture(large.pixmap().toImage(), id); };
    ASSERT_TRUE(waitUntil([&] { return largeShows(255); }));

    // Left before the preview came: hidden at once, and the late preview is not shown.
    exports.holdBack(255);
    leave();
    pointerOnButton();
    hover.mouseEntered();
    // The preview from the last visit must not flash up while the new one is on its way.
    EXPECT_TRUE(large.pixmap().isNull()); // empty until the new preview arrives
    leave();
    EXPECT_FALSE(window.isVisible());
    // This answer belongs to a visit that is over, so after the wait the view must still be empty.
    exports.letGo(255);
    waitUntil([] { return false; }, 150);
    EXPECT_TRUE(large.pixmap().isNull());

    // The selection moved on while the pointer rested: the old picture's preview is dropped.
    exports.answersLate = true;
    exports.holdBack(255);
    pointerOnButton();
    hover.mouseEntered();
    // The pointer does not move here: the change of selection alone has to make the pending answer
    // for 255 out of date.
    select({ 407 });
    exports.letGo(255);
    waitUntil([] { return false; }, 150);
    EXPECT_FALSE(largeShows(255));
    leave();
}

// The window comes up in the middle of the screen, over the button under the resting pointer:
// it takes no pointer events, and a leave that a window system sends while the pointer has not
// moved off the button does not take it away (it would come back at the next enter, and again).
TEST_F(LeftPanelTest, TheLargePreviewStaysWhileThePointerRestsUnderIt)
{
    // Needs a window that is really shown, as the test depends on positions on the screen.
    window.show();
    QWidget& button = *view().fullSizeThumbnailButton();
    const QRect screen = button.screen()->availableGeometry();
    // Shifts the window by the distance from the button's centre to the screen's. With the button
    // at (300, 200) and the screen's centre at (960, 540), it moves by (660, 340).
    window.move(window.pos() + screen.center() - button.mapToGlobal(button.rect().center()));
    ThumbHover& hover = panel.thumbHover();
    QWidget& preview = *hover.fullSizeThumbnailWindow();
    select({ 241 });

    QCursor::setPos(button.mapToGlobal(button.rect().center()));
    // Sent to the button itself, so the way from the widget's event to the hover code is tested
    // too, which the direct calls in the test above leave out.
    QEnterEvent enter(button.rect().center(), button.rect().center(), QCursor::pos());
    QApplication::sendEvent(&button, &enter);
    ASSERT_TRUE(preview.isVisible());
    EXPECT_TRUE(preview.windowFlags().testFlag(Qt::WindowTransparentForInput));
    // Makes sure the case is the intended one: if the window did not cover the pointer, the leave
    // below would prove little.
    EXPECT_TRUE(preview.frameGeometry().contains(QCursor::pos())) << "over the button";
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    // Time for a hide that is put off to show itself.
    waitUntil([] { return false; }, 300);
    EXPECT_TRUE(preview.isVisible());

    // The same kind of event now hides the window, since the pointer really is off the button.
    QCursor::setPos(button.mapToGlobal(QPoint(-50, -50)));
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(preview.isVisible());
}

TEST_F(LeftPanelTest, SectionsOpenAndCloseFromTheirTitlesAndStayForLaterSelections)
{
    select({ 241 });
    const int general = rowOf("GENERAL");
    ASSERT_GE(general, 0);
    table().disclosureButton(general)->click();
    // Closing GENERAL takes 13 of the 50 rows away. Its title stays, as it is needed to open the
    // section again.
    ASSERT_TRUE(waitUntil([&] { return panel.pictureInfoRows().size() == 37u; }));
    EXPECT_FALSE(Globals::preferenceValue("leftPanelShowGeneralInfo").toBool());
    EXPECT_EQ(rowOf("Page"), -1);

    select({ 241, 250 });
    // The row is looked up anew because closing a section above moves the later titles up. This
    // takes away 25 more rows, from 37 to 12.
    panel.titleRowClicked(rowOf("IMAGE METADATA")); // a click on the title's text
    EXPECT_EQ(panel.pictureInfoRows().size(), 12u);
    EXPECT_FALSE(Globals::preferenceValue("leftPanelShowMetadata").toBool());
    select({ 250 });
    // Open and closed are kept in the preferences and not with the picture, so another selection
    // finds them unchanged.
    EXPECT_EQ(panel.pictureInfoRows().size(), 12u);
    panel.titleRowClicked(rowOf("GENERAL"));
    EXPECT_EQ(valueOf("Status"), "❢ Modified");
}

TEST_F(LeftPanelTest, ThePrintPullDownMarksTheSelectionAndChangesEveryPicture)
{
    // 241 prints and 290 is suppressed, so neither item may be marked.
    select({ 241, 290 });
    QMenu* print = panel.suppressionPullDown();
    ASSERT_TRUE(print);
    EXPECT_FALSE(print->actions()[0]->isChecked()); // mixed
    EXPECT_FALSE(print->actions()[1]->isChecked());
    select({ 290 });
    // The pull-down is asked for again after each change of selection, as the earlier pointer may
    // belong to a menu that has been replaced.
    EXPECT_TRUE(panel.suppressionPullDown()->actions()[1]->isChecked());
    select({});
    EXPECT_EQ(panel.suppressionPullDown(), nullptr); // offered only while pictures are selected

    select({ 241, 250, 290 });
    // The second item is the one for suppressing and sends 0 as changeToPrint. Picture 290 is
    // suppressed already and is sent all the same.
    panel.suppressionPullDown()->actions()[1]->trigger();
    ASSERT_TRUE(waitUntil([&] { return host->printChanges.size() == 3; }));
    const std::vector<std::pair<qint64, qint64>> changes { { 241, 0 }, { 250, 0 }, { 290, 0 } };
    EXPECT_EQ(host->printChanges, changes);
    const std::vector<std::pair<qint64, qint64>> reread { { 241, 1 }, { 250, 1 }, { 290, 1 } };
    EXPECT_EQ(rereads, reread);
    EXPECT_GE(tableReloads, 3);
    // The flag that holds back list events must be down again after the batch, or the main list
    // would stay deaf.
    EXPECT_FALSE(G_SUPPRESSMAINLISTEVENTS);

    // The argument is the value sent on as changeToPrint, not a place in the menu: 1 asks for
    // printing here, while the item at index 1 sent 0. The last change is for 290, the lowest
    // selected picture in the list.
    panel.suppressionPopUpAction(1);
    EXPECT_EQ(host->printChanges.back(), std::make_pair(qint64(290), qint64(1)));
}

TEST_F(LeftPanelTest, TheUnitPopUpStoresTheUnitAndTheDimensionsFollow)
{
    select({ 241 });
    // The figures fit 120 by 80 pixels at 72 to the inch: 120 / 72 is 1.67 and 80 / 72 is 1.11,
    // each shown with one decimal.
    EXPECT_EQ(valueOf("Dimensions"), "1.7 in × 1.1 in"); // the document's units: inches
    QMenu* units = panel.dimensionsPullDown();
    ASSERT_TRUE(units);
    QAction* millimetres = units->actions().at(3);
    EXPECT_EQ(millimetres->text(), "Millimeters");
    EXPECT_TRUE(units->actions().at(0)->isChecked()); // document units, the default
    millimetres->trigger();
    ASSERT_TRUE(waitUntil([&] { return valueOf("Dimensions").endsWith(" mm"); }));
    // The stored number is not the index in the menu: the item at index 3 is stored as 4.
    EXPECT_EQ(Globals::preferenceValue("dimensionsUnits").toLongLong(), 4);
    EXPECT_TRUE(panel.dimensionsPullDown()->actions().at(3)->isChecked());
    EXPECT_FALSE(panel.dimensionsPullDown()->actions().at(0)->isChecked());
    EXPECT_GE(tableReloads, 1);
}

TEST_F(LeftPanelTest, RenameInPlaceRefusesBadNamesAndAsksTheRenameTool)
{
    std::vector<std::pair<qint64, QString>> renames;
    // Captured by reference, so the fake tool's answer can be changed further down without setting
    // it again.
    bool renameTakes = true;
    actions.tools.rename.renameSinglePicture = [&](const picinfo& r, const QString& name) {
        renames.push_back({ r.pictureID, name });
        return renameTakes;
    };
    view().rename()->click(); // allow renaming
    EXPECT_TRUE(Globals::preferenceValue("allowRenaming").toBool());
    select({ 255 });
    // Renaming is on, but a missing picture has no file to rename, so its field stays disabled.
    EXPECT_FALSE(view().nameEditable()->isEnabled()); // missing
    select({ 241 });
    QLineEdit& field = *view().nameEditable();
    ASSERT_TRUE(field.isEnabled());
    ASSERT_TRUE(field.isVisibleTo(&window));

    const QString refused[] = { "", ".", "..", ".harbour.jpg", "a:b.jpg", "../harbour.jpg",
        "sub/harbour.jpg", QStringLiteral("a") + QChar(u'\0') + "b", QString(256, u'x') };
    for (const QString& name : refused) {
        SCOPED_TRACE(name.toStdString());
        // Cleared for each name, so that the check finds exactly one alert from this attempt.
        alerts.alerts.clear();
        field.setText(name);
        panel.controlTextDidEndEditing();
        EXPECT_EQ(alerts.messages(), QStringList { "Invalid file name." });
        EXPECT_EQ(field.text(), "harbour.jpg");
    }
    // The names were turned down by the panel itself: the tool was never asked.
    EXPECT_TRUE(renames.empty());

    // Ending the edit with the old name is no rename, so the tool is not called.
    field.setText("harbour.jpg");
    panel.controlTextDidEndEditing();
    EXPECT_TRUE(renames.empty());

    field.setText("quay.jpg");
    panel.controlTextDidEndEditing();
    ASSERT_EQ(renames.size(), 1u);
    EXPECT_EQ(renames[0], std::make_pair(qint64(241), QString("quay.jpg")));

    // The fake tool changes no record, so the picture is still called harbour.jpg and "quay.jpg"
    // counts as a new name again.
    renameTakes = false;
    field.setText("quay.jpg");
    panel.controlTextDidEndEditing();
    EXPECT_EQ(field.text(), "harbour.jpg"); // refused by the rename tool: the old name back

    actions.tools.rename.renameSinglePicture = nullptr; // no rename tool: refused alike
    field.setText("quay.jpg");
    panel.controlTextDidEndEditing();
    EXPECT_EQ(field.text(), "harbour.jpg");
}

// The bus's daemon is started before the panel starts its threads.
struct PrivateBusFirst {
    testsupport::PrivateSessionBus bus;
};

// Bases are built in the order listed and destroyed in reverse, so the bus is there before the
// panel and outlives it. Swapping the two would break the order the struct above exists for.
class LeftPanelRevealTest : protected PrivateBusFirst, public LeftPanelTest {
protected:
    LeftPanelRevealTest() { panel.setFileManagerBus(bus.connect("info-panel-reveal")); }
    // Runs before the bases are destroyed, so the connection is closed while the bus still runs.
    // It also frees the name, which the next test of this fixture uses again.
    ~LeftPanelRevealTest() override { QDBusConnection::disconnectFromBus("info-panel-reveal"); }

    // The file manager is sent encoded URIs, so a space in a path has to be compared as %20.
    static QString uri(const QString& path)
    {
        return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    }

    // Members are built before the constructor's body, so the service is on the bus before the
    // panel is given its connection.
    testsupport::FakeFileManagerService fileManager { bus.address(),
        testsupport::FakeFileManagerService::Answer::Success };
};

TEST_F(LeftPanelRevealTest, RevealAsksTheFileManagerOnceForTheFilesThatExist)
{
    // 255 is selected too, but its file is gone. It is left out without a beep because 241, the
    // first in display order, is fine. The two remaining files go out in one call.
    select({ 241, 255, 250 });
    panel.revealInFolderAction();
    std::vector<testsupport::ShowItemsCall> calls = fileManager.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(
        calls[0].uris, QStringList({ uri(example("harbour.jpg")), uri(example("forest.jpg")) }));

    select({ 255, 241 }); // display order: 241 is first
    panel.revealInFolderAction();
    EXPECT_EQ(fileManager.calls().size(), 2u);

    // Each of these statuses turns the reveal down when it comes first: one beep, and the count of
    // calls stays at 2.
    for (const qint64 refused : { 255, 290, 295 }) {
        select({ refused });
        const int beeps = alerts.beeps;
        panel.revealInFolderAction();
        EXPECT_EQ(alerts.beeps, beeps + 1) << refused;
    }
    EXPECT_EQ(fileManager.calls().size(), 2u);
}

TEST_F(LeftPanelRevealTest, ThePathPullDownShowsTheFileOrAFolderOfIt)
{
    select({ 241 });
    panel.menuNeedsUpdate();
    QMenu& menu = *view().pathMenu();
    const QStringList components = example("harbour.jpg").split('/', Qt::SkipEmptyParts);
    // One item for each part of the path, with none for the root. The expected number is worked
    // out because it depends on where the examples lie.
    ASSERT_EQ(menu.actions().size(), components.size());
    EXPECT_EQ(menu.actions()[0]->text(), "harbour.jpg");
    EXPECT_EQ(menu.actions()[1]->text(), "pictures");
    EXPECT_TRUE(menu.actions()[0]->isEnabled());

    menu.actions()[1]->trigger();
    ASSERT_TRUE(waitUntil([&] { return fileManager.calls().size() == 1; }));
    // Choosing a folder asks for that folder itself, not for the picture in it.
    EXPECT_EQ(fileManager.calls()[0].uris,
        QStringList { uri(QFileInfo(example("harbour.jpg")).absolutePath()) });

    select({ 255 });
    panel.menuNeedsUpdate();
    // In an absolute path the slashes number the same as the parts: "/a/b/c" has three of each.
    ASSERT_EQ(menu.actions().size(), tree.path("gone/boats.jpg").count('/'));
    for (QAction* item : menu.actions())
        EXPECT_FALSE(item->isEnabled());
    select({ 295 });
    panel.menuNeedsUpdate();
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions()[0]->text(), "No External Path");
    const int beeps = alerts.beeps;
    // Called directly, as the placeholder offers nothing to choose. With no path to show, the
    // panel beeps.
    panel.pathPopUpAction(1);
    EXPECT_EQ(alerts.beeps, beeps + 1);
}

TEST_F(LeftPanelTest, ShowInDocumentAsksTheHostForTheFirstSelectedPicture)
{
    select({ 250, 272 });
    view().showInDocument()->click();
    // 272 is selected as well, but just the first picture in display order is sent.
    EXPECT_EQ(host->shown, std::vector<qint64> { 250 });
    actions.tools.info.showInDocument();
    EXPECT_EQ(host->shown.size(), 2u);
}

TEST_F(LeftPanelTest, TheExportWritesWhatTheTableShowsWhereTheUserSays)
{
    select({ 272 });
    // No answer has been queued in alerts.chosen, so the save panel counts as cancelled and no
    // file may appear.
    view().exportSingleImageInfoButton()->click(); // cancelled
    ASSERT_EQ(alerts.panels.size(), 1u);
    EXPECT_EQ(alerts.panels[0].fileName, "Image Info.rtf");
    const QString path = tree.path("Image Info.rtf");
    EXPECT_FALSE(QFile::exists(path));

    // Queued answers are used up by the next save panel, so the path has to be put in before the
    // action is called.
    alerts.chosen.push_back({ path });
    panel.exportSingleImageInfoButtonAction();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray rtf = written.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("Image info for \"badge.eps\""));
    // The export gives the names after the count, where the table row shows the count alone.
    EXPECT_TRUE(rtf.contains("PS fonts: \\tab 2 \"Helvetica-Bold\", \"Times-Roman\""));
    EXPECT_TRUE(rtf.contains("Orvella Test"));
    EXPECT_TRUE(alerts.alerts.empty());

    // The folder does not exist, so the file can't be opened for writing and the user has to be
    // told. It is the one alert of the whole test, as the cancelled and the good export raise
    // none.
    alerts.chosen.push_back({ tree.path("no folder/Image Info.rtf") });
    panel.exportSingleImageInfoButtonAction();
    EXPECT_EQ(alerts.messages(), QStringList { "Error saving the image info." });
}

} // namespace
