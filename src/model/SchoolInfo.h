#pragma once

#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <utility>

// A day of the calendar, as the school writes it ("2026-09-01").
struct CivilDate {
    int year = 0;
    int month = 0;  // 1-12
    int day = 0;    // 1-31

    auto operator<=>(const CivilDate&) const = default;
};

// "2026-09-01".
[[nodiscard]] std::string DateText(const CivilDate& date);

// The day of the calendar at that moment, local time; Today() for now: the
// date a printed page, an exported sheet or a published page carries.
[[nodiscard]] CivilDate LocalDateOf(std::time_t when);
[[nodiscard]] CivilDate Today();

// When a period is held: minutes after midnight, start before end.
struct ClockSpan {
    int startMinute = 0;
    int endMinute = 0;

    auto operator<=>(const ClockSpan&) const = default;
};

// "07:20-07:50".
[[nodiscard]] std::string ClockSpanText(const ClockSpan& span);

// What the school says about itself beside the timetable, all optional: what
// printed pages, exported sheets and published pages put around the lessons.
// A school that says nothing has an empty one, and every output looks as it
// did without it.
struct SchoolInfo {
    std::string schoolName;                 // "" when not given
    std::string term;                       // "2026-2027学年第一学期"
    std::optional<CivilDate> firstDay;      // the first day the timetable holds
    std::optional<CivilDate> lastDay;       // the last day of term
    std::map<int, ClockSpan> periodTimes;   // by period row of the day, 0 = the first row
    std::map<std::pair<int, int>, std::string> classTeachers;  // (grade, class index) -> 班主任

    [[nodiscard]] bool Empty() const;
    // nullptr when the school gave no time for the row / no teacher for the class.
    [[nodiscard]] const ClockSpan* PeriodTime(int row) const;
    [[nodiscard]] const std::string* ClassTeacher(int grade, int classIndex) const;

    bool operator==(const SchoolInfo&) const = default;
};
