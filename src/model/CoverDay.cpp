/*
 * Gives the view of one term day: the weekly timetable with the record's changes for that day
 * applied. The constructor keeps every change with an end on the day. For each affected row it
 * records a per-teacher delta: the weekly teacher loses a lesson and the teacher the change puts
 * in gains one. `TeacherCount` adds these deltas to the school's weekly occupancy. `Lesson`
 * resolves what a class has in a row, preferring a change over the weekly cell.
 */
#include "CoverDay.h"

#include "LessonRuleCheck.h"
#include "School.h"

namespace {

const ClassCell* WeeklyCell(const CSchool& school, const ClassSlot& slot)
{
    const CClassTable* table = school.ClassTable(slot.grade, slot.classIndex);
    if (!table || !table->InUse(slot.at.row, slot.at.day.day))
        return nullptr;
    return &table->Cell(slot.at.row, slot.at.day.day);
}

// What the change puts into one of its slots.
DayLesson ChangedLesson(const CoverChange& change, const TermSlot& at)
{
    // At the `swapWith` end of an exchange, the absent teacher gives their own subject. At the
    // lesson's end, the kind decides who teaches what.
    if (change.kind == CoverKind::Exchange && at == change.swapWith)
        return {change.subject, change.absent, &change};
    switch (change.kind) {
    case CoverKind::Substitute:
        return {change.subject, change.by, &change};
    case CoverKind::Exchange:
        return {change.swapSubject, change.by, &change};
    case CoverKind::SelfStudy:
        return {CoverKindWord(CoverKind::SelfStudy), change.by, &change};
    }
    return {};
}

}  // namespace

CCoverDay::CCoverDay(const CSchool& school, const CCoverRecord& record, TermDay day) : school(school), day(day)
{
    for (const CoverChange& change : record.Changes()) {
        const bool lessonToday = change.lesson.at.day == day;
        // An exchange can span two days. Each day counts only the end that falls on it, and a
        // same-day exchange counts both ends.
        const bool swapToday = change.kind == CoverKind::Exchange && change.swapWith.day == day;
        if (!lessonToday && !swapToday)
            continue;
        dayChanges.push_back(&change);
        if (lessonToday)
            Count(change, change.lesson.at);
        if (swapToday)
            Count(change, change.swapWith);
    }
}

void CCoverDay::Count(const CoverChange& change, const TermSlot& at)
{
    const int row = at.row;
    // Rows outside `sked::kMaxPeriodRows` are ignored because the delta arrays have that length.
    if (row < 0 || row >= sked::kMaxPeriodRows)
        return;
    const ClassSlot slot{at, change.lesson.grade, change.lesson.classIndex};
    // For a substitution in row 3, the absent teacher gets −1 and the substitute +1 in row 3.
    // Added to weekly occupancy, this frees the one and busies the other.
    if (const ClassCell* cell = WeeklyCell(school, slot); cell && !cell->Teacher().empty())
        --delta[cell->Teacher()][static_cast<size_t>(row)];
    if (const DayLesson now = ChangedLesson(change, at); !now.teacher.empty())
        ++delta[now.teacher][static_cast<size_t>(row)];
}

const CoverChange* CCoverDay::ChangeAt(const ClassSlot& slot) const
{
    // The first change in record order that takes the slot wins.
    for (const CoverChange* change : dayChanges)
        if (change->Takes(slot))
            return change;
    return nullptr;
}

DayLesson CCoverDay::Lesson(int grade, int classIndex, int row) const
{
    const ClassSlot slot{{day, row}, grade, classIndex};
    if (const CoverChange* change = ChangeAt(slot))
        return ChangedLesson(*change, slot.at);
    const ClassCell* cell = WeeklyCell(school, slot);
    if (!cell)
        return {};
    return {cell->Lesson(), cell->Teacher(), nullptr};
}

int CCoverDay::TeacherCount(const std::string& teacher, int row) const
{
    if (row < 0 || row >= sked::kMaxPeriodRows || day.day < 0 || day.day >= sked::kMaxDays)
        return 0;
    // Out-of-range rows or days give 0 rather than reading outside the arrays.
    int count = school.occupancy.Count(teacher, row, day.day);
    if (const auto found = delta.find(teacher); found != delta.end())
        count += found->second[static_cast<size_t>(row)];
    return count;
}

int CCoverDay::TeacherLessons(const std::string& teacher) const
{
    int count = 0;
    // Only regular rows are summed, which is the count `OverDayLimit` compares with a rule's
    // limit.
    for (int row = 0; row < school.PeriodCount(); ++row)
        if (sked::lesson_rules::IsRegularRow(school, row))
            count += TeacherCount(teacher, row);
    return count;
}
