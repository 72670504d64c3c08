/*
 * Answers a school's teacher queries by reading every class table, with no index. Each public
 * query first checks through InWeek that the day and row lie in the week in use and in the fixed
 * grid, then calls CountAt, which walks grades and classes in order and matches each cell's
 * teacher name exactly.
 */
#include "BruteForceSchool.h"

bool CBruteForceSchool::InWeek(int day, int period) const
{
    // Both limits apply: a school with more rows or days than the grid holds is still cut at
    // kMaxRows and kMaxDays, and negative values give false.
    return day >= 0 && day < school.daysPerWeek && day < CClassTable::kMaxDays && period >= 0 &&
           period < school.PeriodCount() && period < CClassTable::kMaxRows;
}

// Stops at the first hit when only "any" is asked, as a hand-written scan
// would: the comparison should not handicap the scan.
int CBruteForceSchool::CountAt(const std::string& teacher, int day, int period, const CClassTable* except,
                               bool firstOnly) const
{
    int count = 0;
    // The kMaxGrades and kMaxClasses caps keep the walk inside fixed storage; a null table is
    // skipped.
    for (int g = 0; g < school.gradeCount && g < CSchool::kMaxGrades; ++g)
        for (int c = 0; c < school.ClassCount(g) && c < CSchool::kMaxClasses; ++c) {
            const CClassTable* table = school.ClassTable(g, c);
            if (table && table != except && table->Cell(period, day).Teacher() == teacher) {
                ++count;
                if (firstOnly)
                    return count;
            }
        }
    return count;
}

bool CBruteForceSchool::IsTeacherBusy(const std::string& teacher, sked::CellPos at) const
{
    return InWeek(at.day, at.row) && CountAt(teacher, at.day, at.row, nullptr, true) > 0;
}

bool CBruteForceSchool::IsTeacherBusyElsewhere(const std::string& teacher, sked::CellPos at,
                                               const CClassTable* table) const
{
    return InWeek(at.day, at.row) && CountAt(teacher, at.day, at.row, table, true) > 0;
}

int CBruteForceSchool::CountTeacherLessonsInPeriod(const std::string& teacher, int period) const
{
    int count = 0;
    for (int day = 0; day < school.daysPerWeek; ++day)
        if (InWeek(day, period))
            count += CountAt(teacher, day, period, nullptr, false);
    return count;
}
