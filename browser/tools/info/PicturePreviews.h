#pragma once

// Previews of one picture at a time, made off the main thread: Quick Look of the picture's
// own file, else the host's export of the placed graphic (missing and embedded pictures, and
// pictures without a disk file). One object serves one view; a new request replaces the one
// before, which is stopped (an export under way stops waiting for the host) and never shown.
//
// Each export writes a file of its own, named by the picture id and the request's
// generation, in the "Previews" folder of the thumbnail cache, and the file is removed once
// read: a slow or failed export can never show another picture's image. The exports go
// through the host's ThumbnailExports, the one channel the thumbnail run uses too. A host that
// takes requests on its main thread only (ThumbnailExports::exportsOnMainThread) is asked
// there, and only for the request that is still the current one when its turn comes.
//
// request, cancel and the signal are for the main thread.

#include "browser/core/PictureStatus.h"
#include "browser/core/picinfo.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class ThumbnailExports;

enum class PreviewExport {
    None,
    ImageForWeb, // the host names the file it writes into a folder
    NoDiskPicture, // the host writes the JPEG file it is given
};

// Where a picture's preview comes from.
struct PreviewPlan {
    QString quickLookPath; // Quick Look of this file first; empty for none
    PreviewExport hostExport = PreviewExport::None; // then, or instead, this export

    bool operator==(const PreviewPlan&) const = default;
};

// An OK or modified picture: Quick Look of its file, else the web export; without a path,
// nothing (the view is cleared). No disk file: the JPEG export. Every other status: the web
// export.
PreviewPlan PreviewPlanFor(const picinfo& record, const PictureStatusProfile& profile);

struct PreviewRequest {
    qint64 pictureID = 0;
    PreviewPlan plan;
    QSize size; // the most Quick Look makes, in points
    QString cacheFolder; // the thumbnail cache folder; empty: no export
    QString indesignPath; // the host application the export goes to
};

class PicturePreviews : public QObject {
    Q_OBJECT

public:
    explicit PicturePreviews(ThumbnailExports& exports, QObject* parent = nullptr);
    // Stops the request under way and waits for the thread.
    ~PicturePreviews() override;

    // Starts making the preview; the request before it is canceled. Answers its
    // generation, unique in the process.
    qint64 request(const PreviewRequest& request);
    // Nothing is shown for the request in hand.
    void cancel();
    // The generation of the request whose preview may still be shown; 0 for none.
    qint64 currentGeneration() const { return current_; }

signals:
    // The preview of the current request; a null image when none could be made.
    void previewReady(qint64 pictureID, const QImage& image);

private:
    struct Job;

    void work();
    QImage make(const Job& job, bool withExport);
    QImage exported(const Job& job);
    void exportThenDeliver(const std::shared_ptr<Job>& job);
    void deliver(const std::shared_ptr<Job>& job, const QImage& image);

    ThumbnailExports& exports_;
    qint64 current_ = 0; // main thread
    std::mutex mutex_;
    std::condition_variable wake_;
    std::shared_ptr<Job> waiting_; // the next job; a newer one replaces it
    std::shared_ptr<Job> running_;
    bool stopping_ = false;
    std::thread thread_;
};
