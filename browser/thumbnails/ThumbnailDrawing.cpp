/*
 * Chooses what a thumbnail cell shows and draws it: a kept image, a fresh render, the host's
 * exported file, a kind icon or a placeholder. The cell's record is a copy, so state changes are
 * written to the display list by picture ID and take effect at the next draw. A render that is not
 * ready leaves an entry in pending_; when its answer comes, thumbnailArrived stores the image or
 * moves the picture on to its next state, then reports the change so that cells are drawn again.
 */
#include "browser/thumbnails/ThumbnailDrawing.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/prefs/ViewSettings.h"
#include "platform/launchservices/DefaultApplication.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QRectF>
#include <QStyle>

namespace {

// The platform's icon for an item of unknown kind.
QIcon unknownItemIcon()
{
    const QStyle* style = QApplication::style();
    return QIcon::fromTheme(QStringLiteral("unknown"),
        style ? style->standardIcon(QStyle::SP_MessageBoxQuestion) : QIcon());
}

// Fitted into the thumbnail size, no larger than the cell, in the cell's middle.
void drawFitted(QPainter& painter, const QRectF& cell, const QImage& image, QSize size)
{
    QSizeF drawn = ThumbnailFitSize(image.size(), size);
    if (drawn.isEmpty())
        return;
    // An image of 200 by 100 in a cell of 100 by 100 is drawn at 100 by 50.
    if (drawn.width() > cell.width() || drawn.height() > cell.height())
        drawn = drawn.scaled(cell.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), drawn);
    target.moveCenter(cell.center());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
}

quicklook::ThumbnailRequest thumbnailRequest(const QString& path, QSize size)
{
    QLThumbnailOptions options;
    options.iconMode = true;
    options.scaleFactor = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    return { path, size, options };
}

// The pointer goes into the display list itself, so it must not be kept across a change of that
// list. Null when the picture is no longer listed.
picinfo* firstDisplayRecord(qint64 pictureID)
{
    const qint64 index = GetIndexInDisplayPictureListByPictureID(pictureID);
    return index < 0 ? nullptr : &G_DISPLAYPICLIST[std::size_t(index)];
}

} // namespace

ThumbnailDrawing::ThumbnailDrawing(QuickLook quickLook, qint64 cacheByteLimit)
    : cache_(cacheByteLimit)
{
    setQuickLook(std::move(quickLook));
}

void ThumbnailDrawing::setQuickLook(QuickLook quickLook)
{
    // Renders asked of the previous renderer are forgotten, so a late answer finds no entry to act
    // on.
    pending_.clear();
    if (quickLook) {
        quickLook_ = std::move(quickLook);
        usesSharedRequests_ = false;
    } else {
        useSharedRequests();
    }
}

void ThumbnailDrawing::useSharedRequests()
{
    quicklook::ThumbnailRequests& requests = quicklook::ThumbnailRequests::shared();
    quickLook_ = [&requests](const quicklook::ThumbnailRequest& request) {
        return requests.thumbnail(request);
    };
    // The flag keeps a repeated call from connecting twice while the shared requests are in use.
    // With receiver_ as the context, the connection ends when this object is destroyed.
    if (!std::exchange(usesSharedRequests_, true))
        QObject::connect(&requests, &quicklook::ThumbnailRequests::thumbnailReady, &receiver_,
            [this](const quicklook::ThumbnailRequest& request, const QImage& thumbnail) {
                thumbnailArrived(request, thumbnail);
            });
}

void ThumbnailDrawing::setThumbnailsChanged(std::function<void()> changed)
{
    thumbnailsChanged_ = std::move(changed);
}

void ThumbnailDrawing::DrawOneThumbnail(
    QPainter& painter, const QRectF& cell, const picinfo& record)
{
    const bool gridView = GridViewShown();
    const bool thumbnailsOn = ThumbnailsOnForCurrentView();
    const QSize size = ThumbnailSize(gridView, IntegerPreference(QStringLiteral("listViewRowSize")),
        IntegerPreference(QStringLiteral("gridViewRowSize")));
    // Live resizing and slider drags stay fast.
    if (gridView && gPauseThumbnailGeneration && thumbnailsOn && MouseButtonIsDown()) {
        drawPlaceholder(painter, cell, size);
        return;
    }
    gPauseThumbnailGeneration = false;
    draw(painter, cell, record,
        { thumbnailsOn, G_TEMPFOLDERPATH.has_value(), gPictureStatusProfile }, size);
}

