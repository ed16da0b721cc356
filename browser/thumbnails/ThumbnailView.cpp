/*
 * Takes a run from request to stored results. InitiateThumbnailThread copies what the run needs
 * into a Run, and exportJobs works through it on either the background thread or the main one. The
 * thread leaves its results in outcomes_ under outcomesMutex_ and signals; storeOutcomes, on the
 * main thread, moves them into the picture lists and, once threadDone_ is set, joins the thread
 * and calls endRun. gThumbCreationCanceled is the stop signal shared with the exports, cleared
 * before each run.
 */
#include "browser/thumbnails/ThumbnailView.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/BrowserProfile.h"
#include "browser/core/PictureLists.h"
#include "browser/thumbnails/ThumbnailExports.h"
#include "platform/filemanager/HFSPath.h"
#include "platform/quicklook/ThumbnailRequests.h"

#include <QDir>
#include <QWidget>

#include <chrono>
#include <filesystem>
#include <system_error>

namespace {

constexpr std::chrono::milliseconds kRefreshInterval { 1000 };

bool isRegularFile(const QString& path)
{
    // symlink_status does not follow links, so a link under the name is no result. An error, such
    // as a missing file, also answers false.
    std::error_code error;
    return std::filesystem::is_regular_file(
        std::filesystem::symlink_status(path.toStdString(), error));
}

// A file an earlier load left under the name would pass for this export's result.
bool removeStaleFile(const QString& path)
{
    std::error_code error;
    // Removing a file that does not exist is no error, so only a leftover that cannot be removed
    // makes the export fail.
    std::filesystem::remove(path.toStdString(), error);
    return !error;
}

} // namespace

ThumbnailView::ThumbnailView(QWidget& mainWindow, QWidget& spinningIndicator,
    ThumbnailExports& exports, const ThumbnailExportPath& exportPath,
    MouseButtonTest mouseButtonIsDown)
    : mainWindow_(mainWindow)
    , spinningIndicator_(spinningIndicator)
    , exports_(exports)
    , exportPath_(exportPath)
    , mouseButtonIsDown_(mouseButtonIsDown ? std::move(mouseButtonIsDown) : MouseButtonIsDown)
    , thumbRefreshTimer_(kRefreshInterval, [this] { FireThumbnailRefreshTimer(); })
{
    // Queued delivery makes storeOutcomes run from this object's event loop and not on the thread
    // that emits.
    connect(this, &ThumbnailView::outcomesMade, this, &ThumbnailView::storeOutcomes,
        Qt::QueuedConnection);
    installRunLoopObserver();
}

// The actions capture this object, so they must not be called once it is gone.
void ThumbnailView::registerActions(BrowserActions& actions)
{
    ThumbnailActions& thumbnails = actions.thumbnails;
    thumbnails.createThumbnailsIfNeeded = [this] { createThumbnailsIfNeeded(); };
    thumbnails.waitForThumbnailCreationToStop = [this] { waitForThumbnailCreationToStop(); };
    thumbnails.redisplayWindow = [this] { redisplayWindow(); };
    thumbnails.installRunLoopObserver = [this] { installRunLoopObserver(); };
    thumbnails.removeThumbnailObserver = [this] { removeThumbnailObserver(); };
    thumbnails.removeThumbnailRefreshTimer = [this] { RemoveThumbnailRefreshTimer(); };
}

ThumbnailView::~ThumbnailView()
{
    // Destroying a std::thread that is still joinable ends the program. The flag is set before the
    // join so that the thread does not work through its remaining jobs first; outcomes not yet
    // stored are dropped.
    if (thread_.joinable()) {
        gThumbCreationCanceled = true;
        thread_.join();
    }
}

void ThumbnailView::createThumbnailsIfNeeded()
{
    if (!ThumbnailsOnForCurrentView())
        return;
    if (thumbCreationInProgress_) {
        requestedDuringRun_ = true;
        return;
    }
    InitiateThumbnailThread();
}

