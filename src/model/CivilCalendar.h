#pragma once

#include "SchoolInfo.h"

// Arithmetic on the days of the calendar: what the published calendars and
// the day-by-day view of the timetable count with.
namespace sked {

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
[[nodiscard]] long long DaysSinceEpoch(const CivilDate& date);
[[nodiscard]] CivilDate DateOfDays(long long days);
// 0 for Monday … 6 for Sunday, as the timetable counts its days.
[[nodiscard]] int Weekday(const CivilDate& date);
// The first date on or after `from` that falls on the weekday (0 = Monday).
[[nodiscard]] CivilDate FirstOnOrAfter(const CivilDate& from, int weekday);

}  // namespace sked