void ThumbnailDrawing::draw(QPainter& painter, const QRectF& cell, const picinfo& record,
    const ThumbnailContext& context, QSize size)
{
    switch (ThumbnailSourceFor(record, context)) {
    case ThumbnailSource::Nothing:
        return;
    case ThumbnailSource::Placeholder:
        drawPlaceholder(painter, cell, size);
        return;
    case ThumbnailSource::PlaceholderAndRequest:
        drawPlaceholder(painter, cell, size);
        requestExport(record.pictureID);
        return;
    case ThumbnailSource::FileIcon:
        kindIcons_.draw(painter, cell, record);
        return;
    case ThumbnailSource::CachedImage: {
        // The size is part of the key, so an image kept at another thumbnail size is not found and
        // the picture is rendered anew.
        const QImage image = cache_.image({ record.pictureID, size }, record.cachedImageIndex);
        if (!image.isNull()) {
            drawFitted(painter, cell, image, size);
            return;
        }
        // The entry is gone: the picture is rendered again from the start.
        removeDiplayListPictureAsCached(record.pictureID);
        // The display list was corrected above, but this record is a copy that still names the
        // lost entry. Its state is reset as well, so that the second pass does not look for that
        // entry again.
        picinfo again = record;
        again.thumbnailState = kThumbnailNone;
        again.cachedImageIndex = -1;
        draw(painter, cell, again, context, size);
        return;
    }
    case ThumbnailSource::ExportedFile:
        drawExportedFile(painter, cell, record, size, true);
        return;
    case ThumbnailSource::ExportedFileNotKept:
        drawExportedFile(painter, cell, record, size, false);
        return;
    case ThumbnailSource::PictureFile: {
        const std::optional<QImage> image = render(record, record.posixPath, size, true);
        if (image && !image->isNull()) {
            keepInCache(record.pictureID, size, *image);
            drawFitted(painter, cell, *image, size);
            return;
        }
        drawPlaceholder(painter, cell, size);
        // A null image means that Quick Look failed, so the host is asked for an export. No value
        // means that the render is under way, and thumbnailArrived decides later.
        if (image)
            requestExport(record.pictureID);
        return;
    }
    }
}

void ThumbnailDrawing::drawExportedFile(
    QPainter& painter, const QRectF& cell, const picinfo& record, QSize size, bool keep)
{
    const QString path = QDir(G_TEMPFOLDERPATH.value_or(QString())).filePath(record.thumbnailFile);
    const std::optional<QImage> image = render(record, path, size, false);
    // No value and a null image both show the placeholder, but the state changes to failed for the
    // null image alone; a render under way keeps its state, which its arrival is compared with.
    if (!image || image->isNull()) {
        // What the host wrote cannot be shown; asking again would not change that.
        if (image)
            setDisplayState(record.pictureID, kThumbnailFailed);
        drawPlaceholder(painter, cell, size);
        return;
    }
    // Without keep the record's state stays as it was, and the file is rendered again at the next
    // draw.
    if (keep)
        keepInCache(record.pictureID, size, *image);
    drawFitted(painter, cell, *image, size);
}

std::optional<QImage> ThumbnailDrawing::render(
    const picinfo& record, const QString& path, QSize size, bool pictureFile)
{
    // A null image and not an empty optional: the caller must take this as a failure, since no
    // answer would ever arrive for it.
    if (!QDir::isAbsolutePath(path))
        return QImage();
    const quicklook::ThumbnailRequest request = thumbnailRequest(path, size);
    std::optional<QImage> now = quickLook_(request);
    // A picture has at most one pending render. An answer at once drops an older one, and a new
    // request replaces it, so a late image for a former size is ignored.
    if (now)
        pending_.erase(record.pictureID);
    else
        pending_[record.pictureID] = { request, record.thumbnailState, pictureFile };
    return now;
}

void ThumbnailDrawing::thumbnailArrived(
    const quicklook::ThumbnailRequest& request, const QImage& thumbnail)
{
    bool changed = false;
    // Pictures that share a file and size wait for equal requests, so one answer may serve several
    // entries and the loop goes through the whole map.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (!(it->second.request == request)) {
            ++it;
            continue;
        }
        const qint64 pictureID = it->first;
        // Copied because the erase below destroys the entry, and its fields are needed after that.
        const PendingRender render = it->second;
        it = pending_.erase(it);
        const picinfo* record = firstDisplayRecord(pictureID);
        // Drawn from something else by now.
        if (!record || record->thumbnailState != render.thumbnailState)
            continue;
        changed = true;
        // The requested size becomes the cache key's size, the same one draw looks up later.
        if (!thumbnail.isNull())
            keepInCache(pictureID, request.maxSize, thumbnail);
        else if (render.pictureFile)
            requestExport(pictureID);
        else
            setDisplayState(pictureID, kThumbnailFailed);
    }
    // Called once after the loop, however many pictures changed, and not at all when no waiting
    // record took the answer.
    if (changed && thumbnailsChanged_)
        thumbnailsChanged_();
}

