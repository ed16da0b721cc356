/*
 * Checks conversion between local dates and unsigned 32-bit seconds counted from the start of
 * 1904, in both directions and at the limits of the range. The last test compares the day-caching
 * converter with the single conversion around daylight-saving changes, for which it switches the
 * process's time zone and puts it back.
 */
#include "platform/carbon/DateTimeUtils.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <tuple>

TEST(DateTimeUtils, LocalDatesInSecondsSince1904)
{
    // Valid dates count whole days: 1 January 2000 is 35064 days × 86400 = 3029529600. Dates past
    // the last countable second stay at the maximum, while earlier or impossible ones give 0.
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
        // Starts at 1 so that an expected 0 must really have been written.
        UInt32 seconds = 1;
        DateToSeconds(&c.date, &seconds);
        EXPECT_EQ(seconds, c.seconds) << c.date.year << "-" << c.date.month << "-" << c.date.day;
    }
}

TEST(DateTimeUtils, SecondsBackToTheirLocalDate)
{
    const struct {
        UInt32 seconds;
        // The day of the week counts from Sunday as 1, so Friday is 6 and Monday, 6 February 2040,
        // is 2.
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

// Through days converted once, every moment gives what its own conversion gives, on the days a
// zone's offset changes too.
TEST(DateTimeUtils, LocalDatesOfManyMomentsAreTheirOwnConversions)
{
    // Saved because the zone belongs to the whole process and other tests would inherit the
    // change. A null value means the variable was unset, which differs from empty.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3"); // summer time from the last Sundays of March
    tzset();
    LocalDates dates;
    const std::int64_t springForward = 1711846800; // 31 March 2024, 01:00 UTC
    const std::int64_t fallBack = 1729990800; // 27 October 2024, 01:00 UTC
    for (const std::int64_t around : { springForward, fallBack, std::int64_t(1718000000) }) {
        // Covers 25 hours on either side, so neighbouring days are crossed too. A step one second
        // short of half an hour moves the probes through different minutes and seconds.
        for (std::int64_t delta = -90000; delta <= 90000; delta += 1799)
            EXPECT_EQ(dates.secondsSince1904(around + delta), LocalSecondsSince1904(around + delta))
                << around + delta;
    }
    // Guards against a zone setting that had no effect: one second passes while local time jumps
    // from 01:59:59 to 03:00:00, so 1 + 3600.
    EXPECT_EQ(
        LocalSecondsSince1904(springForward) - LocalSecondsSince1904(springForward - 1), 3601u)
        << "the zone's change is in force";
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}
