#pragma once

// Reads what a scan needs of its files on one thread per core. Each distinct request is read
// once; the main thread takes the answers in its own order and reads a file itself when no
// thread has started on it yet. Used from one thread (the main thread); the read function
// runs on several at once.
//
// Request is hashable and comparable; Facts is what the read function makes of one.

#include <QHash>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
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
    }

    // Waits for the reads in progress; reads not yet started are dropped.
    ~FileFactsReader()
    {
        stopping_ = true;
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
        const auto batch = std::make_shared<Batch>();
        for (const Request& request : requests) {
            bool added = false;
            std::shared_ptr<Pending> pending = pendingFor(request, &added);
            if (added && !(needsNoRead_ && needsNoRead_(request)))
                batch->reads.push_back(std::move(pending));
        }
        // A few long-running tasks rather than one per file: starting a task costs more than
        // reading a small file's header.
        const std::size_t workers
            = std::min(std::size_t(std::max(pool_.maxThreadCount(), 1)), batch->reads.size());
        for (std::size_t i = 0; i < workers; ++i) {
            pool_.start([this, batch] {
                for (std::size_t k = batch->next++; k < batch->reads.size() && !stopping_;
                     k = batch->next++)
                    run(*batch->reads[k]);
            });
        }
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

    // Requests a pool thread works through in order, skipping those already read.
    struct Batch {
        std::vector<std::shared_ptr<Pending>> reads;
        std::atomic<std::size_t> next = 0;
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

    Read read_;
    Skip needsNoRead_;
    QHash<Request, std::shared_ptr<Pending>> reads_;
    std::atomic_bool stopping_ = false;
    QThreadPool pool_; // last, so its threads end before the members they use
};
