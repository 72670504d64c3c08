#pragma once

#include <string>

#include "SkedDoc.h"

// A document answering the teacher queries the slow, obvious way: by looking
// at every class table of the school. The benchmarks compare the occupancy
// index against it, and check first that both give the same answers.
class CBruteForceSchool : public CSkedDoc {
public:
    // Some class table holds the teacher at (period, day).
    [[nodiscard]] bool IsTeacherBusy(const std::string& teacher, int day, int period) const override;
    // Some class table other than `table` holds the teacher at (period, day).
    [[nodiscard]] bool IsTeacherBusyElsewhere(const std::string& teacher, int day, int period,
                                              const CClassTable* table) const override;
    // Cells holding the teacher in the period row, over the days in use and
    // every class table.
    [[nodiscard]] int CountTeacherLessonsInPeriod(const std::string& teacher, int period) const override;

private:
    // A row and day of the week in use (and inside the fixed cell grid).
    [[nodiscard]] bool InWeek(int day, int period) const;
    // Class tables holding the teacher at (period, day), `except` left out;
    // with firstOnly, at most 1.
    [[nodiscard]] int CountAt(const std::string& teacher, int day, int period, const CClassTable* except,
                              bool firstOnly) const;
};
