// Whole records of a small document whose pictures lie on disk: what InDesign reports and
// what the scan reads from the files.
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/prefs/Globals.h"
#include "indesign/v7/DocumentScan7.h"
#include "indesign/v7/tests/FakeInDesignScript.h"
#include "platform/filemanager/HFSPath.h"
#include "platform/launchservices/FileKinds.h"
#include "tests/support/FixtureTree.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

using namespace scantest;

// The example pictures of the repository: a JPEG with camera data.
const QString kExamplePictures = QStringLiteral(ORVELLA_EXAMPLES_DIR "/pictures");

// A 6 x 4 picture; compression 1 is LZW for a TIFF.
QByteArray picture(const char* format, int compression = 0)
{
    // A new QImage holds uninitialised pixels, so the fill is what makes the encoded bytes the
    // same on every run.
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The writer keeps a pointer to the buffer, which must therefore be open and outlive it. Each
    // caller gets the encoded file as bytes in memory, and the fixture puts them on disk.
    QImageWriter writer(&buffer, format);
    writer.setCompression(compression);
    writer.write(image);
    return buffer.data();
}

// Creates missing parent folders first, because QFile opens a file but does not make its folder.
// The function returns void since ASSERT_TRUE can only be used in such a function; a failure ends
// this helper, not its caller. The data is flushed when the file object goes out of scope.
void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// Every field of a record as a named text, so that a difference names its field.
QStringList described(const picinfo& r)
{
    const auto flag = [](bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); };
    // A generic lambda, so that integer and floating fields each reach their own overload of
    // QString::number.
    const auto number = [](auto value) { return QString::number(value); };
    // Raw values stand next to the texts made from them, so a wrong text and a wrong value can be
    // told apart in one entry. A field that has no entry here goes unnoticed by the tests that
    // compare whole records, so a new field needs one too.
    return {
        "selected " + flag(r.selected),
        "thumbnailState " + number(r.thumbnailState),
        "posixPath " + r.posixPath,
        "hfsPath " + r.hfsPath,
        "name " + r.name,
        "volume " + r.volume,
        "folder " + r.folder,
        "pictureID " + number(r.pictureID),
        "status " + number(r.status) + " " + r.statusText,
        "fileSize " + number(r.fileSize) + " " + r.fileSizeText,
        "colorSpace " + r.colorSpace + " known " + flag(r.colorSpaceKnown),
        "format " + r.format + " eps " + flag(r.isEPS) + " tiff " + flag(r.isTIFF),
        "layer " + r.layer,
        "pixels " + number(r.pixelWidth) + " x " + number(r.pixelHeight) + " known "
            + flag(r.pixelSizeKnown) + " " + r.dimensionsText,
        "resolution " + number(r.resolution) + " " + r.resolutionText,
        "effectiveResolution " + number(r.effectiveResolution) + " " + r.effectiveResolutionText,
        "angle " + number(r.angle) + " " + r.angleText,
        "scales " + number(r.scaleX) + " " + number(r.scaleY) + " " + r.scalingText,
        "print " + flag(r.suppressed) + " " + r.printStatusText,
        "date " + r.modificationDate.toString(Qt::ISODate) + " " + r.modificationDateText,
        "profile " + r.colorProfile + " embedded " + flag(r.profileEmbedded),
        "page " + number(r.pageNumber) + " " + r.pageText + " pasteboard " + flag(r.onPasteboard)
            + " master " + flag(r.onMasterPage),
        "defaultApp " + r.details->defaultAppPath + " | " + r.details->defaultAppName + " | "
            + r.details->defaultAppVersion + " known " + flag(r.details->defaultAppKnown),
        "finderComment " + r.details->finderComment,
        "camera " + r.details->cameraModel + " | " + r.details->focalLengthText + " | "
            + r.details->isoSpeedText + " | " + r.details->exposureText,
        "fileKind " + r.details->fileKind,
        "label " + number(r.details->finderLabel) + " " + r.details->finderLabelText,
        "hasDiskFile " + number(r.hasDiskFile),
    };
}

