#pragma once

// The refresh button's wait: its pressed picture stays until the clock has passed the second
// it was pressed in, with the host's events let through meanwhile.

#include <cstdint>
#include <functional>

namespace carbon {

struct RefreshClock {
    std::function<std::int64_t()> seconds; // the clock, in whole seconds
    std::function<void()> letEventsThrough;
};

// The system clock and the host's event loop.
RefreshClock SystemRefreshClock();

void WaitPastSecond(std::int64_t noted, const RefreshClock& clock);

} // namespace carbon
