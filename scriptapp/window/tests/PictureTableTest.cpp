// The picture table filled from the display list, re-sorted by header clicks with the
// selection kept, and its custom column.

#include "scriptapp/window/PictureTable.h"

#include "scriptapp/engine/AttributeTexts.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/engine/SortKeys.h"
#include "scriptapp/scriptside/fakes/FakeTriggerHandlers.h"
#include "scriptapp/scriptside/fakes/ScriptSideTestWindows.h"
#include "scriptapp/window/MainWindowEvents.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cstring>

namespace scriptapp {
namespace {

using scriptside::FakeTriggerHandlers;
using scriptside::ScriptSideTestWindows;

// SetUp fills the full list but leaves the table empty. Tests that need rows call HandleActivate
// themselves, after their changes to records or flags, since that call carries the full list into
// the display list and the table.
class PictureTable : public ::testing::Test {
protected:
    // Four pictures in the full list, ids 1 to 4, named "c", "a", "d", "b" and on pages 4 to 1.
    void SetUp() override
    {
        // The engine's state is global and outlives a test, so it is reset both here and in
        // TearDown.
        ResetScriptEngineState();
        // The default locale belongs to the whole process; fixing it keeps number texts from
        // following the machine's settings, and TearDown puts the system's back.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        G_CURDLGSETTINGS.setFlags(kExtendedSelectionBit | kShowMasterPagesBit | kShowDuplicatesBit);
        G_CURDLGSETTINGS.setSortOrder(kSortAscending);
        // Column 0 is the page. As pages run against the order of the records, the names first
        // appear as b, d, a, c.
        G_CURDLGSETTINGS.setSortColumn(0);
        G_CURDLGSETTINGS.setCustomColumnOption(3);
        G_FULLPICCOUNT = 4;
        // A fatal failure here makes the test framework skip the test's body, so no test runs on
        // lists that were not set up.
        ASSERT_EQ(InitializePictureListsInMemory(4), noErr);
        const char* names[] = { "c", "a", "d", "b" };
        for (SInt32 row = 0; row < 4; ++row)
            SetPictureRowDataInFullList(row, record(row + 1, names[row], float(4 - row)));
    }
    void TearDown() override
    {
        ResetScriptEngineState();
        QLocale::setDefault(QLocale::system());
    }

    static picinfo record(SInt32 id, const std::string& name, float page)
    {
        picinfo r;
        // Zeroed first, so fields a test does not set, the selected flag among them, start at 0.
        std::memset(&r, 0, sizeof r);
        r.firstKeyID = id;
        SetPascalBytes(r.cells[kCellName].text, name);
        SetPascalBytes(r.cells[kCellPage].text, std::to_string(int(page)));
        // The page is held as text for display and as a number as well. The long-list test expects
        // page 2 before page 10, which an order by text would not give.
        r.cells[kCellPage].value = page;
        return r;
    }

    // The table's column of the name, top to bottom.
    QStringList shownNames()
    {
        QStringList names;
        osa::TableView& table = windows.pictureList();
        // value(1) answers an empty text for a row without that cell, so an unfilled row shows up
        // as a failed comparison rather than a failed access.
        for (int row = 0; row < table.rowCount(); ++row)
            names.append(table.row(row).cells.value(1));
        return names;
    }

    QString customTitle() { return windows.pictureList().columns()[kCustomColumn].title; }

