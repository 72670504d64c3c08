// The class table's side of scheduling: the count of earlier lessons the teaching-progress rule compares, and double lessons.
#include <algorithm>

#include "ClassTable.h"
#include "PlacementCheck.h"
#include "School.h"

int CClassTable::CountBefore(const std::string& subject, sked::CellPos at) const
{
    const int day = at.day;
    const int period = at.row;
    const int rows = std::min(PeriodCount(), kMaxRows);
    int count = 0;
    for (int d = 0; d < day && d < days && d < kMaxDays; ++d)
        for (int r = 0; r < rows; ++r)
            if (cells[r][d].Lesson() == subject)
                ++count;
    if (day >= 0 && day < kMaxDays)
        for (int r = 0; r < period && r < rows; ++r)
            if (cells[r][day].Lesson() == subject)
                ++count;
    return count;
}

// A pair needs two free regular rows of one half of the day, a course of
// the subject with two lessons still to place, and no refusal of the
// subject in either cell. Lessons already there are never replaced.
bool CClassTable::CanStartDoubleLesson(const std::string& subject, sked::CellPos at) const
{
    const int row = at.row;
    const int day = at.day;
    if (row < early || row == morning - 1 || row >= morning + afternoon - evening - 1)
        return false;
    if (!InUse(row, day) || !InUse(row + 1, day))
        return false;
    const ClassCell& first = cells[row][day];
    const ClassCell& second = cells[row + 1][day];
    if (!first.IsEmpty() || !second.IsEmpty())
        return false;
    const CClassCourse* course = courses.FindCourse(subject);
    if (!course || course->lessonsPerWeek - CountSubject(subject) < 2)
        return false;
    PlacementCandidates candidates;
    for (const ClassCell* cell : {&first, &second}) {
        ListCandidates(*cell, PlacementMode::ByHand, candidates);
        for (const PlacementCandidate& candidate : candidates)
            if (!IsAllowed(candidate.verdict) && candidate.course->subject == subject)
                return false;
    }
    return true;
}

int CClassTable::PlaceDoubleLesson(CSchool& school, const std::string& subject, int day)
{
    if (morning - early < 4)
        return -1;
    const int a = early;
    const int b = early + 2;
    const auto doubles = [this](int row) {
        int count = 0;
        for (int d = 0; d < days && d < kMaxDays; ++d)
            count += cells[row][d].doubleLesson ? 1 : 0;
        return count;
    };
    int best = -1;
    if (CanStartDoubleLesson(subject, {a, day}))
        best = a;
    // The later pair when only it fits, or when both fit and it has been
    // used less: double lessons do not all pile up in the first periods.
    if (CanStartDoubleLesson(subject, {b, day}) && (best < 0 || doubles(b) < doubles(a)))
        best = b;
    if (best < 0)
        return -1;
    for (int r = best; r <= best + 1; ++r) {
        ClassCell& cell = cells[r][day];
        school.SetCell(cell, subject, cell.Locked());
        cell.doubleLesson = 1;
    }
    return best;
}
