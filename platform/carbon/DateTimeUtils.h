#pragma once

// Date and Time Utilities: dates as seconds since 1 January 1904, counted on the local wall
// clock (the Mac's classic date form, which knows no time zone).

#include "platform/carbon/MacTypes.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

struct DateTimeRec {
    SInt16 year = 0;
    SInt16 month = 0;
    SInt16 day = 0;
    SInt16 hour = 0;
    SInt16 minute = 0;
    SInt16 second = 0;
    SInt16 dayOfWeek = 0; // not read
};

// The seconds of the local date; 0 for a date that does not exist, and the nearest end for
// one before 1904 or after the last second the 32 bits hold (6 February 2040).
void DateToSeconds(const DateTimeRec* date, UInt32* seconds);
// The local date of the seconds, its day of week from 1 (Sunday) to 7.
void SecondsToDate(UInt32 seconds, DateTimeRec* date);

// The seconds of the local wall-clock time at a moment given in seconds since 1970 (UTC), as
// the catalog gives a file's dates.
UInt32 LocalSecondsSince1904(std::int64_t unixSeconds);

// LocalSecondsSince1904 for many moments at the cost of few time-zone conversions: within a
// UTC day whose two ends lie the day's length apart in local time no offset change falls, so
// every second of it converts by adding to the day's start. The zone is the one each day was
// first converted in.
class LocalDates {
public:
    UInt32 secondsSince1904(std::int64_t unixSeconds);

private:
    std::unordered_map<std::int64_t, std::optional<UInt32>> days_;
};
