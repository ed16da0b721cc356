/*
 * Makes previews on one worker thread that takes jobs from a single waiting slot, tries Quick
 * Look, falls back to a host export and posts the result to the object's own thread. mutex_ guards
 * waiting_, running_ and stopping_, while current_ is left to the main thread. A replaced job is
 * stopped twice over: by its cancel flag while it runs, and by comparing its generation with
 * current_ before anything is shown.
 */
#include "browser/tools/info/PicturePreviews.h"

#include "browser/thumbnails/ThumbnailExports.h"
#include "browser/thumbnails/ThumbnailRules.h"
#include "platform/filemanager/HFSPath.h"
#include "platform/quicklook/QLThumbnail.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

#include <atomic>
#include <stop_token>

namespace {

// Shared by all objects, so two views exporting the same picture get different file names. The
// first number is 1, which leaves 0 to mean none.
std::atomic<qint64> gLastPreviewGeneration { 0 };

QImage readImage(const QString& path)
{
    QImageReader reader(path);
    return reader.read();
}

} // namespace

// Held by shared pointer in the worker, the slots and the queued calls, so it outlives whichever
// lets go first. The flag is handed to the exports, the stop token to Quick Look.
struct PicturePreviews::Job {
    PreviewRequest request;
    qint64 generation = 0;
    std::atomic_bool canceled { false };
    std::stop_source stop;

    void cancel()
    {
        canceled = true;
        stop.request_stop();
    }
};

PreviewPlan PreviewPlanFor(const picinfo& record, const PictureStatusProfile& profile)
{
    if (record.status == profile.ok || record.status == profile.modified) {
        // The empty plan still passes through the worker and delivers a null image.
        if (record.posixPath.isEmpty())
            return {};
        return { record.posixPath, PreviewExport::ImageForWeb };
    }
    if (record.status == profile.noDiskFile)
        return { {}, PreviewExport::NoDiskPicture };
    return { {}, PreviewExport::ImageForWeb };
}

// thread_ is the last member declared, so the mutex, condition and flags exist before work()
// starts using them.
PicturePreviews::PicturePreviews(ThumbnailExports& exports, QObject* parent)
    : QObject(parent)
    , exports_(exports)
    , thread_([this] { work(); })
{
}

PicturePreviews::~PicturePreviews()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        if (running_)
            running_->cancel();
        waiting_.reset();
    }
    // The join comes after the lock is released, because the worker needs the mutex to see
    // stopping_ and return.
    wake_.notify_all();
    thread_.join();
}

qint64 PicturePreviews::request(const PreviewRequest& request)
{
    auto job = std::make_shared<Job>();
    job->request = request;
    job->generation = ++gLastPreviewGeneration;
    current_ = job->generation;
    {
        const std::lock_guard lock(mutex_);
        if (running_)
            running_->cancel();
        // Requests A, B, C in quick succession cancel A if it is running and overwrite B before it
        // ever starts.
        waiting_ = std::move(job);
    }
    wake_.notify_all();
    return current_;
}

void PicturePreviews::cancel()
{
    // This also stops a result already queued for delivery, which no longer matches.
    current_ = 0;
    const std::lock_guard lock(mutex_);
    if (running_)
        running_->cancel();
    waiting_.reset();
}

void PicturePreviews::work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || waiting_; });
        if (stopping_)
            return;
        std::shared_ptr<Job> job = std::exchange(waiting_, nullptr);
        // Set under the same lock that emptied waiting_, so a cancel finds the job in one slot or
        // the other.
        running_ = job;
        lock.unlock();
        const bool exportOnMainThread = exports_.exportsOnMainThread();
        const QImage image = make(*job, !exportOnMainThread);
        if (!job->canceled) {
            // Quick Look gave nothing and the host wants its main thread: the export moves there,
            // and the worker is free for the next job.
            if (exportOnMainThread && image.isNull()
                && job->request.plan.hostExport != PreviewExport::None)
                exportThenDeliver(job);
            else
                deliver(job, image);
        }
        // Once running_ is reset a cancel no longer reaches this job; a call still queued is held
        // back by its generation.
        lock.lock();
        running_.reset();
    }
}

QImage PicturePreviews::make(const Job& job, bool withExport)
{
    const PreviewPlan& plan = job.request.plan;
    QImage image;
    if (!plan.quickLookPath.isEmpty())
        image = quicklook::thumbnailImage(
            plan.quickLookPath, job.request.size, {}, job.stop.get_token());
    if (image.isNull() && withExport && plan.hostExport != PreviewExport::None && !job.canceled)
        image = exported(job);
    return image;
}

QImage PicturePreviews::exported(const Job& job)
{
    const PreviewRequest& request = job.request;
    if (request.cacheFolder.isEmpty())
        return {};
    const QDir previews(QDir(request.cacheFolder).filePath(QStringLiteral("Previews")));
    // Picture 412 in generation 7 gives "412-7": a folder for a web export, "nodisk-412-7.jpg" for
    // the other.
    const QString stem = QStringLiteral("%1-%2").arg(request.pictureID).arg(job.generation);
    QVariantMap arguments { { QStringLiteral("indesignPath"), request.indesignPath },
        { QStringLiteral("thePictureID"), request.pictureID } };
    if (request.plan.hostExport == PreviewExport::NoDiskPicture) {
        const QString file = previews.filePath(QStringLiteral("nodisk-") + stem + ".jpg");
        const std::optional<QString> target = HFSPathFromPOSIXPath(file);
        if (!target || !QDir().mkpath(previews.path()))
            return {};
        arguments.insert(QStringLiteral("exportedFilePath"), *target);
        exports_.exportNoDiskPicture(arguments, job.canceled);
        QImage image = job.canceled ? QImage() : readImage(file);
        QFile::remove(file);
        return image;
    }
    // Web exports name their file themselves: a folder of its own keeps it apart.
    QDir folder(previews.filePath(stem));
    const std::optional<QString> target = HFSPathFromPOSIXPath(folder.path());
    if (!target || !QDir().mkpath(folder.path()))
        return {};
    arguments.insert(QStringLiteral("exportedFilePath"), *target);
    const std::optional<QString> name
        = ExportedThumbnailFileName(exports_.exportImageForWeb(arguments, job.canceled));
    QImage image = name && !job.canceled ? readImage(folder.filePath(*name)) : QImage();
    folder.removeRecursively();
    return image;
}

void PicturePreviews::exportThenDeliver(const std::shared_ptr<Job>& job)
{
    QMetaObject::invokeMethod(
        this,
        [this, job] {
            // A request replaced meanwhile is never asked of the host.
            if (job->canceled || job->generation != current_)
                return;
            const QImage image = exported(*job);
            // Checked again in case a newer request came in during the export.
            if (job->canceled || job->generation != current_)
                return;
            current_ = 0;
            emit previewReady(job->request.pictureID, image);
        },
        Qt::QueuedConnection);
}

void PicturePreviews::deliver(const std::shared_ptr<Job>& job, const QImage& image)
{
    QMetaObject::invokeMethod(
        this,
        [this, job, image] {
            if (job->canceled || job->generation != current_)
                return;
            // Cleared before the signal: a slot that calls request() sets a new generation, which
            // clearing afterwards would wipe out.
            current_ = 0;
            emit previewReady(job->request.pictureID, image);
        },
        Qt::QueuedConnection);
}