// Sets up a document of seven placed items, each standing for a different case: a JPEG, a TIFF, an
// EPS, a missing file, an embedded picture, an item without a file and a movie. A test adjusts the
// scripted answers or a preference, calls scanAll() and looks at the resulting records by picture
// ID or as the full list.
class DocumentScan7RecordTest : public ScanTest {
protected:
    // GIO reads the application folders at its first question: the viewer is installed
    // before any test asks.
    static void SetUpTestSuite()
    {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        viewer = data + QStringLiteral("/applications/orvella-viewer.desktop");
        // GIO skips a desktop entry whose program it cannot find, so Exec names the common command
        // true, which does nothing. The name and X-AppVersion come back as defaultAppName and
        // defaultAppVersion in the records.
        writeFile(viewer,
            "[Desktop Entry]\nType=Application\nName=Orvella Viewer\nExec=true %f\n"
            "MimeType=image/jpeg;image/tiff;\nX-AppVersion=2.5\n");
        // Makes the viewer the default for both types; without this, another application installed
        // on the machine could be chosen for them.
        writeFile(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                + QStringLiteral("/mimeapps.list"),
            "[Default Applications]\nimage/jpeg=orvella-viewer.desktop\n"
            "image/tiff=orvella-viewer.desktop\n");
    }

    // The files come first because the scripted answers below quote their paths. An ASSERT that
    // fails here keeps the test body from running.
    void SetUp() override
    {
        ScanTest::SetUp();
        ASSERT_TRUE(QFileInfo::exists(kExamplePictures + QStringLiteral("/harbour.jpg")));
        QFile harbourFile(kExamplePictures + QStringLiteral("/harbour.jpg"));
        ASSERT_TRUE(harbourFile.open(QIODevice::ReadOnly));
        harbour = tree.add("Pictures/harbour.jpg", harbourFile.readAll());
        // The extra folder level shows that a record's folder is the innermost one: Scans for this
        // file, Pictures for the others.
        map = tree.add("Pictures/Scans/map.tif", picture("tiff", 1));
        // Only header comments, with no drawing code: the bounding box gives the size 612 x 792
        // and the fonts line gives Helvetica.
        art = tree.add("Pictures/art.eps",
            "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 612 792\n%%DocumentFonts: Helvetica\n");
        // Only a path is made and no file is written, which is what the missing picture needs.
        gone = tree.path("Pictures/gone.jpg");
        // This file does exist on disk, yet its link says embedded, so its record must still come
        // out with no volume, no folder and hasDiskFile 0.
        stamp = tree.add("Pictures/stamp.png", picture("png"));

        // Graphics and links are matched by position, not by ID: the first row here belongs to the
        // first link, so 241 is harbour.jpg and 255, the fourth, is gone.jpg. A row added, removed
        // or moved in one answer needs the same change in the other. The IDs are out of numeric
        // order.
        script.allGraphics = graphicsAnswer({
            { .id = 241,
                .resolution = QVariantList { 72.0, 72.0 },
                .effectiveResolution = QVariantList { 144.0, 144.0 },
                .scaleX = 50.0,
                .scaleY = 50.0 },
            { .id = 262, .colorSpace = "CMYK", .scaleX = 75.0, .scaleY = 60.0 },
            { .id = 272, .colorSpace = QVariant() },
            { .id = 255 },
            { .id = 290, .nonPrinting = true },
            { .id = 295, .colorSpace = QVariant() },
            { .id = 300, .colorSpace = QVariant() },
        });
        // File sizes in the records come from these rows: 3594 / 1024 is 3.51, shown as "3.5 KB".
        // Status 1 ends as Missing and 3 as Embedded.
        script.allItemLinks = linksAnswer({
            { .path = harbour, .size = 3594 },
            // InDesign may answer HFS paths.
            { .path = hfs(map), .size = 7202, .typeName = "TIFF" },
            { .path = art, .size = 101, .typeName = "EPS" },
            { .path = gone, .status = 1, .size = 2976 },
            { .path = stamp,
                .status = 3,
                .size = 2037,
                .typeName = "Portable Network Graphics (PNG)" },
            { .path = QVariant() }, // a pasted graphic
            { .path = QVariant() }, // a movie
        });
        // The two items without a link path are told apart by these answers: both have no file,
        // but only 300 is a movie, and so only it has link data with a path, a size and a type.
        script.noFile = { { 295, true }, { 300, true } };
        script.movie = { { 295, false }, { 300, true } };
        script.movieLinkData
            = { { 300, QVariantList { "/Movies/clip.mp4", 52000, "MPEG-4 Movie" } } };
        script.colorProfile
            = { { 241, "Use Document Default" }, { 262, "U.S. Web Coated (SWOP) v2" } };
        script.layer = { { 241, "Pictures" }, { 262, "Background" } };
        // The last two values form the page text, prefix first: "1" with "B-" becomes "B-1", while
        // 241 has an empty prefix and stays "1".
        G_PAGEINFOREC.append({ 1, 241, "1", "" });
        G_PAGEINFOREC.append({ 5, 262, "1", "B-" });
    }

