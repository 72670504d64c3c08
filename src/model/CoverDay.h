#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "CoverRecord.h"
#include "SchoolLimits.h"

class CSchool;

// A lesson of a class on one day of the term: what the weekly timetable
// holds there, or what a change put in its place.
struct DayLesson {
    std::string subject;
    std::string teacher;                  // who gives it that day; "" when nobody does
    const CoverChange* change = nullptr;  // the change that put it there
};

// The timetable of one day of the term: the weekly timetable of that
// weekday with the day's changes made. Teachers are counted as the school's
// occupancy index counts them (a cell each), corrected by the changes.
class CCoverDay {
public:
    CCoverDay(const CSchool& school, const CCoverRecord& record, TermDay day);

    [[nodiscard]] TermDay Day() const { return day; }
    [[nodiscard]] DayLesson Lesson(int grade, int classIndex, int row) const;
    // The classes the teacher has a lesson with at the row that day.
    [[nodiscard]] int TeacherCount(const std::string& teacher, int row) const;
    // The teacher's lessons in the regular rows of the day.
    [[nodiscard]] int TeacherLessons(const std::string& teacher) const;
    // The changes with a slot on this day.
    [[nodiscard]] const std::vector<const CoverChange*>& Changes() const { return dayChanges; }

private:
    [[nodiscard]] const CoverChange* ChangeAt(const ClassSlot& slot) const;
    void Count(const CoverChange& change, const TermSlot& at);

    const CSchool& school;
    TermDay day;
    std::vector<const CoverChange*> dayChanges;
    std::unordered_map<std::string, std::array<int, sked::kMaxPeriodRows>> delta;
};
