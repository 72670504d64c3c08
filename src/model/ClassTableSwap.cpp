// Swap advice for adjusting a finished timetable: how good each exchange of
// the chosen lesson with another cell of the same class would be.
#include "ClassTable.h"
#include "School.h"
#include "SchoolRules.h"
#include "Text.h"

namespace {

constexpr int kGood = 20;
constexpr int kPoor = 5;
constexpr int kImpossible = -1;
constexpr int kGoodFrom = 10;   // both sides at least this: "√"
constexpr int kPossibleFrom = 0;  // both sides at least this: "≈"

}  // namespace

int CClassTable::SwapScore(const ClassCell& cell) const
{
    const std::string& lesson = cell.Lesson();
    if (lesson.empty())
        return kGood;
    const std::string& label = PeriodLabel(cell.period);
    if (!sked::FitsRow(lesson, label))
        return kImpossible;

    const std::string& teacher = cell.Teacher();
    if (document && !teacher.empty() && teacher != sked::kOutsidePerson && !sked::IsSupervisedStudy(lesson, label) &&
        document->IsTeacherBusyElsewhere(teacher, cell.day, cell.period, this))
        return kImpossible;

    if (const std::optional<int> across = sked::rules::NoonNeighbour(morning, cell.period);
        document && across && document->IsTeacherBusy(teacher, cell.day, *across))
        return kPoor;  // the teacher would teach through the noon break

    int sameDay = 0;
    for (int r = 0; r < PeriodCount() && r < kMaxRows; ++r)
        sameDay += cells[r][cell.day].Lesson() == lesson ? 1 : 0;
    if (sameDay >= 2)
        return kPoor;

    int sameRow = 0;
    for (int d = 0; d < days && d < kMaxDays; ++d)
        sameRow += cells[cell.period][d].Lesson() == lesson ? 1 : 0;
    if (sameRow >= 4)
        return kPoor;
    return kGood;
}

int CClassTable::MarkSwapTargets(ClassCell& chosen)
{
    chosen.mark = "★";
    const std::string moved = chosen.Lesson();
    for (int r = 0; r < PeriodCount() && r < kMaxRows; ++r)
        for (int d = 0; d < days && d < kMaxDays; ++d) {
            ClassCell& target = cells[r][d];
            if (&target == &chosen)
                continue;
            const std::string other = target.Lesson();
            if (other == moved || target.locked) {
                target.mark.clear();  // exchanging equal lessons is pointless; locked ones stay
                continue;
            }
            // Try the exchange through SetLesson, so the teachers and the
            // occupancy index follow the lessons, and put both back.
            chosen.SetLesson(other);
            target.SetLesson(moved);
            const int movedThere = SwapScore(target);
            const int cameHere = SwapScore(chosen);
            chosen.SetLesson(moved);
            target.SetLesson(other);
            if (movedThere < kPossibleFrom || cameHere < kPossibleFrom)
                target.mark.clear();
            else if (movedThere < kGoodFrom || cameHere < kGoodFrom)
                target.mark = "≈";
            else
                target.mark = "√";
        }
    return 1;
}

int CClassTable::ClearMarks()
{
    for (int r = 0; r < PeriodCount() && r < kMaxRows; ++r)
        for (int d = 0; d < days && d < kMaxDays; ++d)
            cells[r][d].mark.clear();
    return 1;
}