void ThumbnailView::InitiateThumbnailThread()
{
    // Without a cache folder an export has no destination: nothing is asked of the host and
    // the pictures keep their placeholders.
    if (!G_TEMPFOLDERPATH)
        return;
    Run run { *G_TEMPFOLDERPATH, gInDesignAppPath.value_or(QString()), gPictureStatusProfile,
        exportPath_.noDiskFileNamePattern,
        ThumbnailJobsForRun(DisplayPictureListRecords(), FullPictureListRecords()) };
    if (run.jobs.empty())
        return;
    // A flag left set by an earlier stop would make exportJobs return before its first job.
    gThumbCreationCanceled = false;
    if (exports_.exportsOnMainThread()) {
        runOnMainThread(run);
        return;
    }
    {
        // A signal still queued from an earlier run then finds no outcomes and threadDone_ false,
        // so it cannot end this run.
        const std::lock_guard lock(outcomesMutex_);
        outcomes_.clear();
        threadDone_ = false;
    }
    try {
        // The thread owns its copy of the run. thread_ must not be joinable here, as assigning
        // over a running thread ends the program; storeOutcomes joins it before endRun allows
        // another run.
        thread_ = std::thread([this, run = std::move(run)] { thumbCreationThread(run); });
    } catch (const std::system_error&) {
        return; // no thread to be had now: the pictures stay asked for
    }
    // Setting this after the thread has started is in time: even if the thread is already done,
    // its queued signal is handled only after control returns to the event loop.
    thumbCreationInProgress_ = true;
    redisplayWindow();
    spinningIndicator_.show();
    StartThumbnailRefreshTimer();
}

void ThumbnailView::exportJobs(const Run& run, const std::function<void(Outcome)>& made)
{
    for (const ThumbnailJob& job : run.jobs) {
        if (gThumbCreationCanceled)
            return;
        std::optional<QString> fileName = exportOneThumbnail(job, run);
        // An export the stop cut short made nothing: the picture stays asked for.
        if (!fileName && gThumbCreationCanceled)
            return;
        made({ job.pictureID, job.fullListIndex, std::move(fileName) });
    }
}

void ThumbnailView::thumbCreationThread(const Run& run)
{
    // The lock is released before the signal goes out and is not held during an export, so the
    // main thread never waits on the host for it.
    exportJobs(run, [this](Outcome outcome) {
        {
            const std::lock_guard lock(outcomesMutex_);
            outcomes_.push_back(std::move(outcome));
        }
        emit outcomesMade(QPrivateSignal());
    });
    {
        // Set under the mutex after the last outcome, so whoever reads true also gets every
        // outcome. The signal that follows is needed because the earlier ones may have been
        // handled before the flag was set.
        const std::lock_guard lock(outcomesMutex_);
        threadDone_ = true;
    }
    emit outcomesMade(QPrivateSignal());
}

void ThumbnailView::runOnMainThread(const Run& run)
{
    thumbCreationInProgress_ = true;
    spinningIndicator_.show();
    // Draws at once: update would only schedule a redraw, which the exports below would hold up.
    mainWindow_.repaint();
    exportJobs(run, [this](const Outcome& outcome) {
        replacePictureTrueThumbnail(outcome.fileName, outcome.fullListIndex, outcome.pictureID);
    });
    endRun();
}

std::optional<QString> ThumbnailView::exportOneThumbnail(const ThumbnailJob& job, const Run& run)
{
    QVariantMap arguments { { QStringLiteral("indesignPath"), run.indesignPath },
        { QStringLiteral("thePictureID"), job.pictureID },
        { QStringLiteral("fullListIndex"), job.fullListIndex } };
    // The picture's status picks the export: here the file name is chosen beforehand, while for a
    // web export the host names the file in its answer. Either way the result is a bare name, and
    // only if the file is there.
    if (job.status == run.profile.noDiskFile) {
        const QString name = NoDiskThumbnailFileName(run.noDiskFileNamePattern, job.fullListIndex);
        const QString path = QDir(run.cacheFolder).filePath(name);
        const std::optional<QString> target = HFSPathFromPOSIXPath(path);
        if (!target || !removeStaleFile(path))
            return std::nullopt;
        arguments.insert(QStringLiteral("exportedFilePath"), *target);
        // The answer says nothing: the file is the result.
        exports_.exportNoDiskPicture(arguments, gThumbCreationCanceled);
        return isRegularFile(path) ? std::optional(name) : std::nullopt;
    }
    const std::optional<QString> folder = HFSPathFromPOSIXPath(run.cacheFolder);
    if (!folder)
        return std::nullopt;
    arguments.insert(QStringLiteral("exportedFilePath"), *folder);
    const std::optional<QString> name
        = ExportedThumbnailFileName(exports_.exportImageForWeb(arguments, gThumbCreationCanceled));
    if (!name || !isRegularFile(QDir(run.cacheFolder).filePath(*name)))
        return std::nullopt;
    return name;
}