    // A path that cannot be converted gives an empty string.
    static QString hfs(const QString& posixPath)
    {
        return HFSPathFromPOSIXPath(posixPath).value_or(QString());
    }

    // Looks up the position of the picture in the full list, then has that row copied into a
    // record. It needs a finished scan whose list contains the ID.
    picinfo recordOf(qint64 pictureID) const
    {
        picinfo record;
        GetPictureRowDataFromFullList(GetIndexInFullPictureListByPictureID(pictureID), &record);
        return record;
    }

    // Static because it is set once for the whole suite, before any fixture object exists.
    static inline QString viewer;
    // GoogleTest builds a new fixture object for each test, so each test has its own tree and its
    // own paths.
    testsupport::FixtureTree tree;
    QString harbour, map, art, gone, stamp;
};

TEST_F(DocumentScan7RecordTest, AJPEGWithCameraData)
{
    scanAll();
    // Fields not set below keep the defaults of picinfo, so the comparison also checks that the
    // scan leaves them alone.
    picinfo expected;
    expected.posixPath = harbour;
    expected.hfsPath = hfs(harbour);
    expected.name = "harbour.jpg";
    expected.volume = expected.hfsPath.section(':', 0, 0);
    expected.folder = "Pictures";
    expected.pictureID = 241;
    expected.status = 0;
    expected.statusText = "✔ OK";
    expected.fileSize = 3594;
    expected.fileSizeText = "3.5 KB";
    expected.colorSpace = "RGB";
    expected.colorSpaceKnown = true;
    expected.format = "JPEG";
    expected.layer = "Pictures";
    expected.pixelWidth = 480;
    expected.pixelHeight = 320;
    expected.pixelSizeKnown = true;
    // The text stays "-" although the pixel size is known; the width and height are checked
    // through their own fields.
    expected.dimensionsText = "-";
    expected.resolution = 72;
    expected.resolutionText = "72 dpi";
    // Placed at 50 %, the pixels lie twice as dense: 72 / 0.5 = 144.
    expected.effectiveResolution = 144;
    expected.effectiveResolutionText = "144 dpi";
    expected.angleText = "0.0°";
    expected.scaleX = expected.scaleY = 50;
    // Equal scales are shown once; the TIFF test has the case of two different ones.
    expected.scalingText = "50.0%";
    expected.printStatusText = "✔ Print";
    expected.modificationDate = QDateTime(QDate(2023, 6, 2), QTime(9, 14, 5));
    expected.modificationDateText = "Jun 2, 2023 9:14 AM";
    // InDesign answered "Use Document Default" for this picture, which the record turns into the
    // name of the document's space for an RGB picture.
    expected.colorProfile = "Document RGB";
    expected.pageNumber = 1;
    expected.pageText = "1";
    expected.details.edit().defaultAppPath = viewer;
    expected.details.edit().defaultAppName = "Orvella Viewer";
    expected.details.edit().defaultAppVersion = "2.5";
    expected.details.edit().defaultAppKnown = true;
    expected.details.edit().finderComment = "-";
    expected.details.edit().cameraModel = "K-20";
    expected.details.edit().focalLengthText = "35 mm";
    expected.details.edit().isoSpeedText = "200";
    expected.details.edit().exposureText = "1/250";
    // The wording of the kind depends on the machine, so it is asked from the same function
    // instead of being written out. The assertion before the comparison keeps two empty strings
    // from passing as a match.
    expected.details.edit().fileKind = LSCopyKindStringForPath(harbour);
    expected.details.edit().finderLabelText = "None";
    expected.hasDiskFile = 1;
    ASSERT_FALSE(expected.details->fileKind.isEmpty());
    EXPECT_EQ(described(recordOf(241)), described(expected));
}

