#pragma once

// The engine's steps cut into slices on several threads.

#include "browser/core/ParallelSlices.h"

#include <cstddef>
#include <functional>

namespace scriptapp {

// As ::RunInSlices, on at most eight threads: past that the copies and texts gain little, and
// the file reads under way want cores too.
inline void RunInSlices(std::size_t count, std::size_t sliceSize,
    const std::function<void(std::size_t begin, std::size_t end)>& run)
{
    ::RunInSlices(count, sliceSize, run, 8);
}

} // namespace scriptapp
