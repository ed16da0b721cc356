// The older open-with form, as the XTensions and the version 6 application have it: the mode
// switch, the table selection, the removal of one row, adding, the loading and the names'
// colours, against the desktop's stand-in applications.
#include "browser/tools/openexport/OpenWithApplicationCells.h"
#include "browser/tools/openexport/OpenWithPictures.h"
#include "browser/tools/openexport/tests/OpenAndExportFixture.h"
#include "browser/tools/openexport/tests/OpenWithDesktop.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTableView>

#include <cstdlib>
#include <functional>

using namespace openwithtest;

namespace {

class OlderOpenWith : public OpenAndExportTest {
protected:
    OlderOpenWith()
        : OpenAndExportTest(&kXTensionOpenWithProfile)
    {
        // Requests to show a panel are only recorded, not carried out. Any further form built on
        // the same actions records into this list too.
        actions.panels.setPanel = [this](qint64 index) { shownPanels.push_back(index); };
    }

    // Read from the stored list, not from the table: an entry can be marked while no row is
    // selected, so the tests check the two separately.
    static std::optional<qsizetype> markedRow() { return SelectedOpenWithRow(storedList()); }
    // Row 0 stands for the default application and row 1 for the list, the same numbers as the
    // stored type; what the switch shows and what is stored can still differ.
    int checkedMatrixRow() { return panel().openWithMatrix()->checkedId(); }
    void clickMatrixRow(int row) { panel().openWithMatrix()->button(row)->click(); }
    // Writes the preference alone. The panel keeps showing the earlier mode until it is loaded or
    // updated.
    static void storeType(qint64 type)
    {
        Globals::setPreferenceValue(QStringLiteral("openWithType"), type);
    }

    // The three stand-ins, none marked.
    OpenWithAppList threeApplications() const
    {
        // The expected rows in the tests depend on this order: recorder 0, preview 1, photoshop 2.
        // The second value of an entry is its mark.
        return { { desktop.recorder, false }, { desktop.preview, false },
            { desktop.photoshop, false } };
    }