TEST_F(DocumentScan7RecordTest, AnLZWTIFFGivenAsAnHFSPath)
{
    // Both settings are scanned in one test, as only the format text may differ between them: the
    // LZW suffix needs the preference, while the pixel size is read either way.
    for (const bool readTIFF : { false, true }) {
        SCOPED_TRACE(readTIFF);
        Globals::setPreferenceValue("readAdditionalTIFFInfo", readTIFF);
        scanAll();
        const picinfo record = recordOf(262);
        // The link was given as an HFS path, but the record must hold the POSIX form.
        EXPECT_EQ(record.posixPath, map);
        EXPECT_EQ(record.name, "map.tif");
        EXPECT_EQ(record.folder, "Scans");
        EXPECT_TRUE(record.isTIFF);
        EXPECT_EQ(record.format, readTIFF ? "TIFF LZW" : "TIFF");
        EXPECT_EQ(record.pixelWidth, 6);
        EXPECT_EQ(record.pixelHeight, 4);
        // Scales of 75 and 60 differ, so both are shown, joined by a multiplication sign between
        // thin spaces.
        EXPECT_EQ(record.scalingText, "75.0%\u2009×\u200960.0%");
        EXPECT_EQ(record.colorProfile, "U.S. Web Coated (SWOP) v2");
        EXPECT_EQ(record.pageText, "B-1");
        EXPECT_EQ(record.details->defaultAppName, "Orvella Viewer");
    }
}

TEST_F(DocumentScan7RecordTest, AnEPSReadOnlyWithThePreference)
{
    for (const bool readEPS : { false, true }) {
        SCOPED_TRACE(readEPS);
        Globals::setPreferenceValue("readAdditionalEPSInfo", readEPS);
        scanAll();
        const picinfo record = recordOf(272);
        EXPECT_TRUE(record.isEPS);
        EXPECT_EQ(record.details->epsFontsRead, readEPS);
        EXPECT_EQ(record.details->epsFonts, readEPS ? QStringList { "Helvetica" } : QStringList());
        // The size is checked only when the header is read, where it comes from the bounding box.
        if (readEPS) {
            EXPECT_TRUE(record.pixelSizeKnown);
            EXPECT_EQ(record.pixelWidth, 612);
            EXPECT_EQ(record.pixelHeight, 792);
        }
        // InDesign gave neither a colour space nor a profile for this item, and reading the header
        // does not change that.
        EXPECT_EQ(record.colorSpace, "-");
        EXPECT_EQ(record.colorProfile, "-");
    }
}

TEST_F(DocumentScan7RecordTest, PicturesWithoutAFileToRead)
{
    scanAll();
    // The folder is still known, since it follows from the path alone. What would have to come
    // from the file shows as "?" or "-" depending on the field, and -1 marks the unread pixel
    // size.
    const picinfo missing = recordOf(255);
    EXPECT_EQ(missing.statusText, "✖ Missing");
    EXPECT_EQ(missing.folder, "Pictures");
    EXPECT_EQ(missing.pixelWidth, -1);
    EXPECT_EQ(missing.pixelHeight, -1);
    EXPECT_FALSE(missing.pixelSizeKnown);
    EXPECT_EQ(missing.dimensionsText, "?");
    EXPECT_EQ(missing.details->defaultAppName, "?");
    EXPECT_EQ(missing.details->defaultAppVersion, "?");
    EXPECT_EQ(missing.details->cameraModel, "-");
    EXPECT_EQ(missing.details->fileKind, "-");
    EXPECT_EQ(missing.details->finderLabelText, "-");

    const picinfo embedded = recordOf(290);
    EXPECT_EQ(embedded.statusText, "❢ Embedded");
    EXPECT_EQ(embedded.hasDiskFile, 0);
    EXPECT_EQ(embedded.volume, "-");
    EXPECT_EQ(embedded.folder, "-");
    EXPECT_EQ(embedded.format, "PNG");
    EXPECT_EQ(embedded.printStatusText, "✖ Suppress");

    // Neither a movie nor a linked file: the name is a fixed text, the format is PICT, and the
    // status reads OK but with the warning sign in place of the tick.
    const picinfo noDisk = recordOf(295);
    EXPECT_EQ(noDisk.name, "No Disk File");
    EXPECT_EQ(noDisk.posixPath, "");
    EXPECT_EQ(noDisk.statusText, "❢ OK");
    EXPECT_EQ(noDisk.format, "PICT");
    EXPECT_EQ(noDisk.volume, "-");
    EXPECT_EQ(noDisk.fileSizeText, "-");
    EXPECT_EQ(noDisk.details->defaultAppName, "-");
    EXPECT_EQ(noDisk.modificationDateText, "-");

    // Name, size and format all come from the movie's link data: 52000 / 1024 is 50.78, shown as
    // "50.8 KB".
    const picinfo movie = recordOf(300);
    EXPECT_EQ(movie.name, "clip.mp4");
    EXPECT_EQ(movie.status, 4);
    EXPECT_EQ(movie.fileSizeText, "50.8 KB");
    EXPECT_EQ(movie.format, "MPEG-4 Movie");
    EXPECT_EQ(movie.hasDiskFile, 0);
}

