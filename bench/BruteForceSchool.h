#pragma once

#include <string>

#include "CellPos.h"
#include "School.h"

// A school's teacher queries answered the slow, obvious way: by looking at every class table.
// The scheduling benchmark checks the occupancy index's answers against these on a sample of
// cells before it times anything.
class CBruteForceSchool {
public:
    explicit CBruteForceSchool(const CSchool& school) : school(school) {}

    // Some class table holds the teacher at (period, day).
    [[nodiscard]] bool IsTeacherBusy(const std::string& teacher, sked::CellPos at) const;
    // Some class table other than `table` holds the teacher at (period, day).
    [[nodiscard]] bool IsTeacherBusyElsewhere(const std::string& teacher, sked::CellPos at,
                                              const CClassTable* table) const;
    // Cells holding the teacher in the period row, over the days in use and
    // every class table.
    [[nodiscard]] int CountTeacherLessonsInPeriod(const std::string& teacher, int period) const;

private:
    // A row and day of the week in use (and inside the fixed cell grid).
    [[nodiscard]] bool InWeek(int day, int period) const;
    // Class tables holding the teacher at (period, day), `except` left out;
    // with firstOnly, at most 1.
    [[nodiscard]] int CountAt(const std::string& teacher, int day, int period, const CClassTable* except,
                              bool firstOnly) const;

    const CSchool& school;
};
