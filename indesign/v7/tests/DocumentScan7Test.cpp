// The scan against the shapes of the script object's answers, well-formed and not.
#include "indesign/v7/DocumentScan7.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "indesign/common/RecordMaking.h"
#include "indesign/common/RecordSlices.h"
#include "indesign/v7/tests/FakeInDesignScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace scantest;

// Stands for "no date": a record whose link gives no usable date holds this value. The tests below
// compare against it to tell dated records from undated ones.
const QDateTime kDistantPast(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);

// Works on its own copy, so the caller's answer stays whole. The entry becomes an invalid QVariant
// instead of being removed, which keeps the lists after it at their positions. This is a missing
// list, unlike the empty one that truncated(lists, index, 0) gives. The index must lie within the
// answer.
QVariantList withoutList(QVariantList lists, int index)
{
    lists[index] = QVariant();
    return lists;
}

// A plain TEST without the fixture, so each case builds its own globals, script and progress. The
// cases go from the earliest stop to the latest: no path means no request at all, no answer means
// requests but no progress, and an unusable answer means the progress has been shown and must be
// taken down again.
TEST(DocumentScan7Stops, WithoutTouchingTheLists)
{
    // Expected when something was answered but has no usable ids: the progress is opened, then
    // closed by the same "hide" and "stop" that end a full scan.
    const QStringList loadingShown { "clear", "show 0 1 0", "spin", "hide", "stop" };
    // The links go first, after the texts they need.
    QStringList asked;
    // Built from the scan's own key table, so the expected requests follow its order and length.
    for (const indesign::TranslatedKey& key : indesign::kTranslatedKeys)
        asked << QStringLiteral("getTranslateKeyString ") + key.key;
    asked << "getAllItemLinks"
          << "getAllGraphics";
    // Position 3 of this answer holds the ids. The cases below damage that list and leave the
    // others whole.
    const QVariantList twoGraphics = graphicsAnswer({ { .id = 1 }, { .id = 2 } });
    const struct {
        const char* description;
        // Unset and set-but-empty are different states of the optional. Both must stop the scan
        // before it talks to the script.
        std::optional<QString> indesignPath;
        QVariant graphics;
        QStringList requests;
        QStringList events;
    } cases[] = {
        { "no InDesign", std::nullopt, twoGraphics, {}, {} },
        { "empty InDesign path", QString(), twoGraphics, {}, {} },
        { "no answer", kInDesignPath, QVariant(), asked, {} },
        { "no id list", kInDesignPath, withoutList(twoGraphics, 3), asked, loadingShown },
        { "empty id list", kInDesignPath, truncated(twoGraphics, 3, 0), asked, loadingShown },
        { "not a list", kInDesignPath, QString("oops"), asked, loadingShown },
    };
    for (const auto& c : cases) {
        LoadApplicationCGlobals();
        ASSERT_EQ(InitializePictureListsInMemory(1), noErr);
        // 99 is not an id in the answer, which has 1 and 2. Finding it again after the scan shows
        // that the old record was neither replaced nor cleared.
        G_FULLPICLIST[0].pictureID = 99;
        G_FULLPICCOUNT = 1;
        gInDesignAppPath = c.indesignPath;
        FakeInDesignScript script;
        script.allGraphics = c.graphics;
        RecordingScanProgress progress;
        DocumentScan7(script, progress).TraverseImages(0, DocumentScan7::kAllGraphics);

        EXPECT_TRUE(gThumbCreationCanceled) << c.description;
        EXPECT_EQ(script.requests, c.requests) << c.description;
        EXPECT_EQ(progress.events, c.events) << c.description;
        // The cases that stop before any progress expect no events, and last() must not be called
        // on an empty list.
        if (!c.events.isEmpty()) {
            EXPECT_EQ(progress.countTexts.last(), "") << c.description;
        }
        // Asserted, not just expected, because the next line reads the first record.
        ASSERT_EQ(G_FULLPICCOUNT, 1) << c.description;
        EXPECT_EQ(G_FULLPICLIST[0].pictureID, 99) << c.description;
    }
    // The lists and globals belong to the whole process, so they are put back here for the tests
    // that follow.
    DisposePictureListsInMemory();
    LoadApplicationCGlobals();
}

using DocumentScan7Test = ScanTest;