// The links are asked before the graphics and their files read meanwhile: links at positions
// the graphics answer does not reach, or whose graphics it then fails to give, leave every
// record and request as they are without them.
TEST_F(DocumentScan7RecordTest, LinksBeyondTheGraphicsChangeNothing)
{
    // An answer is a list of parallel lists, one per property, so keeping the first items means
    // cutting every inner list to the same length.
    const auto firstItems = [](const QVariant& answer, int count) {
        QVariantList lists = answer.toList();
        for (int list = 0; list < lists.size(); ++list)
            lists = truncated(lists, list, count);
        return QVariant(lists);
    };
    const QVariant graphics = firstItems(script.allGraphics, 4);
    QVariantList links = script.allItemLinks.toList();
    // A link beyond the graphics that shares a placed picture's path with other items.
    const LinkRow harbourAgain { .path = harbour, .status = 2, .size = 1 };
    const QVariantList extra = linksAnswer({ harbourAgain });
    // Adds the extra row column by column, which makes eight links: the seven of the fixture and a
    // second one for harbour.jpg with another status and size.
    for (int list = 0; list < links.size(); ++list)
        links[list] = links[list].toList() + extra[list].toList();

    // The reference scan has four graphics and exactly four links, so nothing lies beyond the
    // graphics.
    script.allGraphics = graphics;
    script.allItemLinks = firstItems(links, 4);
    scanAll();
    std::vector<QStringList> expected;
    for (const picinfo& record : fullList())
        expected.push_back(described(record));
    // Taking the requests also empties the log, so that the next scan's requests can be compared
    // on their own.
    const QStringList expectedRequests = std::exchange(script.requests, {});
    ASSERT_EQ(expected.size(), 4u);

    const struct {
        const char* description;
        QVariant graphics;
    } cases[] = {
        { "fewer graphics than links", graphics },
        { "an id list shorter than the others",
            [&] {
                QVariantList lists = script.allGraphics.toList();
                lists = firstItems(lists, 6).toList();
                return QVariant(truncated(lists, 3, 4));
            }() },
    };
    for (const auto& c : cases) {
        script.allGraphics = c.graphics;
        // All eight links are given again, four more than the reference scan had.
        script.allItemLinks = links;
        scanAll();
        const std::vector<picinfo> records = fullList();
        ASSERT_EQ(records.size(), expected.size()) << c.description;
        for (std::size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(described(records[i]), expected[i]) << c.description << " " << i;
        // The requests must match in content and order, so the surplus links may not cause a
        // single further question to InDesign.
        EXPECT_EQ(std::exchange(script.requests, {}), expectedRequests) << c.description;
    }
}

// A graphics answer that fails once the links' files are being read leaves the lists held
// before; the next scan makes them as before.
TEST_F(DocumentScan7RecordTest, AFailedGraphicsAnswerAfterTheReadsStarted)
{
    scanAll();
    // The records are kept as texts, so later scans cannot alter what they are compared with.
    std::vector<QStringList> loaded;
    for (const picinfo& record : fullList())
        loaded.push_back(described(record));
    ASSERT_EQ(loaded.size(), 7u);

    // Leaves an invalid QVariant as the answer, which stands for the failure, and keeps the real
    // one for the last scan.
    const QVariant graphics = std::exchange(script.allGraphics, QVariant());
    scanAll();
    // An ASSERT, because the next line takes the first element of the list.
    ASSERT_EQ(G_FULLPICCOUNT, 7);
    EXPECT_EQ(described(fullList()[0]), loaded[0]);
    // The scan must stop at the failed answer: no question about single items may follow it.
    EXPECT_EQ(script.requests.last(), "getAllGraphics");

    script.allGraphics = graphics;
    scanAll();
    const std::vector<picinfo> reread = fullList();
    ASSERT_EQ(reread.size(), 7u);
    for (std::size_t i = 0; i < reread.size(); ++i)
        EXPECT_EQ(described(reread[i]), loaded[i]) << i;
}

} // namespace
