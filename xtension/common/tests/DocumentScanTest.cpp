// The document scan over the example project in the hosted QuarkXPress: every record of the
// layout against its golden line, the boxes the host gives beyond its count, one box read
// again, and the records the scan makes when the host refuses or answers nonsense.
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/prefs/Globals.h"
#include "sim/quarkxpress/host/HostVocabulary.h"
#include "tests/support/Printers.h"
#include "xtension/common/XTDocumentScan.h"
#include "xtension/common/tests/HostedXTension.h"
#include "xtension/common/tests/RecordingProgress.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace xtension::test {
namespace {

using sim::quarkxpress::Fault;
using sim::quarkxpress::HostOp;
using sim::quarkxpress::LiveHandles;

// Turns a record into one row of the golden table. File size and date vary with the machine and
// the checkout, so they are reduced to present or absent, and the page column also says whether
// the box is on a master page or the pasteboard.
QString line(const picinfo& r)
{
    // The number and the label of a page share one column: box 109 gives "4 B-1", page number 4
    // labelled B-1.
    QString page = QString::number(r.pageNumber) + ' ' + r.pageText;
    if (r.onMasterPage)
        page += " master";
    if (r.onPasteboard)
        page += " pasteboard";
    return QStringList { QString::number(r.pictureID), page, r.name, r.folder, r.statusText,
        r.format, r.layer, r.colorSpace, r.colorProfile, r.scalingText, r.angleText,
        r.resolutionText, r.effectiveResolutionText, r.printStatusText,
        r.selected ? "selected" : "-",
        r.pixelSizeKnown ? QStringLiteral("%1x%2").arg(r.pixelWidth).arg(r.pixelHeight) : "-",
        r.fileSizeText == "-" ? "no size" : "size",
        r.modificationDateText == "-" ? "no date" : "dated" }
        .join(" | ");
}

// Keeps the order of the list, so comparing the joined rows checks the order of the scan as well
// as the records.
QStringList lines(std::span<const picinfo> records)
{
    QStringList all;
    for (const picinfo& record : records)
        all << line(record);
    return all;
}

// Gives the first record of that box, or null when it is not listed. The pointer leads into the
// global list, so the tests ask again after another scan instead of keeping it.
const picinfo* recordOf(qint64 box)
{
    for (const picinfo& record : FullPictureListRecords()) {
        if (record.pictureID == box)
            return &record;
    }
    return nullptr;
}

// The ids in scan order with repeats kept, which the case of a walk meeting one box again relies
// on.
QList<qint64> boxesListed()
{
    QList<qint64> boxes;
    for (const picinfo& record : FullPictureListRecords())
        boxes << record.pictureID;
    return boxes;
}

// Reads the whole layout unless told otherwise. The progress is dropped at the end, so a test that
// checks its calls has to make its own.
void scan(const XTHost& host, qint64 box = 0, qint64 transferType = XTDocumentScan::kAllBoxes)
{
    RecordingProgress progress;
    XTDocumentScan(host, progress).TraverseImages(box, transferType);
}

// Master spreads from the third (every layer), then page by page with the pasteboard beside
// each (visible layers only): the blank master's 118, the hidden 119, the empty box 116, the
// shadow 117 and the text and group boxes are not listed.
const QStringList kPrintLayout {
    "107 | -997 A-Master master | logo.png | pictures | ✔ OK | PNG | - | - | - | 50.0% | 0.0° | "
    "- | - | ✔ Print | - | 256x128 | size | dated",
    "120 | -997 A-Master master | icon.gif | pictures | ✔ OK | GIF | - | - | - | 100.0% | 0.0° | "
    "- | - | ✔ Print | - | 64x64 | size | dated",
    "114 | -996 B-Master master | icon.gif | pictures | ✔ OK | GIF | - | - | - | 100.0% | 0.0° | "
    "- | - | ✔ Print | - | 64x64 | size | dated",
    "101 | 1 1 | harbour.jpg | pictures | ✔ OK | JPEG | Pictures | RGB | Generic RGB Profile | "
    "50.0% | 0.0° | 72 dpi | 144 dpi | ✔ Print | - | 480x320 | size | dated",
    "112 | 1 1 | stamp.png | - | ❢ Embedded | PNG | Pictures | - | - | 100.0% | 0.0° | - | - | "
    "✖ Suppress | - | 128x128 | size | dated",
    "103 | 2 2 | forest.jpg | pictures | ❢ Modified | JPEG | Pictures | RGB | "
    "Orvella Example RGB+ | 100.0% | 0.0° | 72 dpi | 72 dpi | ✔ Print | - | 400x300 | size | "
    "dated",
    "104 | 2 2 | boats.jpg | pictures | ✖ Missing | JPEG | Pictures | RGB | - | 100.0% | 0.0° | "
    "72 dpi | 72 dpi | ✔ Print | - | 360x240 | no size | dated",
    "102 | 3 3 | harbour.jpg | pictures | ✔ OK | JPEG | Pictures | RGB | Generic RGB Profile | "
    "100.0% | 15.0° | 72 dpi | 72 dpi | ✔ Print | - | 480x320 | size | dated",
    "105 | 3 3 | poster.tif | pictures | ✔ OK | TIFF | Default | RGB | - | 100.0% | 0.0° | "
    "72 dpi | 72 dpi | ✔ Print | - | 240x180 | size | dated",
    "111 | 3 3 pasteboard | texture.psd | pictures | ✔ OK | Photoshop | Pictures | RGB | - | "
    "100.0% | 0.0° | 72 dpi | 72 dpi | ✖ Suppress | - | 200x200 | size | dated",
    "113 | 3 3 | No Disk File | - | ❢ OK | PICT | Pictures | - | - | 100.0% | 0.0° | - | - | "
    "✔ Print | - | 100x80 | no size | no date",
    "109 | 4 B-1 | photo.eps | pictures | ✔ OK | EPS | Pictures | - | - | 200.0% | 0.0° | - | - | "
    "✔ Print | - | 46x31 | size | dated",
    "106 | 4 B-1 | map-lzw.tif | pictures | ✔ OK | TIFF | Pictures | CMYK | - | "
    "75.0%\u2009×\u200960.0% | 0.0° | 72 dpi | 96 dpi | ✔ Print | selected | 300x200 | size | "
    "dated",
    "108 | 5 B-2 | badge.eps | pictures | ✔ OK | EPS | Pictures | - | - | 100.0% | 0.0° | - | - | "
    "✔ Print | - | 216x144 | size | dated",
    "110 | 5 B-2 | brochure.pdf | pictures | ✔ OK | PDF | Pictures | - | - | 50.0% | 0.0° | - | - "
    "| ✔ Print | - | 288x216 | size | dated",
    "115 | 5 B-2 pasteboard | harbour.jpg | pictures | ✔ OK | JPEG | Pictures | RGB | - | 50.0% | "
    "0.0° | 72 dpi | 144 dpi | ✔ Print | - | 480x320 | size | dated",
};

// Scans the example layout once and compares the full table, then the fields the table leaves out,
// the progress calls, and that the view and the host's handles are as they were.
TEST(DocumentScan, ThePrintLayoutAgainstItsGoldenTable)
{
    HostedXTension hosted;
    RecordingProgress progress;
    XTDocumentScan(hosted.xtHost(), progress).TraverseImages(0, XTDocumentScan::kAllBoxes);
    // The effective resolution is the picture's own divided by its scale: box 101 at 50% turns 72
    // dpi into 144. Box 106 is scaled 75% by 60% and shows 96, which is 72 / 0.75; the other
    // direction would give 120.
    EXPECT_EQ(lines(FullPictureListRecords()).join('\n'), kPrintLayout.join('\n'));
    // The display list is an unfiltered copy until the window builds it.
    EXPECT_EQ(lines(DisplayPictureListRecords()).join('\n'), kPrintLayout.join('\n'));

    // Paths in both forms, the duplicates of one file among them.
    const picinfo& harbour = *recordOf(101);
    EXPECT_EQ(harbour.posixPath, hosted.example.picture("harbour.jpg"));
    // Just the end is compared, since the start depends on the volume and the place of the fixture
    // tree.
    EXPECT_TRUE(harbour.hfsPath.endsWith(":work:pictures:harbour.jpg"))
        << qPrintable(harbour.hfsPath);
    EXPECT_EQ(recordOf(102)->posixPath, harbour.posixPath);
    EXPECT_EQ(recordOf(115)->posixPath, harbour.posixPath);
    EXPECT_EQ(harbour.hasDiskFile, 1);
    EXPECT_EQ(recordOf(112)->hasDiskFile, 0);
    EXPECT_EQ(recordOf(113)->hasDiskFile, 0);
    EXPECT_EQ(recordOf(113)->posixPath, "");
    // A missing file gives "?" for its application, while a path the host could not give leads to
    // "-", as the last test expects.
    EXPECT_EQ(recordOf(104)->details->defaultAppName, "?");
    EXPECT_TRUE(recordOf(109)->isEPS);
    EXPECT_TRUE(recordOf(106)->isTIFF);
    // Compared in whole seconds, so a fraction lost on the way does not matter.
    EXPECT_EQ(recordOf(101)->modificationDate.toSecsSinceEpoch(),
        QFileInfo(hosted.example.picture("harbour.jpg")).lastModified().toSecsSinceEpoch());

    // The 14 is one less than the 15 boxes counted beforehand. The values are every third index of
    // the 16 boxes listed, 0 to 15, so the last one is 15.
    EXPECT_EQ(progress.calls.join(' '),
        "show 0 14 0 value 0 value 3 reload value 6 value 9 value 12 value 15 hide");
    // The view shows what it showed before.
    EXPECT_EQ(hosted.xtHost().showsMasterPages(
                  hosted.xtHost().docView(hosted.xtHost().docRef(hosted.xtHost().currentDocID()))),
        false);
    EXPECT_EQ(hosted.host->handles().live(), LiveHandles {});
    EXPECT_TRUE(hosted.host->callLog().offMainThread().isEmpty());
}

// Two cases in which more boxes are listed than were counted, 16 against 15 and then 6 against 0,
// so the lists have to grow during the walk without harming the records already in them.
TEST(DocumentScan, TheListsGrowWhenTheHostGivesMoreBoxesThanItCounted)
{
    // The count walks the master spreads on visible layers, the scan on every layer.
    HostedXTension example;
    RecordingProgress progress;
    XTDocumentScan exampleScan(example.xtHost(), progress);
    // One less than the 16 listed below: the count leaves out what a master spread has on a hidden
    // layer.
    EXPECT_EQ(exampleScan.GetNumberOfDocPictures(), 15);
    exampleScan.TraverseImages(0, XTDocumentScan::kAllBoxes);
    EXPECT_EQ(G_FULLPICCOUNT, 16);

    // Nothing counted and six to list: every record is kept and intact.
    QString boxes;
    // Both places marked %1 take the id, so a box is as many pixels wide as its id says. Box 4 has
    // to come back 4 wide, and records mixed up while the lists grow would show.
    for (int id = 1; id <= 6; ++id) {
        boxes += QStringLiteral(R"({"id": %1, "placement": {"masterSpread": "A-Master"},
            "layer": "Hidden", "bounds": {"x": 0, "y": 0, "width": 20, "height": 10},
            "picture": {"source": "pasted", "type": "PICT", "size": {"width": %1, "height": 5}}},)")
                     .arg(id);
    }
    // Takes off the comma after the last box, which JSON does not allow.
    boxes.chop(1);
    // The boxes lie on an invisible layer of a master spread, so they are listed but not counted.
    // The two blank spreads have to come before A-Master, because the walk starts at the third
    // master spread.
    const QString project = example.example.tree.add("Hidden.qxp",
        QStringLiteral(R"({"name": "Hidden.qxp", "layouts": [{"name": "Layout 1",
            "layers": [{"name": "Default"}, {"name": "Hidden", "visible": false}],
            "masterSpreads": [{"name": "Blank Single"}, {"name": "Blank Facing", "pages": 2},
                              {"name": "A-Master"}],
            "spreads": [{"pages": [{"label": "1"}]}], "boxes": [%1]}]})")
            .arg(boxes)
            .toUtf8());
    // Opening also makes the project current, so the scan made next reads this one and not the
    // example.
    ASSERT_TRUE(std::holds_alternative<XTProjectRef>(example.host->openProject(project)));
    XTDocumentScan scan(example.xtHost(), progress);
    EXPECT_EQ(scan.GetNumberOfDocPictures(), 0);
    scan.TraverseImages(0, XTDocumentScan::kAllBoxes);
    EXPECT_EQ(boxesListed(), (QList<qint64> { 1, 2, 3, 4, 5, 6 }));
    // The lists may hold room beyond the counted records, so their size is checked as a lower
    // bound and the records are read through the count.
    ASSERT_GE(G_FULLPICLIST.size(), 6u);
    ASSERT_GE(G_DISPLAYPICLIST.size(), 6u);
    for (const picinfo& record : FullPictureListRecords()) {
        EXPECT_EQ(record.pixelWidth, record.pictureID);
        EXPECT_EQ(record.name, "No Disk File");
    }
    EXPECT_EQ(G_DISPLAYPICCOUNT, 6);
}

