// Rows cut into slices on several threads: each row run once, in a slice of its own range.
#include "browser/core/ParallelSlices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

TEST(ParallelSlices, EveryRowRunsOnceWithinItsSlice)
{
    constexpr std::size_t kSlice = 64;
    for (const std::size_t count :
        { std::size_t(0), std::size_t(1), kSlice - 1, kSlice, kSlice + 1, 37 * kSlice + 5 }) {
        std::vector<std::atomic_int> runs(count);
        std::atomic_bool slicesSound = true;
        RunInSlices(count, kSlice, [&](std::size_t begin, std::size_t end) {
            if (begin % kSlice != 0 || end <= begin || end - begin > kSlice || end > count)
                slicesSound = false;
            for (std::size_t row = begin; row < end; ++row)
                ++runs[row];
        });
        EXPECT_TRUE(slicesSound) << count;
        for (std::size_t row = 0; row < count; ++row)
            ASSERT_EQ(runs[row], 1) << "row " << row << " of " << count;
    }
}

} // namespace