// The id list alone decides how many records there are. For each other list cut short, the
// positions past its end are asked for per picture or fall back to a default, and the positions
// still there are used as they are.
TEST_F(DocumentScan7Test, ListsShorterThanTheIdsFallBackPerPicture)
{
    QVariantList graphics = graphicsAnswer({
        { .id = 11, .colorSpace = "RGB", .resolution = QVariantList { 300.0 } },
        { .id = 12, .colorSpace = "CMYK", .resolution = QVariantList { 200.0 } },
        { .id = 13, .colorSpace = "LAB", .resolution = QVariantList { 100.0 }, .scaleY = 50.0 },
    });
    // One colour space is left, so 11 takes "RGB" from the list while 12 and 13 are asked for. The
    // script knows 12 as "Grayscale" and has nothing for 13, which ends as "-" and not known.
    graphics = truncated(graphics, 0, 1); // colour spaces
    // 11 and 12 keep their listed values. Picture 13 is asked for and gets 150, not the 100 that
    // was cut off.
    graphics = truncated(graphics, 1, 2); // resolutions
    graphics = truncated(graphics, 4, 0); // angles: missing
    // The third vertical scale, 50, is lost and reads as 0, while its horizontal scale still comes
    // from the list. Hence "100.0% × 0.0%" for the third record.
    graphics = truncated(graphics, 6, 2); // vertical scales
    script.allGraphics = graphics;
    script.colorSpace = { { 12, "Grayscale" } };
    script.resolution = { { 13, QVariantList { 150.0 } } };
    QVariantList links = linksAnswer({
        { .path = "/Images/a.jpg" },
        { .path = "/Images/b.jpg" },
        { .path = "/Images/c.jpg" },
    });
    // The third picture still has a path in the list but no status. One missing item is enough to
    // drop its whole listed link, so its path too comes from the per-picture answer and not from
    // "/Images/c.jpg".
    script.allItemLinks = truncated(links, 1, 2); // statuses
    script.noFile = { { 13, false } };
    // The order is path, status, size, type, then day, month, year, hour, minute and second.
    script.linkData = { { 13,
        QVariantList { "/Images/per-picture.tif", 2, 4096, "TIFF", 2, 6, 2023, 9, 14, 5 } } };
    scanAll();

    const std::vector<picinfo> records = fullList();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(G_DISPLAYPICCOUNT, 3);
    EXPECT_EQ(records[0].colorSpace, "RGB");
    EXPECT_EQ(records[1].colorSpace, "Grayscale");
    EXPECT_EQ(records[2].colorSpace, "-");
    EXPECT_FALSE(records[2].colorSpaceKnown);
    EXPECT_EQ(records[1].resolutionText, "200 dpi");
    EXPECT_EQ(records[2].resolutionText, "150 dpi");
    EXPECT_EQ(records[0].angleText, "0.0°");
    EXPECT_EQ(records[2].scalingText, "100.0%\u2009×\u20090.0%");
    EXPECT_EQ(records[1].posixPath, "/Images/b.jpg");
    EXPECT_EQ(records[2].posixPath, "/Images/per-picture.tif");
    EXPECT_EQ(records[2].statusText, "❢ Modified");
    EXPECT_EQ(records[2].format, "TIFF");
    // Exact lists, so a picture whose value was in the bulk answer must not be asked for again.
    EXPECT_EQ(script.requestsOf("colorSpaceForPictureID"),
        QStringList({ "colorSpaceForPictureID 12", "colorSpaceForPictureID 13" }));
    EXPECT_EQ(
        script.requestsOf("resolutionForPictureID"), QStringList { "resolutionForPictureID 13" });
    EXPECT_EQ(script.requestsOf("linkDataForPictureID"), QStringList { "linkDataForPictureID 13" });
}

// With a single graphic the resolutions in the bulk answer are passed over and asked for by id.
// The two sources differ on purpose, 300 against 240, so the record shows which one was read.
TEST_F(DocumentScan7Test, OneGraphicReadsItsResolutionsPerPicture)
{
    script.allGraphics = graphicsAnswer({ { .id = 21,
        .resolution = QVariantList { 300.0, 300.0 },
        .effectiveResolution = QVariantList { 600.0, 600.0 } } });
    script.allItemLinks = linksAnswer({ { .path = "/Images/a.jpg" } });
    script.resolution = { { 21, QVariantList { 240.0, 240.0 } } };
    scanAll();

    const std::vector<picinfo> records = fullList();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].resolution, 240.0f);
    EXPECT_EQ(records[0].resolutionText, "240 dpi");
    // Its effective resolution answers nothing, and the answer's list is not used.
    EXPECT_EQ(records[0].effectiveResolution, 0.0f);
    EXPECT_EQ(records[0].effectiveResolutionText, "-");
}

