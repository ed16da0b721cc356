/*
 * Checks what a single list cell shows. The tests call cellFor with a record, an option number, a
 * row size, a selected flag and a CellContext, then compare the returned kind, text, alignment,
 * colours, font size and tool tip. They start from filledRecord and a shared default context, and
 * change local copies of these where a case needs it. The test of CurrentCellContext works on the
 * global preferences and G_DOCSTATUS instead, so it saves both first and puts them back at the
 * end.
 */
#include "browser/views/ListCells.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/core/ColumnOptions.h"
#include "browser/core/LocalizedNumber.h"
#include "browser/prefs/Globals.h"
#include "browser/prefs/PreferenceSchema.h"

#include <gtest/gtest.h>

namespace {

// A record with a distinct text in every field a cell reads.
picinfo filledRecord()
{
    picinfo r;
    r.angleText = "12.5°";
    r.colorProfile = "Document CMYK";
    r.details.edit().defaultAppName = "Viewer";
    // The Dimensions cell is expected to read "-" for as long as pixelSizeKnown is false.
    r.dimensionsText = "-";
    r.effectiveResolutionText = "150 dpi";
    r.folder = "Links";
    r.format = "TIFF LZW";
    r.layer = "Layer 1";
    r.name = "photo.tif";
    r.colorSpace = "CMYK";
    r.modificationDateText = "1 Jan 2020 10:00";
    r.pageText = "A-3";
    r.posixPath = "/Volumes/Work/Links/photo.tif";
    r.printStatusText = "✔ Print";
    r.resolutionText = "300 dpi";
    r.scalingText = "50.0%";
    r.fileSizeText = "1.5 MB";
    r.statusText = "✔ OK";
    r.volume = "Work";
    return r;
}

// Shared by the tests and const: a test that needs other units or another status profile changes a
// copy, so no setting leaks into the next test.
const CellContext context;

TEST(ListCells, EveryOptionShowsItsFieldWithItsAlignment)
{
    const picinfo r = filledRecord();
    using A = CellAlignment;
    // The options are written as plain numbers, so the table also pins the numbering itself. It
    // leaves out 22; the thumbnail column has its own cell kind instead of a text and is checked
    // after the loop.
    const struct {
        qint64 option;
        const char* text;
        CellAlignment alignment;
    } rows[] = {
        { 1, "12.5°", A::Right }, // the separator option shows Angle
        { 2, "12.5°", A::Right },
        { 3, "Document CMYK", A::Center },
        { 4, "Viewer", A::Center },
        { 5, "-", A::Center },
        { 6, "150 dpi", A::Right },
        { 7, "-", A::Center },
        { 8, "-", A::Center },
        { 9, "Links", A::Left },
        { 10, "TIFF LZW", A::Center },
        { 11, "Layer 1", A::Center },
        { 12, "photo.tif", A::Left },
        { 13, "CMYK", A::Center },
        { 14, "1 Jan 2020 10:00", A::Left },
        { 15, "A-3", A::Center },
        { 16, "/Volumes/Work/Links/photo.tif", A::Left },
        { 17, "✔ Print", A::Center },
        { 18, "300 dpi", A::Right },
        { 19, "50.0%", A::Center },
        { 20, "1.5 MB", A::Right },
        { 21, "✔ OK", A::Center },
        { 23, "Work", A::Left },
    };
    // filledRecord leaves the status at its default, so even the Status cell (21) is expected in
    // plain black here. The streamed option number tells which row failed.
    for (const auto& row : rows) {
        const CellContent cell = cellFor(r, row.option, 32, false, context);
        EXPECT_EQ(cell.kind, CellKind::Text) << row.option;
        EXPECT_EQ(cell.text, QString(row.text)) << row.option;
        EXPECT_EQ(cell.alignment, row.alignment) << row.option;
        EXPECT_EQ(cell.textColor, QColor(Qt::black)) << row.option;
        EXPECT_FALSE(cell.bold) << row.option;
        EXPECT_EQ(cell.background, std::nullopt) << row.option;
    }
    EXPECT_EQ(cellFor(r, columnOption::Thumbnail, 32, false, context).kind, CellKind::Thumbnail);
    // Numbers that stand for no column, here 0, one past the table's last option and a negative
    // one, must give an empty cell.
    for (const qint64 option : { 0, 24, -3 }) {
        const CellContent cell = cellFor(r, option, 32, false, context);
        EXPECT_EQ(cell.kind, CellKind::Empty) << option;
        EXPECT_TRUE(cell.text.isEmpty()) << option;
    }
}

TEST(ListCells, DimensionsAreFormattedOnlyForAKnownPixelSize)
{
    picinfo r = filledRecord();
    // The size is filled in but pixelSizeKnown is not set yet: the flag decides whether the size
    // is shown, not a width and height above zero.
    r.pixelWidth = 612;
    r.pixelHeight = 792;
    EXPECT_EQ(cellFor(r, columnOption::Dimensions, 32, false, context).text, "-");

    // With unit 3 the size is given in inches at 72 to the inch: 612 / 72 = 8.5 and 792 / 72 = 11.
    r.pixelSizeKnown = true;
    CellContext inches = context;
    inches.dimensionsUnits = 3;
    EXPECT_EQ(cellFor(r, columnOption::Dimensions, 32, false, inches).text,
        LocalizedDecimalText(8.5, 1) + " in × " + LocalizedDecimalText(11.0, 1) + " in");
    // The default dimensionsUnits leaves the choice to the document: the width takes the
    // horizontal unit and the height the vertical one. 612 stays 612 points, and 792 / 12 gives 66
    // picas. The two settings number their units differently: 3 is inches in dimensionsUnits but
    // picas here.
    CellContext documentUnits = context;
    documentUnits.horizontalUnits = 4; // points
    documentUnits.verticalUnits = 3; // picas
    EXPECT_EQ(cellFor(r, columnOption::Dimensions, 32, false, documentUnits).text,
        LocalizedDecimalText(612.0, 1) + " pt × " + LocalizedDecimalText(66.0, 1) + "p");
}

TEST(ListCells, ContextComesFromThePreferencesAndTheDocument)
{
    // Both globals outlive this test, so they are saved before the first change. The checks use
    // EXPECT, which carries on after a failure, so the restoring lines at the end are still
    // reached.
    const QVariantMap saved = Globals::getPreferencesValue();
    const DocStatus savedDocument = G_DOCSTATUS;
    QVariantMap preferences = PreferenceSchema::application().defaults();
    preferences.insert("dimensionsUnits", qint64(6));
    Globals::setPreferencesValue(preferences);
    // Two different values, so that swapping the horizontal and vertical units would be noticed.
    G_DOCSTATUS.horizontalUnits = 7;
    G_DOCSTATUS.verticalUnits = 3;

    const CellContext current = CurrentCellContext();
    EXPECT_EQ(current.dimensionsUnits, 6);
    EXPECT_EQ(current.horizontalUnits, 7);
    EXPECT_EQ(current.verticalUnits, 3);

    Globals::setPreferencesValue({});
    EXPECT_EQ(CurrentCellContext().dimensionsUnits, 1); // nothing stored: document units

    Globals::setPreferencesValue(saved);
    G_DOCSTATUS = savedDocument;
}

TEST(ListCells, EPSCountsShowOnlyOnceRead)
{
    picinfo r = filledRecord();
    // The counts are chosen so that each result can be told apart: 2 or 3 for one font count
    // alone, 5 for their sum and 4 for the colours.
    r.details.edit().epsFontCount = 2;
    r.details.edit().epsSubsetFontCount = 3;
    r.details.edit().epsCustomColorCount = 4;
    // A count is added only if its own flag is set: both font flags give 2 + 3 = 5, one gives 2 or
    // 3, and none gives "-" although the counts are stored.
    const struct {
        bool fontsRead, subsetsRead, colorsRead;
        const char* fonts;
        const char* colors;
    } rows[] = {
        { false, false, false, "-", "-" },
        { true, true, true, "5", "4" },
        { true, false, false, "2", "-" },
        { false, true, false, "3", "-" },
    };
    // The record is reused, so each row sets all three flags and nothing is left over from the row
    // before.
    for (const auto& row : rows) {
        r.details.edit().epsFontsRead = row.fontsRead;
        r.details.edit().epsSubsetFontsRead = row.subsetsRead;
        r.details.edit().epsCustomColorsRead = row.colorsRead;
        EXPECT_EQ(cellFor(r, columnOption::EPSFonts, 32, false, context).text, row.fonts);
        EXPECT_EQ(cellFor(r, columnOption::EPSColors, 32, false, context).text, row.colors);
    }
}

TEST(ListCells, StatusColoursAndSelectedRows)
{
    const QColor red = QColor::fromRgbF(1, 0, 0);
    const QColor brown = QColor::fromRgbF(0.6f, 0.4f, 0.2f);
    // Selection turns the text white but leaves the weight to the status: 1 goes from red bold to
    // white bold, while 4 is plain either way. Status 9 stands for a code without a style of its
    // own and stays black.
    const struct {
        qint64 status;
        bool selected;
        QColor colour;
        bool bold;
    } rows[] = {
        { 0, false, Qt::black, false },
        { 1, false, red, true },
        { 1, true, Qt::white, true },
        { 2, false, brown, true },
        { 3, false, brown, true },
        { 3, true, Qt::white, true },
        { 4, false, Qt::black, false },
        { 4, true, Qt::white, false },
        { 9, false, Qt::black, false },
    };
    picinfo r = filledRecord();
    for (const auto& row : rows) {
        r.status = row.status;
        const CellContent cell = cellFor(r, columnOption::Status, 32, row.selected, context);
        EXPECT_EQ(cell.textColor, row.colour) << row.status << row.selected;
        EXPECT_EQ(cell.bold, row.bold) << row.status << row.selected;
        // Other columns of the same row stay plain.
        const CellContent name = cellFor(r, columnOption::Name, 32, row.selected, context);
        EXPECT_FALSE(name.bold);
        EXPECT_EQ(name.textColor, row.selected ? QColor(Qt::white) : QColor(Qt::black));
    }

    // The XTension's codes: 7 embedded is brown, 20 (no disk file) plain.
    CellContext xtension = context;
    // The profile decides how a status code is read: 3 is brown and bold in the default context
    // above, but not bold under this one.
    xtension.statusProfile = kXTensionStatusProfile;
    r.status = 7;
    EXPECT_EQ(cellFor(r, columnOption::Status, 32, false, xtension).textColor, brown);
    r.status = 3;
    EXPECT_FALSE(cellFor(r, columnOption::Status, 32, false, xtension).bold);

    // A selected row is marked on every cell, whatever it shows.
    for (const qint64 option :
        { columnOption::None, columnOption::Name, columnOption::Thumbnail }) {
        EXPECT_EQ(cellFor(r, option, 32, true, context).background, SelectedRowBackgroundColor())
            << option;
    }
    // QColor's comparison also looks at the colour model, so the expected value is built from HSV
    // as well; a similar colour made from RGB would not be equal.
    EXPECT_EQ(SelectedRowBackgroundColor(), QColor::fromHsvF(0.6f, 0.7f, 1.0f));
}

TEST(ListCells, FontSizeFollowsTheRowSize)
{
    // The sizes lie on both sides of each step: 19 still gives 9 points and 20 gives 10, 39 still
    // gives 10 and 40 gives 11.
    const struct {
        qint64 rowSize;
        int pointSize;
    } rows[] = { { 12, 9 }, { 19, 9 }, { 20, 10 }, { 39, 10 }, { 40, 11 }, { 96, 11 } };
    const picinfo r = filledRecord();
    for (const auto& row : rows) {
        EXPECT_EQ(cellFor(r, columnOption::Name, row.rowSize, false, context).fontPointSize,
            row.pointSize)
            << row.rowSize;
    }
}

TEST(ListCells, NamePathStatusAndThumbnailCellsShowThePathAsToolTip)
{
    const picinfo r = filledRecord();
    // Running through 0 to 23 also catches a tool tip on a column that should have none. QString()
    // equals any empty string, so a null and an empty tip both pass.
    for (qint64 option = 0; option <= 23; ++option) {
        const bool hasTip = option == columnOption::Name || option == columnOption::Path
            || option == columnOption::Status || option == columnOption::Thumbnail;
        EXPECT_EQ(cellFor(r, option, 32, false, context).toolTip, hasTip ? r.posixPath : QString())
            << option;
    }
}

} // namespace
