/*
 * Serves thumbnails from a cache and fetches missing ones in short batches run from a zero-delay
 * timer. ThumbnailOfBox records a miss and schedules a batch; FetchPendingThumbnails makes the
 * thumbnails, redraws the visible list and schedules another batch while boxes are still queued.
 * They share one static cache, which DisposeThumbnails empties.
 */
#include "carbon/common/Thumbnails.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CellLayout.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/MainDialogState.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTimer>

#include <deque>
#include <memory>

namespace carbon {

namespace {

using xtkit::XTOp;

constexpr qint64 kBatchMilliseconds = 20;
// Beyond this many pixels (128 MB) the kept ones are dropped, so memory stays bounded at any
// count and size.
constexpr qint64 kMostKeptPixels = 32 * 1024 * 1024;

struct Cache {
    QHash<boxid32, KeptThumbnail> kept;
    qint64 keptPixels = 0;
    // The latest size asked for, by box. A box is here exactly while it is in the queue, so it is
    // queued once however often it is drawn.
    QHash<boxid32, QSize> asked;
    std::deque<boxid32> queue;
    std::unique_ptr<QObject> timerOwner; // a batch is scheduled while it lives
};

Cache& cache()
{
    static Cache instance;
    return instance;
}

void releaseKept()
{
    for (const KeptThumbnail& thumbnail : std::as_const(cache().kept)) {
        if (thumbnail.image)
            Host<XTOp::imageRelease>(thumbnail.image);
    }
    cache().kept.clear();
    cache().keptPixels = 0;
}

qint64 pixelsOf(const KeptThumbnail& thumbnail)
{
    return qint64(thumbnail.fitted.width()) * thumbnail.fitted.height();
}

QSize pictureBounds(boxid32 box)
{
    xtcarbonboxrec* record = nullptr;
    if (Host<XTOp::boxRecordCopy32>(box, &record) != XT_NOERR || !record)
        return {};
    const QSize bounds(record->picbounds.right - record->picbounds.left,
        record->picbounds.bottom - record->picbounds.top);
    Host<XTOp::boxRecordDispose32>(record);
    return bounds;
}

XTImageRef preview(boxid32 box)
{
    XTImageRef image = nullptr;
    if (Host<XTOp::pictureCarbonPreview>(box, &image) != XT_NOERR)
        return nullptr;
    if (!image && Host<XTOp::pictureCarbonRebuildPreview>(box) == XT_NOERR)
        Host<XTOp::pictureCarbonPreview>(box, &image);
    return image;
}

KeptThumbnail makeThumbnail(boxid32 box, const QSize& size)
{
    KeptThumbnail thumbnail;
    thumbnail.requested = size;
    // This image is needed only for scaling and is released below; the scaled one passes to the
    // cache, which releases it later.
    XTImageRef image = preview(box);
    if (!image)
        return thumbnail;
    thumbnail.fitted = FitRect(pictureBounds(box), QRect(QPoint(), size));
    if (!thumbnail.fitted.isEmpty())
        Host<XTOp::imageScaled>(image, std::int16_t(thumbnail.fitted.width()),
            std::int16_t(thumbnail.fitted.height()), &thumbnail.image);
    Host<XTOp::imageRelease>(image);
    return thumbnail;
}

void schedule()
{
    Cache& c = cache();
    if (c.timerOwner)
        return;
    c.timerOwner = std::make_unique<QObject>();
    QTimer::singleShot(0, c.timerOwner.get(), [] {
        // Reset first: schedule() does nothing while an owner exists, so the fetch could not
        // schedule the next batch.
        cache().timerOwner.reset();
        FetchPendingThumbnails();
    });
}

} // namespace

const KeptThumbnail* ThumbnailOfBox(boxid32 box, const QSize& size)
{
    Cache& c = cache();
    const auto kept = c.kept.constFind(box);
    // The pointer goes into the hash and holds only until the cache next changes.
    if (kept != c.kept.cend() && kept->requested == size)
        return &*kept;
    const auto asked = c.asked.find(box);
    if (asked == c.asked.end())
        c.queue.push_back(box);
    c.asked.insert(box, size);
    schedule();
    return nullptr;
}

bool ThumbnailsPending()
{
    return !cache().queue.empty();
}

void FetchPendingThumbnails()
{
    Cache& c = cache();
    if (c.queue.empty() || !g_orvelladlgid)
        return;
    const CurrentDialog mainDialog(g_orvelladlgid);
    QElapsedTimer batch;
    batch.start();
    // Time is checked between boxes, so one slow preview can run past the 20 milliseconds.
    while (!c.queue.empty() && batch.elapsed() < kBatchMilliseconds) {
        const boxid32 box = c.queue.front();
        c.queue.pop_front();
        const QSize size = c.asked.take(box);
        if (const auto old = c.kept.constFind(box); old != c.kept.cend()) {
            if (old->image)
                Host<XTOp::imageRelease>(old->image);
            c.keptPixels -= pixelsOf(*old);
            c.kept.erase(old);
        }
        const KeptThumbnail made = makeThumbnail(box, size);
        // At 128 by 128 pixels, 2048 thumbnails reach the limit exactly and the next one empties
        // the cache.
        if (c.keptPixels + pixelsOf(made) > kMostKeptPixels)
            releaseKept();
        // A box without a preview is kept too, with a null image, so it is not asked for again at
        // each paint.
        c.kept.insert(box, made);
        c.keptPixels += pixelsOf(made);
    }
    Host<XTOp::xdDrawItem>(VisibleListItem());
    if (!c.queue.empty())
        schedule();
}

void DisposeThumbnails()
{
    Cache& c = cache();
    releaseKept();
    c.asked.clear();
    c.queue.clear();
    // Destroying the timer's context object cancels a batch not yet run.
    c.timerOwner.reset();
}

} // namespace carbon