void ThumbnailView::replacePictureTrueThumbnail(
    const std::optional<QString>& fileName, qint64 row, qint64 pictureID)
{
    if (FullPictureListRecords().empty())
        return;
    StoreThumbnailExport({ G_FULLPICLIST.data(), FullPictureListRecords().size() },
        { G_DISPLAYPICLIST.data(), DisplayPictureListRecords().size() }, row, pictureID, fileName);
}

void ThumbnailView::storeOutcomes()
{
    std::vector<Outcome> outcomes;
    bool done = false;
    {
        // The swap keeps the lock short, and taking threadDone_ back to false lets a run end only
        // once. Three jobs send four signals; if the thread is done before the first is handled,
        // that call stores all three outcomes and ends the run, and the others find nothing.
        const std::lock_guard lock(outcomesMutex_);
        outcomes.swap(outcomes_);
        done = std::exchange(threadDone_, false);
    }
    for (const Outcome& outcome : outcomes)
        replacePictureTrueThumbnail(outcome.fileName, outcome.fullListIndex, outcome.pictureID);
    if (!done)
        return;
    // Already joined when the call comes from waitForThumbnailCreationToStop.
    if (thread_.joinable())
        thread_.join();
    endRun();
}

void ThumbnailView::waitForThumbnailCreationToStop()
{
    // The cells' renders are of the pictures about to be rewritten or freed too.
    quicklook::ThumbnailRequests::shared().cancelAll();
    if (!thread_.joinable())
        return;
    gThumbCreationCanceled = true;
    thread_.join();
    // Called directly, since the queued signals would be delivered only after the caller has gone
    // on to change the lists.
    storeOutcomes();
}

// A follow-up run is only marked here, not started: the caller may be about to rewrite the lists,
// and runLoopObserver picks the mark up later.
void ThumbnailView::endRun()
{
    RemoveThumbnailRefreshTimer();
    spinningIndicator_.hide();
    redisplayWindow();
    thumbCreationInProgress_ = false;
    // What was asked for meanwhile gets a run of its own.
    if (std::exchange(requestedDuringRun_, false))
        gMustCallCreateThumbnailsIfNeeded = true;
}

void ThumbnailView::runLoopObserver()
{
    if (!gMustCallCreateThumbnailsIfNeeded || !ThumbnailsOnForCurrentView()
        || !gInitializationProcessFinish)
        return;
    // The mark stays set, so the run is tried again at a later turn.
    if (thumbCreationInProgress_ || mouseButtonIsDown_())
        return;
    createThumbnailsIfNeeded();
    gMustCallCreateThumbnailsIfNeeded = false;
}

void ThumbnailView::installRunLoopObserver()
{
    // Keeps a second call from replacing the observer in place.
    if (!observer_)
        observer_ = std::make_unique<appkit::RunLoopObserver>([this] { runLoopObserver(); });
}

void ThumbnailView::removeThumbnailObserver()
{
    observer_.reset();
}

void ThumbnailView::redisplayWindow()
{
    mainWindow_.update();
}

void ThumbnailView::StartThumbnailRefreshTimer()
{
    thumbRefreshTimer_.stop();
    thumbRefreshTimer_.start();
}

void ThumbnailView::RemoveThumbnailRefreshTimer()
{
    thumbRefreshTimer_.stop();
}

// Brings stored exports to the screen during a run on the thread, as storeOutcomes asks for no
// redraw until the run ends.
void ThumbnailView::FireThumbnailRefreshTimer()
{
    redisplayWindow();
}