    // The member hides the function of the same name inside the class, hence the qualified call.
    const Desktop& desktop = openwithtest::desktop();
    std::vector<qint64> shownPanels;
};

// Four things are followed for each step: the stored type, the marked entry, the selected rows and
// the checked switch row. Showing a row moves only the last; the radio step brings mark and
// selection into line with the stored type and leaves the switch alone; a click on the other row
// changes the type as well.
TEST_F(OlderOpenWith, SwitchShowsRowsAndOnlyARealChangeFlipsTheMode)
{
    const std::optional<qsizetype> none;
    const struct {
        const char* what;
        qint64 startType; // list mode starts with row 1 selected and marked
        std::function<void()> act;
        qint64 type;
        std::optional<qsizetype> marked;
        std::vector<int> rows;
        int checked;
    } cases[] = {
        { "showing row 0 stores nothing", 1, [this] { tool.setOpenWithMatrixSelection(0); }, 1, 1,
            { 1 }, 0 },
        { "showing row 1 stores nothing", 0, [this] { tool.setOpenWithMatrixSelection(1); }, 0,
            none, {}, 1 },
        { "radio step in default mode", 1,
            [this] {
                // The type changes behind the panel's back, so the step finds default mode with
                // row 1 still marked and has to clear it. The switch stays on 1, which shows that
                // the step does not touch it.
                storeType(0);
                tool.handleClickOnOpenWithRadio();
            },
            0, none, {}, 1 },
        { "radio step in list mode", 1, [this] { tool.handleClickOnOpenWithRadio(); }, 1, 1, { 1 },
            1 },
        { "click on row 0", 1, [this] { clickMatrixRow(0); }, 0, none, {}, 0 },
        { "click on row 1", 0, [this] { clickMatrixRow(1); }, 1, none, {}, 1 },
        // A second click on the row shown must not flip the stored mode away from it.
        { "click on the row already chosen", 1, [this] { clickMatrixRow(1); }, 1, 1, { 1 }, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // List, type and panel are set anew for each case, so no mark or selection is carried over
        // from the case before.
        storeList(threeApplications());
        storeType(c.startType);
        tool.loadOpenAndExportControls();
        // Selected only after loading, since loading this form ends with no row selected. It is
        // left out in default mode because selecting a row would itself switch to list mode.
        if (c.startType == kOpenWithListApplication)
            applicationTable()->selectRow(1);
        c.act();
        EXPECT_EQ(preference("openWithType"), c.type);
        EXPECT_EQ(markedRow(), c.marked);
        EXPECT_EQ(selectedTableRows(), c.rows);
        EXPECT_EQ(checkedMatrixRow(), c.checked);
        // The switch enables and disables nothing.
        EXPECT_TRUE(applicationTable()->isEnabled());
        EXPECT_TRUE(panel().addApplicationButton()->isEnabled());
        EXPECT_TRUE(panel().defaultApplicationName()->isEnabled());
    }
}

TEST_F(OlderOpenWith, TableSelectionMarksTheEntryWithoutUpdatingThePanel)
{
    storeList(threeApplications());
    load({ picture(1, 0, true) });
    tool.loadOpenAndExportControls();
    // Gives the button its text for one picture, the value that has to go stale below.
    tool.updateOpenWithPanel();
    ASSERT_EQ(panel().openButton()->text(), QStringLiteral("Open 1 Picture"));
    ASSERT_EQ(preference("openWithType"), kOpenWithDefaultApplication);
    // A second picture is loaded without updating the panel. The button still saying "Open 1
    // Picture" after the selection is the proof that selecting a row does not refresh it.
    load({ picture(1, 0, true), picture(2, 0, true) });

    // Selecting in default mode does four things at once: it marks entry 2, stores list mode,
    // moves the switch to row 1 and enables removal.
    applicationTable()->selectRow(2);
    EXPECT_EQ(markedRow(), 2);
    EXPECT_EQ(preference("openWithType"), kOpenWithListApplication);
    EXPECT_EQ(checkedMatrixRow(), 1);
    EXPECT_TRUE(panel().removeButton()->isEnabled());
    EXPECT_EQ(panel().openButton()->text(), QStringLiteral("Open 1 Picture"));

    // Clearing undoes the mark and disables removal but does not go back to default mode: list
    // mode with nothing chosen is a valid state.
    applicationTable()->clearSelection();
    EXPECT_EQ(markedRow(), std::nullopt);
    EXPECT_FALSE(panel().removeButton()->isEnabled());
    EXPECT_EQ(preference("openWithType"), kOpenWithListApplication);
}

TEST_F(OlderOpenWith, RemovalTakesTheSelectedRowAndMarksTheOneNowThere)
{
    const OpenWithAppList three = threeApplications();
    const std::optional<qsizetype> none;
    // The mark stays at the row number, not with an entry. Taking row 1 of three moves photoshop
    // from row 2 to row 1, where it is marked; taking row 2 leaves no row 2, so nothing is marked.
    const struct {
        const char* what;
        OpenWithAppList list;
        std::optional<int> selectedRow;
        OpenWithAppList remaining;
        std::optional<qsizetype> marked;
    } cases[] = {
        { "first of three", three, 0, { { desktop.preview, true }, { desktop.photoshop, false } },
            0 },
        { "middle of three", three, 1, { { desktop.recorder, false }, { desktop.photoshop, true } },
            1 },
        { "last of three", three, 2, { { desktop.recorder, false }, { desktop.preview, false } },
            none },
        { "the only one", { { desktop.recorder, false } }, 0, {}, none },
        { "no row selected", three, std::nullopt, three, none },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        storeList(c.list);
        // Default mode is stored so that the check for list mode at the end means something. In
        // the case without a selection, the removal alone has to make the switch.
        storeType(kOpenWithDefaultApplication);
        tool.loadOpenAndExportControls();
        if (c.selectedRow) {
            applicationTable()->selectRow(*c.selectedRow);
            EXPECT_TRUE(panel().removeButton()->isEnabled());
        }
        // Called directly, not through the button: a disabled button ignores click(), so the case
        // with no row selected would never reach the action.
        tool.removeButtonAction();
        EXPECT_EQ(storedList(), c.remaining);
        // The stored count and the table's rows have to follow the list, down to 0 when the only
        // entry goes.
        EXPECT_EQ(preference("postAppCount"), qint64(c.remaining.size()));
        EXPECT_EQ(applicationTable()->model()->rowCount(), int(c.remaining.size()));
        EXPECT_EQ(markedRow(), c.marked);
        // After a removal the selection, the mark and the state of the remove button agree: all
        // present or all absent.
        EXPECT_EQ(selectedTableRows(),
            c.marked ? std::vector<int> { int(*c.marked) } : std::vector<int> {});
        EXPECT_EQ(panel().removeButton()->isEnabled(), c.marked.has_value());
        EXPECT_EQ(preference("openWithType"), kOpenWithListApplication);
    }
}

TEST_F(OlderOpenWith, AddingSwitchesToListModeAndAnEmptyChoiceIsToldAtOpen)
{
    // The picture comes with photoshop as its application, which is what the add-default button
    // puts in the list further down.
    load({ picture(1, 0, true, desktop.photoshop) });
    tool.loadOpenAndExportControls();
    storeType(kOpenWithListApplication);
    // The type was stored after loading, so the panel needs this update to take up list mode.
    tool.updateOpenWithPanel();
    // List mode with an empty list: open and add-default stay enabled.
    EXPECT_TRUE(panel().openButton()->isEnabled());
    EXPECT_TRUE(panel().addDefaultApplicationButton()->isEnabled());
    EXPECT_FALSE(panel().removeButton()->isEnabled());
    // The button is enabled with nothing to open with, so the click has to end in an alert.
    panel().openButton()->click();
    EXPECT_EQ(alerts.alerts, QStringList { kNoApplicationAlert + " | " + kNoApplicationMessage });

    // Back to default mode, so that the add which follows has a mode to switch away from.
    clickMatrixRow(0);
    ASSERT_EQ(preference("openWithType"), kOpenWithDefaultApplication);
    panel().addDefaultApplicationButton()->click();
    EXPECT_EQ(storedList(), (OpenWithAppList { { desktop.photoshop, true } }));
    EXPECT_EQ(preference("openWithType"), kOpenWithListApplication);
    EXPECT_EQ(checkedMatrixRow(), 1);
    EXPECT_EQ(selectedTableRows(), std::vector<int> { 0 });

    // Leaving list mode drops the mark from photoshop. The next add appends recorder at row 1 and
    // marks that one only.
    clickMatrixRow(0);
    EXPECT_EQ(markedRow(), std::nullopt);
    alerts.panelAnswers = { { desktop.recorder } };
    panel().addApplicationButton()->click();
    EXPECT_EQ(storedList(),
        (OpenWithAppList { { desktop.photoshop, false }, { desktop.recorder, true } }));
    EXPECT_EQ(preference("openWithType"), kOpenWithListApplication);
    EXPECT_EQ(selectedTableRows(), std::vector<int> { 1 });
    EXPECT_EQ(preference("postAppCount"), 2);
}

TEST_F(OlderOpenWith, LoadingSeedsOnceAndEndsWithTheEntryMarkedButNoRowSelected)
{
    // This flag asks for the seeding. The type is stored beside it because the result depends on
    // it: in list mode the last seeded entry is marked.
    Globals::setPreferenceValue(QStringLiteral("openWithIsDefaultPreferences"), true);
    storeType(kOpenWithListApplication);
    tool.loadOpenAndExportControls();
    EXPECT_EQ(shownPanels, std::vector<qint64> { 0 });
    EXPECT_EQ(storedList(),
        (OpenWithAppList { { desktop.preview, false }, { desktop.photoshop, true } }));
    EXPECT_EQ(preference("postAppCount"), 2);
    // The mark is in the stored list while the table shows no selection, and removal follows the
    // table, so it is disabled.
    EXPECT_TRUE(selectedTableRows().empty());
    EXPECT_FALSE(panel().removeButton()->isEnabled());
    EXPECT_EQ(checkedMatrixRow(), 1);

    // Stored default mode: the radio step leaves no entry marked; no second seeding.
    storeType(kOpenWithDefaultApplication);
    // The flag is not set again, so the same two entries have to come back, neither doubled nor
    // replaced, with only the mark gone.
    tool.loadOpenAndExportControls();
    EXPECT_EQ(storedList(),
        (OpenWithAppList { { desktop.preview, false }, { desktop.photoshop, false } }));
    EXPECT_EQ(checkedMatrixRow(), 0);
}

TEST_F(OlderOpenWith, FormsDifferInTheNameFontTheContextMenuAndThePanelShown)
{
    storeList({ { desktop.preview, false } });
    BrowserProfile applicationProfile;
    // Both forms use the same window and actions, so their requests for a panel land in the one
    // recorded list.
    OpenAndExport application { window, actions, applicationProfile };
    // The order of these two loads matters: the first request is compared with the first case
    // below, the second with the second.
    application.loadOpenAndExportControls();
    tool.loadOpenAndExportControls();
    const struct {
        const char* form;
        OpenAndExportPanel& panel;
        bool bold;
        Qt::ContextMenuPolicy menu;
        qint64 shownPanel;
    } cases[] = {
        { "current", application.panel(), true, Qt::CustomContextMenu, 1 },
        { "older", panel(), false, Qt::NoContextMenu, 0 },
    };
    // Stops the test before the loop reads entries by index that are not there.
    ASSERT_EQ(shownPanels.size(), 2u);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.form);
        // Column 1 holds the names; the size is 11 in both forms and only the weight differs.
        const QFont font
            = c.panel.openWithTableView()->model()->index(0, 1).data(Qt::FontRole).value<QFont>();
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_EQ(font.pointSize(), 11);
        EXPECT_EQ(c.panel.openWithTableView()->contextMenuPolicy(), c.menu);
        EXPECT_EQ(shownPanels[i], c.shownPanel);
    }
}

} // namespace

