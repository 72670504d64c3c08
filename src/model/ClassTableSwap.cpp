// Swap advice for adjusting a finished timetable: how good each exchange of
// the chosen lesson with another cell of the same class would be.
#include "ClassTable.h"
#include "LessonRuleCheck.h"
#include "School.h"
#include "SchoolRules.h"
#include "SwapMarks.h"
#include "Text.h"

namespace {

constexpr int kGood = 20;
constexpr int kPoor = 5;
constexpr int kImpossible = -1;
constexpr int kGoodFrom = 10;     // both sides at least this: "√"
constexpr int kPossibleFrom = 0;  // both sides at least this: "≈"

}  // namespace

// Two cells of the table imagined with their lessons exchanged. Each side
// names a cell and the lesson and teacher it would hold; every count the
// score takes is the table's real one, corrected at these two cells.
struct CClassTable::Exchange {
    struct Side {
        const ClassCell* cell = nullptr;
        const std::string* lesson = nullptr;
        const std::string* teacher = nullptr;
    };
    std::array<Side, 2> sides{};
};

int CClassTable::SwapScore(const ClassCell& cell) const
{
    return ScoreAt(cell, cell.Lesson(), cell.Teacher(), Exchange{});
}

int CClassTable::ScoreAt(const ClassCell& cell, const std::string& lesson, const std::string& teacher,
                         const Exchange& exchange) const
{
    if (lesson.empty())
        return kGood;
    const std::string& label = PeriodLabel(cell.period);
    if (!sked::FitsRow(lesson, label))
        return kImpossible;

    // The cell itself is the only one of this table the query discounts, so
    // the exchange does not change the answer.
    if (document && !teacher.empty() && teacher != sked::kOutsidePerson && !sked::IsSupervisedStudy(lesson, label) &&
        document->IsTeacherBusyElsewhere(teacher, cell.Pos(), this))
        return kImpossible;
    if (BreaksLessonRule(cell, lesson, teacher, exchange))
        return kImpossible;

    if (const std::optional<int> across = sked::rules::NoonNeighbour(morning, cell.period);
        document && across && document->InUse({*across, cell.day})) {
        int busy = document->occupancy.Count(teacher, *across, cell.day);
        for (const Exchange::Side& side : exchange.sides)
            if (side.cell && side.cell->period == *across && side.cell->day == cell.day)
                busy += (*side.teacher == teacher ? 1 : 0) - (side.cell->Teacher() == teacher ? 1 : 0);
        if (busy > 0)
            return kPoor;  // the teacher would teach through the noon break
    }

    int sameDay = 0;
    for (int r = 0; r < PeriodCount() && r < kMaxRows; ++r)
        sameDay += cells[r][cell.day].Lesson() == lesson ? 1 : 0;
    for (const Exchange::Side& side : exchange.sides)
        if (side.cell && side.cell->day == cell.day && side.cell->period < PeriodCount() &&
            side.cell->period < kMaxRows)
            sameDay += (*side.lesson == lesson ? 1 : 0) - (side.cell->Lesson() == lesson ? 1 : 0);
    if (sameDay >= 2)
        return kPoor;

    int sameRow = 0;
    for (int d = 0; d < days && d < kMaxDays; ++d)
        sameRow += cells[cell.period][d].Lesson() == lesson ? 1 : 0;
    for (const Exchange::Side& side : exchange.sides)
        if (side.cell && side.cell->period == cell.period && side.cell->day < days && side.cell->day < kMaxDays)
            sameRow += (*side.lesson == lesson ? 1 : 0) - (side.cell->Lesson() == lesson ? 1 : 0);
    if (sameRow >= 4)
        return kPoor;
    return kGood;
}

// A "必须" lesson rule the exchange would break at this cell: a crowded
// room, a teacher's full day or too long a run.
bool CClassTable::BreaksLessonRule(const ClassCell& cell, const std::string& lesson, const std::string& teacher,
                                   const Exchange& exchange) const
{
    if (!document || !document->lessonRules.AnyRequired() || !exchange.sides[0].cell)
        return false;
    std::array<sked::lesson_rules::ChangedCell, 2> changes{};
    for (size_t k = 0; k < changes.size(); ++k)
        changes[k] = {exchange.sides[k].cell, exchange.sides[k].lesson, exchange.sides[k].teacher};
    return sked::lesson_rules::BrokenRule(*document, cell, lesson, teacher, changes) != nullptr;
}

sked::SwapMarks CClassTable::SwapTargets(const ClassCell& chosen) const
{
    sked::SwapMarks result;
    result.table = this;
    result.row = chosen.period;
    result.day = chosen.day;
    result.marks[static_cast<size_t>(chosen.period)][static_cast<size_t>(chosen.day)] = sked::SwapMark::Chosen;
    const std::string& moved = chosen.Lesson();
    // A lesson placed in a cell takes the teacher the class's courses give it.
    const std::string& movedTeacher = courses.TeacherOf(moved);
    for (int r = 0; r < PeriodCount() && r < kMaxRows; ++r)
        for (int d = 0; d < days && d < kMaxDays; ++d) {
            const ClassCell& target = cells[r][d];
            const std::string& other = target.Lesson();
            if (&target == &chosen || other == moved || target.Locked())
                continue;  // exchanging equal lessons is pointless; locked ones stay
            const std::string& otherTeacher = courses.TeacherOf(other);
            Exchange exchange;
            exchange.sides[0] = {&chosen, &other, &otherTeacher};
            exchange.sides[1] = {&target, &moved, &movedTeacher};
            const int movedThere = ScoreAt(target, moved, movedTeacher, exchange);
            const int cameHere = ScoreAt(chosen, other, otherTeacher, exchange);
            if (movedThere < kPossibleFrom || cameHere < kPossibleFrom)
                continue;
            result.marks[static_cast<size_t>(r)][static_cast<size_t>(d)] =
                movedThere < kGoodFrom || cameHere < kGoodFrom ? sked::SwapMark::Possible : sked::SwapMark::Good;
        }
    return result;
}
