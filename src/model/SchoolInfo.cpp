/*
 * Formats dates and clock spans as text, gives the local calendar date, and answers SchoolInfo's
 * emptiness and lookup queries. Lookups return pointers into the maps rather than copies.
 */
#include "SchoolInfo.h"

#include <cstdio>

std::string DateText(const CivilDate& date)
{
    char text[32];
    // Zero-padded: {2026, 9, 1} gives "2026-09-01".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string ClockSpanText(const ClockSpan& span)
{
    char text[32];
    // Splits minutes after midnight: 440 to 470 gives "07:20-07:50".
    std::snprintf(text, sizeof text, "%02d:%02d-%02d:%02d", span.startMinute / 60, span.startMinute % 60,
                  span.endMinute / 60, span.endMinute % 60);
    return text;
}

CivilDate LocalDateOf(std::time_t when)
{
    std::tm local{};
    // localtime_r fills the caller's struct, not a shared static buffer.
    localtime_r(&when, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

CivilDate Today()
{
    return LocalDateOf(std::time(nullptr));
}

bool SchoolInfo::Empty() const
{
    return schoolName.empty() && term.empty() && !firstDay && !lastDay && periodTimes.empty() &&
           classTeachers.empty();
}

const ClockSpan* SchoolInfo::PeriodTime(int row) const
{
    const auto found = periodTimes.find(row);
    // The pointer stays valid only until periodTimes changes.
    return found == periodTimes.end() ? nullptr : &found->second;
}

const std::string* SchoolInfo::ClassTeacher(int grade, int classIndex) const
{
    const auto found = classTeachers.find({grade, classIndex});
    return found == classTeachers.end() ? nullptr : &found->second;
}
