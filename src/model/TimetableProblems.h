#pragma once

#include <string>
#include <vector>

class CClassTable;
class CSchool;
class ClassCell;

// The hard rules a timetable breaks, found from its cells alone: what
// `sked-cli check` reports, and what a fixed placement over many classes
// may have caused.

// One teacher in two or more classes at one time. Self-study in its own row
// may be supervised in several classes at once, so it clashes only beside
// another lesson; "专门人" and lessons without a teacher never clash.
struct TeacherClash {
    std::string teacher;
    std::vector<const ClassCell*> cells;  // in class order
};

// The clashes at one time of the week, teachers in the order of their first class.
[[nodiscard]] std::vector<TeacherClash> TeacherClashesAt(const CSchool& school, int row, int day);

// Why a lesson must not be in its cell.
enum class LessonFault {
    NotACourse,    // the class has no course of the subject
    WrongRow,      // self-study outside its kind of row, or another lesson in a self-study row
    TimeExcluded,  // a time-exclusion rule of the workbook forbids it there
};

struct MisplacedLesson {
    const ClassCell* cell = nullptr;
    LessonFault fault = LessonFault::NotACourse;
};

// The lessons of the class that break a rule of their cell, day by day and
// row by row; a lesson may break more than one.
[[nodiscard]] std::vector<MisplacedLesson> MisplacedLessons(const CClassTable& table);
