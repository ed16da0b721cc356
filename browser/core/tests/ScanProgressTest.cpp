#include "browser/core/ScanProgress.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(ProgressPacing, ShowsAtOnceThenOncePerInterval)
{
    ProgressPacing pacing(100ms);
    const ProgressPacing::Clock::time_point start {};
    const struct {
        std::chrono::milliseconds at;
        bool due;
    } steps[] = {
        { 0ms, true }, // the first step shows at once
        { 0ms, false },
        { 99ms, false },
        { 100ms, true },
        { 150ms, false }, // counted from the last showing, not from the start
        { 199ms, false },
        { 200ms, true },
        { 950ms, true }, // a long step shows once, not once per interval missed
        { 1000ms, false },
    };
    for (const auto& step : steps)
        EXPECT_EQ(pacing.due(start + step.at), step.due) << step.at.count() << " ms";
}

} // namespace
