/*
 * Threads draw the next index from one shared counter, so a thread with slow items simply takes
 * fewer.
 */
#include "sim/indesign/model/OnThreads.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace sim::indesign {

void onThreads(std::size_t count, const std::function<void(std::size_t)>& work)
{
    std::atomic_size_t next = 0;
    const auto takeItems = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            work(i);
    };
    // With enough cores, 63 items run on this thread alone, 64 on two and 200 on four.
    const std::size_t threads
        = std::min<std::size_t>(count / 64 + 1, std::max(QThread::idealThreadCount(), 1));
    std::vector<std::thread> workers;
    for (std::size_t t = 1; t < threads; ++t)
        workers.emplace_back(takeItems);
    takeItems();
    for (std::thread& worker : workers)
        worker.join();
}

} // namespace sim::indesign
