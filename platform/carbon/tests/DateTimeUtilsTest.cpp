#include "platform/carbon/DateTimeUtils.h"

#include <gtest/gtest.h>

#include <limits>

TEST(DateTimeUtils, LocalDatesInSecondsSince1904)
{
    const struct {
        DateTimeRec date;
        UInt32 seconds;
    } cases[] = {
        { { 1904, 1, 1, 0, 0, 0, 0 }, 0 }, { { 1904, 1, 2, 0, 0, 1, 0 }, 86401 },
        { { 2000, 1, 1, 0, 0, 0, 6 }, 3029529600u }, // the day of week is not read
        { { 2040, 2, 6, 6, 28, 15, 0 }, std::numeric_limits<UInt32>::max() },
        { { 2041, 1, 1, 0, 0, 0, 0 }, std::numeric_limits<UInt32>::max() },
        { { 1900, 1, 1, 0, 0, 0, 0 }, 0 }, { { 2021, 2, 30, 0, 0, 0, 0 }, 0 }, // no such day
        { { 0, 0, 0, 0, 0, 0, 0 }, 0 }, { { 2021, 5, 4, 25, 0, 0, 0 }, 0 }, // no such hour
    };
    for (const auto& c : cases) {
        UInt32 seconds = 1;
        DateToSeconds(&c.date, &seconds);
        EXPECT_EQ(seconds, c.seconds) << c.date.year << "-" << c.date.month << "-" << c.date.day;
    }
}
