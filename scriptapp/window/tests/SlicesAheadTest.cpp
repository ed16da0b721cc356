// Slices made on helper threads and used in order on the caller's.

#include "scriptapp/window/SlicesAhead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

namespace scriptapp {
namespace {

// Runs RunSlicesAhead over pairs of row count and slice size and checks where, when and in what
// order its three callbacks run. Each callback writes only its own slice's element of vectors
// sized beforehand, so those records need no lock. The checks follow once the call has returned:
// the ranges must join up without gaps, and each release must be on its slice's maker thread.
TEST(SlicesAhead, EachSliceIsMadeUsedInOrderAndReleasedWhereItWasMade)
{
    const struct {
        std::size_t count;
        std::size_t sliceSize;
    } cases[] = { { 0, 4 }, { 1, 4 }, { 8, 4 }, { 9, 4 }, { 10'000, 7 }, { 5, 0 } };
    for (const auto& c : cases) {
        // A slice size of 0 counts as 1, so 5 rows by 0 make five slices, while 9 rows by 4 make
        // (9 + 3) / 4 = 3.
        const std::size_t size = std::max<std::size_t>(c.sliceSize, 1);
        const std::size_t slices = (c.count + size - 1) / size;
        std::vector<std::pair<std::size_t, std::size_t>> ranges(slices);
        std::vector<std::thread::id> makers(slices);
        std::vector<std::thread::id> releasers(slices);
        std::vector<int> releases(slices);
        std::vector<std::size_t> used;
        // Atomic because releases run on the makers' threads, and more than one of them may set
        // it.
        std::atomic<bool> releasedEarly = false;
        RunSlicesAhead(
            c.count, c.sliceSize,
            [&](std::size_t slice, std::size_t begin, std::size_t end) {
                ranges[slice] = { begin, end };
                makers[slice] = std::this_thread::get_id();
            },
            [&](std::size_t slice) {
                // What make wrote is seen by the use.
                EXPECT_EQ(ranges[slice].first, slice * size);
                used.push_back(slice);
            },
            [&](std::size_t slice) {
                if (used.size() != slices)
                    releasedEarly = true;
                releasers[slice] = std::this_thread::get_id();
                ++releases[slice];
            });
        SCOPED_TRACE(testing::Message() << c.count << " rows by " << c.sliceSize);
        std::vector<std::size_t> inOrder(slices);
        for (std::size_t slice = 0; slice < slices; ++slice)
            inOrder[slice] = slice;
        EXPECT_EQ(used, inOrder);
        EXPECT_FALSE(releasedEarly);
        std::size_t covered = 0;
        for (std::size_t slice = 0; slice < slices; ++slice) {
            EXPECT_EQ(ranges[slice].first, covered);
            EXPECT_GT(ranges[slice].second, ranges[slice].first);
            EXPECT_LE(ranges[slice].second - ranges[slice].first, size);
            covered = ranges[slice].second;
            EXPECT_EQ(releases[slice], 1);
            EXPECT_EQ(releasers[slice], makers[slice]);
            EXPECT_NE(makers[slice], std::this_thread::get_id());
        }
        // With no rows there are no slices, the loop is skipped and covered stays 0.
        EXPECT_EQ(covered, c.count);
    }
}

} // namespace
} // namespace scriptapp
