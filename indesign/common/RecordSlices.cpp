#include "indesign/common/RecordSlices.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace indesign {

namespace {

qsizetype sliceBegin(qsizetype slice, qsizetype count)
{
    return slice == 0 ? 0 : std::min(count, 1 + (slice - 1) * kRecordsPerSlice);
}

} // namespace

void fillInSlices(qsizetype count, const SliceSteps& steps)
{
    if (count <= 0)
        return;
    const qsizetype slices = 1 + (count - 1 + kRecordsPerSlice - 1) / kRecordsPerSlice;
    std::mutex mutex;
    // Apart, so that a slice prepared wakes one worker and a slice filled only the caller.
    std::condition_variable preparedChanged;
    std::condition_variable filledChanged;
    qsizetype prepared = 0; // slices before it are prepared
    qsizetype taken = 0; // slices before it are taken by a worker
    bool abandoned = false; // a slice failed to be prepared: the workers stop
    std::vector<char> done(std::size_t(slices), 0);
    const auto work = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            preparedChanged.wait(
                lock, [&] { return taken < prepared || taken == slices || abandoned; });
            if (taken == slices || abandoned)
                return;
            const qsizetype slice = taken++;
            lock.unlock();
            steps.fill(sliceBegin(slice, count), sliceBegin(slice + 1, count));
            lock.lock();
            done[std::size_t(slice)] = 1;
            filledChanged.notify_one();
        }
    };
    const qsizetype threads = std::clamp<qsizetype>(
        slices, 1, qsizetype(std::max(1u, std::thread::hardware_concurrency())));
    std::vector<std::jthread> workers;
    workers.reserve(std::size_t(threads));
    for (qsizetype i = 0; i < threads; ++i)
        workers.emplace_back(work);

    qsizetype handedBack = 0;
    // The filled slices handed back in order; waiting for them all once every slice is
    // prepared.
    const auto handBack = [&](bool wait) {
        while (handedBack < slices) {
            {
                std::unique_lock lock(mutex);
                if (wait)
                    filledChanged.wait(lock, [&] { return done[std::size_t(handedBack)] != 0; });
                else if (!done[std::size_t(handedBack)])
                    return;
            }
            ++handedBack;
            steps.filled(sliceBegin(handedBack, count));
        }
    };
    // The workers are joined on the way out: whatever a step here throws lets them go first.
    try {
        for (qsizetype slice = 0; slice < slices; ++slice) {
            steps.prepare(sliceBegin(slice, count), sliceBegin(slice + 1, count));
            {
                const std::lock_guard lock(mutex);
                prepared = slice + 1;
            }
            // The last lets the workers with nothing left go.
            if (slice + 1 < slices)
                preparedChanged.notify_one();
            else
                preparedChanged.notify_all();
            handBack(false);
        }
        handBack(true);
    } catch (...) {
        {
            const std::lock_guard lock(mutex);
            abandoned = true;
        }
        preparedChanged.notify_all();
        throw;
    }
}

} // namespace indesign
