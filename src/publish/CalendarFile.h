#pragma once

#include <string>
#include <vector>

#include "PublishedTimetable.h"
#include "SchoolInfo.h"

// What every calendar of one publication shares: the term and the times of
// the school day.
struct CalendarTerm {
    const SchoolInfo* info = nullptr;       // firstDay and periodTimes given
    std::vector<std::string> periodLabels;  // "早", "1", … "晚2"
    std::string stamp;                      // DTSTAMP, UTC: "20261213T131100Z"
};

// One timetable's week as an iCalendar file (RFC 5545): each lesson a weekly
// recurring event from its first day on or after "执行日期", until the end
// of "结束日期" when given, at the times "作息" gives its row.
//
// The times are floating local times (no TZID): the workbook gives the
// school's clock times and no time zone, and a floating time is exactly
// "07:20 on the school's clock", read by every calendar in the zone of the
// phone, which for a teacher is the school's. A fixed zone (Asia/Shanghai)
// would put every event hours off for a school elsewhere (a Chinese school
// abroad) and would need a VTIMEZONE of our own to keep right.
struct CalendarFile {
    std::string text;
    int events = 0;
    int untimedLessons = 0;  // lessons of a row without a time: left out
};

[[nodiscard]] CalendarFile MakeCalendarFile(const PublishedTimetable& timetable, const std::string& title, int days,
                                            const CalendarTerm& term);
