// Drawing thumbnail cells with a stand-in for Quick Look: what each state draws, which
// records are kept in the image cache, and which ask for an export.
#include "browser/thumbnails/ThumbnailDrawing.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/core/tests/PictureListFixture.h"
#include "browser/prefs/Globals.h"
#include "browser/prefs/PreferenceSchema.h"
#include "tests/support/FixtureTree.h"

#include <QHash>
#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using testsupport::makeRecord;

const QColor kRendered(10, 140, 60);

QImage renderedImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(kRendered);
    return image;
}

// Renders the files it is told to, in one colour, and counts what it is asked; the files
// it is told to render later are answered through thumbnailArrived.
struct FakeQuickLook {
    QSet<QString> renders;
    QSet<QString> later;
    QHash<QString, int> asked;
    std::vector<quicklook::ThumbnailRequest> waiting;

    ThumbnailDrawing::QuickLook function()
    {
        return [this](const quicklook::ThumbnailRequest& request) -> std::optional<QImage> {
            ++asked[request.path];
            EXPECT_TRUE(request.options.iconMode);
            if (later.contains(request.path)) {
                waiting.push_back(request);
                return std::nullopt;
            }
            if (!renders.contains(request.path))
                return QImage();
            return renderedImage(request.maxSize);
        };
    }
};

class ThumbnailDrawingTest : public testsupport::PictureListTest {
protected:
    void SetUp() override
    {
        PictureListTest::SetUp();
        Globals::setPreferencesValue(PreferenceSchema::application().defaults());
        Globals::setPreferenceValue(QStringLiteral("viewType"), qint64(1)); // the grid
        G_TEMPFOLDERPATH = cacheFolder.path();
        gMustCallCreateThumbnailsIfNeeded = false;
    }
    void TearDown() override
    {
        G_TEMPFOLDERPATH.reset();
        gMustCallCreateThumbnailsIfNeeded = false;
        PictureListTest::TearDown();
    }

    // Draws display record i the way the grid does and answers the cell.
    QImage drawCell(ThumbnailDrawing& drawing, qint64 i)
    {
        QImage cell(203, 203, QImage::Format_ARGB32);
        cell.fill(Qt::transparent);
        QPainter painter(&cell);
        drawing.DrawOneThumbnail(painter, QRectF(0, 0, 203, 203), G_DISPLAYPICLIST[std::size_t(i)]);
        return cell;
    }

    static qint64 state(qint64 i) { return G_DISPLAYPICLIST[std::size_t(i)].thumbnailState; }

    testsupport::FixtureTree cacheFolder;
    FakeQuickLook quickLook;
};

TEST_F(ThumbnailDrawingTest, PictureFileRendersOnceThenComesFromTheCache)
{
    fillLists(
        { makeRecord(1, 0, false, "/p/renders.jpg"), makeRecord(2, 2, false, "/p/fails.eps") });
    quickLook.renders = { "/p/renders.jpg" };
    ThumbnailDrawing drawing(quickLook.function());

    EXPECT_EQ(drawCell(drawing, 0).pixelColor(101, 101), kRendered);
    EXPECT_EQ(state(0), kThumbnailCached);
    EXPECT_FALSE(gMustCallCreateThumbnailsIfNeeded); // never exported
    for (int redraw = 0; redraw < 10; ++redraw)
        EXPECT_EQ(drawCell(drawing, 0).pixelColor(101, 101), kRendered);
    EXPECT_EQ(quickLook.asked.value("/p/renders.jpg"), 1);

    // Quick Look cannot: the placeholder, and the host is asked to export it, once.
    const QImage placeholder = drawCell(drawing, 1);
    EXPECT_NE(placeholder.pixelColor(101, 101), kRendered);
    EXPECT_EQ(state(1), kThumbnailRequested);
    EXPECT_TRUE(gMustCallCreateThumbnailsIfNeeded);
    drawCell(drawing, 1);
    EXPECT_EQ(quickLook.asked.value("/p/fails.eps"), 1);
    EXPECT_EQ(drawing.imageCache().entryCount(), 1u);
}

