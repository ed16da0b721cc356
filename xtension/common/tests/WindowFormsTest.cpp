// The XTension's forms of the list and grid: the status cells of its codes, the host's path
// texts, the EPS cells, the count text, the grid's thumbnails per row, the grid cell's parts and
// the display list's filters.
#include "browser/core/ColumnOptions.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"
#include "browser/core/PictureStatus.h"
#include "browser/prefs/Globals.h"
#include "browser/tools/info/XTAttributeFieldsPanel.h"
#include "browser/views/ListCells.h"
#include "browser/views/MainWindow.h"
#include "browser/views/PictureListModel.h"
#include "browser/window/XTDisplayList.h"
#include "browser/window/XTGridCells.h"
#include "platform/filemanager/FileManagerState.h"
#include "platform/filemanager/VolumeTable.h"
#include "xtension/common/OrvellaNib.h"
#include "xtension/common/OrvellaWindow.h"
#include "xtension/common/tests/HostedWindow.h"
#include "xtension/common/tests/HostedXTension.h"
#include "xtension/common/tests/LinkedProject.h"

#include <QLabel>
#include <QTableView>

#include <gtest/gtest.h>

namespace xtension::test {
namespace {

const QColor kRed = QColor::fromRgbF(1, 0, 0);

TEST(XTensionListCells, StatusTextAndStyleOfEachCode)
{
    const struct {
        qint64 status;
        const char* text;
        bool bold;
        // An invalid colour stands for "the same as a modified picture's cell", which is compared
        // below with a cell made for that purpose, so the exact shade is not written down here.
        QColor colour;
    } cases[] = {
        { 0, "✔ OK", false, Qt::black },
        { 1, "✖ Missing", true, Qt::red },
        { 2, "❢ Modified", true, QColor() },
        { 7, "❢ Embedded", true, QColor() },
        { 20, "❢ OK", false, Qt::black },
        // The application's embedded code is an unknown one here.
        { 3, "❢ OK", false, Qt::black },
    };
    CellContext context;
    context.statusProfile = kXTensionStatusProfile;
    context.forms.hostPaths = true;
    // Runs at once and gives the cell of status 2 as the reference for the rows without a colour.
    // It uses the context, so the profile must be set before it.
    const CellContent brown = [&] {
        picinfo modified;
        modified.status = 2;
        return cellFor(modified, columnOption::Status, 40, false, context);
    }();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        picinfo record;
        record.status = c.status;
        // The text is stored in the record beforehand, from the same profile as the context's.
        // Under that profile code 3 is unknown and reads "❢ OK".
        record.statusText = PictureStatusText(c.status, kXTensionStatusProfile);
        EXPECT_EQ(record.statusText, QString::fromUtf8(c.text));
        const CellContent plain = cellFor(record, columnOption::Status, 40, false, context);
        EXPECT_EQ(plain.text, QString::fromUtf8(c.text));
        EXPECT_EQ(plain.bold, c.bold);
        if (c.colour.isValid())
            EXPECT_EQ(plain.textColor.rgb(), c.colour.rgb());
        else
            EXPECT_EQ(plain.textColor, brown.textColor);
        const CellContent selected = cellFor(record, columnOption::Status, 40, true, context);
        EXPECT_EQ(selected.bold, c.bold);
        // Selection replaces the colour of every code with white, but leaves bold as it was.
        EXPECT_EQ(selected.textColor.rgb(), QColor(Qt::white).rgb());
    }
    // These two checks give the reference its worth: were it plain black or red, the rows compared
    // with it could not be told from the OK or missing ones.
    EXPECT_NE(brown.textColor.rgb(), QColor(Qt::black).rgb());
    EXPECT_NE(brown.textColor.rgb(), kRed.rgb());
}

TEST(XTensionListCells, PathColumnAndToolTipShowTheHostsPathText)
{
    // The title given to "/" begins the tool tip's path. The table is shared by later tests, so it
    // is reset at the end.
    filemanager::setVolumeTable(filemanager::VolumeTable(std::vector<filemanager::Volume> {
        { QStringLiteral("/"), QStringLiteral("Macintosh HD") } }));
    CellContext context;
    context.statusProfile = kXTensionStatusProfile;
    context.forms.hostPaths = true;
    picinfo record;
    record.posixPath = QStringLiteral("/work/pictures/a:b.png");
    // The two paths name different volumes, so the expected texts tell which one was used. The
    // column shows this text unchanged, while the tool tip is built from the POSIX path: "/"
    // becomes the volume's title, the separators become colons, and the colon in a:b.png becomes a
    // slash.
    record.hfsPath = QStringLiteral("Work Disk:pictures:a/b.png"); // the host's own text
    // A file the host gives no path for: no paths, and the name says why.
    picinfo noPath;
    noPath.name = QStringLiteral("Path Error");
    const struct {
        // The rows hold references, so both records must be complete before the table and live as
        // long as it does.
        const picinfo& record;
        const char* cell;
        const char* toolTip;
    } cases[] = {
        { record, "Work Disk:pictures:a/b.png", "Macintosh HD:work:pictures:a/b.png" },
        { noPath, "Path Error", "Path Error" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const CellContent path = cellFor(c.record, columnOption::Path, 40, false, context);
        EXPECT_EQ(path.text, QString::fromUtf8(c.cell));
        // These four columns share one tool tip, whatever their own text is; the size column has
        // none.
        for (const qint64 option : { columnOption::Path, columnOption::Name, columnOption::Status,
                 columnOption::Thumbnail })
            EXPECT_EQ(
                cellFor(c.record, option, 40, false, context).toolTip, QString::fromUtf8(c.toolTip))
                << option;
        EXPECT_TRUE(cellFor(c.record, columnOption::Size, 40, false, context).toolTip.isEmpty());
    }
    filemanager::resetVolumeTable();
}

// The layout's units as the host codes them reach the list and the panel through the
// XTension's table: inches in their decimal form, ciceros and agates too.
TEST(XTensionDimensions, TheListAndThePanelReadTheLayoutsUnitsByTheXTensionsTable)
{
    using sim::quarkxpress::MeasurementUnit;
    LinkedProject project({ { 1, "pictures/logo.png" } });
    // At a point a pixel, 8 × 6 points are 8/72 = 0.11 and 6/72 = 0.08 inches, and both round to
    // 0.1. In millimeters, 0.111 × 25.4 gives 2.8 and 0.083 × 25.4 gives 2.1.
    const struct {
        MeasurementUnit unit;
        const char* text; // of the 8 × 6 pixel picture, a point a pixel
    } units[] = {
        { MeasurementUnit::inchesDecimal, "0.1 in \u00D7 0.1 in" },
        { MeasurementUnit::ciceros, "0.6c \u00D7 0.5c" },
        { MeasurementUnit::agates, "1.6 ag \u00D7 1.2 ag" },
        { MeasurementUnit::millimeters, "2.8 mm \u00D7 2.1 mm" },
    };
    for (const auto& u : units) {
        SCOPED_TRACE(u.text);
        // The units are set on the layout before it is loaded again, since the load carries them
        // to the list and the panel.
        project.layout().horizontalUnits = project.layout().verticalUnits = u.unit;
        project.load();
        project.select({ 1 });
        // The panel shows the selected picture, so it is refreshed only after box 1 is selected.
        RefreshLeftPanelAndButtons();
        const picinfo record = project.record(1);
        // Without known pixel dimensions there would be nothing to convert, and the text checks
        // below would fail for a misleading reason.
        ASSERT_TRUE(record.pixelSizeKnown);
        EXPECT_EQ(cellFor(record, columnOption::Dimensions, 40, false, CurrentCellContext()).text,
            QString::fromUtf8(u.text));
        EXPECT_EQ(project.nib().attributeFields().field(AttributeField::dimensions)->text(),
            QString::fromUtf8(u.text));
    }
}

TEST(XTensionPictureCount, PluralWordingWhateverTheNumbers)
{
    // The wording does not bend for one picture: "1 pictures" is the expected text.
    EXPECT_EQ(XTensionPictureCountText(0, 0), "Displaying 0 pictures; 0 selected");
    EXPECT_EQ(XTensionPictureCountText(1, 1), "Displaying 1 pictures; 1 selected");
    EXPECT_EQ(XTensionPictureCountText(12, 3), "Displaying 12 pictures; 3 selected");
}

TEST(XTensionGrid, ThumbnailsPerRowFromTheStoredWindowWidth)
{
    // Large enough never to be the smaller limit, so these rows depend on the window width alone.
    const qint64 wide = 100000; // the grid shows whatever the window width gives
    const struct {
        double windowWidth;
        qint64 gridWidth;
        qint64 rowSize;
        qint64 perRow;
    } cases[] = {
        { 1100, wide, 240, 4 }, // (904 - 16) / 205
        { 1100.9, wide, 240, 4 }, // the width less the panel is truncated
        { 1315, wide, 240, 5 },
        // Narrower than one thumbnail, or no room at all: still one per row.
        { 300, wide, 240, 1 },
        { 100, wide, 240, 1 },
        { 1100, 0, 240, 1 },
        // A row size of 35 leaves no thumbnail width to divide by.
        { 1100, wide, 35, 100 },
        { 1100, wide, 0, 100 },
        { 100000, wide, 60, 100 }, // at most 100
        // A wider information panel leaves the grid less than the window width says.
        { 1100, 700, 240, 3 },
        { 1100, 700, 150, 6 },
    };
    // The width per thumbnail is the row size less 35, so 205 for rows of 240. From the window,
    // 1315 - 196 - 16 = 1103 gives 5. When the grid itself is narrower its width is used as it is:
    // 700 / 205 gives 3, and with rows of 150, 700 / 115 gives 6.
    for (const auto& c : cases)
        EXPECT_EQ(XTensionGridThumbnailsPerRow(c.windowWidth, c.gridWidth, c.rowSize), c.perRow)
            << c.windowWidth << " wide, grid " << c.gridWidth << ", rows of " << c.rowSize;
}

TEST(XTensionGrid, CellIsTheBoxWithTheNameBelow)
{
    // The box is a square as wide as the cell, 205 from y 240 to 445. The name starts 2 below it
    // at 447 and is 26 high, ending at 473 within the cell's 480.
    const QRectF cell(250, 240, 205, 240); // row 1 of rows 240 high
    const XTGridCellParts parts = XTensionGridCellParts(cell, 240);
    EXPECT_EQ(parts.box, QRectF(250, 240, 205, 205));
    EXPECT_EQ(parts.nameLabel, QRectF(250, 447, 205, 26));
    // Only containment is required here; the thumbnail's exact place in the box is left open.
    EXPECT_TRUE(parts.box.contains(parts.thumbnail));
    EXPECT_EQ(XTensionGridFrameColor(), QColor::fromRgbF(1, 0, 0, 1));
    EXPECT_EQ(XTensionGridNameFont().family(), "Lucida Grande");
    EXPECT_EQ(XTensionGridNameFont().pointSizeF(), 10);
}

picinfo pictureOf(qint64 boxID, const QString& path, qint64 status = 0)
{
    picinfo record;
    record.pictureID = boxID;
    record.posixPath = path;
    record.status = status;
    // Worked out from the status instead of being passed in, so a test picture cannot claim a disk
    // file that its status rules out.
    record.hasDiskFile = PictureStatusHasDiskFile(status, kXTensionStatusProfile);
    return record;
}

TEST(XTensionDisplayList, DuplicatesByPathAndThumbnailsKept)
{
    HostedXTension hosted(HostedXTension::Example::closed);
    // Boxes 11 and 12 share a path and are true duplicates. Boxes 13 and 14 have equal paths too,
    // but empty ones, and a status without a disk file.
    std::vector<picinfo> full { pictureOf(11, "/p/logo.png"), pictureOf(12, "/p/logo.png"),
        pictureOf(13, QString(), 20), pictureOf(14, QString(), 20), pictureOf(15, "/p/a.tif") };
    // The thumbnail belongs to the last record, which moves up a place when a duplicate is
    // dropped; this shows whether the thumbnail moves with it.
    full[4].thumbnailState = 3;
    full[4].thumbnailFile = QStringLiteral("thumbnail_5.png");
    // Built over the same list each time, as the window rebuilds it over itself.
    std::vector<picinfo> display(full.size());
    // The display list keeps its full length and the returned count says how many entries at its
    // front are valid. What lies behind them must not be read, so the loop stops at the count.
    const auto build = [&] {
        const qint64 kept = BuildXTensionDisplayList(full, display);
        std::vector<qint64> result;
        for (qint64 i = 0; i < kept; ++i)
            result.push_back(display[std::size_t(i)].pictureID);
        return result;
    };

    Globals::setPreferenceValue(QStringLiteral("showDuplicateEntries"), true);
    EXPECT_EQ(build(), (std::vector<qint64> { 11, 12, 13, 14, 15 }));
    Globals::setPreferenceValue(QStringLiteral("showDuplicateEntries"), false);
    // Pictures without a disk file are never duplicates of one another.
    EXPECT_EQ(build(), (std::vector<qint64> { 11, 13, 14, 15 }));
    // Box 15 was at index 4 and is now at 3, after the one dropped duplicate, with its own
    // thumbnail and path.
    EXPECT_EQ(display[3].thumbnailState, 3);
    EXPECT_EQ(display[3].thumbnailFile, "thumbnail_5.png");
    EXPECT_EQ(display[3].posixPath, "/p/a.tif");
}

TEST(XTensionListCells, EPSCountsShownByOrvella7OnlyTheOtherCellsAlike)
{
    // Version 6 leaves both EPS cells empty whatever the picture.
    const struct {
        const char* xtension;
        CellKind kind;
        const char* colors;
        const char* fonts;
    } expectations[] = {
        { "Orvella7", CellKind::Text, "2", "2" },
        { "Orvella6", CellKind::Empty, "", "" },
    };
    // Picks the row by the name of the XTension under test. A name missing from the table fails at
    // the assertion below instead of reading past the end.
    const auto expected = std::find_if(std::begin(expectations), std::end(expectations),
        [](const auto& e) { return testedXTension().name == e.xtension; });
    ASSERT_NE(expected, std::end(expectations));

    // Options 7 and 8 are put into the first two columns, which is why the custom colours are read
    // from column 0 and the fonts from column 1 further down.
    QVariantMap stored { { "readAdditionalEPSInfo", true }, { "optionsColumn1", qint64(7) },
        { "optionsColumn2", qint64(8) } };
    // Stored before the hosted XTension is made, so that its start finds these settings.
    const StoredPreferences preferences(stored);
    HostedXTension hosted;
    hostedNib().window().runFullIQuarkAndDocumentLoading();
    const auto records = DisplayPictureListRecords();
    const auto badge = std::find_if(records.begin(), records.end(),
        [](const picinfo& r) { return r.posixPath.endsWith(u"/badge.eps"); });
    ASSERT_NE(badge, records.end());
    // Both counts must have been read for either version. The empty cells of version 6 then come
    // from the way it shows them and not from missing data.
    ASSERT_TRUE(badge->details->epsFontsRead && badge->details->epsCustomColorsRead);

    const auto* model = qobject_cast<const PictureListModel*>(
        hostedNib().session().mainWindow().listTableView()->model());
    // The cast gives null if the list has a model of another class.
    ASSERT_NE(model, nullptr);
    // The distance from the start of the display records is the row in the list.
    const int row = int(badge - records.begin());
    const CellContent colors = model->cell(row, 0);
    const CellContent fonts = model->cell(row, 1);
    EXPECT_EQ(colors.kind, expected->kind);
    EXPECT_EQ(colors.text, expected->colors);
    EXPECT_EQ(fonts.kind, expected->kind);
    EXPECT_EQ(fonts.text, expected->fonts);
    // Every other column shows what the version 7 XTension's list shows.
    CellContext version7 = CurrentCellContext();
    // Only this form is set by hand; the rest of the context is the current one, so the comparison
    // does not depend on which version is running.
    version7.forms.hostPaths = true;
    // Starts at 2 because the first two columns are the EPS cells, where the versions differ.
    for (int column = 2; column < int(kListColumnCount); ++column) {
        SCOPED_TRACE(column);
        const CellContent cell = model->cell(row, column);
        // Asks the model which option the column shows, as the order of columns comes from the
        // preferences.
        const CellContent wanted
            = cellFor(*badge, model->columnOption(column), 32, badge->selected, version7);
        EXPECT_EQ(cell.kind, wanted.kind);
        EXPECT_EQ(cell.text, wanted.text);
        EXPECT_EQ(cell.toolTip, wanted.toolTip);
    }
    MainWindow& window = hostedNib().session().mainWindow();
    // A fixed size before the grab gives the saved picture the same dimensions in each run.
    window.resize(1100, 760);
    EXPECT_TRUE(window.grab().toImage().save(screenshotPath("list-eps-columns")));
}

} // namespace
} // namespace xtension::test
