/*
 * Converts between calendar fields, Unix seconds and 32-bit seconds since 1904 by treating
 * wall-clock time as if it were UTC, so that no zone rule disturbs the arithmetic. The zone enters
 * only in LocalSecondsSince1904, which LocalDates calls for the ends of a day and then reuses.
 */
#include "platform/carbon/DateTimeUtils.h"

#include <QDateTime>

#include <algorithm>
#include <limits>

namespace {

// 1 January 1904 to 1 January 1970.
constexpr std::int64_t kSeconds1904To1970 = 2082844800;

UInt32 clampedSeconds(std::int64_t seconds)
{
    return UInt32(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<UInt32>::max()));
}

} // namespace

void DateToSeconds(const DateTimeRec* date, UInt32* seconds)
{
    const QDate day(date->year, date->month, date->day);
    const QTime time(date->hour, date->minute, date->second);
    if (!day.isValid() || !time.isValid()) {
        *seconds = 0;
        return;
    }
    // The wall clock's fields counted as they stand, whatever the zone.
    const QDateTime wallClock(day, time, Qt::UTC);
    *seconds = clampedSeconds(wallClock.toSecsSinceEpoch() + kSeconds1904To1970);
}

void SecondsToDate(UInt32 seconds, DateTimeRec* date)
{
    const QDateTime wallClock
        = QDateTime::fromSecsSinceEpoch(std::int64_t(seconds) - kSeconds1904To1970, Qt::UTC);
    // Qt counts Monday as 1 and Sunday as 7; 7 % 7 + 1 makes Sunday 1, and Monday becomes 2.
    const QDate day = wallClock.date();
    const QTime time = wallClock.time();
    *date = { SInt16(day.year()), SInt16(day.month()), SInt16(day.day()), SInt16(time.hour()),
        SInt16(time.minute()), SInt16(time.second()), SInt16(day.dayOfWeek() % 7 + 1) };
}

UInt32 LocalSecondsSince1904(std::int64_t unixSeconds)
{
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(unixSeconds, Qt::UTC);
    return clampedSeconds(unixSeconds + moment.toLocalTime().offsetFromUtc() + kSeconds1904To1970);
}

UInt32 LocalDates::secondsSince1904(std::int64_t unixSeconds)
{
    constexpr std::int64_t kDay = 86400;
    // Rounds down for moments before 1970 too: -1 gives a remainder of 86399 and a start of
    // -86400, where plain % would give 0.
    const std::int64_t start = unixSeconds - ((unixSeconds % kDay) + kDay) % kDay;
    auto found = days_.find(start);
    if (found == days_.end()) {
        const UInt32 first = LocalSecondsSince1904(start);
        const UInt32 last = LocalSecondsSince1904(start + kDay - 1);
        // A day with an offset change, or one cut by the clamp, is remembered as empty, and its
        // moments are converted singly.
        found = days_.emplace(start, last - first == kDay - 1 ? std::optional(first) : std::nullopt)
                    .first;
    }
    return found->second ? UInt32(*found->second + (unixSeconds - start))
                         : LocalSecondsSince1904(unixSeconds);
}
