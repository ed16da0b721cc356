/*
 * Matches asynchronous thumbnails to the one view: show records a request in pending_ when no
 * image is at hand, and arrived accepts only a delivery equal to it.
 */
#include "browser/thumbnails/ThumbnailLabel.h"

#include <QLabel>

#include <utility>

ThumbnailLabel::ThumbnailLabel(QLabel& view, QSize size, QLThumbnailOptions options)
    : view_(&view)
    , size_(size)
    , options_(options)
{
    connect(&quicklook::ThumbnailRequests::shared(), &quicklook::ThumbnailRequests::thumbnailReady,
        this, &ThumbnailLabel::arrived);
}

ThumbnailLabel::~ThumbnailLabel()
{
    forget();
}

void ThumbnailLabel::show(const QString& path, const QPixmap& standIn)
{
    const quicklook::ThumbnailRequest request { path, size_, options_ };
    // Asking again for the request under way leaves the view and the render alone.
    if (pending_ && *pending_ == request)
        return;
    forget();
    const std::optional<QImage> now = quicklook::ThumbnailRequests::shared().thumbnail(request);
    if (!now)
        pending_ = request;
    if (view_)
        view_->setPixmap(now && !now->isNull() ? QPixmap::fromImage(*now) : standIn);
}

void ThumbnailLabel::clear(const QPixmap& shown)
{
    forget();
    if (!view_)
        return;
    if (shown.isNull())
        view_->clear();
    else
        view_->setPixmap(shown);
}

void ThumbnailLabel::forget()
{
    // pending_ is emptied before cancel runs.
    if (pending_)
        quicklook::ThumbnailRequests::shared().cancel(*std::exchange(pending_, std::nullopt));
}

void ThumbnailLabel::arrived(const quicklook::ThumbnailRequest& request, const QImage& thumbnail)
{
    if (!pending_ || !(*pending_ == request))
        return;
    pending_.reset();
    if (view_ && !thumbnail.isNull())
        view_->setPixmap(QPixmap::fromImage(thumbnail));
}
