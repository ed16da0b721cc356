// The script side's load of the example against the simulated InDesign hosted in the test's
// process, this process registered as the running InDesign: the table the user sees, the keys
// each record carries, and a re-read after another document came to the front.
#include "indesign/testsupport/InDesignRegistration.h"
#include "indesign/testsupport/UtcEnglishTest.h"
#include "platform/appleevents/InProcessTarget.h"
#include "platform/carbon/MacRoman.h"
#include "platform/filemanager/FileManagerState.h"
#include "platform/osa/WindowWidget.h"
#include "scriptapp/bridge/PictureReload.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/engine/tests/EngineTestAlerts.h"
#include "scriptapp/scriptside/EngineFeed.h"
#include "scriptapp/scriptside/InDesignReading.h"
#include "scriptapp/scriptside/ScriptSide.h"
#include "scriptapp/scriptside/fakes/ScriptSideTestWindows.h"
#include "sim/indesign/events/HostedInDesign.h"
#include "sim/indesign/tools/PrepareExample.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <tuple>

namespace scriptapp::scriptside {
namespace {

const QString kVolumeName = QStringLiteral("Orvella Disk");

class ScriptSideLoad : public e2e::UtcEnglishTest {
protected:
    void SetUp() override
    {
        ResetScriptEngineState();
        filemanager::setVolumeTable(
            filemanager::VolumeTable({ { QStringLiteral("/"), QStringLiteral("Macintosh HD") },
                { tree.path(), kVolumeName } }));
        registration = e2e::registerAsInDesign(tree);
        const auto documents = sim::indesign::prepareExample(
            QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("work"));
        if (!documents || documents.value().size() != 2)
            throw std::runtime_error("cannot prepare the example");
        samplePath = documents.value().value(0);
        secondPath = documents.value().value(1);
        ASSERT_TRUE(host.application().open(secondPath));
        ASSERT_TRUE(host.application().open(samplePath));
        side.applicationLaunched();
        side.mainWindowLoaded();
    }
    void TearDown() override
    {
        side.mainWindowClosed();
        filemanager::resetVolumeTable();
        ResetScriptEngineState();
    }

    LoadResult load()
    {
        std::optional<LoadResult> result;
        EXPECT_TRUE(side.loadFrontDocument([&](LoadResult r) { result = r; }));
        EXPECT_TRUE(testsupport::waitUntil([&] { return result.has_value(); }));
        return result.value_or(LoadResult::failed);
    }

    sim::indesign::OpenDocument& sample()
    {
        return *host.application().documentNamed(QStringLiteral("Sample Layout.indd")).value();
    }

    // The sample's graphics repeated, with ids of their own, to the count given: past the
    // slices a load cuts its work into, files shared by many graphics.
    void growSample(qsizetype count)
    {
        QList<sim::indesign::Graphic>& graphics = sample().document.graphics;
        const QList<sim::indesign::Graphic> originals = graphics;
        for (sim::indesign::GraphicId id = 10'000; graphics.size() < count; ++id) {
            sim::indesign::Graphic copy = originals[graphics.size() % originals.size()];
            copy.id = id;
            graphics.append(copy);
        }
    }

    QStringList shownRows()
    {
        QStringList rows;
        osa::TableView& table = windows.pictureList();
        for (int row = 0; row < table.rowCount(); ++row)
            rows.append(table.row(row).cells.join(QLatin1String(" | ")));
        return rows;
    }

