#pragma once

// Work over many rows made in slices on helper threads and used in order on the caller's: the
// caller starts on the first slice as soon as it is made, while the helpers make the next ones.

#include <cstddef>
#include <functional>

namespace scriptapp {

// Runs make(slice, begin, end) for the slices of at most sliceSize rows covering [0, count) on
// helper threads, each slice once; the caller runs use(slice) for every slice in order, each
// once its make returned. Once the last slice was used, release(slice) runs for each on the
// thread that made it (memory freed on another thread than the one that took it waits on the
// allocator's locks), and then this returns. make and release must not touch what use changes.
void RunSlicesAhead(std::size_t count, std::size_t sliceSize,
    const std::function<void(std::size_t slice, std::size_t begin, std::size_t end)>& make,
    const std::function<void(std::size_t slice)>& use,
    const std::function<void(std::size_t slice)>& release);

} // namespace scriptapp
