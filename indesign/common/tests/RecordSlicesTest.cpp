// The slices of a fill on workers: every position filled once, handed back in order only once
// filled, and a failure while preparing neither hangs nor fills what was not prepared.
#include "indesign/common/RecordSlices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

using indesign::fillInSlices;
using indesign::kRecordsPerSlice;

// Counts prepares and fills per position, so that a skipped, repeated or early slice shows up as a
// number other than 1.
TEST(RecordSlices, FillEachPositionOnceAndHandThemBackInOrder)
{
    // The first slice holds one record and later ones up to kRecordsPerSlice, so kRecordsPerSlice
    // + 1 ends exactly on a slice boundary and kRecordsPerSlice + 2 leaves a last slice of a
    // single record.
    for (const qsizetype count : { qsizetype(1), qsizetype(2), kRecordsPerSlice + 1,
             kRecordsPerSlice + 2, 3 * kRecordsPerSlice + 5 }) {
        SCOPED_TRACE(count);
        std::vector<int> prepared(std::size_t(count), 0);
        std::vector<int> filled(std::size_t(count), 0);
        std::vector<qsizetype> handedBack;
        bool filledBeforeHandedBack = true;
        fillInSlices(count,
            { .prepare =
                    [&](qsizetype begin, qsizetype end) {
                        for (qsizetype i = begin; i < end; ++i)
                            ++prepared[std::size_t(i)];
                    },
                .fill =
                    [&](qsizetype begin, qsizetype end) {
                        // Adding the prepared count lets one value test both steps: a fill ahead
                        // of its prepare leaves 0, while a second fill gives 2.
                        for (qsizetype i = begin; i < end; ++i)
                            filled[std::size_t(i)] += prepared[std::size_t(i)];
                    },
                .filled =
                    [&](qsizetype end) {
                        // The scan starts at position 0 on each call, so a gap in an earlier slice
                        // is noticed too. It stops at end because workers may still be writing
                        // later positions. Once false, the flag stays false.
                        filledBeforeHandedBack = filledBeforeHandedBack
                            && std::all_of(
                                filled.begin(), filled.begin() + end, [](int n) { return n == 1; });
                        handedBack.push_back(end);
                    } });
        EXPECT_TRUE(std::all_of(filled.begin(), filled.end(), [](int n) { return n == 1; }));
        EXPECT_TRUE(filledBeforeHandedBack);
        // An assertion rather than an expectation, since front() and back() are undefined on an
        // empty vector.
        ASSERT_FALSE(handedBack.empty());
        EXPECT_EQ(handedBack.front(), 1);
        EXPECT_EQ(handedBack.back(), count);
        EXPECT_TRUE(std::is_sorted(handedBack.begin(), handedBack.end(), std::less_equal<>()));
        // Reaching end() means that no two neighbouring ends are equal, so no slice was reported
        // twice in a row.
        EXPECT_EQ(std::adjacent_find(handedBack.begin(), handedBack.end()), handedBack.end());
    }
}

TEST(RecordSlices, AFailedPrepareStopsTheWorkersAndIsPassedOn)
{
    const qsizetype count = 3 * kRecordsPerSlice;
    std::vector<int> filled(std::size_t(count), 0);
    std::vector<qsizetype> handedBack;
    EXPECT_THROW(fillInSlices(count,
                     { .prepare =
                             [](qsizetype begin, qsizetype) {
                                 // Slices begin at 0, 1, then kRecordsPerSlice + 1, so the third
                                 // is the first to throw.
                                 if (begin > kRecordsPerSlice)
                                     throw std::runtime_error("the host went away");
                             },
                         .fill =
                             [&](qsizetype begin, qsizetype end) {
                                 std::fill(filled.begin() + begin, filled.begin() + end, 1);
                             },
                         .filled = [&](qsizetype end) { handedBack.push_back(end); } }),
        std::runtime_error);
    // The first two slices were prepared; nothing after them is filled or handed back.
    EXPECT_TRUE(std::all_of(
        filled.begin() + kRecordsPerSlice + 1, filled.end(), [](int n) { return n == 0; }));
    // An upper bound and not an exact number: how many of the two prepared slices were handed back
    // before the failure depends on the timing of the workers.
    EXPECT_LE(handedBack.size(), 2u);
    for (const qsizetype end : handedBack)
        EXPECT_LE(end, kRecordsPerSlice + 1);
}

} // namespace