void ThumbnailDrawing::cancelRenders()
{
    pending_.clear();
    // Stops the requests of the whole process's shared renderer. A renderer that was given instead
    // is not told; its late answers find pending_ empty.
    if (usesSharedRequests_)
        quicklook::ThumbnailRequests::shared().cancelAll();
}

qint64 ThumbnailDrawing::DisplayOneQLThumbnailAtPath(
    const QString& posixPath, QImage* cell, QSize size)
{
    if (!cell || !QDir::isAbsolutePath(posixPath))
        return 2;
    // The request is not entered in pending_, so an image that comes later is not put into the
    // cell; the icon stands in for it.
    const std::optional<QImage> thumbnail = quickLook_(thumbnailRequest(posixPath, size));
    if (thumbnail && !thumbnail->isNull()) {
        *cell = *thumbnail;
        return 1;
    }
    const QPixmap icon = launchservices::iconForFile(posixPath).pixmap(size);
    if (!icon.isNull())
        *cell = icon.toImage();
    return 2;
}

void ThumbnailDrawing::drawPlaceholder(QPainter& painter, const QRectF& cell, QSize size)
{
    // The icon is turned into an image again when the size changes and otherwise reused from cell
    // to cell.
    if (placeholderSize_ != size) {
        placeholder_ = unknownItemIcon().pixmap(size).toImage();
        placeholderSize_ = size;
    }
    drawFitted(painter, cell, placeholder_, size);
}

void ThumbnailDrawing::keepInCache(qint64 pictureID, QSize size, const QImage& image)
{
    // The order matters: the entry is added and becomes the last one, the image goes into that
    // last entry, and the record then takes the last entry's number. Another entry added in
    // between would leave the record with a number that does not fit its key.
    addCachedImageEntry({ pictureID, size });
    setLastCachedImageEntry(image);
    setDiplayListPictureAsCached(pictureID);
}

void ThumbnailDrawing::setDisplayState(qint64 pictureID, qint64 state)
{
    if (picinfo* record = firstDisplayRecord(pictureID))
        record->thumbnailState = state;
}

void ThumbnailDrawing::requestExport(qint64 pictureID)
{
    setDisplayState(pictureID, kThumbnailRequested);
    // Drawing just sets this flag; the export itself does not run inside the paint.
    gMustCallCreateThumbnailsIfNeeded = true;
}

void ThumbnailDrawing::setDiplayListPictureAsCached(qint64 pictureID)
{
    if (picinfo* record = firstDisplayRecord(pictureID)) {
        record->thumbnailState = kThumbnailCached;
        record->cachedImageIndex = cache_.lastEntryNumber();
    }
}

void ThumbnailDrawing::removeDiplayListPictureAsCached(qint64 pictureID)
{
    if (picinfo* record = firstDisplayRecord(pictureID)) {
        record->thumbnailState = kThumbnailNone;
        record->cachedImageIndex = -1;
    }
}

void ThumbnailDrawing::clearAllDisplayListImageCached()
{
    // Resets the records alone. The images stay in the cache, still counting towards its limit,
    // until clearCachedList or the limit removes them.
    for (qint64 i = 0; i < qint64(DisplayPictureListRecords().size()); ++i) {
        G_DISPLAYPICLIST[std::size_t(i)].thumbnailState = kThumbnailNone;
        G_DISPLAYPICLIST[std::size_t(i)].cachedImageIndex = -1;
    }
}

void ThumbnailDrawing::addCachedImageEntry(const ImageCacheKey& key)
{
    cache_.addEntry(key);
}

void ThumbnailDrawing::setLastCachedImageEntry(const QImage& image)
{
    cache_.setLastEntryImage(image);
}

void ThumbnailDrawing::clearCachedList()
{
    // The renders asked for were for the pictures and sizes of these entries.
    cancelRenders();
    // Records are not touched here. One still marked as cached misses at its next draw and is then
    // rendered from the start.
    cache_.clear();
}

bool ThumbnailsOnForCurrentView()
{
    return BooleanPreference(GridViewShown() ? QStringLiteral("thumbsForGridView")
                                             : QStringLiteral("thumbsForListView"));
}

bool MouseButtonIsDown()
{
    // Asks at the moment of drawing, so a drag that has ended is noticed without a release event
    // being handled here.
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}