// Changes a box in the host after a full scan, reads that box alone, and checks that its record is
// renewed in both lists while the others stay as they were.
TEST(DocumentScan, OneBoxIsReadAgain)
{
    HostedXTension hosted;
    const XTHost& host = hosted.xtHost();
    scan(host);
    hosted.current().findBox(101)->suppressPrint = true;
    hosted.current().findBox(101)->angle = 30;
    // Index 3 of the golden order (107, 120, 114, 101) is box 101. Putting it at index 0 here
    // means the scan has to find it by its id in each list.
    G_DISPLAYPICLIST[0] = G_FULLPICLIST[3]; // the display list holds 101 elsewhere
    G_DISPLAYPICCOUNT = 1;
    scan(host, 101, XTDocumentScan::kOneBox);
    EXPECT_EQ(recordOf(101)->printStatusText, "✖ Suppress");
    EXPECT_EQ(recordOf(101)->angleText, "30.0°");
    EXPECT_EQ(G_DISPLAYPICLIST[0].angleText, "30.0°");
    // Box 107 is at index 0 of the full list, the place box 101 has in the display list, so a
    // record written by the wrong list's index would show here.
    EXPECT_EQ(recordOf(107)->pageNumber, -997);

    // A box not in the list changes nothing.
    const std::vector<picinfo> before(G_FULLPICLIST.begin(), G_FULLPICLIST.end());
    scan(host, 140, XTDocumentScan::kOneBox);
    // Box 101 is listed, so this time it is the transfer type 2 that has to leave the records
    // alone.
    scan(host, 101, 2);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), G_FULLPICLIST.begin()));

    // Without its box record the scales stay 0: no effective resolution, no division by 0.
    hosted.host->faults().set(HostOp::boxRecordCopy, Fault::error(-50));
    scan(host, 101, XTDocumentScan::kOneBox);
    // The picture's own resolution does not need the box record; just the effective one, which is
    // divided by the scale, is lost with it.
    EXPECT_EQ(recordOf(101)->resolutionText, "72 dpi");
    EXPECT_EQ(recordOf(101)->effectiveResolution, 0);
    EXPECT_EQ(recordOf(101)->effectiveResolutionText, "-");
    EXPECT_EQ(hosted.host->handles().live(), LiveHandles {});
}