    testsupport::FixtureTree tree;
    sim::indesign::HostedInDesign host;
    std::unique_ptr<workspace::Registration> registration;
    QString samplePath;
    QString secondPath;
    ScriptSideTestWindows windows;
    ScriptSide side { windows.model(), std::make_shared<ae::InProcessTarget>(host.handlers()) };
};

// The sample sorted by page, as the table shows it: master pages first, a pasteboard by its
// spread's first page, the picture placed three times on three rows, the missing one's
// unknown texts, the graphics without a disk file.
const char* const kSampleRows[] = {
    "A-Master | logo.png | 2K | Portable Network Graphics (PNG) | RGB | 72 dpi | Unknown | OK",
    "B-Master | icon.gif | 1K | CompuServe GIF | Indexed | 72 dpi | Unknown | OK",
    "1 | harbour.jpg | 3K | JPEG | RGB | 150 dpi | Unknown | OK",
    "1 | stamp.png | 1K | Portable Network Graphics (PNG) | RGB | 72 dpi |  –  | Embedded",
    "PB (2) | texture.psd | 36K | Photoshop | RGB | 72 dpi | Unknown | OK",
    "2 | forest.jpg | 4K | JPEG | RGB | 72 dpi | Unknown | Modified",
    "2 | boats.jpg |  ?  | JPEG | RGB |  ?  |  ?  | Missing",
    "3 | poster.tif | 126K | TIFF | RGB | 72 dpi | Unknown | OK",
    "3 | No Disk File |  –  | PICT | RGB | 72 dpi |  –  | OK",
    "3 | harbour.jpg | 3K | JPEG | RGB | 150 dpi | Unknown | OK",
    "B-1 | map-lzw.tif | 7K | TIFF | CMYK | 72 dpi | Unknown | OK",
    "PB (4) | harbour.jpg | 3K | JPEG | RGB | 150 dpi | Unknown | OK",
    "B-1 | photo.eps | 36K | EPS | RGB | 72 dpi | Unknown | OK",
    "B-2 | No Disk File |  –  | PICT | RGB | 72 dpi |  –  | OK",
    "B-2 | badge.eps | 0K | EPS | CMYK | 72 dpi | Unknown | OK",
    "B-2 | brochure.pdf | 2K | Portable Document Format (PDF) |  | 72 dpi | Unknown | OK",
};

TEST_F(ScriptSideLoad, ShowsTheFrontDocumentsPicturesWithInDesignsSelection)
{
    ASSERT_TRUE(host.application().select(sample(), { 250, 290 }));
    ASSERT_EQ(load(), LoadResult::loaded);

    QStringList expected;
    for (const char* row : kSampleRows)
        expected.append(QString::fromUtf8(row));
    EXPECT_EQ(shownRows().join(QLatin1Char('\n')).toStdString(),
        expected.join(QLatin1Char('\n')).toStdString());
    // Both taken into the full list; the table selects the first shown of them, stamp.png,
    // and its report leaves that one selected among the rows.
    std::vector<SInt32> selectedIDs;
    for (SInt32 row = 0; row < G_FULLPICCOUNT; ++row) {
        if (G_FULLPICLIST.record(row).selected)
            selectedIDs.push_back(G_FULLPICLIST.record(row).firstKeyID);
    }
    EXPECT_EQ(selectedIDs, std::vector<SInt32>({ 250, 290 }));
    EXPECT_EQ(windows.pictureList().selection(), std::vector<int>({ 3 }));
    EXPECT_EQ(G_DISPLAYPICLIST.record(3).selected, 1);
    EXPECT_EQ(G_DISPLAYPICLIST.record(5).selected, 0);
    // The master page's record and the status of each kind of link.
    const auto recordOf = [](SInt32 id) {
        for (SInt32 row = 0; row < G_FULLPICCOUNT; ++row) {
            if (G_FULLPICLIST.record(row).firstKeyID == id)
                return G_FULLPICLIST.record(row);
        }
        throw std::runtime_error("no record of graphic " + std::to_string(id));
    };
    EXPECT_TRUE(recordOf(270).masterPage);
    EXPECT_EQ(recordOf(255).cells[kCellStatus].value, kStatusMissing);
    EXPECT_EQ(recordOf(250).cells[kCellStatus].value, kStatusModified);
    EXPECT_EQ(recordOf(290).cells[kCellStatus].value, kStatusEmbedded);
    EXPECT_EQ(recordOf(295).cells[kCellStatus].value, kStatusNoDiskFile);
    EXPECT_EQ(recordOf(285).cells[kCellPrint].value, 1) << "non-printing";
    EXPECT_EQ(recordOf(241).cells[kCellPrint].value, 0);

    osa::WindowWidget widget(windows.main());
    widget.show();
    QApplication::processEvents();
    widget.grab().save(testsupport::screenshotsFolder() + "/orvella31-main.png");
    // One picture in the information panel.
    windows.pictureList().select({ 2 }, false);
    QApplication::processEvents();
    widget.grab().save(testsupport::screenshotsFolder() + "/orvella31-panel.png");
}

TEST_F(ScriptSideLoad, TheSecondKeyKeepsNamingTheLoadedDocument)
{
    ASSERT_EQ(load(), LoadResult::loaded);
    SInt32 row = 0;
    while (G_FULLPICLIST.record(row).firstKeyID != 241)
        ++row;
    const SInt32 number = G_FULLPICLIST.record(row).secondKeyID;
    EXPECT_EQ(side.documentPath(number), samplePath);

    // The other document in front, the picture changed in the sample: its re-read goes to
    // the sample.
    ASSERT_TRUE(host.application().bringToFront(QStringLiteral("Second Layout.indd")));
    for (sim::indesign::Graphic& graphic : sample().document.graphics) {
        if (graphic.id == 241)
            graphic.nonprinting = true;
    }
    ASSERT_EQ(G_FULLPICLIST.record(row).cells[kCellPrint].value, 0);
    SetRefreshRowFlagInFullList(row);
    RefreshMarkedRowsDataInFullList();
    EXPECT_EQ(G_FULLPICLIST.record(row).firstKeyID, 241);
    EXPECT_EQ(G_FULLPICLIST.record(row).cells[kCellPrint].value, 1);
    EXPECT_EQ(G_FULLPICLIST.record(row).cells[kCellSize].state, kAttributeValid);

    // Loading the document now in front numbers it anew; the sample keeps its number.
    ASSERT_EQ(load(), LoadResult::loaded);
    EXPECT_EQ(side.documentNumber(secondPath), number + 1);
    EXPECT_EQ(G_FULLPICLIST.record(0).secondKeyID, number + 1);
    ASSERT_TRUE(host.application().bringToFront(QStringLiteral("Sample Layout.indd")));
    ASSERT_EQ(load(), LoadResult::loaded);
    EXPECT_EQ(G_FULLPICLIST.record(0).secondKeyID, number);
    EXPECT_EQ(windows.pictureList().rowCount(), int(std::size(kSampleRows)));
}

TEST_F(ScriptSideLoad, WithoutInDesignTheTableIsEmptied)
{
    ASSERT_EQ(load(), LoadResult::loaded);
    ASSERT_GT(windows.pictureList().rowCount(), 0);
    registration.reset();
    EXPECT_EQ(load(), LoadResult::noInDesign);
    EXPECT_EQ(windows.pictureList().rowCount(), 0);
    EXPECT_FALSE(side.hasDocument());
}

// A load reads the files while InDesign still answers, and makes the reports and the table's
// row scripts on several threads: its rows equal those of a load that reads each row's file as
// the row is filled, on a sample grown past the slices those threads take (every kind of link
// repeated, so files are shared by many rows).
TEST_F(ScriptSideLoad, AnOverlappedLoadGivesTheRowsOfALoadThatReadsRowByRow)
{
    growSample(2'600);
    const QList<sim::indesign::Graphic>& graphics = sample().document.graphics;
    const auto fullList = [] {
        const auto rows = std::size_t(G_FULLPICCOUNT);
        std::vector<picinfo> records(rows);
        for (SInt32 row = 0; row < G_FULLPICCOUNT; ++row)
            records[std::size_t(row)] = G_FULLPICLIST.record(row);
        return records;
    };
    ASSERT_EQ(load(), LoadResult::loaded);
    const std::vector<picinfo> overlapped = fullList();
    const QStringList overlappedRows = shownRows();
    ASSERT_EQ(overlapped.size(), std::size_t(graphics.size()));
    for (qsizetype i = 0; i < graphics.size(); ++i)
        ASSERT_EQ(overlapped[std::size_t(i)].firstKeyID, graphics[i].id) << "in document order";
    // Each row's script went to its own row.
    ASSERT_EQ(windows.pictureList().rowCount(), G_DISPLAYPICCOUNT);
    for (SInt32 row = 0; row < G_DISPLAYPICCOUNT; ++row)
        ASSERT_EQ(windows.pictureList().row(row).cells.value(1),
            MacRomanToQString(PascalBytes(G_DISPLAYPICLIST.record(row).cells[kCellName].text)))
            << row;

    indesign::InDesignRequests requests(std::make_shared<ae::InProcessTarget>(host.handlers()));
    const std::optional<DocumentReport> document = ReadDocument(requests, QString(), samplePath);
    ASSERT_TRUE(document);
    windows.pictureList().removeAllRows();
    LoadDocument(*document, *side.documentNumber(samplePath));
    const std::vector<picinfo> rowByRow = fullList();
    ASSERT_EQ(rowByRow.size(), overlapped.size());
    for (std::size_t row = 0; row < rowByRow.size(); ++row)
        ASSERT_EQ(std::memcmp(&rowByRow[row], &overlapped[row], sizeof(picinfo)), 0) << row;
    EXPECT_EQ(shownRows(), overlappedRows);
}

auto fieldsOf(const GraphicReport& r)
{
    return std::make_tuple(r.id, r.name, r.format, r.size, r.colorSpace, r.status, r.resolution,
        r.effectiveResolution, r.page.number, r.page.text, r.page.masterPage, r.nonPrinting,
        r.horizontalScale, r.verticalScale, r.angle, r.posixPath, r.hfsPath, r.linkDate, r.selected,
        r.eps);
}

// The bulk answer's links are matched to their graphics by id (the links' list leaves out the
// graphics without one): each graphic's report is the one read of it alone, past the slices
// the reports are made in.
TEST_F(ScriptSideLoad, EachGraphicsReportIsTheOneReadOfItAlone)
{
    growSample(2'600);
    indesign::InDesignRequests requests(std::make_shared<ae::InProcessTarget>(host.handlers()));
    const std::optional<DocumentReport> document = ReadDocument(requests, QString(), samplePath);
    ASSERT_TRUE(document);
    const QList<sim::indesign::Graphic>& graphics = sample().document.graphics;
    ASSERT_EQ(document->graphics.size(), std::size_t(graphics.size()));
    int withoutLink = 0;
    for (std::size_t i = 0; i < document->graphics.size(); i += i < 40 ? 1 : 97) {
        const GraphicReport& bulk = document->graphics[i];
        ASSERT_EQ(bulk.id, graphics[qsizetype(i)].id) << "in document order";
        const std::optional<GraphicReport> alone
            = ReadGraphic(requests, QString(), samplePath, bulk.id, document->pages);
        ASSERT_TRUE(alone) << bulk.id;
        EXPECT_TRUE(fieldsOf(bulk) == fieldsOf(*alone)) << "graphic " << bulk.id;
        withoutLink += bulk.status == kNoLink ? 1 : 0;
    }
    EXPECT_GT(withoutLink, 0);
}

// The user works the window's controls; each reaches the engine as its action.
TEST_F(ScriptSideLoad, TheControlsHandTheirActionsToTheEngine)
{
    ASSERT_EQ(load(), LoadResult::loaded);
    const auto count = [this] {
        return windows.in<osa::TextField>({ "imainwap_picturecountandselectedstatic" }).contents();
    };
    EXPECT_EQ(count(), "Displaying 16 pictures; 0 selected");
    windows.in<osa::Button>({ "imainwap_showmasterpagepictures" }).userPress();
    EXPECT_EQ(windows.pictureList().rowCount(), 14) << "the two master-page pictures hidden";
    EXPECT_EQ(count(), "Displaying 14 pictures; 0 selected");

    windows.in<osa::PopUpButton>({ "MAINWAP_ITEM_optionscustomcolumnpopup" }).userChoose(8);
    EXPECT_EQ(G_CURDLGSETTINGS.customColumnOption(), 7);
    EXPECT_EQ(windows.pictureList().columns()[6].title, "Scaling");

    windows.in<osa::PopUpButton>({ "MAINWAP_ITEM_findstopsearchpopup" }).userChoose(3);
    EXPECT_EQ(G_USERPREFS.stopSearchLimit(), 5);
    windows.in<osa::Button>({ "LEFTPLACARD", "LEFTPLACARD_ALLOWRENAMINGBUTTON" }).userPress();
    EXPECT_TRUE(G_USERPREFS.allowsRenaming());
    // "Show in InDesign" of the reveal pop-down: the panel's picture, in the loaded document.
    ASSERT_TRUE(host.application().bringToFront(QStringLiteral("Second Layout.indd")));
    int forest = 0;
    while (windows.pictureList().row(forest).cells.value(1) != "forest.jpg")
        ++forest;
    windows.pictureList().select({ forest }, false); // graphic 250
    windows.in<osa::PopUpButton>({ "MAINWAP_ITEM_REVEALPOPDOWNBUTTON" }).userChoose(2);
    EXPECT_EQ(sample().shownGraphic, 250);
    EXPECT_EQ(sample().selection, QList<sim::indesign::GraphicId>({ 250 }));
    windows.pictureList().userClickColumn(1);
    EXPECT_EQ(G_CURDLGSETTINGS.sortColumn(), 1);
    EXPECT_EQ(windows.pictureList().row(0).cells.value(1), "badge.eps");
}

// Print status from the panel's pop-up on three selected pictures: each set in InDesign, in
// the loaded document, the rows read again and still selected.
TEST_F(ScriptSideLoad, PrintStatusGoesToEachSelectedGraphic)
{
    ASSERT_EQ(load(), LoadResult::loaded);
    ASSERT_TRUE(host.application().bringToFront(QStringLiteral("Second Layout.indd")));
    const auto nonprinting = [this](sim::indesign::GraphicId id) {
        for (const sim::indesign::Graphic& graphic : sample().document.graphics) {
            if (graphic.id == id)
                return graphic.nonprinting;
        }
        return false;
    };
    // Rows 2, 5 and 7 by page: harbour.jpg (241), forest.jpg (250), poster.tif (260).
    windows.pictureList().select({ 2, 5, 7 }, false);
    auto& popUp = windows.in<osa::PopUpButton>({ "LEFTPLACARD", "LEFTPLACARD_SUPPRESSPOPUP" });
    ASSERT_TRUE(popUp.isEnabled());
    popUp.userChoose(2);
    for (const sim::indesign::GraphicId id : { 241, 250, 260 })
        EXPECT_TRUE(nonprinting(id)) << id;
    EXPECT_EQ(windows.pictureList().selection(), std::vector<int>({ 2, 5, 7 }));
    EXPECT_EQ(G_DISPLAYPICLIST.record(2).cells[kCellPrint].value, 1);

    popUp.userChoose(1);
    for (const sim::indesign::GraphicId id : { 241, 250, 260 })
        EXPECT_FALSE(nonprinting(id)) << id;
    EXPECT_EQ(G_DISPLAYPICLIST.record(5).cells[kCellPrint].value, 0);
    EXPECT_EQ(windows.in<osa::TextField>({ "imainwap_picturecountandselectedstatic" }).contents(),
        "Displaying 16 pictures; 3 selected");
}

// Renaming from the panel's name field the picture placed three times.
class ScriptSideRename : public ScriptSideLoad {
protected:
    void SetUp() override
    {
        ScriptSideLoad::SetUp();
        ASSERT_EQ(load(), LoadResult::loaded);
        windows.in<osa::Button>({ "LEFTPLACARD", "LEFTPLACARD_ALLOWRENAMINGBUTTON" }).userPress();
        windows.pictureList().select({ 2 }, false); // harbour.jpg, graphic 241
        ASSERT_EQ(nameField().contents(), "harbour.jpg");
        ASSERT_TRUE(nameField().isEnabled());
    }
    osa::TextField& nameField()
    {
        return windows.in<osa::TextField>({ "LEFTPLACARD", "LEFTPLACARD_NAMEEDIT" });
    }
    void rename(const QString& name)
    {
        nameField().userEdit(name);
        nameField().userEndEditing();
    }
    // The files the sample's graphics 241, 245 and 310 link.
    QStringList harbourLinks()
    {
        QStringList paths;
        for (const sim::indesign::Graphic& graphic : sample().document.graphics) {
            if (graphic.id == 241 || graphic.id == 245 || graphic.id == 310)
                paths.append(QFileInfo(graphic.link->path).fileName());
        }
        return paths;
    }
    QString picture(const QString& name) { return tree.path("work/pictures/" + name); }

    testing::RecordedAlerts alerts;
};

TEST_F(ScriptSideRename, RelinksEveryPlacementToTheRenamedFile)
{
    rename(QStringLiteral("harbor.jpg"));
    EXPECT_TRUE(QFile::exists(picture("harbor.jpg")));
    EXPECT_FALSE(QFile::exists(picture("harbour.jpg")));
    EXPECT_EQ(harbourLinks(), QStringList({ "harbor.jpg", "harbor.jpg", "harbor.jpg" }));
    int shown = 0;
    for (int row = 0; row < windows.pictureList().rowCount(); ++row) {
        const QStringList cells = windows.pictureList().row(row).cells;
        if (cells.value(1) == "harbor.jpg") {
            ++shown;
            EXPECT_EQ(cells.value(7), "OK") << row;
        }
    }
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(alerts.alerts.empty());
    EXPECT_EQ(windows.pictureList().selection().size(), 1u);
}

TEST_F(ScriptSideRename, ANameTakenOrUnsafeRenamesNothing)
{
    rename(QStringLiteral("forest.jpg"));
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].message, "An error occurred.");
    EXPECT_EQ(alerts.alerts[0].informativeText, "-48");
    const QString names[] = { "", ":x.jpg", "a/b.jpg", ".", "..", QString(256, u'a'),
        QStringLiteral("\u540d\u524d.jpg"), "harbour.jpg" };
    for (const QString& name : names) {
        alerts.beeps = 0;
        rename(name);
        EXPECT_EQ(alerts.beeps, name == "harbour.jpg" ? 0 : 1) << name.toStdString();
    }
    EXPECT_EQ(alerts.alerts.size(), 1u);
    EXPECT_TRUE(QFile::exists(picture("harbour.jpg")));
    EXPECT_EQ(harbourLinks(), QStringList({ "harbour.jpg", "harbour.jpg", "harbour.jpg" }));
}

TEST_F(ScriptSideRename, ARefusedRelinkPutsEverythingBack)
{
    host.application().setLinkFaultRule(
        [](sim::indesign::LinkRequest, sim::indesign::GraphicId id, const QString&) {
            return id == 245 ? sim::indesign::LinkFault::refused : sim::indesign::LinkFault::none;
        });
    rename(QStringLiteral("harbor.jpg"));
    EXPECT_TRUE(QFile::exists(picture("harbour.jpg")));
    EXPECT_FALSE(QFile::exists(picture("harbor.jpg")));
    EXPECT_EQ(harbourLinks(), QStringList({ "harbour.jpg", "harbour.jpg", "harbour.jpg" }));
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].informativeText, "The file keeps its name.");
    for (int row = 0; row < windows.pictureList().rowCount(); ++row)
        EXPECT_NE(windows.pictureList().row(row).cells.value(1), "harbor.jpg") << row;
}

} // namespace
} // namespace scriptapp::scriptside
