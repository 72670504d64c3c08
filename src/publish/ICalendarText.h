#pragma once

#include <string>
#include <string_view>

#include "SchoolInfo.h"

// The pieces of an iCalendar file (RFC 5545) the published calendars use.
namespace sked {

// A TEXT value: backslash, ";" and "," escaped, a line break as "\n".
[[nodiscard]] std::string IcsEscapeText(std::string_view text);

// Appends the content line "NAME:value" to `out`, folded so that no line
// is longer than 75 octets (a continuation starts with one space and a fold
// never splits a UTF-8 character), ended by CRLF.
void AppendContentLine(std::string& out, std::string_view name, std::string_view value);

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
[[nodiscard]] long long DaysSinceEpoch(const CivilDate& date);
[[nodiscard]] CivilDate DateOfDays(long long days);
// 0 for Monday … 6 for Sunday, as the timetable counts its days.
[[nodiscard]] int Weekday(const CivilDate& date);
// The first date on or after `from` that falls on the weekday (0 = Monday).
[[nodiscard]] CivilDate FirstOnOrAfter(const CivilDate& from, int weekday);

// "20260901" and, with a time of day in minutes, "20260901T072000".
[[nodiscard]] std::string IcsDate(const CivilDate& date);
[[nodiscard]] std::string IcsLocalTime(const CivilDate& date, int minute);

}  // namespace sked
