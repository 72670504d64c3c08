#pragma once

#include <string>
#include <vector>

#include "School.h"

// The hard rules of a timetable checked from its cells alone, apart from any code that
// places lessons: no teacher in two classes at once (self-study supervised in its own rows
// and "专门人" excepted), no lesson where a time-exclusion rule forbids it, self-study only in
// its rows and other lessons never there, no course beyond its weekly lessons, no lesson of a
// subject that is not a course of the class. One text per break; empty when none.
std::vector<std::string> HardRuleBreaks(const CSchool& school);

// Regular and self-study lessons still to place over the school, each course counting at
// most its weekly lessons.
int LessonsLeft(const CSchool& school);

// The fewest same-day repeats a complete timetable can have: per course of a class, self-study
// aside, the weekly lessons beyond one a day.
int SameDayRepeatFloor(const CSchool& school);

// Every lesson of the school with its lock, "七年级(1) 2,3 数学*", to compare before and after.
std::vector<std::string> LessonList(const CSchool& school, bool lockedOnly = false);

// The lesson rules of the school (school.lessonRules.rules) re-counted from the cells alone,
// apart from the program's own rule queries: per rule, the double lessons missing, the classes
// over a room's limit summed over the times, the lessons over a teacher's day, the lessons of
// a teacher's runs beyond the limit, and the lessons of a morning subject in the afternoon.
// Parallel to the rules; 0 where a rule is kept.
std::vector<int> LessonRuleBreaches(const CSchool& school);

// The "必须" rules the timetable breaks, "排课规则第3行 连堂 全校 语文 违反2", one text per rule; empty
// when every one is kept.
std::vector<std::string> RequiredRuleBreaks(const CSchool& school);
