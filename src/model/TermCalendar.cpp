/*
 * Turns the school's start and end dates into week and weekday positions by counting days from the
 * Monday of week 1. DayOf and DateOf convert between the two only within the term and within the
 * timetable's days per week.
 */
#include "TermCalendar.h"

#include "CivilCalendar.h"
#include "Text.h"

CTermCalendar::CTermCalendar(const SchoolInfo& info, int daysPerWeek)
    : first(info.firstDay), last(info.lastDay), days(daysPerWeek)
{
    if (first)
        firstMonday = sked::DaysSinceEpoch(*first) - sked::Weekday(*first);
    // An end before the start is dropped, leaving a term without an end whose WeekCount is 0.
    if (first && last && *last < *first)
        last.reset();
}

int CTermCalendar::WeekCount() const
{
    if (!first || !last)
        return 0;
    // For example, an end date 15 days after week 1's Monday gives 15 / 7 + 1 = 3 weeks.
    return static_cast<int>((sked::DaysSinceEpoch(*last) - firstMonday) / 7) + 1;
}

bool CTermCalendar::InTerm(const CivilDate& date) const
{
    return first && date >= *first && (!last || date <= *last);
}

std::optional<TermDay> CTermCalendar::DayOf(const CivilDate& date) const
{
    if (!InTerm(date))
        return std::nullopt;
    const long long since = sked::DaysSinceEpoch(date) - firstMonday;
    // For example, 9 days after the first Monday is week 2, day 2.
    const TermDay day{static_cast<int>(since / 7) + 1, static_cast<int>(since % 7)};
    // A day beyond the timetable's week, such as day 5 of a five-day week, has no TermDay.
    if (day.day >= days)
        return std::nullopt;
    return day;
}

std::optional<CivilDate> CTermCalendar::DateOf(TermDay day) const
{
    if (!first || day.week < 1 || day.day < 0 || day.day >= days)
        return std::nullopt;
    const CivilDate date = sked::DateOfDays(firstMonday + 7LL * (day.week - 1) + day.day);
    // Week 1 days before the start date, and days after the end, give no date.
    if (!InTerm(date))
        return std::nullopt;
    return date;
}

std::string CTermCalendar::DayName(TermDay day) const
{
    const std::string weekday =
        day.day >= 0 && day.day < 7 ? std::string(sked::kDayNames[static_cast<size_t>(day.day)]) : std::string();
    if (const std::optional<CivilDate> date = DateOf(day))
        return DateText(*date) + " " + weekday;
    // The week-number form is also used when dates exist but the day lies outside the term.
    return "第" + std::to_string(day.week) + "周 " + weekday;
}
