/*
 * Finds hard-rule breaks straight from the cells. TeacherClashesAt groups one time's non-empty
 * cells by teacher across every grade and class and keeps the groups that clash. MisplacedLessons
 * walks one class's days and rows and checks each lesson against the class's courses, the row kind
 * and the time rules.
 */
#include "TimetableProblems.h"

#include <algorithm>

#include "ClassTable.h"
#include "School.h"
#include "Text.h"

namespace {

// The cells of each real teacher at one time, teachers in order of their first class.
std::vector<TeacherClash> TeachersAt(const CSchool& school, int row, int day)
{
    std::vector<TeacherClash> teachers;
    // Grades, then classes, in order, so both each teacher's cells and the order of teachers
    // follow class order.
    for (int g = 0; g < school.gradeCount; ++g)
        for (int c = 0; c < school.ClassCount(g); ++c) {
            const CClassTable* table = school.ClassTable(g, c);
            if (!table || !table->InUse(row, day))
                continue;
            const ClassCell& cell = table->Cell(row, day);
            const std::string& name = cell.Teacher();
            if (cell.IsEmpty() || name.empty() || name == sked::kOutsidePerson)
                continue;
            // A linear search keeps teachers in the order they were first seen.
            auto it = std::find_if(teachers.begin(), teachers.end(), [&](const auto& t) { return t.teacher == name; });
            if (it == teachers.end())
                it = teachers.insert(teachers.end(), TeacherClash{name, {}});
            it->cells.push_back(&cell);
        }
    return teachers;
}

// One lesson that is not supervised self-study in its row is enough to
// clash, as the placement check sees it.
bool Clashes(const TeacherClash& at, const std::string& label)
{
    // For example, 早读 in two classes in an early row does not clash, but one 早读 beside a math
    // lesson of the same teacher does.
    return at.cells.size() >= 2 && std::any_of(at.cells.begin(), at.cells.end(), [&](const ClassCell* cell) {
               return !sked::IsSupervisedStudy(cell->Lesson(), label);
           });
}

}  // namespace

std::vector<TeacherClash> TeacherClashesAt(const CSchool& school, int row, int day)
{
    std::vector<TeacherClash> clashes;
    // A row without a label gives no clashes.
    if (row < 0 || row >= static_cast<int>(school.periodLabels.size()))
        return clashes;
    const std::string& label = school.periodLabels[static_cast<size_t>(row)];
    // Clashing groups are moved out of the temporary list instead of copied.
    for (TeacherClash& at : TeachersAt(school, row, day))
        if (Clashes(at, label))
            clashes.push_back(std::move(at));
    return clashes;
}

std::vector<MisplacedLesson> MisplacedLessons(const CClassTable& table)
{
    std::vector<MisplacedLesson> misplaced;
    // Days form the outer loop, so faults are listed day by day, each day row by row.
    for (int day = 0; day < table.days && day < CClassTable::kMaxDays; ++day)
        for (int row = 0; row < table.PeriodCount() && row < CClassTable::kMaxRows; ++row) {
            const ClassCell& cell = table.Cell(row, day);
            if (cell.IsEmpty())
                continue;
            // The three checks are independent, so one cell may appear up to three times, once per
            // fault.
            if (!table.courses.FindCourse(cell.Lesson()))
                misplaced.push_back({&cell, LessonFault::NotACourse});
            if (!sked::FitsRow(cell.Lesson(), table.PeriodLabel(row)))
                misplaced.push_back({&cell, LessonFault::WrongRow});
            // Any rule index of 0 or more marks the lesson as excluded; the check is skipped when
            // the table has no document.
            if (table.document && table.document->timeRules.FindRule(cell.Lesson(), cell) >= 0)
                misplaced.push_back({&cell, LessonFault::TimeExcluded});
        }
    return misplaced;
}
