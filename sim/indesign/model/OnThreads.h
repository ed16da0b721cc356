#pragma once

// Independent work over many items (file reads, mostly waiting on the disk) split among
// threads.

#include <cstddef>
#include <functional>

namespace sim::indesign {

// Calls work(i) for every i below count, each once, on as many threads as the machine has
// and the count warrants (one per 64 items), this one among them; returns when all are done.
void onThreads(std::size_t count, const std::function<void(std::size_t)>& work);

} // namespace sim::indesign