// No bulk link answer is set, so each picture goes through the questions one by one. "No file"
// leads on to the movie question and, for a movie, to its own link data; "has a file" leads to the
// ordinary link data.
TEST_F(DocumentScan7Test, LinkDataAskedPerPictureWithoutTheLinkLists)
{
    std::vector<GraphicRow> rows;
    for (qint64 id = 31; id <= 37; ++id)
        rows.push_back({ .id = id });
    script.allGraphics = graphicsAnswer(rows);
    // 36 and 37 are left out of this table. They must end like 35, whose link data is too short,
    // and not like 31, which is known to have no file.
    script.noFile = { { 31, true }, { 32, true }, { 33, false }, { 34, false }, { 35, false } };
    script.movie = { { 31, false }, { 32, true } };
    // A movie's answer is shorter: path, size and type, with no status or date. Its record
    // therefore keeps status 4, the value the records without link data have. The size 52000 /
    // 1024 gives "50.8 KB".
    script.movieLinkData = { { 32, QVariantList { "/Movies/clip.mp4", 52000, "MPEG-4 Movie" } } };
    script.linkData = {
        { 33, QVariantList { "/Images/a.tif", 2, 4096, "TIFF", 2, 6, 2023, 9, 14, 5 } },
        { 34, QVariantList { "/Images/b.jpg", 0, 100, "JPEG", 2, 6 } }, // no full date
        { 35, QVariantList { "/Images/c.jpg" } }, // too short to use
    };
    scanAll();

    const struct {
        const char* posixPath;
        const char* name;
        qint64 status;
        const char* statusText;
        const char* fileSizeText;
        const char* format;
        bool dated;
    } expected[] = {
        { "", "No Disk File", 4, "❢ OK", "-", "PICT", false },
        { "/Movies/clip.mp4", "clip.mp4", 4, "❢ OK", "50.8 KB", "MPEG-4 Movie", false },
        { "/Images/a.tif", "a.tif", 2, "❢ Modified", "4.0 KB", "TIFF", true },
        { "/Images/b.jpg", "b.jpg", 0, "✔ OK", "100 bytes", "JPEG", false },
        { "", "[Not a picture file]", 4, "❢ OK", "-", "", false },
        { "", "[Not a picture file]", 4, "❢ OK", "-", "", false }, // nothing answered
        { "", "[Not a picture file]", 4, "❢ OK", "-", "", false },
    };
    const std::vector<picinfo> records = fullList();
    ASSERT_EQ(records.size(), std::size(expected));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const picinfo& r = records[i];
        SCOPED_TRACE(r.pictureID);
        EXPECT_EQ(r.posixPath, expected[i].posixPath);
        EXPECT_EQ(r.name, expected[i].name);
        EXPECT_EQ(r.status, expected[i].status);
        EXPECT_EQ(r.statusText, expected[i].statusText);
        EXPECT_EQ(r.fileSizeText, expected[i].fileSizeText);
        EXPECT_EQ(r.format, expected[i].format);
        // Tells only whether a date was set. The exact date of the third record is checked after
        // the loop.
        EXPECT_EQ(r.modificationDate != kDistantPast, expected[i].dated);
    }
    EXPECT_EQ(records[0].hasDiskFile, 0);
    EXPECT_EQ(records[0].volume, "-");
    EXPECT_EQ(records[0].folder, "-");
    // 2, 6 in the answer is 2 June: the day comes before the month.
    EXPECT_EQ(records[2].modificationDate, QDateTime(QDate(2023, 6, 2), QTime(9, 14, 5)));
    EXPECT_TRUE(records[2].isTIFF);
}