// Scans a layout in which two boxes are selected at once and checks that both are marked and the
// third is not.
TEST(DocumentScan, SelectionOfSeveralBoxes)
{
    HostedXTension hosted;
    const XTHost& host = hosted.xtHost();
    const XTDocRef web = host.projectLayout(host.currentProject(), 1);
    // The scan reads the current layout, so the test cannot go on if this one does not become
    // current: the ids below belong to it.
    ASSERT_EQ(host.makeDocCurrent(host.docIDOfRef(web).value_or(-1)), XT_NOERR);
    scan(host);
    EXPECT_EQ(boxesListed(), (QList<qint64> { 201, 202, 203 }));
    EXPECT_TRUE(recordOf(201)->selected);
    EXPECT_TRUE(recordOf(202)->selected);
    EXPECT_FALSE(recordOf(203)->selected);
    EXPECT_EQ(recordOf(203)->statusText, "✖ Missing");
}

TEST(DocumentScan, TheHostGivesTheSizeTheFilesTheRest)
{
    HostedXTension hosted;
    // The sizes set in the host differ from the files' own, 120 by 90 against 240 by 180 and 150
    // by 100 against 300 by 200, so a width tells where it was read.
    hosted.current().findBox(105)->picture->size = QSizeF(120, 90);
    hosted.current().findBox(106)->picture->size = QSizeF(150, 100);
    scan(hosted.xtHost());
    // Spotlight's texts, not its pixel size.
    EXPECT_EQ(recordOf(105)->details->cameraModel, "K-20");
    EXPECT_EQ(recordOf(105)->pixelWidth, 120);
    EXPECT_EQ(recordOf(106)->format, "TIFF");
    EXPECT_EQ(recordOf(106)->pixelWidth, 150);

    // The TIFF header when asked: its compression and its pixels.
    Globals::setPreferenceValue(QStringLiteral("readAdditionalTIFFInfo"), true);
    scan(hosted.xtHost());
    // The preference is global, so it is turned off right after the scan and before the checks,
    // and later tests do not read the headers.
    Globals::setPreferenceValue(QStringLiteral("readAdditionalTIFFInfo"), false);
    EXPECT_EQ(recordOf(106)->format, "TIFF LZW");
    EXPECT_EQ(recordOf(106)->pixelWidth, 300);
    EXPECT_EQ(recordOf(106)->pixelHeight, 200);
    // Box 105 went through the same scan and keeps the plain name, so the added word depends on
    // the file.
    EXPECT_EQ(recordOf(105)->format, "TIFF");
}

