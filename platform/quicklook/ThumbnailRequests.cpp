#include "platform/quicklook/ThumbnailRequests.h"

#include "platform/quicklook/PictureFormat.h"
#include "platform/quicklook/QuickLookGlobals.h"
#include "platform/quicklook/Renderers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <utility>

namespace quicklook {

namespace {

// Outside renderers are whole processes or heavy libraries: a few at a time keep the rest
// of the machine, and the program's own work, going.
constexpr int kMaxSharedWorkers = 4;

bool takesLong(const QString& path)
{
    // Only regular files are opened: a named pipe would block the main thread.
    const QFileInfo info(path);
    return info.isFile() && info.isReadable()
        && (info.size() > kLargestReadAtOnce
            || rendersOutside(pictureFormatOfFile(info.absoluteFilePath())));
}

} // namespace

bool ThumbnailRequest::operator==(const ThumbnailRequest& other) const
{
    return path == other.path && maxSize == other.maxSize
        && options.iconMode == other.options.iconMode
        && options.scaleFactor == other.options.scaleFactor;
}

ThumbnailRequests& ThumbnailRequests::shared()
{
    QPointer<ThumbnailRequests>& requests = sharedThumbnailRequests();
    if (!requests) {
        const int workers = std::clamp(QThread::idealThreadCount() / 2, 1, kMaxSharedWorkers);
        requests = new ThumbnailRequests(workers, QCoreApplication::instance());
    }
    return *requests;
}

ThumbnailRequests::ThumbnailRequests(int workers, QObject* parent)
    : QObject(parent)
{
    for (int i = 0; i < std::max(workers, 1); ++i)
        workers_.emplace_back([this](const std::stop_token& poolStop) { work(poolStop); });
}

ThumbnailRequests::~ThumbnailRequests()
{
    cancelAll();
    // The workers (declared last) are stopped and joined first, while the rest still exists.
}

std::optional<QImage> ThumbnailRequests::thumbnail(const ThumbnailRequest& request)
{
    if (atOnceThisTurn_ < kAtOnceBudget && !takesLong(request.path)) {
        const auto start = std::chrono::steady_clock::now();
        QImage made = QLThumbnailImageCreate(request.path, request.maxSize, request.options);
        spentAtOnce(std::chrono::steady_clock::now() - start);
        return made;
    }
    const std::lock_guard lock(mutex_);
    // A cancelled render still running answers nothing: it does not count.
    const auto pending = [&](const std::shared_ptr<Job>& job) {
        return job->request == request && !job->stop.stop_requested();
    };
    if (std::none_of(waiting_.begin(), waiting_.end(), pending)
        && std::none_of(running_.begin(), running_.end(), pending)) {
        waiting_.push_back(std::make_shared<Job>(Job { request, {} }));
        if (waiting_.size() > size_t(kMaxWaitingRequests))
            waiting_.pop_front();
        wake_.notify_one();
    }
    return std::nullopt;
}

void ThumbnailRequests::spentAtOnce(std::chrono::nanoseconds time)
{
    atOnceThisTurn_ += time;
    if (std::exchange(turnEndQueued_, true))
        return;
    // Runs at the next turn of the loop, after the paint that asked.
    QMetaObject::invokeMethod(
        this,
        [this] {
            atOnceThisTurn_ = std::chrono::nanoseconds(0);
            turnEndQueued_ = false;
        },
        Qt::QueuedConnection);
}

void ThumbnailRequests::cancel(const ThumbnailRequest& request)
{
    const std::lock_guard lock(mutex_);
    const auto same = [&](const std::shared_ptr<Job>& job) { return job->request == request; };
    std::erase_if(waiting_, same);
    for (const std::shared_ptr<Job>& job : running_) {
        if (same(job))
            job->stop.request_stop();
    }
}

void ThumbnailRequests::cancelAll()
{
    const std::lock_guard lock(mutex_);
    waiting_.clear();
    for (const std::shared_ptr<Job>& job : running_)
        job->stop.request_stop();
}

void ThumbnailRequests::work(const std::stop_token& poolStop)
{
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, poolStop, [this] { return !waiting_.empty(); }))
                return;
            job = waiting_.back();
            waiting_.pop_back();
            running_.push_back(job);
        }
        const ThumbnailRequest& request = job->request;
        const QImage image
            = thumbnailImage(request.path, request.maxSize, request.options, job->stop.get_token());
        {
            const std::lock_guard lock(mutex_);
            std::erase(running_, job);
        }
        // Dropped unrun when this object is gone by then.
        QMetaObject::invokeMethod(
            this, [this, job, image] { deliver(job, image); }, Qt::QueuedConnection);
    }
}

void ThumbnailRequests::deliver(const std::shared_ptr<Job>& job, const QImage& thumbnail)
{
    // Cancelled after its render ended: the answer is no longer wanted.
    if (job->stop.stop_requested())
        return;
    emit thumbnailReady(job->request, thumbnail);
}

} // namespace quicklook
