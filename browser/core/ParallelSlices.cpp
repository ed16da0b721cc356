/*
 * Hands out slice numbers from one atomic counter to the calling thread and its helpers. Each
 * takes the next number when it is done, so slices of uneven cost balance out.
 */
#include "browser/core/ParallelSlices.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

void RunInSlices(std::size_t count, std::size_t sliceSize,
    const std::function<void(std::size_t begin, std::size_t end)>& run, std::size_t mostThreads)
{
    sliceSize = std::max<std::size_t>(sliceSize, 1);
    // Rounds up: 10 rows in slices of 4 give 3 slices, the last covering rows 8 and 9.
    const std::size_t slices = (count + sliceSize - 1) / sliceSize;
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t slice; (slice = next.fetch_add(1)) < slices;) {
            const std::size_t begin = slice * sliceSize;
            run(begin, std::min(count, begin + sliceSize));
        }
    };
    const std::size_t threadCount = std::min<std::size_t>(
        { slices, std::max(1u, std::thread::hardware_concurrency()), mostThreads });
    const std::size_t helpers = threadCount > 0 ? threadCount - 1 : 0;
    // Declared after the counter, so the jthreads are joined before it goes away.
    std::vector<std::jthread> threads;
    threads.reserve(helpers);
    for (std::size_t i = 0; i < helpers; ++i)
        threads.emplace_back(work);
    work();
}
