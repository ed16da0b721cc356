#include "scriptapp/engine/PictureInfo.h"

#include "platform/carbon/DateTimeUtils.h"
#include "platform/carbon/MacRoman.h"
#include "platform/filemanager/FSSpecs.h"
#include "platform/spotlight/tests/PictureFixtures.h"
#include "scriptapp/bridge/ScriptBridge.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/FullListLoad.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/engine/SortKeys.h"
#include "scriptapp/engine/tests/EngineTestRecords.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/RecordingApplications.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/xattr.h>
#include <thread>
#include <tuple>
#include <vector>

namespace scriptapp {
namespace {

using testing::EngineTest;

// The application that opens the tests' JPEG and EPS files, installed before GIO is first
// asked (it reads the application folders once).
class ViewerDesktop : public ::testing::Environment {
public:
    void SetUp() override
    {
        testsupport::installDefaultApplication(
            "orvella31-viewer.desktop", "Orvella Viewer", { "image/jpeg", "image/x-eps" });
    }
};
const auto* const kViewerDesktop = ::testing::AddGlobalTestEnvironment(new ViewerDesktop);

// What the script side reports of one graphic, written as its handlers write it.
struct Graphic {
    SInt32 id = 1;
    QString name = QStringLiteral("photo.jpg");
    QString path {}; // POSIX
    SInt32 status = kStatusOK;
    bool eps = false;
    QString format = QStringLiteral("JPEG");
    SInt32 size = 4096;
};

void report(const Graphic& g)
{
    ASKAOrvella::SetIntValueToCGlobal(119, g.id);
    ASKAOrvella::SetIntValueToCGlobal(120, g.id + 1000);
    ASKAOrvella::SetStringValueToCGlobal(106, g.name);
    ASKAOrvella::SetStringValueToCGlobal(107, g.format);
    ASKAOrvella::SetIntValueToCGlobal(108, g.size);
    ASKAOrvella::SetStringValueToCGlobal(109, QStringLiteral("CMYK"));
    ASKAOrvella::SetIntValueToCGlobal(110, g.status);
    ASKAOrvella::SetFloatValueToCGlobal(111, 300);
    ASKAOrvella::SetStringValueToCGlobal(112, QStringLiteral("3"));
    ASKAOrvella::SetIntValueToCGlobal(115, 3);
    ASKAOrvella::SetFloatValueToCGlobal(116, 50);
    ASKAOrvella::SetFloatValueToCGlobal(117, 75);
    ASKAOrvella::SetFloatValueToCGlobal(118, 90);
    ASKAOrvella::SetStringValueToCGlobal(121, QStringLiteral("Disk:pictures:") + g.name);
    for (const auto& [id, value] :
        { std::pair { 122, 2021 }, { 123, 5 }, { 124, 4 }, { 125, 10 }, { 126, 20 }, { 127, 30 } })
        ASKAOrvella::SetIntValueToCGlobal(id, value);
    ASKAOrvella::SetFloatValueToCGlobal(128, 150);
    ASKAOrvella::SetBoolValueToCGlobal(132, g.eps);
    ASKAOrvella::CopyFullPathUsingFileSystemRepresentation(g.path);
}

picinfo built(const Graphic& g)
{
    report(g);
    picinfo record;
    GetPictureInfo(record);
    ClearStagingRecord();
    return record;
}

// The full list's rows filled from the graphics' reports, as a load fills them.
void fillRows(const std::vector<Graphic>& graphics)
{
    for (std::size_t row = 0; row < graphics.size(); ++row) {
        report(graphics[row]);
        GetAndFillOneFullListEntry(SInt32(row));
    }
}

// Each row of the full list holds what building its graphic alone gives.
void expectRowsAsBuiltAlone(const std::vector<Graphic>& graphics)
{
    for (std::size_t row = 0; row < graphics.size(); ++row) {
        picinfo loaded;
        GetPictureRowDataFromFullList(SInt32(row), loaded);
        const picinfo alone = built(graphics[row]);
        EXPECT_EQ(std::memcmp(&loaded, &alone, sizeof loaded), 0) << row;
    }
}

// The cells' states, one digit a cell.
std::string states(const picinfo& record)
{
    std::string digits;
    for (const AttributeCell& cell : record.cells)
        digits += char('0' + cell.state);
    return digits;
}

std::string text(const picinfo& record, int cell)
{
    return std::string(PascalBytes(record.cells[std::size_t(cell)].text));
}

QByteArray cameraJPEG()
{
    using namespace fixtures;
    return JPEGWithSegments({ ExifSegment(BuildTIFF({ ascii(272, "Model X100"),
                                subDirectory(34665,
                                    { rationals(33434, { 1, 125 }), shorts(34855, { 400 }),
                                        rationals(37386, { 357, 10 }) }) })) },
        64, 48);
}

const QByteArray kEPS = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n"
                        "%%DocumentFonts: Helvetica\n%%+ Times\n%%DocumentCustomColors: Gold\n"
                        "%%EndComments\n";

// " – " in Mac OS Roman.
const std::string kNoValue = " \xD0 ";

class PictureInfoTest : public EngineTest {
protected:
    testsupport::FixtureTree tree;
};

TEST_F(PictureInfoTest, RecordsByStatusFromFilesOnDisk)
{
    const QString jpeg = tree.add("pictures/photo.jpg", cameraJPEG());
    ASSERT_EQ(
        ::setxattr(QFile::encodeName(jpeg).constData(), "user.xdg.comment", "For the cover", 13, 0),
        0);
    const QString eps = tree.add("pictures/logo.eps", kEPS);
    const QString data = tree.add("pictures/notes.orvella", "\x01\x02orvella");
    const QString gone = tree.path("pictures/gone.jpg");

    // Status 4: nothing of a file.
    const picinfo noDisk = built({ .path = jpeg, .status = kStatusNoDiskFile });
    EXPECT_EQ(states(noDisk), "0010000111000110000100000");
    EXPECT_EQ(text(noDisk, kCellName), "No Disk File");
    EXPECT_EQ(text(noDisk, kCellFormat), "PICT");
    EXPECT_EQ(text(noDisk, kCellColorSpace), "RGB");
    EXPECT_EQ(noDisk.cells[kCellResolution].value, 72);
    EXPECT_EQ(noDisk.cells[kCellLinksAFile].value, 0);
    EXPECT_EQ(noDisk.fileSpec.vRefNum, 0);

    // Status 1: the folder is known, the file is not read.
    const picinfo missing = built({ .name = "gone.jpg", .path = gone, .status = kStatusMissing });
    EXPECT_EQ(states(missing), "0020022222000220000200000");
    EXPECT_EQ(missing.cells[kCellLinksAFile].value, 1);
    EXPECT_EQ(missing.cells[kCellSize].value, 4096) << "InDesign's size";
    FSSpec folder;
    ASSERT_EQ(FSSpecForPath(tree.path("pictures/gone.jpg"), &folder), fnfErr);
    EXPECT_EQ(missing.fileSpec.parID, folder.parID);
    EXPECT_EQ(PascalBytes(missing.fileSpec.name), "gone.jpg");

    // Status 3: InDesign's values; nothing looked up for a file it does not link.
    const picinfo embedded = built({ .path = jpeg, .status = kStatusEmbedded });
    EXPECT_EQ(states(embedded), "0000000101000110000000000");
    EXPECT_EQ(embedded.cells[kCellLinksAFile].value, 0);
    EXPECT_EQ(text(embedded, kCellFormat), "JPEG");
    EXPECT_EQ(embedded.cells[kCellEffectiveResolution].value, 150);
    EXPECT_EQ(text(embedded, kCellExposure), kNoValue);

    // Status 0 at a path where no file is: what could not be read shows so.
    const picinfo unreachable = built({ .path = gone });
    EXPECT_EQ(states(unreachable), "0030000300000330000000000");

    // Status 0: the file's date, application and Spotlight values.
    const picinfo photo = built({ .path = jpeg });
    EXPECT_EQ(states(photo), "0000000000000110000000000");
    EXPECT_EQ(photo.cells[kCellLinksAFile].value, 1);
    EXPECT_EQ(photo.cells[kCellApplication].value, 0);
    EXPECT_EQ(text(photo, kCellApplication), "Orvella Viewer");
    EXPECT_EQ(photo.cells[kCellDimensions].value, 64);
    EXPECT_EQ(photo.cells[kCellDimensions].secondValue, 48);
    EXPECT_EQ(text(photo, kCellCameraModel), "Model X100");
    EXPECT_EQ(text(photo, kCellFocalLength), "35 mm");
    EXPECT_EQ(text(photo, kCellISOSpeed), "400");
    EXPECT_EQ(text(photo, kCellExposure), "1/125");
    EXPECT_EQ(text(photo, kCellFinderComment), "For the cover");
    const QDateTime modified = QFileInfo(jpeg).lastModified();
    const DateTimeRec local { SInt16(modified.date().year()), SInt16(modified.date().month()),
        SInt16(modified.date().day()), SInt16(modified.time().hour()),
        SInt16(modified.time().minute()), SInt16(modified.time().second()), 0 };
    UInt32 seconds = 0;
    DateToSeconds(&local, &seconds);
    EXPECT_EQ(photo.fileModificationDate, seconds);
    DateTimeRec linked { 2021, 5, 4, 10, 20, 30, 0 };
    DateToSeconds(&linked, &seconds);
    EXPECT_EQ(photo.modificationSeconds, seconds);
    EXPECT_EQ(photo.cells[kCellScaling].secondValue, 75);
    EXPECT_EQ(photo.cells[kCellPage].value, 3);

    // Status 2 of an EPS file: its fonts and colours.
    const picinfo logo = built({ .name = "logo.eps",
        .path = eps,
        .status = kStatusModified,
        .eps = true,
        .format = "EPS" });
    EXPECT_EQ(logo.cells[kCellEPSFonts].state, kAttributeValid);
    EXPECT_EQ(logo.cells[kCellEPSFonts].value, 2);
    EXPECT_EQ(text(logo, kCellEPSFonts), "Helvetica,Times");
    EXPECT_EQ(logo.cells[kCellEPSColors].value, 1);
    EXPECT_EQ(text(logo, kCellEPSColors), "Gold");
    EXPECT_EQ(text(logo, kCellApplication), "Orvella Viewer");
    // Marked EPS but without the comments: the reader's -1 shows as an error.
    const picinfo notEPS = built({ .path = jpeg, .eps = true });
    EXPECT_EQ(notEPS.cells[kCellEPSFonts].state, kAttributeError);

    // A file no application opens, without a pixel size.
    const picinfo notes = built({ .name = "notes.orvella", .path = data });
    EXPECT_EQ(notes.cells[kCellApplication].value, 1);
    EXPECT_EQ(notes.cells[kCellApplication].state, kAttributeValid);
    EXPECT_EQ(notes.cells[kCellDimensions].state, kAttributeError);
}

// The whole name and path stay with the record; only the stored specification holds 63 bytes.
TEST_F(PictureInfoTest, NamesAndPathsAreNeverCut)
{
    const QString name = QString(60, 'n') + ".jpg";
    ASSERT_EQ(name.size(), 64);
    const QString path = tree.add("pictures/" + name, cameraJPEG());
    const picinfo record = built({ .name = name, .path = path });
    EXPECT_EQ(text(record, kCellName), name.toStdString());
    EXPECT_EQ(PascalBytes(record.fileSpec.name), name.left(63).toStdString());
    EXPECT_EQ(QFile::decodeName(record.posixPath), path);
    EXPECT_EQ(states(record), "0000000000000110000000000");

    // A path longer than its field names no file, rather than a cut one that might exist.
    QString deep = tree.path();
    while (QFile::encodeName(deep).size() < 1000)
        deep += "/" + QString(200, 'd');
    const picinfo tooLong = built({ .name = "x.jpg", .path = deep + "/x.jpg" });
    EXPECT_EQ(tooLong.posixPath[0], '\0');
    EXPECT_EQ(states(tooLong), "0030000300000330000000000");
}

TEST_F(PictureInfoTest, SpotlightValuesAsTexts)
{
    const struct {
        const char* what;
        std::optional<SpotlightValues> values;
        std::string exposure;
        std::string focal;
        SInt16 dimensionsState;
    } cases[] = {
        { "no item", std::nullopt, kNoValue, kNoValue, kAttributeValid },
        { "1/125 s", SpotlightValues { .pixelHeight = 1, .exposureSeconds = 0.008 }, "1/125",
            kNoValue, kAttributeValid },
        { "a third of a second", SpotlightValues { .pixelHeight = 1, .exposureSeconds = 1.0 / 3 },
            "1/3", kNoValue, kAttributeValid },
        { "no time to show", SpotlightValues { .exposureSeconds = 0 }, kNoValue, kNoValue,
            kAttributeError },
        { "a negative time", SpotlightValues { .exposureSeconds = -2 }, kNoValue, kNoValue,
            kAttributeError },
        { "whole millimetres", SpotlightValues { .focalLength = 35.7 }, kNoValue, "35 mm",
            kAttributeError },
        { "past 16 bits", SpotlightValues { .focalLength = 1e9 }, kNoValue, "32767 mm",
            kAttributeError },
    };
    for (const auto& c : cases) {
        FileFacts facts;
        facts.details = true;
        facts.reachable = true;
        if (c.values)
            facts.metadata = SpotlightTextsOf(*c.values);
        picinfo record;
        report({ .path = "/nowhere/photo.jpg" });
        RecordFromStaging(G_PICINFO_FROMINDESIGN, record);
        ApplyFileFacts(facts, record);
        EXPECT_EQ(text(record, kCellExposure), c.exposure) << c.what;
        EXPECT_EQ(text(record, kCellFocalLength), c.focal) << c.what;
        EXPECT_EQ(record.cells[kCellDimensions].state, c.dimensionsState) << c.what;
        EXPECT_EQ(text(record, kCellColorProfile), kNoValue) << c.what;
    }
}

// A load's rows are sorted while their files are still being read by the columns whose keys
// read nothing of the files: their keys are the same whatever the files tell, the others' not.
TEST_F(PictureInfoTest, KeysOfColumnsSortedBeforeTheFilesTakeNothingFromThem)
{
    const QString photo = tree.add("a.jpg", cameraJPEG());
    const QString eps = tree.add("b.eps", kEPS);
    std::vector<picinfo> records;
    for (const Graphic& graphic : { Graphic { .path = photo },
             Graphic { .name = "b.eps", .path = eps, .eps = true, .format = "EPS" },
             Graphic { .path = tree.path("gone.jpg") } }) {
        report(graphic);
        picinfo reported;
        const std::optional<FileFactsRequest> request
            = RecordFromStaging(G_PICINFO_FROMINDESIGN, reported);
        ClearStagingRecord();
        ASSERT_TRUE(request);
        records.push_back(reported);
        records.push_back(built(graphic));
    }
    G_FULLPICCOUNT = SInt32(records.size());
    ASSERT_EQ(InitializePictureListsInMemory(G_FULLPICCOUNT), noErr);
    G_DISPLAYPICCOUNT = G_FULLPICCOUNT;
    for (std::size_t row = 0; row < records.size(); ++row)
        G_DISPLAYPICLIST.store(SInt32(row), records[row]);
    const auto keyOf = [](SInt32 row) {
        Str255 text;
        SetPascalBytes(text, {});
        SInt32 number = 0;
        bool isNumber = false;
        GetSortString(row, text, number, isNumber);
        return std::tuple(isNumber, isNumber ? number : 0, std::string(PascalBytes(text)));
    };
    for (SInt32 column = 0; column < kTableColumnCount; ++column) {
        G_CURDLGSETTINGS.setSortColumn(column);
        bool filesChangeAKey = false;
        for (SInt32 row = 0; row < G_DISPLAYPICCOUNT; row += 2)
            filesChangeAKey = filesChangeAKey || keyOf(row) != keyOf(row + 1);
        // The custom column by its first option, the pixel dimensions.
        EXPECT_EQ(filesChangeAKey, SortKeysReadTheFiles(column)) << "column " << column;
    }
}

// Another graphic's values never reach a record: each report starts from an empty record.
TEST_F(PictureInfoTest, StagingStartsEmptyForEachGraphic)
{
    const QString eps = tree.add("logo.eps", kEPS);
    G_FULLPICCOUNT = 2;
    ASSERT_EQ(InitializePictureListsInMemory(2), noErr);
    report({ .id = 7, .name = "logo.eps", .path = eps, .eps = true });
    GetAndFillOneFullListEntry(0);
    ASKAOrvella::SetIntValueToCGlobal(119, 8);
    ASKAOrvella::SetStringValueToCGlobal(106, QStringLiteral("second"));
    GetAndFillOneFullListEntry(1);
    picinfo second;
    GetPictureRowDataFromFullList(1, second);
    EXPECT_EQ(second.firstKeyID, 8);
    EXPECT_EQ(second.secondKeyID, 0);
    EXPECT_EQ(second.eps, 0);
    EXPECT_EQ(second.posixPath[0], '\0');
    EXPECT_EQ(PascalBytes(second.hfsPath), "");
    EXPECT_EQ(states(second), "0030000300000330000000000") << "a graphic without a file";
    picinfo first;
    GetPictureRowDataFromFullList(0, first);
    EXPECT_EQ(text(first, kCellEPSFonts), "Helvetica,Times");
}

// A load reads each file once in the background and gives the rows what building each row
// alone gives them, in their order; a row filled again keeps its last report.
TEST_F(PictureInfoTest, LoadGivesEachRowWhatItsOwnBuildGives)
{
    const QString files[] = { tree.add("a.jpg", cameraJPEG()), tree.add("b.eps", kEPS),
        tree.path("gone.jpg"), tree.add("c.orvella", "data") };
    const SInt32 rows = 40;
    std::vector<Graphic> graphics;
    for (SInt32 row = 0; row < rows; ++row) {
        const QString& path = files[row % 4];
        graphics.push_back({ .id = 100 + row,
            .name = QFileInfo(path).fileName(),
            .path = path,
            .status = row % 5 == 4 ? kStatusMissing : kStatusOK,
            .eps = path.endsWith(".eps") });
    }
    G_FULLPICCOUNT = rows;
    ASSERT_EQ(InitializePictureListsInMemory(rows), noErr);
    report(graphics[3]);
    GetAndFillOneFullListEntry(0); // filled again below
    fillRows(graphics);
    expectRowsAsBuiltAlone(graphics);
}

// A load asks for its files ahead from two threads at once (each link as no EPS file once the
// statuses are in, then as its type says), many files by both; the rows take what was read.
TEST_F(PictureInfoTest, FilesAskedAheadFromTwoThreadsAtOnceGiveEachRowWhatItsOwnBuildGives)
{
    const QString eps = tree.add("b.eps", kEPS);
    const SInt32 rows = 3000;
    std::vector<Graphic> graphics;
    for (SInt32 row = 0; row < rows; ++row) {
        const bool isEPS = row % 10 == 0;
        graphics.push_back({ .id = 100 + row,
            .path = isEPS ? eps : tree.path(QStringLiteral("gone%1.jpg").arg(row)),
            .eps = isEPS });
    }
    std::vector<FileFactsRequest> statuses;
    std::vector<FileFactsRequest> types;
    for (const Graphic& g : graphics) {
        for (auto [requests, eps] : { std::pair { &statuses, false }, { &types, g.eps } })
            requests->push_back(
                *FileFactsRequestFor(float(g.status), eps, StagedPathBytes(g.path)));
    }
    const std::shared_ptr<FileFactsReads> reads = MakeFileFactsReads();
    {
        const std::jthread first([&] { ReadFileFactsAhead(*reads, statuses); });
        const std::jthread second([&] { ReadFileFactsAhead(*reads, types); });
    }

    G_FULLPICCOUNT = rows;
    ASSERT_EQ(InitializePictureListsInMemory(rows), noErr);
    UseFileFactsReads(reads);
    fillRows(graphics);
    expectRowsAsBuiltAlone(graphics);
}

// Rows staged in slices on several threads, each into a staging record of its own, are the
// rows staged one by one through the one record: no slice takes another's values, the index
// finds the same rows, and the texts' exactness and the emptied staging record are as after
// the last row.
TEST_F(PictureInfoTest, RowsStagedInSlicesAreTheRowsStagedOneByOne)
{
    const QString files[]
        = { tree.add("a.jpg", cameraJPEG()), tree.add("b.eps", kEPS), tree.path("gone.jpg") };
    const SInt32 rows = 1500; // several slices
    std::vector<Graphic> graphics;
    for (SInt32 row = 0; row < rows; ++row) {
        const QString& path = files[row % 3];
        // Every tenth id twice; the last row's name has no Mac OS Roman form.
        graphics.push_back({ .id = 100 + row - (row % 10 == 9 ? 1 : 0),
            .name = row == rows - 1 ? QStringLiteral("写真 %1").arg(row)
                                    : QStringLiteral("photo %1.jpg").arg(row),
            .path = path,
            .status = row % 7 == 6 ? kStatusMissing : kStatusOK,
            .eps = path.endsWith(".eps"),
            .size = 1000 + row });
    }
    const auto load = [&](bool inSlices) {
        G_FULLPICCOUNT = rows;
        EXPECT_EQ(InitializePictureListsInMemory(rows), noErr);
        report(graphics[5]);
        GetAndFillOneFullListEntry(0); // filled again by the load
        ASKAOrvella::SetStringValueToCGlobal(107, QStringLiteral("\u2603")); // exact again after
        const auto stage = [&](SInt32 row) { report(graphics[std::size_t(row)]); };
        if (inSlices) {
            GetAndFillFullListEntries(rows, stage);
        } else {
            for (SInt32 row = 0; row < rows; ++row) {
                stage(row);
                GetAndFillOneFullListEntry(row);
            }
        }
        std::vector<picinfo> records(static_cast<std::size_t>(rows));
        for (SInt32 row = 0; row < rows; ++row)
            GetPictureRowDataFromFullList(row, records[std::size_t(row)]);
        std::vector<SInt32> firstRows;
        for (const Graphic& g : graphics)
            firstRows.push_back(G_FULLPICLIST.firstRowWithID(g.id, rows));
        return std::tuple(records, firstRows, gScriptEngine.inexactTextValues);
    };
    const auto [oneByOne, oneByOneRows, oneByOneInexact] = load(false);
    const auto [sliced, slicedRows, slicedInexact] = load(true);
    for (SInt32 row = 0; row < rows; ++row)
        ASSERT_EQ(
            std::memcmp(&sliced[std::size_t(row)], &oneByOne[std::size_t(row)], sizeof(picinfo)), 0)
            << row;
    EXPECT_EQ(slicedRows, oneByOneRows);
    EXPECT_EQ(slicedInexact, oneByOneInexact);
    EXPECT_TRUE(slicedInexact.contains(106)) << "the last row's name";
    EXPECT_FALSE(slicedInexact.contains(107));
    const picinfo empty {};
    EXPECT_EQ(std::memcmp(&G_PICINFO_FROMINDESIGN, &empty, sizeof empty), 0);
}

} // namespace
} // namespace scriptapp
