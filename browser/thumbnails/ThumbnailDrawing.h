#pragma once

// How the thumbnail cells of the list and the grid are drawn. A picture whose file Quick Look
// renders shows that thumbnail; the others show the preview the host exported into the cache
// folder, and a placeholder until it is there. Rendered images are kept in an image cache by
// picture and size, so that redraws do not render them again. Drawing a cell moves its
// display record through the thumbnail states (ThumbnailRules.h) and asks for the exports
// that ThumbnailView runs. Main thread only.
//
// Drawing never waits for an outside renderer (EPS, PDF, Illustrator and the other formats
// quicklook::ThumbnailRequests renders off the main thread): such a cell shows the
// placeholder until its image arrives, which is then kept and the cells redrawn; a file the
// renderer cannot draw goes on to the host's export as any file Quick Look fails on.

#include "browser/thumbnails/ImageCache.h"
#include "browser/thumbnails/KindIconThumbnails.h"
#include "browser/thumbnails/ThumbnailRules.h"
#include "platform/quicklook/ThumbnailRequests.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <unordered_map>

class QPainter;
class QRectF;

class ThumbnailDrawing {
public:
    // The thumbnail now (a null image: Quick Look cannot render the file), or nothing while
    // it is being made; it then comes to thumbnailArrived.
    using QuickLook = std::function<std::optional<QImage>(const quicklook::ThumbnailRequest&)>;

    // The process's ThumbnailRequests, whose answers come to thumbnailArrived, unless another
    // renderer is given.
    explicit ThumbnailDrawing(
        QuickLook quickLook = {}, qint64 cacheByteLimit = ImageCache::kDefaultByteLimit);

    // Puts the picture's thumbnail into the cell, at the thumbnail size of the view shown.
    // The record is a copy of a display record; what drawing changes goes to the first
    // display record with its picture id.
    void DrawOneThumbnail(QPainter& painter, const QRectF& cell, const picinfo& record);

    // 1 when Quick Look made a thumbnail of the file, of at most size, into *cell; 2
    // otherwise, with the file's icon in *cell where it has one and *cell unchanged where not.
    // A thumbnail still being made counts as none: this never waits for it.
    qint64 DisplayOneQLThumbnailAtPath(const QString& posixPath, QImage* cell, QSize size);

    // A thumbnail asked for while drawing is ready: the pictures still drawn from that file
    // keep it in the image cache (or, when it is null, go on as a failed render does), and
    // thumbnailsChanged is called.
    void thumbnailArrived(const quicklook::ThumbnailRequest& request, const QImage& thumbnail);
    // Called when arrived thumbnails changed what cells show: they are to be redrawn.
    void setThumbnailsChanged(std::function<void()> changed);
    // The thumbnails asked for and not arrived are forgotten, their renders stopped.
    void cancelRenders();

    // The first display record with the id gets state 5 and the last image cache entry's
    // number.
    void setDiplayListPictureAsCached(qint64 pictureID);
    // The first display record with the id gets state 0 and no entry.
    void removeDiplayListPictureAsCached(qint64 pictureID);
    // Every display record gets state 0 and no entry.
    void clearAllDisplayListImageCached();
    void addCachedImageEntry(const ImageCacheKey& key);
    void setLastCachedImageEntry(const QImage& image);
    void clearCachedList();

    void setQuickLook(QuickLook quickLook);
    const ImageCache& imageCache() const { return cache_; }

private:
    void draw(QPainter& painter, const QRectF& cell, const picinfo& record,
        const ThumbnailContext& context, QSize size);
    // Rendered from the file at path: kept in the image cache when keep is set; state 4
    // when Quick Look cannot show it.
    void drawExportedFile(
        QPainter& painter, const QRectF& cell, const picinfo& record, QSize size, bool keep);
    // Quick Look of the file at path for the record's cell; nothing while it is being made.
    std::optional<QImage> render(
        const picinfo& record, const QString& path, QSize size, bool pictureFile);
    void useSharedRequests();
    void drawPlaceholder(QPainter& painter, const QRectF& cell, QSize size);
    void keepInCache(qint64 pictureID, QSize size, const QImage& image);
    void setDisplayState(qint64 pictureID, qint64 state);
    // State 2 for the first display record with the id; the run-loop observer starts the
    // export.
    void requestExport(qint64 pictureID);

    // A cell's thumbnail being made, by picture id.
    struct PendingRender {
        quicklook::ThumbnailRequest request;
        qint64 thumbnailState = 0; // the record's when it was asked: the arrival is for it
        bool pictureFile = false; // of the picture's own file, else of the host's export
    };

    QuickLook quickLook_;
    bool usesSharedRequests_ = false;
    QObject receiver_; // of the shared requests' answers
    std::unordered_map<qint64, PendingRender> pending_;
    std::function<void()> thumbnailsChanged_;
    ImageCache cache_;
    KindIconThumbnails kindIcons_;
    QImage placeholder_;
    QSize placeholderSize_;
};

// Whether thumbnails are on for the view shown ("thumbsForGridView", "thumbsForListView").
bool ThumbnailsOnForCurrentView();
// A mouse button is held at this moment.
bool MouseButtonIsDown();
