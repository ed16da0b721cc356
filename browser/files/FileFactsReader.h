#pragma once

// Reads what a scan needs of its files on one thread per core but one. Each distinct request is
// read once; the main thread takes the answers in its own order and reads a file itself when no
// thread has started on it yet. Used from one thread at a time (the main thread); the read
// function runs on several at once.
//
// Request is hashable and comparable; Facts is what the read function makes of one.

#include <QHash>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

template <class Request, class Facts> class FileFactsReader {
public:
    using Read = std::function<Facts(const Request&)>;
    // Requests for which needsNoRead answers true are read only when asked for.
    using Skip = std::function<bool(const Request&)>;

    explicit FileFactsReader(Read read, Skip needsNoRead = {})
        : read_(std::move(read))
        , needsNoRead_(std::move(needsNoRead))
    {
        // A core is left to the main thread, which asks the host about the next records.
        pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
    }

    // Waits for the reads in progress; reads not yet started are dropped.
    ~FileFactsReader()
    {
        {
            const std::lock_guard lock(queueMutex_);
            stopping_ = true;
        }
        queued_.notify_all();
        pool_.waitForDone();
        // Thousands of answers take a while to free: the scan does not wait for it.
        QThreadPool::globalInstance()->start([reads = std::move(reads_)] {});
    }
    FileFactsReader(const FileFactsReader&) = delete;
    FileFactsReader& operator=(const FileFactsReader&) = delete;

    // Starts reading the requests in the background, in their order, except those made
    // before.
    void prefetch(const std::vector<Request>& requests)
    {
        std::vector<std::shared_ptr<Pending>> added;
        for (const Request& request : requests) {
            bool isNew = false;
            std::shared_ptr<Pending> pending = pendingFor(request, &isNew);
            if (isNew && !(needsNoRead_ && needsNoRead_(request)))
                added.push_back(std::move(pending));
        }
        if (added.empty())
            return;
        const std::lock_guard lock(queueMutex_);
        queue_.insert(queue_.end(), added.begin(), added.end());
        // Idle workers take what they can, one woken per request; beyond them a worker starts
        // for every few requests left over. Long-running workers, each kept a moment for the
        // next requests: starting a task costs more than reading a small file's header.
        const std::size_t leftOver = queue_.size() > idle_ ? queue_.size() - idle_ : 0;
        const std::size_t wanted = std::min(std::size_t(std::max(pool_.maxThreadCount(), 1)),
            workers_ - idle_ + (leftOver + kReadsPerWorker - 1) / kReadsPerWorker);
        for (; workers_ < wanted; ++workers_)
            pool_.start([this] { work(); });
        for (std::size_t woken = std::min(idle_, added.size()); woken > 0; --woken)
            queued_.notify_one();
    }

    // The answer to the request; valid as long as the reader.
    const Facts& facts(const Request& request)
    {
        bool added = false;
        const std::shared_ptr<Pending> pending = pendingFor(request, &added);
        run(*pending);
        return pending->facts.get();
    }

private:
    struct Pending {
        explicit Pending(Request request)
            : request(std::move(request))
        {
        }

        const Request request;
        std::atomic_flag claimed; // set by whoever reads the file
        std::promise<Facts> promise;
        const std::shared_future<Facts> facts = promise.get_future().share();
    };

    std::shared_ptr<Pending> pendingFor(const Request& request, bool* added)
    {
        auto found = reads_.find(request);
        *added = found == reads_.end();
        if (*added)
            found = reads_.insert(request, std::make_shared<Pending>(request));
        return *found;
    }

    void run(Pending& pending)
    {
        if (pending.claimed.test_and_set())
            return;
        pending.promise.set_value(read_(pending.request));
    }

    // A pool thread's loop: the queued requests in their order (those read meanwhile passed
    // over), waiting a moment for more before it ends.
    void work()
    {
        std::unique_lock lock(queueMutex_);
        for (;;) {
            if (queue_.empty()) {
                ++idle_;
                queued_.wait_for(
                    lock, kWorkerLinger, [this] { return stopping_ || !queue_.empty(); });
                --idle_;
            }
            if (stopping_ || queue_.empty()) {
                --workers_;
                return;
            }
            const std::shared_ptr<Pending> next = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            run(*next);
            lock.lock();
        }
    }

    static constexpr std::size_t kReadsPerWorker = 8;
    static constexpr std::chrono::milliseconds kWorkerLinger { 20 };

    Read read_;
    Skip needsNoRead_;
    QHash<Request, std::shared_ptr<Pending>> reads_; // the caller's
    std::mutex queueMutex_;
    std::condition_variable queued_;
    std::deque<std::shared_ptr<Pending>> queue_;
    std::size_t workers_ = 0;
    std::size_t idle_ = 0; // workers waiting for requests
    bool stopping_ = false;
    QThreadPool pool_; // last, so its threads end before the members they use
};