// The link lists are judged position by position as long as they are all there. With one of them
// missing, none of the rest is used.
TEST_F(DocumentScan7Test, LinkListsThatFailAPositionAskForThatPicture)
{
    script.allGraphics = graphicsAnswer({ { .id = 1 }, { .id = 2 }, { .id = 3 } });
    // The first link is complete. The second has no path and the third a status that can't be read
    // as a number, so both positions fail.
    const QVariantList links = linksAnswer({
        { .path = "/Images/a.jpg" },
        { .path = QVariant() }, // a graphic without a link
        { .path = "/Images/c.jpg", .status = "not a number" },
    });
    script.noFile = { { 2, true }, { 3, false } };
    // The path differs from the "/Images/c.jpg" of the list, so the record shows that the
    // per-picture answer replaced the listed one. Status 1 reads as "Missing".
    script.linkData
        = { { 3, QVariantList { "/Images/c2.jpg", 1, 10, "JPEG", 1, 1, 2024, 0, 0, 0 } } };
    const struct {
        const char* description;
        QVariantList links;
        QStringList perPicture;
    } cases[] = {
        { "items that say nothing", links, { "graphicIsNoFile 2", "graphicIsNoFile 3" } },
        // The path list is there, another list is not: every picture is asked for.
        { "type list missing", withoutList(links, 3),
            { "graphicIsNoFile 1", "graphicIsNoFile 2", "graphicIsNoFile 3" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        // The fixture's script serves both cases. Without this the second would also count the
        // requests of the first.
        script.requests.clear();
        script.allItemLinks = c.links;
        // Releases the lists of the scan before, so that the records read below belong to this
        // case.
        DisposePictureListsInMemory();
        scanAll();
        const std::vector<picinfo> records = fullList();
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(script.requestsOf("graphicIsNoFile"), c.perPicture);
        EXPECT_EQ(records[1].name, "No Disk File");
        EXPECT_EQ(records[2].posixPath, "/Images/c2.jpg");
        EXPECT_EQ(records[2].statusText, "✖ Missing");
        // The events are not cleared between the cases, so just the last one is checked: each scan
        // must end by stopping the progress.
        EXPECT_EQ(progress.events.last(), "stop");
    }
}

// A listed date is day:month:year:hour:minute:second and needs exactly these six numbers, with or
// without leading zeros. A wrong count, an impossible day such as 31 February, an hour of 25 or
// text that isn't a number gives no date, but the record itself is still made.
TEST_F(DocumentScan7Test, DatesOfTheLinkList)
{
    const QDateTime june2(QDate(2023, 6, 2), QTime(9, 14, 5));
    const struct {
        QVariant text;
        QDateTime expected;
    } cases[] = {
        { "2:6:2023:9:14:5", june2 },
        { "02:06:2023:09:14:05", june2 },
        { "2:6:2023", kDistantPast },
        { "2:6:2023:9:14:5:1", kDistantPast },
        { "31:2:2023:9:14:5", kDistantPast },
        { "2:6:2023:25:0:0", kDistantPast },
        { "a:b:c:d:e:f", kDistantPast },
        { "", kDistantPast },
        { QVariant(), kDistantPast },
    };
    std::vector<GraphicRow> graphics;
    std::vector<LinkRow> links;
    for (const auto& c : cases) {
        // One graphic and one link per case, added in step, so record i belongs to case i. The id
        // is taken from the size before the push and so starts at 1.
        graphics.push_back({ .id = qint64(graphics.size() + 1) });
        links.push_back({ .path = "/Images/a.jpg", .date = c.text });
    }
    script.allGraphics = graphicsAnswer(graphics);
    script.allItemLinks = linksAnswer(links);
    scanAll();

    const std::vector<picinfo> records = fullList();
    ASSERT_EQ(records.size(), std::size(cases));
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(cases[i].text.toString().toStdString());
        EXPECT_EQ(records[i].modificationDate, cases[i].expected);
        // The text follows the date: an unusable date shows as "-", not as a day in year 1.
        EXPECT_EQ(records[i].modificationDateText,
            cases[i].expected == june2 ? "Jun 2, 2023 9:14 AM" : "-");
    }
}

// How many redraws happen depends on time, so the test takes the recorded redraws as given and
// derives the expected texts and events from them.
TEST_F(DocumentScan7Test, ProgressShowsTheRecordsAsTheyComeIn)
{
    std::vector<GraphicRow> graphics;
    std::vector<LinkRow> links;
    for (int i = 0; i < 100; ++i) {
        graphics.push_back({ .id = 1000 + i });
        links.push_back({ .path = QStringLiteral("/nonexistent/p%1.jpg").arg(i) });
    }
    script.allGraphics = graphicsAnswer(graphics);
    script.allItemLinks = linksAnswer(links);
    scanAll();

    // Redrawn at the start and with the first record, then as time passes: each redraw shows
    // more records than the one before, and the count text says how many.
    const std::vector<qint64>& redraws = progress.displayCountsAtRedraw;
    // At least the redraw at the start and the one for the first record. The next lines index
    // both.
    ASSERT_GE(redraws.size(), 2u);
    EXPECT_EQ(redraws[0], 0);
    EXPECT_EQ(redraws[1], 1);
    // With less_equal this demands strictly rising counts: two equal neighbours, such as 1, 1,
    // already fail.
    EXPECT_TRUE(std::is_sorted(redraws.begin(), redraws.end(), std::less_equal<>()));
    // The last redraw may come before the last record, so its count can be below 100. The full
    // count is checked on the lists further down.
    EXPECT_LE(redraws.back(), 100);
    // One text per redraw and an empty one at the end. This is what lets text k be compared with
    // redraw k below.
    ASSERT_EQ(progress.countTexts.size(), qsizetype(redraws.size() + 1));
    EXPECT_EQ(progress.countTexts.first(), "Loading document data...");
    for (std::size_t k = 1; k < redraws.size(); ++k)
        EXPECT_EQ(progress.countTexts[qsizetype(k)],
            QStringLiteral("Loading image %1 of 100").arg(redraws[k]));
    EXPECT_EQ(progress.countTexts.last(), "");
    // The bar is first shown with a provisional range of 0 to 1, then with 0 to 99 once the number
    // of graphics is known.
    QStringList events { "clear", "show 0 1 0", "spin", "show 0 99 0" };
    for (std::size_t k = 1; k < redraws.size(); ++k)
        events << QStringLiteral("value %1").arg(redraws[k] - 1);
    events << "hide"
           << "stop";
    EXPECT_EQ(progress.events, events);
    EXPECT_EQ(G_FULLPICCOUNT, 100);
    EXPECT_EQ(G_DISPLAYPICCOUNT, 100);
    EXPECT_EQ(fullList()[57].pictureID, 1057);
    EXPECT_EQ(DisplayPictureListRecords()[57], fullList()[57]);

    // The activation re-check shows its count, without redrawing the table.
    DisposePictureListsInMemory();
    // Drops what the first scan recorded, so the checks below see the second scan alone.
    progress = {};
    updateOrvellaInProgress = true;
    scanAll();
    // The redraw at the start remains; the one that came with the first record is gone.
    EXPECT_EQ(progress.displayCountsAtRedraw, (std::vector<qint64> { 0 }));
    // value() gives an empty text if there is no second entry, so a missing text fails the
    // comparison and does not index past the end.
    EXPECT_EQ(progress.countTexts.value(1), "Loading image 1 of 100");
    EXPECT_EQ(G_FULLPICCOUNT, 100);
}

// Six graphics, each set up for several texts at once. The expected table below has them in the
// same order.
TEST_F(DocumentScan7Test, ColourSpaceProfileAndPlacementTexts)
{
    // InDesign answers in its own language, so the scan has to compare with the translated texts:
    // "Ohne" must count as no profile and "CMYK-Farbe" as CMYK. Graphic 52 uses both and becomes
    // "Document CMYK". "Embedded" has no translation here and still has to match for 56.
    script.translations = { { "$ID/None", "Ohne" }, { "$ID/#Links_CMYK", "CMYK-Farbe" } };
    // Equal scales give one percentage and unequal ones give both. A resolution of 0 shows as "-",
    // 150.4 is rounded to "150 dpi" and -7.26 to "-7.3°". Either flag, the frame's or the
    // graphic's own, is enough to suppress printing.
    script.allGraphics = graphicsAnswer({
        { .id = 51, .colorSpace = "RGB", .angle = 15.0, .scaleX = 50.0, .scaleY = 50.0 },
        { .id = 52,
            .colorSpace = "CMYK-Farbe",
            .scaleX = 50.0,
            .scaleY = 75.0,
            .frameNonPrinting = true },
        { .id = 53,
            .colorSpace = "LAB",
            .resolution = QVariantList { 0.0 },
            .effectiveResolution = QVariantList { 150.4 },
            .nonPrinting = true },
        { .id = 54, .colorSpace = QVariant(), .angle = -7.26 },
        { .id = 55, .colorSpace = "Black and White" },
        { .id = 56, .colorSpace = "Indexed Color" },
    });
    std::vector<LinkRow> links(6, { .path = "/Images/a.jpg" });
    script.allItemLinks = linksAnswer(links);
    // "Use Document Default" becomes the document's profile for RGB but stays as it is for 54,
    // whose colour space is unknown. "Ohne" likewise stays for LAB. Graphic 55 has no answer and
    // gets "-".
    script.colorProfile = {
        { 51, "Use Document Default" },
        { 52, "Ohne" },
        { 53, "Ohne" },
        { 54, "Use Document Default" },
        { 56, "Embedded" },
    };
    script.layer = { { 51, "Pictures" } };
    // Each table places one graphic by its id: 51 on page 3, named with its prefix as "B-iii"; 52
    // on the pasteboard of a spread, as "PB (6)"; 53 on a master, with page number -999. The other
    // three are in no table and keep an empty text and 0. The tables must be filled before the
    // scan.
    G_PAGEINFOREC.append({ 3, 51, "iii", "B-" });
    G_SPREADINFOREC.append({ 2, 52, 6 });
    G_MASTERSPREADINFOREC.append({ 1, 53, "A-Master" });
    scanAll();

    const struct {
        const char* colorSpace;
        bool colorSpaceKnown;
        const char* profile;
        bool embedded;
        const char* pageText;
        qint64 pageNumber;
    } expected[] = {
        { "RGB", true, "Document RGB", false, "B-iii", 3 },
        { "CMYK-Farbe", true, "Document CMYK", false, "PB (6)", 6 },
        { "LAB", true, "Ohne", false, "A-Master", -999 },
        { "-", false, "Use Document Default", false, "", 0 },
        { "B&W", true, "-", false, "", 0 },
        { "Indexed", true, "Embedded", true, "", 0 },
    };
    const std::vector<picinfo> records = fullList();
    ASSERT_EQ(records.size(), std::size(expected));
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(records[i].pictureID);
        EXPECT_EQ(records[i].colorSpace, expected[i].colorSpace);
        EXPECT_EQ(records[i].colorSpaceKnown, expected[i].colorSpaceKnown);
        EXPECT_EQ(records[i].colorProfile, expected[i].profile);
        EXPECT_EQ(records[i].profileEmbedded, expected[i].embedded);
        EXPECT_EQ(records[i].pageText, expected[i].pageText);
        EXPECT_EQ(records[i].pageNumber, expected[i].pageNumber);
    }
    EXPECT_TRUE(records[1].onPasteboard);
    EXPECT_TRUE(records[2].onMasterPage);
    EXPECT_EQ(records[0].angleText, "15.0°");
    EXPECT_EQ(records[3].angleText, "-7.3°");
    EXPECT_EQ(records[0].scalingText, "50.0%");
    EXPECT_EQ(records[1].scalingText, "50.0%\u2009×\u200975.0%");
    EXPECT_EQ(records[0].printStatusText, "✔ Print");
    EXPECT_EQ(records[1].printStatusText, "✖ Suppress");
    EXPECT_TRUE(records[2].suppressed);
    EXPECT_EQ(records[2].resolutionText, "-");
    EXPECT_EQ(records[2].effectiveResolutionText, "150 dpi");
    EXPECT_EQ(records[0].layer, "Pictures");
    EXPECT_EQ(records[1].layer, "");
    // Seven requests for six graphics: the texts are fetched once per scan, not once per picture.
    EXPECT_EQ(script.requestsOf("getTranslateKeyString"),
        QStringList({ "getTranslateKeyString $ID/Embedded", "getTranslateKeyString $ID/None",
            "getTranslateKeyString $ID/CMSUseDocDefault", "getTranslateKeyString $ID/#Links_RGB",
            "getTranslateKeyString $ID/#Links_CMYK", "getTranslateKeyString $ID/EPS",
            "getTranslateKeyString $ID/TIFF" }));
}

