#include "scriptapp/window/SlicesAhead.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace scriptapp {
namespace {

// As many helpers as the engine's other sliced steps use, and always one.
constexpr std::size_t kMostHelpers = 7;

} // namespace

void RunSlicesAhead(std::size_t count, std::size_t sliceSize,
    const std::function<void(std::size_t slice, std::size_t begin, std::size_t end)>& make,
    const std::function<void(std::size_t slice)>& use,
    const std::function<void(std::size_t slice)>& release)
{
    sliceSize = std::max<std::size_t>(sliceSize, 1);
    const std::size_t slices = (count + sliceSize - 1) / sliceSize;
    if (slices == 0)
        return;
    const auto made = std::make_unique<std::atomic<bool>[]>(slices);
    std::atomic<std::size_t> next = 0;
    // Told once, at the end: waking the helpers after every slice would cost the caller more
    // than the slices' use.
    std::atomic<bool> allUsed = false;
    const auto work = [&] {
        std::vector<std::size_t> mine;
        for (std::size_t slice; (slice = next.fetch_add(1)) < slices;) {
            const std::size_t begin = slice * sliceSize;
            make(slice, begin, std::min(count, begin + sliceSize));
            mine.push_back(slice);
            made[slice].store(true);
            made[slice].notify_one();
        }
        allUsed.wait(false);
        for (const std::size_t slice : mine)
            release(slice);
    };
    const std::size_t helpers = std::clamp<std::size_t>(
        std::min<std::size_t>(std::thread::hardware_concurrency(), slices + 1) - 1, 1,
        kMostHelpers);
    std::vector<std::jthread> threads;
    threads.reserve(helpers);
    for (std::size_t i = 0; i < helpers; ++i)
        threads.emplace_back(work);
    for (std::size_t slice = 0; slice < slices; ++slice) {
        made[slice].wait(false);
        use(slice);
    }
    allUsed.store(true);
    allUsed.notify_all();
}

} // namespace scriptapp
