#pragma once

// Thumbnails for views drawn on the main thread, which must never wait seconds for one.
//
// Files of the formats read in-process (JPEG, PNG, TIFF, GIF, BMP, WebP, Photoshop) up to
// kLargestReadAtOnce bytes are made at once, as QLThumbnailImageCreate makes them, while those
// made at once in this turn of the event loop have taken less than kAtOnceBudget: a paint of
// many new thumbnails does not hold the main thread up. Larger ones, the rest of such a turn's,
// and the formats drawn by an outside renderer (EPS through Ghostscript, PDF and Illustrator
// through Poppler, PICT, Photo CD and Scitex CT through GraphicsMagick), are made by a small
// pool of worker threads, and thumbnailReady brings each to the main thread:
//
//     const ThumbnailRequest request { path, size, { true, 1.0 } };
//     if (const std::optional<QImage> now = requests.thumbnail(request))
//         draw(*now);            // null: Quick Look cannot render the file
//     else
//         drawPlaceholder();     // thumbnailReady(request, image) follows; redraw then
//
// Asking again for a request still pending adds nothing, so a view asks at every draw of a
// cell that has no image yet. The queue is bounded: beyond kMaxWaitingRequests the oldest
// waiting request is dropped unanswered (its cell, when drawn again, asks again), and the
// newest is rendered first, as the cells asked last are those on screen. A file an outside
// renderer failed on is not given to it again until the file changes, so its answer comes
// quickly.
//
// Every member is called on the main thread; thumbnailReady is emitted there.

#include "platform/quicklook/QLThumbnail.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

namespace quicklook {

struct ThumbnailRequest {
    QString path;
    QSize maxSize; // points, as QLThumbnailImageCreate takes it
    QLThumbnailOptions options = {};

    bool operator==(const ThumbnailRequest& other) const;
};

inline constexpr int kMaxWaitingRequests = 256;
// Decoding a larger file (a photograph of tens of megabytes) would hold the main thread up.
inline constexpr qint64 kLargestReadAtOnce = 2 * 1024 * 1024;
inline constexpr std::chrono::milliseconds kAtOnceBudget { 10 };

class ThumbnailRequests : public QObject {
    Q_OBJECT

public:
    // The process's pool, made at the first call; it ends with the application object.
    static ThumbnailRequests& shared();

    explicit ThumbnailRequests(int workers, QObject* parent = nullptr);
    // Stops the renders under way (an outside renderer is ended) and waits for the workers.
    ~ThumbnailRequests() override;

    ThumbnailRequests(const ThumbnailRequests&) = delete;
    ThumbnailRequests& operator=(const ThumbnailRequests&) = delete;

    // The thumbnail now for a small file of a format read in-process, a null image when the
    // file cannot be rendered at all; nothing when it is being made, and thumbnailReady
    // follows.
    std::optional<QImage> thumbnail(const ThumbnailRequest& request);

    // The request is forgotten: thumbnailReady does not follow for it, and a render under way
    // for it is stopped.
    void cancel(const ThumbnailRequest& request);
    // Every request is forgotten, as when the pictures shown are replaced.
    void cancelAll();

signals:
    // A null thumbnail: Quick Look cannot render the file.
    void thumbnailReady(const quicklook::ThumbnailRequest& request, const QImage& thumbnail);

private:
    struct Job {
        ThumbnailRequest request;
        std::stop_source stop;
    };

    void work(const std::stop_token& poolStop);
    void deliver(const std::shared_ptr<Job>& job, const QImage& thumbnail);
    // Counts a render made at once against this turn's budget.
    void spentAtOnce(std::chrono::nanoseconds time);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::shared_ptr<Job>> waiting_; // oldest first
    std::vector<std::shared_ptr<Job>> running_;
    std::chrono::nanoseconds atOnceThisTurn_ { 0 };
    bool turnEndQueued_ = false;
    std::vector<std::jthread> workers_;
};

} // namespace quicklook
