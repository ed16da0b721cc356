// The first load of the example's sample document through the real window, list controller
// and script object, against the simulated InDesign hosted in the test's process: every
// display record against a table of what the user sees.
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "indesign/testsupport/UtcEnglishTest.h"
#include "indesign/v7/tests/HostedInDesignFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace e2e {
namespace {

// One expected list row, filled by position. Nearly all fields are plain strings, so a value left
// out or swapped in the table still compiles and shifts the ones after it; keep the order of the
// fields and of the rows' values the same.
struct GoldenRow {
    // Ties a row to its record. The rows stand in ascending id order, which the comparison of the
    // whole id list needs.
    qint64 id;
    // Sign and word vary separately: a linked file in order has "✔ OK", while the picture without
    // a disk file and the movie have "❢ OK".
    const char* status;
    const char* name;
    // A dash, like the folder, where the picture has no file of its own on disk, as for the
    // embedded stamp.png.
    const char* volume;
    const char* folder;
    const char* size;
    const char* format;
    const char* colorSpace;
    // The file's own resolution, before scaling; a dash when there is none to show, as for the
    // missing boats.jpg.
    const char* resolution;
    // The resolution divided by the scaling: 150 dpi at 50% gives 300 dpi, and 150 dpi at 200%
    // gives 75 dpi. With unequal scaling the lower result is shown: map-lzw.tif has 72 / 0.75 = 96
    // and 72 / 0.60 = 120, so 96 dpi.
    const char* effectiveResolution;
    const char* angle;
    // One figure when both directions are scaled alike, two joined by "×" when they differ, as in
    // "75.0% × 60.0%".
    const char* scaling;
    const char* print;
    // Text, not a number: besides "1" it can be a prefixed page such as "B-1", a master such as
    // "A-Master", or a pasteboard entry such as "PB (2)".
    const char* page;
    const char* layer;
    const char* profile;
    // Depends on time zone and language, which is why the test runs on the UTC and English
    // fixture.
    const char* date;
    const char* camera; // model | focal length | ISO speed | exposure
};

// Each field named, so that a difference says which one it is.
QStringList described(const GoldenRow& row)
{
    // Labels and their order must match the overload for picinfo below exactly, since the two
    // results are compared as text. The signs in the table, such as ✔ and °, are read as UTF-8
    // when the literals are joined to a QString.
    return { QStringLiteral("status ") + row.status, QStringLiteral("name ") + row.name,
        QStringLiteral("volume ") + row.volume, QStringLiteral("folder ") + row.folder,
        QStringLiteral("size ") + row.size, QStringLiteral("format ") + row.format,
        QStringLiteral("colorSpace ") + row.colorSpace,
        QStringLiteral("resolution ") + row.resolution,
        QStringLiteral("effective ") + row.effectiveResolution,
        QStringLiteral("angle ") + row.angle, QStringLiteral("scaling ") + row.scaling,
        QStringLiteral("print ") + row.print, QStringLiteral("page ") + row.page,
        QStringLiteral("layer ") + row.layer, QStringLiteral("profile ") + row.profile,
        QStringLiteral("date ") + row.date, QStringLiteral("camera ") + row.camera };
}

// The same list made from a display record, using the texts the record holds for the user and not
// the raw values behind them.
QStringList described(const picinfo& r)
{
    // Four separate record fields become the table's single camera entry, for example "K-20 | 35
    // mm | 200 | 1/250". A picture without camera data gives "- | - | - | -", so each part must
    // hold a dash and not be empty.
    const QString camera = QStringList { r.details->cameraModel, r.details->focalLengthText,
        r.details->isoSpeedText, r.details->exposureText }
                               .join(QStringLiteral(" | "));
    return { "status " + r.statusText, "name " + r.name, "volume " + r.volume, "folder " + r.folder,
        "size " + r.fileSizeText, "format " + r.format, "colorSpace " + r.colorSpace,
        "resolution " + r.resolutionText, "effective " + r.effectiveResolutionText,
        "angle " + r.angleText, "scaling " + r.scalingText, "print " + r.printStatusText,
        "page " + r.pageText, "layer " + r.layer, "profile " + r.colorProfile,
        "date " + r.modificationDateText, "camera " + camera };
}

// The sample as prepared: dates in UTC, the pictures' folder on the volume "Orvella Disk".
const GoldenRow kSampleLayout[] = {
    // clang-format off
    { 241, "✔ OK", "harbour.jpg", "Orvella Disk", "pictures", "3.5 KB", "JPEG", "RGB", "150 dpi", "300 dpi", "0.0°", "50.0%", "✔ Print", "1", "Pictures", "Document RGB", "Mar 11, 2024 8:15 AM", "K-20 | 35 mm | 200 | 1/250" },
    { 245, "✔ OK", "harbour.jpg", "Orvella Disk", "pictures", "3.5 KB", "JPEG", "RGB", "150 dpi", "150 dpi", "15.0°", "100.0%", "✔ Print", "3", "Pictures", "Document RGB", "Mar 11, 2024 8:15 AM", "K-20 | 35 mm | 200 | 1/250" },
    { 250, "❢ Modified", "forest.jpg", "Orvella Disk", "pictures", "4.1 KB", "JPEG", "RGB", "72 dpi", "120 dpi", "0.0°", "60.0%", "✔ Print", "2", "Pictures", "Orvella Example RGB", "Mar 11, 2024 8:20 AM", "K-20 | 50 mm | 400 | 1/125" },
    { 255, "✖ Missing", "boats.jpg", "Orvella Disk", "pictures", "2.9 KB", "JPEG", "RGB", "-", "-", "0.0°", "40.0%", "✔ Print", "2", "Pictures", "Document RGB", "Mar 11, 2024 8:25 AM", "- | - | - | -" },
    { 260, "✔ OK", "poster.tif", "Orvella Disk", "pictures", "127.0 KB", "TIFF", "RGB", "72 dpi", "72 dpi", "0.0°", "100.0%", "✔ Print", "3", "Background", "Document RGB", "Mar 12, 2024 10:00 AM", "K-20 | 85 mm | 800 | 1/60" },
    { 262, "✔ OK", "map-lzw.tif", "Orvella Disk", "pictures", "7.0 KB", "TIFF LZW", "CMYK", "72 dpi", "96 dpi", "0.0°", "75.0% × 60.0%", "✔ Print", "B-1", "Pictures", "Document CMYK", "Mar 12, 2024 10:05 AM", "- | - | - | -" },
    { 270, "✔ OK", "logo.png", "Orvella Disk", "pictures", "2.4 KB", "PNG", "RGB", "72 dpi", "144 dpi", "0.0°", "50.0%", "✔ Print", "A-Master", "Logos", "Document RGB", "Feb 28, 2024 4:45 PM", "- | - | - | -" },
    { 272, "✔ OK", "badge.eps", "Orvella Disk", "pictures", "922 bytes", "EPS", "CMYK", "72 dpi", "72 dpi", "0.0°", "100.0%", "✔ Print", "B-2", "Logos", "-", "Feb 28, 2024 4:50 PM", "- | - | - | -" },
    { 275, "✔ OK", "photo.eps", "Orvella Disk", "pictures", "36.7 KB", "EPS", "RGB", "150 dpi", "75 dpi", "0.0°", "200.0%", "✔ Print", "B-1", "Pictures", "-", "Mar 12, 2024 10:10 AM", "- | - | - | -" },
    { 280, "✔ OK", "brochure.pdf", "Orvella Disk", "pictures", "2.6 KB", "PDF", "-", "72 dpi", "144 dpi", "0.0°", "50.0%", "✔ Print", "B-2", "Pictures", "-", "Mar 13, 2024 2:00 PM", "- | - | - | -" },
    { 285, "✔ OK", "texture.psd", "Orvella Disk", "pictures", "36.5 KB", "Photoshop", "RGB", "72 dpi", "72 dpi", "0.0°", "100.0%", "✖ Suppress", "PB (2)", "Background", "Document RGB", "Mar 13, 2024 2:05 PM", "- | - | - | -" },
    { 290, "❢ Embedded", "stamp.png", "-", "-", "2.0 KB", "PNG", "RGB", "72 dpi", "288 dpi", "0.0°", "25.0%", "✖ Suppress", "1", "Logos", "Document RGB", "Mar 13, 2024 2:10 PM", "- | - | - | -" },
    { 295, "❢ OK", "No Disk File", "-", "-", "-", "PICT", "RGB", "-", "-", "0.0°", "100.0%", "✔ Print", "3", "Pictures", "-", "-", "- | - | - | -" },
    { 300, "❢ OK", "clip.mp4", "-", "-", "32 bytes", "MP4", "-", "-", "-", "0.0°", "100.0%", "✔ Print", "B-2", "Pictures", "-", "-", "- | - | - | -" },
    { 305, "✔ OK", "icon.gif", "Orvella Disk", "pictures", "1.3 KB", "GIF", "Indexed", "72 dpi", "72 dpi", "0.0°", "100.0%", "✔ Print", "B-Master", "Logos", "Use Document Default", "Feb 28, 2024 5:00 PM", "- | - | - | -" },
    { 310, "✔ OK", "harbour.jpg", "Orvella Disk", "pictures", "3.5 KB", "JPEG", "RGB", "150 dpi", "600 dpi", "0.0°", "25.0%", "✔ Print", "PB (4)", "Pictures", "Document RGB", "Mar 11, 2024 8:15 AM", "K-20 | 35 mm | 200 | 1/250" },
    // clang-format on
};

using Orvella7EndToEndLoad = e2e::UtcEnglishTest;

// Checks the ids as a whole first, then each record by its id, so a wrong field is reported for
// its own picture and does not depend on the row it is displayed in.
TEST_F(Orvella7EndToEndLoad, ListsEveryPictureOfTheSampleDocument)
{
    HostedInDesignFixture fixture;
    fixture.start();
    fixture.mainWindow.resize(1400, 700);
    fixture.mainWindow.show();

    EXPECT_TRUE(fixture.mainWindow.noDocumentInfoTextField()->isHidden());
    EXPECT_EQ(fixture.mainWindow.pictureCountTextField()->text(), "16 pictures; 0 selected");
    // Every picture once, whatever the sorting.
    std::vector<qint64> goldenIDs;
    for (const GoldenRow& row : kSampleLayout)
        goldenIDs.push_back(row.id);
    // Comparing whole vectors catches a missing, an additional and a doubled picture at once. It
    // stops the test, as the field checks would only repeat the same failure.
    ASSERT_EQ(HostedInDesignFixture::displayedIDs(), goldenIDs);
    // Kept in one local variable because the search below takes begin() and end() from it, and
    // both must belong to the same container.
    const auto records = DisplayPictureListRecords();
    for (const GoldenRow& row : kSampleLayout) {
        // Adds the picture id to any failure in this pass; the texts compared below do not contain
        // it.
        SCOPED_TRACE(testing::Message() << "picture " << row.id);
        const auto record = std::find_if(records.begin(), records.end(),
            [&](const picinfo& r) { return r.pictureID == row.id; });
        // Must stop here when nothing was found, since the next check dereferences the iterator.
        ASSERT_NE(record, records.end());
        // One field per line in a single string: GoogleTest prints a line-by-line difference for
        // such text, so a wrong date shows up as its "date" line alone.
        EXPECT_EQ(
            described(*record).join('\n').toStdString(), described(row).join('\n').toStdString());
    }

    // Test programs are built into <build>/bin.
    const QString shots = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(shots);
    // A picture to look at; no check depends on it.
    fixture.mainWindow.grab().save(shots + "/orvella7-load.png");
}

} // namespace
} // namespace e2e
