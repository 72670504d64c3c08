#pragma once

#include <compare>
#include <optional>
#include <string>

#include "SchoolInfo.h"

// A day of the term as the weekly timetable sees it: the week, counted from
// the week of "执行日期" (week 1), and the day of that week (0 = Monday).
struct TermDay {
    int week = 1;
    int day = 0;

    auto operator<=>(const TermDay&) const = default;
};

// The term's weeks and their dates. With "执行日期" a day of the timetable
// has a date: week 1 is the week (Monday to Sunday) holding that date, and
// the term runs from it to "结束日期" when that is given. Without it the
// days are named by week and weekday only.
class CTermCalendar {
public:
    CTermCalendar(const SchoolInfo& info, int daysPerWeek);

    [[nodiscard]] bool HasDates() const { return first.has_value(); }
    // The weeks up to "结束日期"; 0 when the term has no end date.
    [[nodiscard]] int WeekCount() const;
    // The day of a date: none outside the term or on a day the timetable
    // does not hold (a Saturday of a five-day week).
    [[nodiscard]] std::optional<TermDay> DayOf(const CivilDate& date) const;
    // The date of a day: none without dates or outside the term.
    [[nodiscard]] std::optional<CivilDate> DateOf(TermDay day) const;
    // "2026-09-03 星期四", or "第1周 星期四" without dates.
    [[nodiscard]] std::string DayName(TermDay day) const;

private:
    [[nodiscard]] bool InTerm(const CivilDate& date) const;

    std::optional<CivilDate> first;
    std::optional<CivilDate> last;
    long long firstMonday = 0;  // days since 1970-01-01 of week 1's Monday
    int days = 5;
};