TEST_F(ThumbnailDrawingTest, OnlyMarkedPicturesAreKeptAndAGoneEntryRendersAgain)
{
    const QString exported = cacheFolder.add("harbour.jpg");
    fillLists({ makeRecord(1, 0, false, "/p/one.jpg"), makeRecord(2, 0, false, "/p/two.jpg"),
        makeRecord(3, 2, false, "/p/unreadable.psd") });
    G_DISPLAYPICLIST[2].thumbnailState = kThumbnailExported;
    G_DISPLAYPICLIST[2].thumbnailFile = "harbour.jpg";
    quickLook.renders = { "/p/one.jpg", "/p/two.jpg", exported };
    // Room for one grid thumbnail.
    ThumbnailDrawing drawing(
        quickLook.function(), QImage(203, 203, QImage::Format_ARGB32).sizeInBytes());

    // The export of a picture with a file of its own is shown but not kept.
    for (int redraw = 0; redraw < 20; ++redraw)
        EXPECT_EQ(drawCell(drawing, 2).pixelColor(101, 101), kRendered);
    EXPECT_EQ(drawing.imageCache().entryCount(), 0u);
    EXPECT_EQ(state(2), kThumbnailExported);

    drawCell(drawing, 0);
    drawCell(drawing, 1); // takes the room of the first
    EXPECT_EQ(drawing.imageCache().entryCount(), 1u);
    EXPECT_EQ(state(0), kThumbnailCached);
    EXPECT_EQ(drawCell(drawing, 0).pixelColor(101, 101), kRendered);
    EXPECT_EQ(quickLook.asked.value("/p/one.jpg"), 2);
    EXPECT_EQ(state(0), kThumbnailCached);
    EXPECT_EQ(G_DISPLAYPICLIST[0].cachedImageIndex, drawing.imageCache().lastEntryNumber());
}

TEST_F(ThumbnailDrawingTest, FailedExportIsNotAskedForAgain)
{
    cacheFolder.add("unshowable.jpg");
    fillLists({ makeRecord(1, 1, false, "/p/missing.jpg"), makeRecord(2, 4) });
    G_DISPLAYPICLIST[0].thumbnailState = kThumbnailFailed;
    G_DISPLAYPICLIST[1].thumbnailState = kThumbnailExported;
    G_DISPLAYPICLIST[1].thumbnailFile = "unshowable.jpg";
    ThumbnailDrawing drawing(quickLook.function());

    for (int redraw = 0; redraw < 5; ++redraw) {
        EXPECT_NE(drawCell(drawing, 0).pixelColor(101, 101), QColor(Qt::transparent));
        drawCell(drawing, 1);
    }
    EXPECT_EQ(state(0), kThumbnailFailed);
    // An exported file Quick Look cannot show fails too, and is tried once.
    EXPECT_EQ(state(1), kThumbnailFailed);
    EXPECT_EQ(quickLook.asked.size(), 1);
    EXPECT_FALSE(gMustCallCreateThumbnailsIfNeeded);
}

TEST_F(ThumbnailDrawingTest, ThumbnailsOffAskNothing)
{
    Globals::setPreferenceValue(QStringLiteral("thumbsForGridView"), false);
    fillLists({ makeRecord(1, 3), makeRecord(2, 0, false, "/p/renders.jpg") });
    quickLook.renders = { "/p/renders.jpg" };
    ThumbnailDrawing drawing(quickLook.function());

    EXPECT_NE(drawCell(drawing, 0).pixelColor(101, 101), QColor(Qt::transparent));
    drawCell(drawing, 1);
    EXPECT_EQ(state(0), kThumbnailNone);
    EXPECT_EQ(state(1), kThumbnailNone);
    EXPECT_TRUE(quickLook.asked.isEmpty());
    EXPECT_FALSE(gMustCallCreateThumbnailsIfNeeded);
}

TEST_F(ThumbnailDrawingTest, QuickLookAnswersOneOnlyForAThumbnail)
{
    quickLook.renders = { "/p/renders.jpg" };
    ThumbnailDrawing drawing(quickLook.function());
    QImage cell(1, 1, QImage::Format_ARGB32);
    cell.fill(Qt::black);
    EXPECT_EQ(drawing.DisplayOneQLThumbnailAtPath("", &cell, { 95, 95 }), 2);
    EXPECT_EQ(drawing.DisplayOneQLThumbnailAtPath("relative.jpg", &cell, { 95, 95 }), 2);
    EXPECT_EQ(cell.size(), QSize(1, 1));
    EXPECT_EQ(drawing.DisplayOneQLThumbnailAtPath("/p/none.jpg", &cell, { 95, 95 }), 2);
    EXPECT_EQ(drawing.DisplayOneQLThumbnailAtPath("/p/renders.jpg", &cell, { 95, 95 }), 1);
    EXPECT_EQ(cell.size(), QSize(95, 95));
    EXPECT_TRUE(quickLook.asked.contains("/p/none.jpg"));
    EXPECT_FALSE(quickLook.asked.contains("relative.jpg"));
}

