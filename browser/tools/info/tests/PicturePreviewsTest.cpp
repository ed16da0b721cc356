/*
 * Tests how previews are chosen, fetched and shown. PreviewPlanFor picks a file for Quick Look and
 * an export to ask the host for, and PicturePreviews carries the plan out and reports through
 * previewReady. The fixture collects each reported image in shown, while FakePreviewExports stands
 * in for the host, records its calls and can hold back or fail a picture's export. The answers
 * come later than the request, so the tests wait for a count to change before they check anything.
 */
#include "browser/tools/info/PicturePreviews.h"

#include "browser/tools/info/tests/FakePreviewExports.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"

#include <QDirIterator>

#include <gtest/gtest.h>

namespace {

using infotest::FakePreviewExports;
using infotest::showsPicture;
using testsupport::waitUntil;

const PictureStatusProfile& kProfile = kApplicationStatusProfile;

TEST(PreviewPlan, QuickLookForAFileElseWhatTheHostExports)
{
    const auto record = [](qint64 status, const QString& path) {
        picinfo r;
        r.status = status;
        r.posixPath = path;
        return r;
    };
    // A file path is used for status 0 and 2, with the web export kept as a second choice. Status
    // 1 ignores its path, since the file is gone, and an unlisted status such as 9 does the same.
    // Status 4 asks for the export of a picture without a disk file, and status 0 without a path
    // plans nothing.
    const struct {
        qint64 status;
        QString path;
        PreviewPlan plan;
    } cases[] = {
        { 0, "/p/a.jpg", { "/p/a.jpg", PreviewExport::ImageForWeb } },
        { 2, "/p/a.jpg", { "/p/a.jpg", PreviewExport::ImageForWeb } },
        { 0, "", { "", PreviewExport::None } },
        { 1, "/p/gone.jpg", { "", PreviewExport::ImageForWeb } },
        { 3, "", { "", PreviewExport::ImageForWeb } },
        { 4, "", { "", PreviewExport::NoDiskPicture } },
        { 9, "/p/odd.jpg", { "", PreviewExport::ImageForWeb } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewPlanFor(record(c.status, c.path), kProfile), c.plan) << c.status;
}

// Gives each test its own cache folder, fake host and previews object. The members depend on each
// other in the order they are declared: the cache folder lies in the tree, and previews is given
// exports, so it is declared after it and destroyed before it.
class PicturePreviewsTest : public ::testing::Test {
protected:
    PicturePreviewsTest()
    {
        // The lambda has no receiver object, so it runs directly in the thread that emits the
        // signal.
        QObject::connect(
            &previews, &PicturePreviews::previewReady, [this](qint64 id, const QImage& image) {
                shown.push_back({ id, image });
            });
    }

    PreviewRequest noDisk(qint64 pictureID) const
    {
        // The empty file path leaves Quick Look nothing to try, so the request goes to the host's
        // export.
        return { pictureID, { {}, PreviewExport::NoDiskPicture }, { 100, 100 }, cache,
            "/Applications/Host.app" };
    }
    PreviewRequest web(qint64 pictureID) const
    {
        return { pictureID, { {}, PreviewExport::ImageForWeb }, { 100, 100 }, cache,
            "/Applications/Host.app" };
    }
    // Nothing the exports wrote is left behind.
    bool previewsFolderEmpty() const
    {
        QDirIterator files(
            cache, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            // The Previews folder itself may stay. Any other file or folder below the cache, even
            // an empty export folder, counts as left behind.
            const QString next = files.next();
            if (!next.endsWith("/Previews"))
                return false;
        }
        return true;
    }

    testsupport::FixtureTree tree;
    const QString cache = tree.addFolder("Caches/Thumbnails");
    FakePreviewExports exports;
    PicturePreviews previews { exports };
    std::vector<std::pair<qint64, QImage>> shown;
};

// Pictures without a disk file used to share one export file: a slow export showed another
// picture's image. Each export has its own file, and only the current request is shown.
TEST_F(PicturePreviewsTest, ALateExportNeverShowsInPlaceOfTheCurrentPicture)
{
    exports.answersLate = true;
    // Picture 295 stays in its export until letGo, so that the request for 296 overtakes it.
    exports.holdBack(295);
    const qint64 first = previews.request(noDisk(295));
    // The export of 295 has to have begun before the next request, or there would be no late
    // answer to drop.
    ASSERT_TRUE(waitUntil([&] { return exports.calls().size() == 1; }));
    const qint64 second = previews.request(noDisk(296));
    EXPECT_NE(first, second);
    exports.letGo(295); // answers after the newer request: written to its own file, dropped
    ASSERT_TRUE(waitUntil([&] { return !shown.empty(); }));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, 296);
    EXPECT_TRUE(showsPicture(shown[0].second, 296));

    previews.request(noDisk(296)); // the same picture again gets a file of its own too
    ASSERT_TRUE(waitUntil([&] { return shown.size() == 2; }));
    // The condition is never true, so this waits out its limit and gives a wrongly shown late
    // image time to arrive.
    waitUntil([] { return false; }, 100);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(showsPicture(shown[1].second, 296));

    const std::vector<infotest::ExportCall> calls = exports.calls();
    ASSERT_EQ(calls.size(), 3u);
    const QString previewsFolder = cache + "/Previews/";
    // The name holds the picture ID and the number that request() returned. The ID alone would
    // give both requests for 296 the same file.
    EXPECT_EQ(calls[0].path, previewsFolder + QString("nodisk-295-%1.jpg").arg(first));
    EXPECT_EQ(calls[1].path, previewsFolder + QString("nodisk-296-%1.jpg").arg(second));
    EXPECT_NE(calls[2].path, calls[1].path);
    // The files may be removed a little after the image is shown, so this waits instead of
    // checking once.
    EXPECT_TRUE(waitUntil([&] { return previewsFolderEmpty(); }));
}

// A host that takes requests on its main thread only is asked there, once per request still
// current when its turn comes, each time into a file of its own.
TEST_F(PicturePreviewsTest, AMainThreadHostIsAskedThereForTheCurrentRequestOnly)
{
    exports.mainThreadOnly = true;
    previews.request(noDisk(311));
    // Both requests are made before the test waits for anything, so 311 has no turn on the main
    // thread in between.
    const qint64 current = previews.request(noDisk(312)); // 311 is stale before its turn
    ASSERT_TRUE(waitUntil([&] { return !shown.empty(); }));
    previews.request(web(312));
    ASSERT_TRUE(waitUntil([&] { return shown.size() == 2; }));

    const std::vector<infotest::ExportCall> calls = exports.calls();
    // Three requests but two calls: 311 never reached the host.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].pictureID, 312);
    EXPECT_EQ(calls[0].path, cache + QString("/Previews/nodisk-312-%1.jpg").arg(current));
    EXPECT_TRUE(calls[0].web == false && calls[1].web);
    EXPECT_NE(calls[1].path, calls[0].path);
    for (const infotest::ExportCall& call : calls)
        EXPECT_TRUE(call.onMainThread);
    EXPECT_TRUE(showsPicture(shown[0].second, 312));
    EXPECT_TRUE(showsPicture(shown[1].second, 312));
    EXPECT_TRUE(waitUntil([&] { return previewsFolderEmpty(); }));
}

TEST_F(PicturePreviewsTest, ACanceledRequestStopsWaitingAndShowsNothing)
{
    exports.holdBack(255);
    previews.request(web(255));
    ASSERT_TRUE(waitUntil([&] { return exports.calls().size() == 1; }));
    previews.cancel();
    // The number drops to 0 at once, before the export that is still waiting has noticed.
    EXPECT_EQ(previews.currentGeneration(), 0);
    // The export has to give up its wait because of the cancel; letGo comes only afterwards.
    ASSERT_TRUE(waitUntil([&] { return exports.canceledWhileWaiting() == 1; }));
    exports.letGo(255);
    waitUntil([] { return false; }, 100);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(previewsFolderEmpty());
}

TEST_F(PicturePreviewsTest, WebExportsAreReadFromTheirOwnFolderAndAFailureShowsNothing)
{
    previews.request(web(290));
    ASSERT_TRUE(waitUntil([&] { return shown.size() == 1; }));
    EXPECT_TRUE(showsPicture(shown[0].second, 290));
    // For a web export the recorded path is a folder, named after the picture ID and already gone
    // once the image has arrived.
    const QString folder = exports.calls().at(0).path;
    EXPECT_TRUE(folder.startsWith(cache + "/Previews/290-")) << folder.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder));

    // A failed export still reports, with a null image under its picture ID, so whoever listens is
    // not left waiting.
    exports.fail(291);
    previews.request(web(291));
    ASSERT_TRUE(waitUntil([&] { return shown.size() == 2; }));
    EXPECT_EQ(shown[1].first, 291);
    EXPECT_TRUE(shown[1].second.isNull());

    PreviewRequest noCache = web(292);
    // Without a cache folder the answer is a null image too, and the host is not asked.
    noCache.cacheFolder.clear();
    previews.request(noCache);
    ASSERT_TRUE(waitUntil([&] { return shown.size() == 3; }));
    EXPECT_TRUE(shown[2].second.isNull());
    EXPECT_EQ(exports.calls().size(), 2u); // nowhere to export to
}

TEST_F(PicturePreviewsTest, QuickLookFirstAndTheHostsExportWhenItCannot)
{
    const QString harbour = QDir(ORVELLA_EXAMPLES_DIR).filePath("pictures/harbour.jpg");
    previews.request({ 241, { harbour, PreviewExport::ImageForWeb }, { 200, 200 }, cache, {} });
    ASSERT_TRUE(waitUntil([&] { return shown.size() == 1; }));
    EXPECT_FALSE(shown[0].second.isNull());
    // The longer side has to fit the requested 200 by 200.
    EXPECT_LE(std::max(shown[0].second.width(), shown[0].second.height()), 200);
    EXPECT_TRUE(exports.calls().empty());

    // The file exists but holds no image, so Quick Look fails and the plan's web export is used.
    const QString broken = tree.add("broken.jpg", "not a picture");
    previews.request({ 250, { broken, PreviewExport::ImageForWeb }, { 200, 200 }, cache, {} });
    ASSERT_TRUE(waitUntil([&] { return shown.size() == 2; }));
    EXPECT_TRUE(showsPicture(shown[1].second, 250));
    EXPECT_EQ(exports.calls().size(), 1u);
}

} // namespace
