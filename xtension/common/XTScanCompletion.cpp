#include "xtension/common/XTScanCompletion.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>

namespace xtension {

namespace {

constexpr std::size_t kItemsPerHelper = 128;
// The main thread is told of complete records in steps: waking it costs more than a record.
constexpr std::size_t kCompleteStep = 256;

// Runs work(i) for every i below n, on this thread and those of the global pool that are
// free; returns once every one has run.
template <class Work> void forEachInParallel(std::size_t n, Work work)
{
    std::atomic_size_t next = 0;
    const auto run = [&] {
        for (std::size_t i = next++; i < n; i = next++)
            work(i);
    };
    std::mutex mutex;
    std::condition_variable finished;
    int helping = 0;
    QThreadPool& pool = *QThreadPool::globalInstance();
    // A helper is worth its start for a hundred or so items.
    const std::size_t helpers
        = std::min<std::size_t>(n / kItemsPerHelper, std::max(pool.maxThreadCount(), 1) - 1);
    for (std::size_t h = 0; h < helpers; ++h) {
        const bool started = pool.tryStart([&] {
            run();
            // Told under the lock: this thread touches nothing once the caller may go on.
            const std::lock_guard lock(mutex);
            --helping;
            finished.notify_one();
        });
        if (!started)
            break;
        const std::lock_guard lock(mutex);
        ++helping;
    }
    run();
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return helping == 0; });
}

} // namespace

XTScanCompletion::XTScanCompletion(std::span<picinfo> full, std::span<picinfo> display,
    Derive derive, const PictureStatusProfile& profile, const MetadataSizeRules& sizeRules)
    : full_(full)
    , display_(display)
    , derive_(std::move(derive))
    , profile_(profile)
    , sizeRules_(sizeRules)
    , thread_([this] { run(); })
{
}

XTScanCompletion::~XTScanCompletion()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void XTScanCompletion::told(std::size_t end)
{
    {
        const std::lock_guard lock(mutex_);
        told_ = end;
    }
    changed_.notify_all();
}

std::size_t XTScanCompletion::waitForMoreThan(std::size_t count)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return complete_ > count; });
    return complete_;
}

void XTScanCompletion::run()
{
    std::vector<PictureFileRequest> requests(full_.size());
    PictureFileReader reader;
    std::size_t derived = 0; // completed from the host's answers, their files being read
    std::size_t applied = 0; // complete
    for (;;) {
        std::size_t told = 0;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(
                lock, [&] { return stopping_ || told_ > derived || told_ == full_.size(); });
            if (stopping_)
                return;
            told = told_;
        }
        if (told == derived) {
            apply(applied, derived, reader, requests);
            return;
        }
        forEachInParallel(
            told - derived, [&](std::size_t k) { requests[derived + k] = derive_(derived + k); });
        reader.prefetch(
            { requests.begin() + qsizetype(derived), requests.begin() + qsizetype(told) });
        // The files of the records derived before have been read meanwhile.
        apply(applied, derived, reader, requests);
        applied = derived;
        derived = told;
    }
}

void XTScanCompletion::apply(std::size_t from, std::size_t to, PictureFileReader& reader,
    const std::vector<PictureFileRequest>& requests)
{
    for (std::size_t i = from; i < to; ++i) {
        ApplyPictureFileFacts(full_[i], reader.facts(requests[i]), profile_, sizeRules_);
        display_[i] = full_[i];
        if ((i + 1) % kCompleteStep != 0 && i + 1 != to)
            continue;
        {
            const std::lock_guard lock(mutex_);
            complete_ = i + 1;
        }
        changed_.notify_all();
    }
}

} // namespace xtension
