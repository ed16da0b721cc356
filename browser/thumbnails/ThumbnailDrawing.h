#pragma once

// How the thumbnail cells of the list and the grid are drawn. A picture whose file Quick Look
// renders shows that thumbnail; the others show the preview the host exported into the cache
// folder, and a placeholder until it is there. Rendered images are kept in an image cache by
// picture and size, so that redraws do not render them again. Drawing a cell moves its
// display record through the thumbnail states (ThumbnailRules.h) and asks for the exports
// that ThumbnailView runs. Main thread only.

#include "browser/thumbnails/ImageCache.h"
#include "browser/thumbnails/KindIconThumbnails.h"
#include "browser/thumbnails/ThumbnailRules.h"
#include "platform/quicklook/QLThumbnail.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;
class QRectF;

class ThumbnailDrawing {
public:
    using QuickLook
        = std::function<QImage(const QString& path, QSize maxSize, const QLThumbnailOptions&)>;

    // QLThumbnailImageCreate unless another renderer is given.
    explicit ThumbnailDrawing(
        QuickLook quickLook = {}, qint64 cacheByteLimit = ImageCache::kDefaultByteLimit);

    // Puts the picture's thumbnail into the cell, at the thumbnail size of the view shown.
    // The record is a copy of a display record; what drawing changes goes to the first
    // display record with its picture id.
    void DrawOneThumbnail(QPainter& painter, const QRectF& cell, const picinfo& record);

    // 1 when Quick Look made a thumbnail of the file, of at most size, into *cell; 2
    // otherwise, with the file's icon in *cell where it has one and *cell unchanged where not.
    qint64 DisplayOneQLThumbnailAtPath(const QString& posixPath, QImage* cell, QSize size);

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
    void drawPlaceholder(QPainter& painter, const QRectF& cell, QSize size);
    void keepInCache(qint64 pictureID, QSize size, const QImage& image);
    void setDisplayState(qint64 pictureID, qint64 state);
    // State 2 for the first display record with the id; the run-loop observer starts the
    // export.
    void requestExport(qint64 pictureID);

    QuickLook quickLook_;
    ImageCache cache_;
    KindIconThumbnails kindIcons_;
    QImage placeholder_;
    QSize placeholderSize_;
};

// Whether thumbnails are on for the view shown ("thumbsForGridView", "thumbsForListView").
bool ThumbnailsOnForCurrentView();
// A mouse button is held at this moment.
bool MouseButtonIsDown();
