/*
 * Splits a range into slices that the calling thread and its helpers take from a shared counter
 * until none are left. Slices may run in any order and at once, so run must not depend on earlier
 * ones.
 */
#include "scriptapp/engine/ParallelSlices.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace scriptapp {

void RunInSlices(std::size_t count, std::size_t sliceSize,
    const std::function<void(std::size_t begin, std::size_t end)>& run)
{
    sliceSize = std::max<std::size_t>(sliceSize, 1);
    // Rounded up: 1000 items in slices of 512 make two, the second covering 512 to 999.
    const std::size_t slices = (count + sliceSize - 1) / sliceSize;
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t slice; (slice = next.fetch_add(1)) < slices;) {
            const std::size_t begin = slice * sliceSize;
            run(begin, std::min(count, begin + sliceSize));
        }
    };
    // Past eight threads the copies and texts gain little, and the file reads under way want
    // cores too.
    constexpr std::size_t kMostThreads = 8;
    const std::size_t threadCount = std::min<std::size_t>(
        { slices, std::max(1u, std::thread::hardware_concurrency()), kMostThreads });
    const std::size_t helpers = threadCount > 0 ? threadCount - 1 : 0;
    // Declared after the counter and the lambda its threads use, so it is destroyed first; that
    // joins the helpers before the function returns.
    std::vector<std::jthread> threads;
    threads.reserve(helpers);
    for (std::size_t i = 0; i < helpers; ++i)
        threads.emplace_back(work);
    work();
}

} // namespace scriptapp