// Files an outside renderer draws: the cell shows the placeholder and asks nothing of the
// host until the thumbnail arrives; then it is kept and the cells redrawn, or, when the file
// cannot be rendered, the host is asked as for any file Quick Look fails on.
TEST_F(ThumbnailDrawingTest, ThumbnailsThatArriveLaterAreKeptOrGoOnToTheExport)
{
    const QString exported = cacheFolder.add("preview.pdf");
    fillLists({ makeRecord(1, 0, false, "/p/renders.eps"), makeRecord(2, 0, false, "/p/fails.eps"),
        makeRecord(3, 1, false, "/p/missing.eps"), makeRecord(4, 0, false, "/p/moved.eps") });
    G_DISPLAYPICLIST[2].thumbnailState = kThumbnailExported;
    G_DISPLAYPICLIST[2].thumbnailFile = "preview.pdf";
    quickLook.later = { "/p/renders.eps", "/p/fails.eps", exported, "/p/moved.eps" };
    ThumbnailDrawing drawing(quickLook.function());
    int redraws = 0;
    drawing.setThumbnailsChanged([&] { ++redraws; });

    for (int redraw = 0; redraw < 3; ++redraw) {
        for (qint64 i = 0; i < 4; ++i)
            EXPECT_NE(drawCell(drawing, i).pixelColor(101, 101), kRendered) << i;
    }
    EXPECT_EQ(state(0), kThumbnailNone);
    EXPECT_EQ(state(1), kThumbnailNone);
    EXPECT_EQ(state(2), kThumbnailExported);
    EXPECT_FALSE(gMustCallCreateThumbnailsIfNeeded);
    ASSERT_FALSE(quickLook.waiting.empty());
    const quicklook::ThumbnailRequest asked = quickLook.waiting.front();
    const auto request = [&](const QString& path) {
        quicklook::ThumbnailRequest r = asked;
        r.path = path;
        return r;
    };

    // The fourth picture was drawn from another file meanwhile: its answer is not for it.
    G_DISPLAYPICLIST[3].thumbnailState = kThumbnailFailed;
    drawing.thumbnailArrived(request("/p/moved.eps"), renderedImage(asked.maxSize));
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(state(3), kThumbnailFailed);

    drawing.thumbnailArrived(request("/p/renders.eps"), renderedImage(asked.maxSize));
    drawing.thumbnailArrived(request("/p/fails.eps"), QImage());
    drawing.thumbnailArrived(request(exported), QImage());
    EXPECT_EQ(redraws, 3);
    EXPECT_EQ(state(0), kThumbnailCached);
    EXPECT_EQ(drawCell(drawing, 0).pixelColor(101, 101), kRendered);
    EXPECT_EQ(state(1), kThumbnailRequested);
    EXPECT_TRUE(gMustCallCreateThumbnailsIfNeeded);
    EXPECT_EQ(state(2), kThumbnailFailed);
    // An answer comes once.
    drawing.thumbnailArrived(request("/p/renders.eps"), renderedImage(asked.maxSize));
    EXPECT_EQ(redraws, 3);
    EXPECT_EQ(drawing.imageCache().entryCount(), 1u);
}

TEST_F(ThumbnailDrawingTest, AnswersAfterTheCacheIsClearedAreDropped)
{
    fillLists({ makeRecord(1, 0, false, "/p/slow.eps") });
    quickLook.later = { "/p/slow.eps" };
    ThumbnailDrawing drawing(quickLook.function());
    drawCell(drawing, 0);
    ASSERT_EQ(quickLook.waiting.size(), 1u);

    drawing.clearCachedList(); // the list rebuilt, the row size or the view changed
    drawing.thumbnailArrived(quickLook.waiting.front(), renderedImage({ 203, 203 }));
    EXPECT_EQ(state(0), kThumbnailNone);
    EXPECT_EQ(drawing.imageCache().entryCount(), 0u);
}

} // namespace
