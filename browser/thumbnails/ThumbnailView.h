#pragma once

// The background export of the thumbnails that Quick Look cannot make from a picture's own
// file. Drawing marks such display records (state 2) and asks for a run; the run-loop
// observer, the load, the view switch, the find field and the options start it. The host
// then exports a preview of each picture into the cache folder, one after the other on one
// background thread, and the cells show the exported files. While a run goes the spinner
// turns and the window is redrawn every second.
//
// A host that takes requests on its main thread only (ThumbnailExports::exportsOnMainThread)
// has the run made there instead, one picture after the other while the window waits, with
// neither thread nor refresh timer.
//
// One run at a time: a request made while one goes starts another once it has ended. The
// thread reads no picture list; it works from a copy of each picture's id, full-list index
// and status taken when the run starts, and its results are stored on the main thread by
// picture id. Before a list is freed, rebuilt or rewritten the run is stopped and waited for
// (waitForThumbnailCreationToStop), and the results it made by then are stored. A stop does
// not wait for the host: the export under way gives up at once, its picture stays asked for,
// and the host's late answer is dropped.

#include "browser/core/PictureStatus.h"
#include "browser/core/SharedInstance.h"
#include "browser/thumbnails/ThumbnailDrawing.h"
#include "browser/thumbnails/ThumbnailRules.h"
#include "platform/appkit/RunLoopObserver.h"
#include "platform/appkit/Timer.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct BrowserActions;
struct ThumbnailExportPath;
class QWidget;
class ThumbnailExports;

class ThumbnailView : public QObject {
    Q_OBJECT

public:
    using MouseButtonTest = std::function<bool()>;

    // Installs the run-loop observer. The spinner turns on the main window while a run goes;
    // the export path names the files of pictures without a disk file.
    ThumbnailView(QWidget& mainWindow, QWidget& spinningIndicator, ThumbnailExports& exports,
        const ThumbnailExportPath& exportPath,
        MouseButtonTest mouseButtonIsDown = MouseButtonIsDown);
    // Stops a run and waits for its thread.
    ~ThumbnailView() override;

    // The one the session installed; nullptr while there is none.
    static ThumbnailView* sharedThumbnailViewInstance()
    {
        return SharedInstance<ThumbnailView>::get();
    }

    void registerActions(BrowserActions& actions);

    // Starts a run when thumbnails are on for the view shown, there is a cache folder and
    // display records wait for an export. While a run goes, another follows it.
    void createThumbnailsIfNeeded();
    bool isThumbCreationInProgress() const { return thumbCreationInProgress_; }
    // Stops a run (gThumbCreationCanceled) and returns once its thread has ended, with the
    // results it made stored. The cells' renders under way are stopped too.
    void waitForThumbnailCreationToStop();

    // At every turn of the run loop, once the first load has finished, while thumbnails are
    // on for the view shown, no run goes and no mouse button is held: starts the run that
    // drawing asked for.
    void runLoopObserver();
    // The observer installed (again) and removed; nothing when it is already so.
    void installRunLoopObserver();
    void removeThumbnailObserver();
    bool isRunLoopObserverInstalled() const { return observer_ != nullptr; }
    void redisplayWindow();

    void StartThumbnailRefreshTimer();
    void RemoveThumbnailRefreshTimer();
    void FireThumbnailRefreshTimer();
    bool thumbRefreshTimerIsActive() const { return thumbRefreshTimer_.isActive(); }

signals:
    // Emitted on the thread: outcomes wait to be stored on the main thread.
    void outcomesMade(QPrivateSignal);

private:
    // What the thread works from, copied on the main thread.
    struct Run {
        QString cacheFolder;
        QString indesignPath;
        PictureStatusProfile profile;
        QString noDiskFileNamePattern;
        std::vector<ThumbnailJob> jobs;
    };
    struct Outcome {
        qint64 pictureID;
        qint64 fullListIndex;
        std::optional<QString> fileName;
    };

    void InitiateThumbnailThread();
    // Every job of the run until it is stopped; each outcome is handed to made.
    void exportJobs(const Run& run, const std::function<void(Outcome)>& made);
    // Background thread.
    void thumbCreationThread(const Run& run);
    // Main thread, for a host that takes requests there only.
    void runOnMainThread(const Run& run);
    std::optional<QString> exportOneThumbnail(const ThumbnailJob& job, const Run& run);
    // Main thread.
    void replacePictureTrueThumbnail(
        const std::optional<QString>& fileName, qint64 row, qint64 pictureID);
    // Stores what the thread has made so far; ends the run once the thread is done.
    void storeOutcomes();
    void endRun();

    QWidget& mainWindow_;
    QWidget& spinningIndicator_;
    ThumbnailExports& exports_;
    const ThumbnailExportPath& exportPath_;
    MouseButtonTest mouseButtonIsDown_;
    appkit::RepeatingTimer thumbRefreshTimer_;
    std::unique_ptr<appkit::RunLoopObserver> observer_;
    bool thumbCreationInProgress_ = false;
    bool requestedDuringRun_ = false;
    std::thread thread_;
    std::mutex outcomesMutex_;
    std::vector<Outcome> outcomes_; // made by the thread, not stored yet
    bool threadDone_ = false; // the thread has made its last outcome
};