// Re-reading one picture replaces what the script answers, keeps what the user or the image cache
// added, and resets what was derived from the old file.
TEST_F(DocumentScan7Test, TransferTypeOneReReadsOnePicture)
{
    script.allGraphics = graphicsAnswer({ { .id = 41 }, { .id = 42 }, { .id = 43 } });
    script.allItemLinks = linksAnswer(
        { { .path = "/Images/a.jpg" }, { .path = "/Images/b.jpg" }, { .path = "/Images/c.jpg" } });
    scanAll();
    // The cache index and the new name must survive the re-read. The thumbnail state, the mark
    // that the EPS fonts were read, and the selection must not.
    G_FULLPICLIST[1].cachedImageIndex = 7;
    G_FULLPICLIST[1].details.edit().renameNewName = "renamed.jpg";
    G_FULLPICLIST[1].thumbnailState = 5;
    G_FULLPICLIST[1].details.edit().epsFontsRead = true;
    G_DISPLAYPICLIST[1].selected = true;
    // Copied after the changes above, so the neighbours are compared with their state right before
    // the re-read.
    const std::vector<picinfo> before = fullList();

    script.oneGraphicProperties = {
        { 42,
            graphicsAnswer(
                { { .id = 42, .colorSpace = "CMYK", .scaleX = 50.0, .scaleY = 50.0 } }) },
        { 43, graphicsAnswer({ { .id = 44 } }) }, // about another graphic
    };
    script.oneItemLink = { { 42,
        linksAnswer({ { .path = "/Images/new.tif", .status = 2, .typeName = "TIFF" } }) } };
    // An answer about one graphic doesn't supply its resolution, so that is set here separately,
    // as in the test with a single graphic.
    script.resolution = { { 42, QVariantList { 72.0, 72.0 } } };
    progress = {};
    script.requests.clear();
    scan.TraverseImages(42, DocumentScan7::kOnePicture);

    const std::vector<picinfo> after = fullList();
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[2], before[2]);
    const picinfo& record = after[1];
    EXPECT_EQ(record.pictureID, 42);
    EXPECT_EQ(record.posixPath, "/Images/new.tif");
    EXPECT_EQ(record.statusText, "❢ Modified");
    EXPECT_EQ(record.colorSpace, "CMYK");
    EXPECT_EQ(record.scalingText, "50.0%");
    EXPECT_EQ(record.resolutionText, "72 dpi");
    EXPECT_EQ(record.cachedImageIndex, 7);
    EXPECT_EQ(record.details->renameNewName, "renamed.jpg");
    EXPECT_EQ(record.thumbnailState, 0);
    EXPECT_FALSE(record.details->epsFontsRead);
    // The re-read has to reach both lists, or the table would go on showing the old record.
    EXPECT_EQ(DisplayPictureListRecords()[1], record);
    EXPECT_FALSE(DisplayPictureListRecords()[1].selected);
    // A single re-read runs without any progress display.
    EXPECT_TRUE(progress.events.isEmpty());
    EXPECT_EQ(script.requests.first(), "getOneGraphicProperties 42");
    EXPECT_TRUE(script.requests.contains("getOneGraphiItemLink 42"));

    // An unknown id, an answer about another graphic and an unknown transfer type change
    // nothing.
    const std::vector<picinfo> reread = fullList();
    // Cleared once for the three calls, so the last check covers them together. 99 is not in the
    // list and asks nothing, 43 stops after its properties without asking for a link, and transfer
    // type 2 asks nothing for 41.
    script.requests.clear();
    scan.TraverseImages(99, DocumentScan7::kOnePicture);
    EXPECT_TRUE(script.requests.isEmpty());
    scan.TraverseImages(43, DocumentScan7::kOnePicture);
    scan.TraverseImages(41, 2);
    EXPECT_EQ(fullList(), reread);
    EXPECT_EQ(script.requests, QStringList { "getOneGraphicProperties 43" });
}