    // Must stay declared before triggers, whose initializer takes the main window from it.
    ScriptSideTestWindows windows;
    FakeTriggerHandlers triggers { windows.main() };
};

TEST_F(PictureTable, AHeaderClickedTwiceSortsDescendingThenAscending)
{
    HandleActivate();
    EXPECT_EQ(shownNames(), QStringList({ "b", "d", "a", "c" })); // by page
    // Header IDs are the column index plus 504, so 505 is column 1, the name.
    UserAction_HandleClickOnColumnHeader(505);
    EXPECT_EQ(G_CURDLGSETTINGS.sortColumn(), 1);
    EXPECT_EQ(G_CURDLGSETTINGS.sortOrder(), kSortAscending); // another column keeps the order
    EXPECT_EQ(shownNames(), QStringList({ "a", "b", "c", "d" }));
    // The same column again: now the order flips instead of being kept.
    UserAction_HandleClickOnColumnHeader(505);
    EXPECT_EQ(G_CURDLGSETTINGS.sortOrder(), kSortDescending);
    EXPECT_EQ(shownNames(), QStringList({ "d", "c", "b", "a" }));
    UserAction_HandleClickOnColumnHeader(505);
    EXPECT_EQ(G_CURDLGSETTINGS.sortOrder(), kSortAscending);
    EXPECT_EQ(shownNames(), QStringList({ "a", "b", "c", "d" }));
    // Any other order than descending becomes ascending.
    G_CURDLGSETTINGS.setSortOrder(7);
    UserAction_HandleClickOnColumnHeader(505);
    EXPECT_EQ(G_CURDLGSETTINGS.sortOrder(), kSortAscending);
    // Four clicks, four firings: activating the window fired nothing.
    ASSERT_EQ(triggers.firings.size(), 4u);
    EXPECT_EQ(triggers.firings.back().button, "Trigger5-ForceListUpdate");
}

TEST_F(PictureTable, TheSelectionFollowsItsRowsIntoTheirNewPlaces)
{
    HandleActivate();
    // "d" and "a", shown on rows 1 and 2 by page.
    HandleListSelectionChanged(QStringLiteral("2,3"));
    // The table's own selection is set separately from the report to the engine; both must name
    // the same rows, here 1 and 2 from 0, "2,3" from 1.
    windows.pictureList().select({ 1, 2 }, false);
    UserAction_HandleClickOnColumnHeader(505);
    EXPECT_EQ(shownNames(), QStringList({ "a", "b", "c", "d" }));
    // "a" moved from row 2 to row 0 and "d" from row 1 to row 3.
    EXPECT_EQ(windows.pictureList().selection(), std::vector<int>({ 0, 3 }));
    // Row 0 is the first of the selected rows.
    EXPECT_EQ(windows.pictureList().scrolledRow(), 0);
    // The flag has to be down again when the click returns.
    EXPECT_FALSE(G_SUPPRESSMAINLISTEVENTS);
    // The report the script side makes from the trigger is of the new places.
    ASSERT_EQ(triggers.firings.size(), 1u);
    EXPECT_EQ(triggers.firings[0].selection, "1,4");
    // The flags in the display list moved along with their records, matching the table.
    EXPECT_EQ(G_DISPLAYPICLIST.record(0).selected, 1);
    EXPECT_EQ(G_DISPLAYPICLIST.record(3).selected, 1);
}

TEST_F(PictureTable, AHeaderIDOfNoColumnChangesNothing)
{
    HandleActivate();
    const QStringList before = shownNames();
    // 503 and 512 lie just outside the valid IDs 504 to 511; both entry points have to ignore
    // them.
    for (const SInt32 id : { 503, 512, 0, -1 }) {
        UserAction_HandleClickOnColumnHeader(id);
        HandleClickOnColumnHeader(id);
        EXPECT_EQ(G_CURDLGSETTINGS.sortColumn(), 0) << id;
        EXPECT_EQ(G_CURDLGSETTINGS.sortOrder(), kSortAscending) << id;
        EXPECT_EQ(shownNames(), before) << id;
    }
    EXPECT_TRUE(triggers.firings.empty());
    EXPECT_EQ(GetColumnIndexByColumnHeaderItemID(511), 7);
    // The conversion checks no range: 600 - 504 = 96. A caller has to check the index before using
    // it.
    EXPECT_EQ(GetColumnIndexByColumnHeaderItemID(600), 96);
    EXPECT_EQ(GetColumnHeaderItemIDByColumnIndex(7), 511);
    // The way back differs: 7 becomes 511, but 8, past the last column, is returned unchanged.
    EXPECT_EQ(GetColumnHeaderItemIDByColumnIndex(8), 8);
}

TEST_F(PictureTable, TheCustomColumnTakesEachOptionsTitleAndText)
{
    // Record 0 is "c". It is changed before HandleActivate, so the display list is built from the
    // new values.
    G_FULLPICLIST.modify(0, [](picinfo& r) {
        r.cells[kCellDimensions] = { 720, 360, {}, kAttributeValid };
        r.cells[kCellPrint].value = 1;
        r.cells[kCellApplication].value = 1;
        r.cells[kCellEPSFonts] = { 2, 0, {}, kAttributeValid };
        // An attribute that is not applicable shows as a dash between spaces, whatever its value;
        // the unknown one set below shows as a question mark.
        r.cells[kCellEPSColors].state = kAttributeNotApplicable;
        r.cells[kCellEffectiveResolution].value = 150;
        r.cells[kCellScaling] = { 50, 75, {}, kAttributeValid };
        r.cells[kCellAngle].value = 90;
        SetPascalBytes(r.cells[kCellColorProfile].text, "sRGB");
        SetPascalBytes(r.hfsPath, "Disk:Pictures:c.tif");
        r.cells[kCellModified].state = kAttributeUnknown;
    });
    // With this unit the stored 720 and 360 appear unchanged, followed by "pt".
    G_USERPREFS.setDimensionsUnit(5);
    HandleActivate();
    // Indexed by option number and written as UTF-8 bytes for the dash and the degree sign. An
    // option added without a text here would leave a null entry, which reads as an empty text in
    // the comparison.
    const char* texts[kCustomColumnOptionCount]
        = { "720 x 360 pt", " ? ", "Suppress Printout", "Unknown", "2", " \xE2\x80\x93 ", "150 dpi",
              "50% x 75%", "90\xC2\xBA", "sRGB", "Disk:Pictures:c.tif" };
    for (SInt32 option = 0; option < kCustomColumnOptionCount; ++option) {
        HandleCustomColumnPopUpSelection(option);
        EXPECT_EQ(customTitle(), kCustomColumnOptions[std::size_t(option)].title);
        EXPECT_EQ(G_CURDLGSETTINGS.customColumnOption(), option);
        // "c" is on page 4: the last row.
        EXPECT_EQ(windows.pictureList().row(3).cells.value(kCustomColumn),
            QString::fromUtf8(texts[option]))
            << option;
    }
    // One past the last option: title and setting stay as the loop's last pass left them, at
    // option 10.
    HandleCustomColumnPopUpSelection(kCustomColumnOptionCount);
    EXPECT_EQ(customTitle(), "Full Path");
    EXPECT_EQ(G_CURDLGSETTINGS.customColumnOption(), kCustomColumnOptionCount - 1);
}

TEST_F(PictureTable, ARowShowsItsTextsExactlyQuotesAndBackslashesIncluded)
{
    // The name holds a quote, comma, quote sequence, which inside a script's list would end the
    // item and begin another if it were not escaped. Record 2 is "d".
    G_FULLPICLIST.modify(2, [](picinfo& r) {
        SetPascalBytes(r.cells[kCellName].text, "say \"cheese\" \\ now.tif\", \"x");
        // 2048 bytes are shown as "2K".
        r.cells[kCellSize].value = 2048;
        SetPascalBytes(r.cells[kCellFormat].text, "TIFF");
        SetPascalBytes(r.cells[kCellColorSpace].text, "CMYK");
        r.cells[kCellResolution].value = 300;
        SetPascalBytes(r.cells[kCellApplication].text, "Preview \"2\"");
        r.cells[kCellStatus].value = kStatusModified;
    });
    HandleActivate();
    // "d" on page 2: the second row.
    EXPECT_EQ(windows.pictureList().row(1).cells,
        QStringList({ "2", "say \"cheese\" \\ now.tif\", \"x", "2K", "TIFF", "CMYK", "300 dpi",
            "Preview \"2\"", "Modified" }));
    EXPECT_EQ(windows.pictureList().rowCount(), 4);
}

// Rows enough for many of the slices the scripts are made in, each row its own texts.
TEST_F(PictureTable, EveryRowOfALongListShowsItsOwnTextsInOrder)
{
    constexpr SInt32 rows = 1'000;
    // Count and lists are set up anew, replacing the four records from SetUp.
    G_FULLPICCOUNT = rows;
    ASSERT_EQ(InitializePictureListsInMemory(rows), noErr);
    // Stored backwards: the first record is "p1000" on page 1000. The expected order therefore
    // comes from the sort by page, and a slice put in the wrong place would break it.
    for (SInt32 row = 0; row < rows; ++row)
        SetPictureRowDataInFullList(
            row, record(row + 1, "p" + std::to_string(rows - row), float(rows - row)));
    HandleActivate();
    osa::TableView& table = windows.pictureList();
    ASSERT_EQ(table.rowCount(), rows);
    for (int row = 0; row < rows; ++row) {
        const QString number = QString::number(row + 1);
        ASSERT_EQ(table.row(row).cells.mid(0, 2), QStringList({ number, "p" + number })) << row;
    }
}

TEST_F(PictureTable, FilledOnlyWithTheExtendedSelectionBit)
{
    // The four records are still in the full list; with the flags cleared, activation leaves the
    // table without rows.
    G_CURDLGSETTINGS.setFlags(0);
    HandleActivate();
    EXPECT_EQ(windows.pictureList().rowCount(), 0);
}

TEST_F(PictureTable, SelectionTextsBecomeTheSelectedFlags)
{
    HandleActivate();
    // Entries count from 1. Those out of range or not wholly numeric are dropped, so "1x" does not
    // count as 1, while the valid ones beside them still apply; repeated and empty entries do no
    // harm.
    const struct {
        const char* text;
        std::vector<SInt32> selected;
    } cases[] = {
        { "", {} },
        { "2", { 1 } },
        { "1,3", { 0, 2 } },
        { "0,99,x", {} },
        { "1x,4", { 3 } },
        { "4,4,,1", { 0, 3 } },
    };
    for (const auto& c : cases) {
        // The cases share one display list, so each report must also clear what the one before it
        // selected: after "2", the text "1,3" leaves row 1 unselected.
        HandleListSelectionChanged(QString::fromLatin1(c.text));
        std::vector<SInt32> selected;
        for (SInt32 row = 0; row < G_DISPLAYPICCOUNT; ++row) {
            if (G_DISPLAYPICLIST.record(row).selected)
                selected.push_back(row);
        }
        EXPECT_EQ(selected, c.selected) << c.text;
    }
}

TEST_F(PictureTable, LoadingTheControlsTitlesTheCustomColumn)
{
    // Written to the saved preferences, not to the current settings that SetUp filled with option
    // 3 and column 0; loading the controls has to carry them over. No activation is needed for the
    // title to change.
    G_USERPREFS.settings.setCustomColumnOption(8);
    G_USERPREFS.settings.setSortColumn(5);
    HandleLoadControls();
    EXPECT_EQ(customTitle(), "Angle");
    EXPECT_EQ(G_CURDLGSETTINGS.sortColumn(), 5);
}

} // namespace
} // namespace scriptapp
