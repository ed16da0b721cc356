#pragma once

// The moment a send's time-out runs out. Negative time-outs count as none left; very long
// ones stop at a day so the clock arithmetic cannot overflow.

#include <algorithm>
#include <chrono>

namespace ae {

using Clock = std::chrono::steady_clock;

inline Clock::time_point deadlineAfter(std::chrono::milliseconds timeout)
{
    constexpr std::chrono::milliseconds longest = std::chrono::hours(24);
    return Clock::now() + std::clamp(timeout, std::chrono::milliseconds::zero(), longest);
}

// What is left until `deadline`, never negative.
inline std::chrono::milliseconds remainingUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return std::max(left, std::chrono::milliseconds::zero());
}

} // namespace ae
