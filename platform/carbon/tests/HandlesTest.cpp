/*
 * Takes handle blocks through growth, a refused growth, shrinking and disposal, then through null
 * handles and negative sizes. MemError is read straight after the call it judges, because the next
 * call may replace its answer.
 */
#include "platform/carbon/Handles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Handles, BlocksGrowKeepingTheirBytesAndFailWithoutLosingThem)
{
    Handle handle = NewHandleClear(4);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(MemError(), noErr);
    EXPECT_EQ(GetHandleSize(handle), 4);
    std::memcpy(*handle, "abcd", 4);

    SetHandleSize(handle, 1 << 20);
    EXPECT_EQ(MemError(), noErr);
    EXPECT_EQ(std::memcmp(*handle, "abcd", 4), 0);
    EXPECT_EQ((*handle)[(1 << 20) - 1], 0); // new bytes are zero

    // The limit equals the block's present size, so one more byte is the smallest growth that must
    // fail.
    SetHandleAllocationLimitForTesting(1 << 20);
    SetHandleSize(handle, (1 << 20) + 1);
    EXPECT_EQ(MemError(), memFullErr);
    EXPECT_EQ(GetHandleSize(handle), 1 << 20);
    EXPECT_EQ(std::memcmp(*handle, "abcd", 4), 0);
    EXPECT_EQ(NewHandle((1 << 20) + 1), nullptr);
    EXPECT_EQ(MemError(), memFullErr);
    // Lifted so that the cap does not reach the tests that run later.
    SetHandleAllocationLimitForTesting(std::nullopt);

    SetHandleSize(handle, 2);
    EXPECT_EQ(GetHandleSize(handle), 2);
    DisposeHandle(handle);
    EXPECT_EQ(MemError(), noErr);
}

TEST(Handles, WrongArgumentsAreRefused)
{
    EXPECT_EQ(NewHandle(-1), nullptr);
    EXPECT_EQ(MemError(), paramErr);
    EXPECT_EQ(GetHandleSize(nullptr), 0);
    EXPECT_EQ(MemError(), nilHandleErr);
    DisposeHandle(nullptr);
    EXPECT_EQ(MemError(), nilHandleErr);
    // Zero is a valid size, so it gives a real handle rather than the null that signals failure.
    Handle empty = NewHandle(0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GetHandleSize(empty), 0);
    SetHandleSize(empty, -3);
    EXPECT_EQ(MemError(), paramErr);
    DisposeHandle(empty);
}

} // namespace
