#include "platform/carbon/DateTimeUtils.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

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

TEST(DateTimeUtils, SecondsBackToTheirLocalDate)
{
    const struct {
        UInt32 seconds;
        DateTimeRec date;
    } cases[] = {
        { 0, { 1904, 1, 1, 0, 0, 0, 6 } }, // a Friday
        { 3029529600u, { 2000, 1, 1, 0, 0, 0, 7 } }, // a Saturday
        { 3793245300u, { 2024, 3, 14, 7, 15, 0, 5 } }, // a Thursday
        { std::numeric_limits<UInt32>::max(), { 2040, 2, 6, 6, 28, 15, 2 } },
    };
    for (const auto& c : cases) {
        DateTimeRec date;
        SecondsToDate(c.seconds, &date);
        EXPECT_EQ(std::tuple(date.year, date.month, date.day, date.hour, date.minute, date.second,
                      date.dayOfWeek),
            std::tuple(c.date.year, c.date.month, c.date.day, c.date.hour, c.date.minute,
                c.date.second, c.date.dayOfWeek))
            << c.seconds;
    }
}