// The records filled on workers, slice by slice, are each what re-reading that picture alone
// gives; those whose link the bulk answer lacks are asked for in order.
TEST_F(DocumentScan7Test, RecordsFilledOnWorkersEqualEachPictureReadAlone)
{
    // Two full slices and a third of seven records, so the borders between slices and a short last
    // slice are covered.
    const qsizetype count = 2 * indesign::kRecordsPerSlice + 7;
    std::vector<GraphicRow> graphics;
    std::vector<LinkRow> links;
    QStringList askedInOrder;
    for (qsizetype i = 0; i < count; ++i) {
        const qint64 id = 5000 + i;
        // True for 3, 100, 197 and so on: a few pictures spread over the slices whose link has to
        // be asked for.
        const bool askedLink = i % 97 == 3;
        // The values repeat with different periods, so a record filled from a neighbour's position
        // would differ in at least one field.
        GraphicRow graphic { .id = id,
            .colorSpace = i % 2 ? "RGB" : "CMYK",
            .resolution = QVariantList { 72.0 + double(i % 5) },
            .effectiveResolution = QVariantList { 150.0 + double(i % 3) },
            .angle = double(i % 360),
            .scaleX = 50.0 + double(i % 7) };
        LinkRow link { .path
            = askedLink ? QVariant() : QVariant(QStringLiteral("/Images/p%1.jpg").arg(i % 500)),
            .size = 1000 + i % 11 };
        graphics.push_back(graphic);
        links.push_back(link);
        // The per-picture answers are given the same graphic and link as the bulk lists. A
        // difference between the two ways of reading then comes from the scan and not from the
        // data.
        script.oneGraphicProperties[id] = graphicsAnswer({ graphic });
        script.oneItemLink[id] = linksAnswer({ link });
        script.resolution[id] = graphic.resolution;
        script.effectiveResolution[id] = graphic.effectiveResolution;
        script.layer[id] = QStringLiteral("Layer %1").arg(i % 4);
        if (askedLink) {
            script.noFile[id] = false;
            script.linkData[id] = QVariantList { QStringLiteral("/Asked/q%1.tif").arg(i), 2,
                4096 + i, "TIFF", 2, 6, 2023, 9, 14, 5 };
            askedInOrder << QStringLiteral("linkDataForPictureID %1").arg(id);
        }
    }
    script.allGraphics = graphicsAnswer(graphics);
    script.allItemLinks = linksAnswer(links);
    scanAll();

    const std::vector<picinfo> loaded = fullList();
    ASSERT_EQ(qsizetype(loaded.size()), count);
    EXPECT_EQ(G_DISPLAYPICCOUNT, count);
    // Checked before the loop below, whose re-reads ask for the same link data again. The exact
    // order matters: filling on workers must not shuffle these requests.
    EXPECT_EQ(script.requestsOf("linkDataForPictureID"), askedInOrder);
    EXPECT_EQ(loaded[3].posixPath, "/Asked/q3.tif");
    const auto display = DisplayPictureListRecords();
    for (qsizetype i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(loaded[std::size_t(i)].pictureID, 5000 + i);
        ASSERT_EQ(display[std::size_t(i)], loaded[std::size_t(i)]);
        // Writes into the global list, while the comparison uses the copy taken before. The
        // assertions end the test at the first record that differs.
        scan.TraverseImages(5000 + i, DocumentScan7::kOnePicture);
        ASSERT_EQ(G_FULLPICLIST[std::size_t(i)], loaded[std::size_t(i)]);
    }
}