namespace {

// The version 6 application's older form, with an iPhoto of the test's own where asked.
class Version6OpenWith : public OpenAndExportTest {
protected:
    Version6OpenWith()
        : OpenAndExportTest(&kOlderApplicationOpenWithProfile)
    {
    }

    // An application bundle with iPhoto's identifier in the user's Applications folder.
    static QString installIPhoto()
    {
        // Built under the home directory and left there: the caller has to remove it, or it would
        // be found by the next loading that seeds.
        const QString bundle = QDir::homePath() + QStringLiteral("/Applications/iPhoto.app");
        testsupport::writeFile(bundle + QStringLiteral("/Contents/Info.plist"),
            testsupport::infoPlist({ { "CFBundleIdentifier", "com.apple.iPhoto" },
                { "CFBundleExecutable", "iPhoto" } }));
        // The property list names this program, so the file is made and given the right to run.
        const QString executable = bundle + QStringLiteral("/Contents/MacOS/iPhoto");
        testsupport::writeFile(executable, "#!/bin/sh\n");
        testsupport::makeExecutable(executable);
        return bundle;
    }

    const Desktop& desktop = openwithtest::desktop();
};

TEST_F(Version6OpenWith, SeedsIPhotoWhereInstalledAndKeepsTheMarkedRowSelected)
{
    // The added bundle is expected between preview and photoshop, so the entry that gets the mark
    // is the last one whether the bundle is there or not.
    const struct {
        const char* what;
        bool iPhoto;
        qint64 type;
        bool photoshopMarked; // the last one found is marked, in list mode
    } cases[] = {
        { "iPhoto installed, list mode", true, kOpenWithListApplication, true },
        { "iPhoto installed, default mode", true, kOpenWithDefaultApplication, false },
        { "no iPhoto, list mode", false, kOpenWithListApplication, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Installed in every case, since the call also gives the path; where it is not wanted it
        // is removed again before loading.
        const QString iPhoto = installIPhoto();
        if (!c.iPhoto)
            QDir(iPhoto).removeRecursively();
        // Loading seeds only once for each time this is set, so every case sets it again and
        // starts from an empty list.
        Globals::setPreferenceValue(QStringLiteral("openWithIsDefaultPreferences"), true);
        storeList({});
        Globals::setPreferenceValue(QStringLiteral("openWithType"), c.type);
        tool.loadOpenAndExportControls();

        const OpenWithEntry photoshop { desktop.photoshop, c.photoshopMarked };
        const OpenWithAppList expected = c.iPhoto
            ? OpenWithAppList { { desktop.preview, false }, { iPhoto, false }, photoshop }
            : OpenWithAppList { { desktop.preview, false }, photoshop };
        EXPECT_EQ(storedList(), expected);
        // Unlike the XTensions' form, the marked entry's row stays selected after loading.
        EXPECT_EQ(selectedTableRows(),
            c.photoshopMarked ? std::vector<int> { int(expected.size()) - 1 }
                              : std::vector<int> {});
        // Keeps the bundle out of the next case and of later tests; where it is already gone this
        // does nothing.
        QDir(iPhoto).removeRecursively();
    }
}

TEST_F(Version6OpenWith, NamesAreWhiteOnTheSelectedRowAndBlackOnTheOthers)
{
    storeList({ { desktop.preview, false }, { desktop.photoshop, false } });
    Globals::setPreferenceValue(QStringLiteral("openWithType"), kOpenWithListApplication);
    // A second form on the same window, so that one palette can be tried on both.
    OpenAndExport xtensionForm { window, actions, profileWith(&kXTensionOpenWithProfile) };
    // Table colours that are neither: a form that takes them shows them.
    QPalette palette = applicationTable()->palette();
    // The backgrounds are chosen so that they pass for none of the four text colours: light grey
    // is 192 in each channel, 63 away from white, and dark blue has 128 in blue, that far from
    // black. Both exceed the tolerance of 40 used below.
    palette.setColor(QPalette::Text, Qt::red);
    palette.setColor(QPalette::HighlightedText, Qt::yellow);
    palette.setColor(QPalette::Highlight, Qt::darkBlue);
    palette.setColor(QPalette::Base, Qt::lightGray);
    const struct {
        const char* form;
        OpenAndExport& tool;
        QColor selected;
        QColor other;
    } cases[] = {
        { "version 6 application", tool, Qt::white, Qt::black },
        { "XTension", xtensionForm, Qt::yellow, Qt::red },
    };
    // Whether the text of the cell has the colour: a pixel close to it.
    const auto drawnIn = [](const QImage& image, const QRect& cell, const QColor& colour) {
        // Smoothed letter edges mix text and background, so an exact match is not asked for: one
        // pixel within 40 in each of the three channels is enough.
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (std::abs(pixel.red() - colour.red()) < 40
                    && std::abs(pixel.green() - colour.green()) < 40
                    && std::abs(pixel.blue() - colour.blue()) < 40)
                    return true;
            }
        }
        return false;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        QTableView* table = c.tool.panel().openWithTableView();
        // The panel needs a size and has to be shown for the rows to be laid out before the
        // picture is taken.
        c.tool.panel().resize(298, 700);
        c.tool.panel().show();
        table->setPalette(palette);
        c.tool.loadOpenAndExportControls();
        // Selected after loading, because the XTension form ends its loading without a selection.
        // Row 0 then shows the selected colour and row 1 the other.
        table->selectRow(0);
        const QImage shot = table->viewport()->grab().toImage();
        // visualRect() answers in the viewport's coordinates, and the picture was taken of the
        // viewport, so the rectangles fit it without shifting.
        const QRect selectedCell = table->visualRect(table->model()->index(0, 1));
        const QRect otherCell = table->visualRect(table->model()->index(1, 1));
        // Each cell is checked for its own colour and for the absence of the other, so a form that
        // drew both rows alike would fail.
        EXPECT_TRUE(drawnIn(shot, selectedCell, c.selected));
        EXPECT_FALSE(drawnIn(shot, selectedCell, c.other));
        EXPECT_TRUE(drawnIn(shot, otherCell, c.other));
        EXPECT_FALSE(drawnIn(shot, otherCell, c.selected));
        const QFont font = table->model()->index(0, 1).data(Qt::FontRole).value<QFont>();
        EXPECT_FALSE(font.bold());
        EXPECT_EQ(font.pointSize(), 11);
    }
}

} // namespace