TEST(DocumentScan, WhatTheRecordsSayWhenTheHostFails)
{
    const struct {
        const char* what;
        HostOp op;
        Fault fault;
        std::function<void()> check;
    } cases[] = {
        { "a path the host cannot give", HostOp::fileHFSPath, Fault::error(-35),
            [] {
                // Shown, never used as a path: nothing on disk is looked at.
                const picinfo& r = *recordOf(101);
                EXPECT_EQ(r.name, "Path Error");
                EXPECT_EQ(r.posixPath, "");
                EXPECT_EQ(r.hfsPath, "");
                EXPECT_EQ(r.volume, "-");
                EXPECT_EQ(r.folder, "-");
                EXPECT_EQ(r.details->defaultAppName, "-");
                EXPECT_EQ(r.details->fileKind, "");
                // Having no file is kept apart from failing to get its path, so the fault does not
                // change this name.
                EXPECT_EQ(recordOf(113)->name, "No Disk File");
            } },
        { "an empty path", HostOp::fileHFSPath, Fault::empty(),
            [] {
                // An empty answer is treated like an error code, although the host reported no
                // error.
                EXPECT_EQ(recordOf(101)->name, "Path Error");
                EXPECT_EQ(recordOf(101)->posixPath, "");
            } },
        { "strings longer than any buffer", HostOp::stringToUTF16,
            Fault::answer(kMaxHostStringLength + 1),
            [] {
                // One character over the limit drops the whole string instead of cutting it. The
                // page text is then empty, the layer "?" and the name an error.
                const picinfo& r = *recordOf(101);
                EXPECT_EQ(r.pageText, "");
                EXPECT_EQ(r.layer, "?");
                EXPECT_EQ(r.name, "Path Error");
                EXPECT_EQ(recordOf(107)->pageText, "");
            } },
        { "empty strings", HostOp::stringToUTF16, Fault::empty(),
            [] {
                EXPECT_EQ(recordOf(101)->layer, "?");
                EXPECT_EQ(recordOf(101)->name, "Path Error");
            } },
        { "no layer names", HostOp::layerName, Fault::error(-50),
            [] {
                EXPECT_EQ(recordOf(101)->layer, "?");
                // Master boxes show "-" in the golden table too, so a failed name changes just the
                // layers of boxes on pages.
                EXPECT_EQ(recordOf(107)->layer, "-");
            } },
        { "no colour information", HostOp::cmColorInfo, Fault::error(-5),
            [] { EXPECT_EQ(recordOf(101)->colorProfile, "-"); } },
        { "no page data", HostOp::boxPageData, Fault::error(-50),
            [] {
                // These are the boxes of the master spreads, which are listed without page data;
                // the boxes on pages drop out.
                EXPECT_EQ(boxesListed(), (QList<qint64> { 107, 120, 114 }));
            } },
        { "walks that end after the first box", HostOp::boxNext, Fault::error(-50),
            [] {
                // One box is left from each walk that lists any: 107 and 114 from the master
                // spreads, then 101, 102 and 108 from the pages.
                EXPECT_EQ(boxesListed(), (QList<qint64> { 107, 114, 101, 102, 108 }));
            } },
        // Each walk ends at the first box it meets again.
        { "a box walk that repeats one box", HostOp::boxNext, Fault::answer(101),
            [] {
                // The master walks list their first box and then 101, giving 107, 101 and 114,
                // 101. The walk that starts at 101 meets it again at once and lists it a single
                // time. After 102 and 108 it is not listed, since it belongs to page 1.
                EXPECT_EQ(boxesListed(), (QList<qint64> { 107, 101, 114, 101, 101, 102, 108 }));
            } },
        { "no view of the layout", HostOp::docView, Fault::error(-2),
            [] { EXPECT_EQ(G_FULLPICCOUNT, 0); } },
        { "no box records", HostOp::boxRecordCopy, Fault::error(-50),
            [] { EXPECT_EQ(G_FULLPICCOUNT, 0); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HostedXTension hosted;
        // Set after the example is built, so the set-up runs undisturbed and the scan is what
        // meets the fault.
        hosted.host->faults().set(c.op, c.fault);
        scan(hosted.xtHost());
        c.check();
        // Whatever failed, every string, file and box record went back to the host.
        EXPECT_EQ(hosted.host->handles().live(), LiveHandles {});
    }
}

} // namespace
} // namespace xtension::test
