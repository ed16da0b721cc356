// Orvella6ID's load cycle through its real window, glue, documents form and the script
// CalledMethods as built, against the simulated InDesign CC 2014 served from a thread of the
// test's process.
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "indesign/testsupport/UtcEnglishTest.h"
#include "indesign/v6/tests/Orvella6Fixture.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/EventLoop.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace e2e6 {
namespace {

using testsupport::waitUntil;

// Must equal the number of rows in kSampleLayout below, one for each picture of the sample.
constexpr int kSamplePictures = 16;

// Puts a record into one line that can be compared with a row of kSampleLayout, so the order of
// the fields here and there must match. The four camera texts are joined on their own with " | ",
// and empty ones keep their place: a picture without metadata ends in three bars with nothing
// between them. The record's details are read without a check and must be set.
QString described(const picinfo& r)
{
    const QString camera = QStringList { r.details->cameraModel, r.details->focalLengthText,
        r.details->isoSpeedText, r.details->exposureText }
                               .join(QStringLiteral(" | "));
    return QStringList { QString::number(r.pictureID), r.statusText, r.name, r.volume, r.folder,
        r.fileSizeText, r.format, r.colorSpace, r.resolutionText, r.effectiveResolutionText,
        r.angleText, r.scalingText, r.printStatusText, r.pageText, r.layer, r.colorProfile,
        r.modificationDateText, camera }
        .join(QStringLiteral(" ; "));
}

// The sample as prepared, by id: dates in UTC, the pictures' folder on "Orvella Disk". The
// metadata texts of a picture whose file gives none stay empty; the movie takes its date from
// its frame's link. TIFF and EPS headers are not read at a first start: the TIFF shows no
// compression, the EPS InDesign's resolutions.
const char* const kSampleLayout[] = {
    // clang-format off
    "241 ; ✔ OK ; harbour.jpg ; Orvella Disk ; pictures ; 3.5 KB ; JPEG ; RGB ; 150 dpi ; 300 dpi ; 0.0° ; 50.0% ; ✔ Print ; 1 ; Pictures ; Document RGB ; Mar 11, 2024 8:15 AM ; K-20 | 35 mm | 200 | 1/250",
    "245 ; ✔ OK ; harbour.jpg ; Orvella Disk ; pictures ; 3.5 KB ; JPEG ; RGB ; 150 dpi ; 150 dpi ; 15.0° ; 100.0% ; ✔ Print ; 3 ; Pictures ; Document RGB ; Mar 11, 2024 8:15 AM ; K-20 | 35 mm | 200 | 1/250",
    "250 ; ❢ Modified ; forest.jpg ; Orvella Disk ; pictures ; 4.1 KB ; JPEG ; RGB ; 72 dpi ; 120 dpi ; 0.0° ; 60.0% ; ✔ Print ; 2 ; Pictures ; Orvella Example RGB ; Mar 11, 2024 8:20 AM ; K-20 | 50 mm | 400 | 1/125",
    "255 ; ✖ Missing ; boats.jpg ; Orvella Disk ; pictures ; 2.9 KB ; JPEG ; RGB ; - ; - ; 0.0° ; 40.0% ; ✔ Print ; 2 ; Pictures ; Document RGB ; Mar 11, 2024 8:25 AM ;  |  |  | ",
    "260 ; ✔ OK ; poster.tif ; Orvella Disk ; pictures ; 127.0 KB ; TIFF ; RGB ; 72 dpi ; 72 dpi ; 0.0° ; 100.0% ; ✔ Print ; 3 ; Background ; Document RGB ; Mar 12, 2024 10:00 AM ; K-20 | 85 mm | 800 | 1/60",
    "262 ; ✔ OK ; map-lzw.tif ; Orvella Disk ; pictures ; 7.0 KB ; TIFF ; CMYK ; 72 dpi ; 96 dpi ; 0.0° ; 75.0%\u2009×\u200960.0% ; ✔ Print ; B-1 ; Pictures ; Document CMYK ; Mar 12, 2024 10:05 AM ;  |  |  | ",
    "270 ; ✔ OK ; logo.png ; Orvella Disk ; pictures ; 2.4 KB ; PNG ; RGB ; 72 dpi ; 144 dpi ; 0.0° ; 50.0% ; ✔ Print ; A-Master ; Logos ; Document RGB ; Feb 28, 2024 4:45 PM ;  |  |  | ",
    "272 ; ✔ OK ; badge.eps ; Orvella Disk ; pictures ; 922 bytes ; EPS ; CMYK ; 72 dpi ; 72 dpi ; 0.0° ; 100.0% ; ✔ Print ; B-2 ; Logos ; - ; Feb 28, 2024 4:50 PM ;  |  |  | ",
    "275 ; ✔ OK ; photo.eps ; Orvella Disk ; pictures ; 36.7 KB ; EPS ; RGB ; 72 dpi ; 36 dpi ; 0.0° ; 200.0% ; ✔ Print ; B-1 ; Pictures ; - ; Mar 12, 2024 10:10 AM ;  |  |  | ",
    "280 ; ✔ OK ; brochure.pdf ; Orvella Disk ; pictures ; 2.6 KB ; PDF ; - ; 72 dpi ; 144 dpi ; 0.0° ; 50.0% ; ✔ Print ; B-2 ; Pictures ; - ; Mar 13, 2024 2:00 PM ;  |  |  | ",
    "285 ; ✔ OK ; texture.psd ; Orvella Disk ; pictures ; 36.5 KB ; Photoshop ; RGB ; 72 dpi ; 72 dpi ; 0.0° ; 100.0% ; ✖ Suppress ; PB (2) ; Background ; Document RGB ; Mar 13, 2024 2:05 PM ;  |  |  | ",
    "290 ; ❢ Embedded ; stamp.png ; - ; - ; 2.0 KB ; PNG ; RGB ; 72 dpi ; 288 dpi ; 0.0° ; 25.0% ; ✖ Suppress ; 1 ; Logos ; Document RGB ; Mar 13, 2024 2:10 PM ;  |  |  | ",
    "295 ; ❢ OK ; No Disk File ; - ; - ; - ; PICT ; RGB ; - ; - ; 0.0° ; 100.0% ; ✔ Print ; 3 ; Pictures ; - ; - ;  |  |  | ",
    "300 ; ❢ OK ; clip.mp4 ; - ; - ; 32 bytes ; MP4 ; - ; - ; - ; 0.0° ; 100.0% ; ✔ Print ; B-2 ; Pictures ; - ; Mar 14, 2024 9:00 AM ;  |  |  | ",
    "305 ; ✔ OK ; icon.gif ; Orvella Disk ; pictures ; 1.3 KB ; GIF ; Indexed ; 72 dpi ; 72 dpi ; 0.0° ; 100.0% ; ✔ Print ; B-Master ; Logos ; Use Document Default ; Feb 28, 2024 5:00 PM ;  |  |  | ",
    "310 ; ✔ OK ; harbour.jpg ; Orvella Disk ; pictures ; 3.5 KB ; JPEG ; RGB ; 150 dpi ; 600 dpi ; 0.0° ; 25.0% ; ✔ Print ; PB (4) ; Pictures ; Document RGB ; Mar 11, 2024 8:15 AM ; K-20 | 35 mm | 200 | 1/250",
    // clang-format on
};

using Orvella6EndToEnd = e2e::UtcEnglishTest;

// Covers a first load from start to visible list: the state text is hidden, the count is right,
// and each record's texts match the expected row for its id.
TEST_F(Orvella6EndToEnd, ListsEveryPictureOfTheSampleDocument)
{
    Orvella6Fixture f;
    f.start();
    f.mainWindow.show();
    EXPECT_TRUE(f.stateText().isHidden()) << f.stateText().text().toStdString();
    EXPECT_EQ(f.mainWindow.pictureCountTextField()->text(), "Displaying 16 pictures; 0 selected");
    std::vector<picinfo> records;
    // The records are copied because they are sorted next, and the span over the display list is
    // read-only.
    for (const picinfo& record : DisplayPictureListRecords())
        records.push_back(record);
    // Ordering by id makes the comparison independent of how the list itself is sorted;
    // kSampleLayout is in ascending id order for the same reason.
    std::sort(records.begin(), records.end(),
        [](const picinfo& a, const picinfo& b) { return a.pictureID < b.pictureID; });
    // Must stop the test on a mismatch, since the loop uses the same index in both arrays.
    ASSERT_EQ(records.size(), std::size(kSampleLayout));
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(described(records[i]).toStdString(), kSampleLayout[i]);
    // The documents pop-up lists both, the front one checked.
    const QComboBox* documents = f.mainWindow.documentsPopUp();
    // Two documents and the title item make three. The title, item 0, carries the front document's
    // name, so the documents themselves start at item 1.
    ASSERT_EQ(documents->count(), 3);
    EXPECT_EQ(documents->itemText(0), "Sample Layout.indd");
    EXPECT_EQ(documents->itemData(1, Qt::CheckStateRole), Qt::Checked);
    f.mainWindow.grab().save(testsupport::screenshotsFolder() + "/orvella6-load.png");
}

// Every activation after the first reloads, also when nothing changed, but not while a tool
// works on the lists.
TEST_F(Orvella6EndToEnd, EveryActivationReloadsUnlessAToolWorksOnTheLists)
{
    // The flag points at the global that marks a tool as busy; null stands for the case in which
    // none is set.
    const struct {
        const char* description;
        bool* flag;
        int reloads;
    } cases[] = {
        { "nothing running", nullptr, 1 },
        { "the rename preview open", &gPreviewRenameWindowOpen, 0 },
        { "a rename running", &gRenamingInProgress, 0 },
        { "a search running", &gSearchInProgress, 0 },
        { "a relink of search results running", &gRelinkingSearchResultsInProgress, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        // A new fixture for each case starts its reload counter at 0, so the expected number is
        // the count for this one activation.
        Orvella6Fixture f;
        f.start();
        ASSERT_EQ(G_DISPLAYPICCOUNT, kSamplePictures);
        // Raised after the first load, so the flag can affect the second activation alone.
        if (c.flag)
            *c.flag = true;
        f.switchBackFromInDesign();
        EXPECT_EQ(f.reloads, c.reloads);
        // Holds in both outcomes: a reload fills the list again with the same 16 pictures, and a
        // skipped one leaves it as it was.
        EXPECT_EQ(G_DISPLAYPICCOUNT, kSamplePictures);
        // The flag is a global that the next case would otherwise start with.
        if (c.flag)
            *c.flag = false;
    }
}

TEST_F(Orvella6EndToEnd, TheDocumentsPopUpChoosesByFullPath)
{
    // Two documents of one name in different folders, the second one behind.
    Orvella6Fixture f(kCalledMethods, [](testsupport::FixtureTree& tree) {
        // The example's two files are copied under one name into First and Second, so name alone
        // cannot tell them apart. Their contents differ, 16 pictures against 3, which later shows
        // which one was loaded.
        const QStringList example = exampleDocuments(tree);
        const QString first = tree.addFolder("work/First") + "/Layout.indd";
        const QString second = tree.addFolder("work/Second") + "/Layout.indd";
        if (!QFile::copy(example[0], first) || !QFile::copy(example[1], second))
            throw std::runtime_error("cannot copy the example");
        return QStringList { first, second };
    });
    f.start();
    ASSERT_EQ(G_DISPLAYPICCOUNT, kSamplePictures);
    ASSERT_EQ(G_NUMBEROFDOCUMENTS, 2);

    // The title item does nothing.
    f.window.documentsPopUpAction(0);
    EXPECT_EQ(f.reloads, 0);

    // Item 0 is the title, so item 2 is the second document, documents[1]. Choosing it must bring
    // it to the front in InDesign and load it, and its path then leads G_DOCUMENTPATH.
    f.window.documentsPopUpAction(2);
    EXPECT_EQ(f.reloads, 1);
    EXPECT_EQ(G_DOCUMENTPATH.value(0), f.documents[1]);
    EXPECT_EQ(G_DISPLAYPICCOUNT, 3); // the second layout's pictures
    QString front;
    // InDesign's state is read inside run, as elsewhere in these tests, and handed out through the
    // captured local. This checks InDesign's own order of documents, not just the program's idea
    // of it.
    f.indesign.run([&](sim::indesign::Application& app) { front = app.documentPaths().value(0); });
    EXPECT_EQ(front, f.documents[1]);
}

TEST_F(Orvella6EndToEnd, AModalDialogInInDesignIsWaitedFor)
{
    Orvella6Fixture f;
    // The dialog has to be open before start, so that the first load already meets it.
    f.indesign.run([](sim::indesign::Application& app) { app.setModalDialogOpen(true); });
    f.start();
    f.mainWindow.show();
    // "\r" breaks the line before "in".
    EXPECT_EQ(f.stateText().text(), "A modal dialog is open \nin Adobe InDesign CC 2014");
    EXPECT_FALSE(f.stateText().isHidden());
    f.mainWindow.grab().save(testsupport::screenshotsFolder() + "/orvella6-modal-dialog.png");
    EXPECT_EQ(G_DISPLAYPICCOUNT, 0);
    // Here the timeout is the expected result: for 700 ms nothing may be loaded while the dialog
    // stays open.
    EXPECT_FALSE(waitUntil([] { return G_DISPLAYPICCOUNT > 0; }, 700));

    // No activation follows the closing of the dialog. The program has to notice it by itself and
    // finish the load, which the next line waits for.
    f.indesign.run([](sim::indesign::Application& app) { app.setModalDialogOpen(false); });
    ASSERT_TRUE(waitUntil([] { return G_DISPLAYPICCOUNT == kSamplePictures; }));
    EXPECT_TRUE(f.stateText().isHidden());
}

TEST_F(Orvella6EndToEnd, TheStateTextNamesWhatIsMissing)
{
    const struct {
        const char* description;
        bool running;
        const char* text;
    } cases[] = {
        { "no InDesign", false, "Adobe InDesign CC\nor CC 2014 not running" },
        { "no document", true, "No document is open \nin Adobe InDesign CC 2014" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        // No documents are opened in either case; the two differ in whether InDesign can be found
        // at all.
        Orvella6Fixture f(kCalledMethods, [](testsupport::FixtureTree&) { return QStringList(); });
        // Must come before start, or the first load would still find InDesign running.
        if (!c.running)
            f.indesign.unregister();
        f.start();
        EXPECT_EQ(f.stateText().text(), c.text);
        EXPECT_FALSE(f.stateText().isHidden());
        EXPECT_EQ(G_DISPLAYPICCOUNT, 0);
    }
}

// Without the globals handler having run, nothing is loaded and the state text says why.
TEST_F(Orvella6EndToEnd, AScriptThatDidNotRunStopsTheLoad)
{
    const struct {
        const char* description;
        // Without a value no script file is laid into the bundle. kTestScript is copied in under
        // the name CalledMethods, so there the file is found but lacks the handler.
        std::optional<QString> script;
        const char* saying;
    } cases[] = {
        { "no script", std::nullopt, "The script “CalledMethods” is not in the application." },
        { "a script without the handler", kTestScript,
            "does not understand “loadindesigndocumentglobals”" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        Orvella6Fixture f(c.script);
        f.start();
        EXPECT_EQ(G_LOADINGERROR, 30486);
        EXPECT_EQ(G_DISPLAYPICCOUNT, 0);
        EXPECT_EQ(G_NUMBEROFDOCUMENTS, 0);
        EXPECT_FALSE(f.stateText().isHidden());
        EXPECT_TRUE(f.stateText().text().startsWith("The document could not be loaded."))
            << f.stateText().text().toStdString();
        // The expected text has curly quotation marks, so its bytes are converted explicitly from
        // UTF-8.
        EXPECT_TRUE(f.stateText().text().contains(QString::fromUtf8(c.saying)))
            << f.stateText().text().toStdString();
    }
}

// The handlers act on the InDesign whose document is loaded, however the running ones change.
TEST_F(Orvella6EndToEnd, TheScriptIsGivenTheHeldInDesign)
{
    Orvella6Fixture f;
    f.start();
    ASSERT_EQ(gInDesignAppPath, f.indesign.bundlePath());
    // A path is enough here: the test compares strings and starts no second InDesign.
    const QString other = f.tree.path("Applications/Adobe InDesign CC.app");
    gInDesignAppPath = other;
    EXPECT_EQ(InDesign6Window::GetCurrentInDesignAppPath(), other);
    gInDesignAppPath.reset();
    EXPECT_EQ(InDesign6Window::GetCurrentInDesignAppPath(), f.indesign.bundlePath());
}

} // namespace
} // namespace e2e6