// A file placed many times is held once: its graphics' records share one copy of the details
// it gives.
TEST_F(DocumentScan7Test, GraphicsOfOneFileShareItsDetails)
{
    // Nine graphics over three files: i % 3 gives f0, f1, f2 in turn, and the size depends on the
    // same remainder, so graphics of one file agree in what the link says about it.
    std::vector<GraphicRow> graphics;
    std::vector<LinkRow> links;
    for (qint64 i = 0; i < 9; ++i) {
        graphics.push_back({ .id = 700 + i });
        links.push_back(
            { .path = QStringLiteral("/Images/f%1.jpg").arg(i % 3), .size = 10 + i % 3 });
    }
    script.allGraphics = graphicsAnswer(graphics);
    script.allItemLinks = linksAnswer(links);
    scanAll();

    const std::vector<picinfo> loaded = fullList();
    ASSERT_EQ(loaded.size(), 9u);
    const auto display = DisplayPictureListRecords();
    // 3, 4 and 8 are compared with 0, 1 and 2, the first graphics of f0, f1 and f2.
    for (const std::size_t i : { 3, 4, 8 }) {
        // Compares addresses, not contents: equal but separate copies would fail. The display list
        // must point to the same details too.
        EXPECT_EQ(&*loaded[i].details, &*loaded[i % 3].details) << i;
        EXPECT_EQ(&*display[i].details, &*loaded[i].details) << i;
    }
    // Different files must not be merged, even though their records are otherwise built alike.
    EXPECT_NE(&*loaded[1].details, &*loaded[2].details);
}

} // namespace
