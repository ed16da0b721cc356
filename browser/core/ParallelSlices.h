#pragma once

// Work over many rows cut into slices run on several threads at once, the caller's among
// them: for steps whose rows are independent and whose reads nothing changes meanwhile.

#include <cstddef>
#include <functional>
#include <limits>

// Runs run(begin, end) over slices of at most sliceSize rows covering [0, count), on at most
// mostThreads threads (and no more than the machine has or the slices need), and returns once
// every slice ran.
void RunInSlices(std::size_t count, std::size_t sliceSize,
    const std::function<void(std::size_t begin, std::size_t end)>& run,
    std::size_t mostThreads = std::numeric_limits<std::size_t>::max());
