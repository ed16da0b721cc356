// The script side's load of the example against the simulated InDesign hosted in the test's
// process, this process registered as the running InDesign: the table the user sees, the keys
// each record carries, and a re-read after another document came to the front.
#include "indesign/testsupport/InDesignRegistration.h"
#include "indesign/testsupport/UtcEnglishTest.h"
#include "platform/appleevents/InProcessTarget.h"
#include "platform/filemanager/FileManagerState.h"
#include "platform/osa/WindowWidget.h"
#include "scriptapp/bridge/PictureReload.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/scriptside/ScriptSide.h"
#include "scriptapp/scriptside/fakes/ScriptSideTestWindows.h"
#include "sim/indesign/events/HostedInDesign.h"
#include "sim/indesign/tools/PrepareExample.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <stdexcept>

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

} // namespace
} // namespace scriptapp::scriptside
