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
    if (drawn.width() > cell.width() || drawn.height() > cell.height())
        drawn = drawn.scaled(cell.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), drawn);
    target.moveCenter(cell.center());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
}

picinfo* firstDisplayRecord(qint64 pictureID)
{
    const qint64 index = GetIndexInDisplayPictureListByPictureID(pictureID);
    return index < 0 ? nullptr : &G_DISPLAYPICLIST[std::size_t(index)];
}

} // namespace

ThumbnailDrawing::ThumbnailDrawing(QuickLook quickLook, qint64 cacheByteLimit)
    : quickLook_(quickLook ? std::move(quickLook) : QuickLook(QLThumbnailImageCreate))
    , cache_(cacheByteLimit)
{
}

void ThumbnailDrawing::setQuickLook(QuickLook quickLook)
{
    quickLook_ = quickLook ? std::move(quickLook) : QuickLook(QLThumbnailImageCreate);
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
        const QImage image = cache_.image({ record.pictureID, size }, record.cachedImageIndex);
        if (!image.isNull()) {
            drawFitted(painter, cell, image, size);
            return;
        }
        // The entry is gone: the picture is rendered again from the start.
        removeDiplayListPictureAsCached(record.pictureID);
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
        QImage image;
        if (DisplayOneQLThumbnailAtPath(record.posixPath, &image, size) == 1) {
            keepInCache(record.pictureID, size, image);
            drawFitted(painter, cell, image, size);
            return;
        }
        drawPlaceholder(painter, cell, size);
        requestExport(record.pictureID);
        return;
    }
    }
}

void ThumbnailDrawing::drawExportedFile(
    QPainter& painter, const QRectF& cell, const picinfo& record, QSize size, bool keep)
{
    QImage image;
    const QString path = QDir(G_TEMPFOLDERPATH.value_or(QString())).filePath(record.thumbnailFile);
    if (DisplayOneQLThumbnailAtPath(path, &image, size) != 1) {
        // What the host wrote cannot be shown; asking again would not change that.
        setDisplayState(record.pictureID, kThumbnailFailed);
        drawPlaceholder(painter, cell, size);
        return;
    }
    if (keep)
        keepInCache(record.pictureID, size, image);
    drawFitted(painter, cell, image, size);
}

qint64 ThumbnailDrawing::DisplayOneQLThumbnailAtPath(
    const QString& posixPath, QImage* cell, QSize size)
{
    if (!cell || !QDir::isAbsolutePath(posixPath))
        return 2;
    QLThumbnailOptions options;
    options.iconMode = true;
    options.scaleFactor = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const QImage thumbnail = quickLook_(posixPath, size, options);
    if (!thumbnail.isNull()) {
        *cell = thumbnail;
        return 1;
    }
    const QPixmap icon = launchservices::iconForFile(posixPath).pixmap(size);
    if (!icon.isNull())
        *cell = icon.toImage();
    return 2;
}

void ThumbnailDrawing::drawPlaceholder(QPainter& painter, const QRectF& cell, QSize size)
{
    if (placeholderSize_ != size) {
        placeholder_ = unknownItemIcon().pixmap(size).toImage();
        placeholderSize_ = size;
    }
    drawFitted(painter, cell, placeholder_, size);
}

void ThumbnailDrawing::keepInCache(qint64 pictureID, QSize size, const QImage& image)
{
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
    cache_.clear();
}

bool ThumbnailsOnForCurrentView()
{
    return BooleanPreference(GridViewShown() ? QStringLiteral("thumbsForGridView")
                                             : QStringLiteral("thumbsForListView"));
}

bool MouseButtonIsDown()
{
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}
