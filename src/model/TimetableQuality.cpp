#include "TimetableQuality.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "School.h"
#include "SchoolRules.h"
#include "Text.h"

namespace {

template <typename Visit> void ForEachClass(const CSchool& school, int grade, Visit visit)
{
    for (int g = 0; g < school.gradeCount && g < sked::kMaxGrades; ++g)
        for (int c = 0; c < school.ClassCount(g) && c < sked::kMaxClassesPerGrade; ++c)
            if (const CClassTable* table = school.ClassTable(g, c); table && (grade < 0 || g == grade))
                visit(*table);
}

int LastRegularRow(const CClassTable& table)
{
    return table.morning + table.afternoon - table.evening - 1;
}

// The regular rows of the day holding the subject, top down.
std::vector<int> RowsOf(const CClassTable& table, const std::string& subject, int day)
{
    std::vector<int> rows;
    for (int row = table.early; row <= LastRegularRow(table) && row < CClassTable::kMaxRows; ++row)
        if (table.Cell(row, day).Lesson() == subject)
            rows.push_back(row);
    return rows;
}

void CountRepeats(const CClassTable& table, TimetableQuality& quality)
{
    for (const auto& course : table.courses.courses) {
        if (course->IsSelfStudy() || table.courses.FindCourse(course->subject) != course.get())
            continue;
        for (int day = 0; day < table.days && day < CClassTable::kMaxDays; ++day) {
            const std::vector<int> rows = RowsOf(table, course->subject, day);
            if (rows.size() < 2)
                continue;
            quality.sameDayRepeats += static_cast<int>(rows.size()) - 1;
            const bool isDouble = rows.size() == 2 && rows[1] == rows[0] + 1 && rows[0] != table.morning - 1;
            quality.splitRepeats += isDouble ? 0 : 1;
        }
    }
}

bool IsOwnTeacher(const std::string& teacher)
{
    return !teacher.empty() && teacher != sked::kOutsidePerson;
}

// A lesson has a progress conflict when its class had more lessons of the subject before it
// than a parallel class of the same teacher, in the teacher's first assignment of the grade
// and subject (as the placement check compares them).
bool HasProgressConflict(const CSchool& school, const CClassTable& table, const ClassCell& cell)
{
    const CClassCourse* course = table.courses.FindCourse(cell.Lesson());
    if (!course || !course->HasOwnTeacher() || course->IsSelfStudy() || course->lessonsPerWeek <= 1)
        return false;
    const std::vector<CClassTable*>* classes =
        sked::rules::ParallelClasses(school, course->teacher, table.GradeName(), course->subject);
    if (!classes)
        return false;
    const int mine = table.CountBefore(course->subject, cell.day, cell.period);
    for (const CClassTable* other : *classes)
        if (other && other != &table && mine > other->CountBefore(course->subject, cell.day, cell.period))
            return true;
    return false;
}

}  // namespace

TimetableQuality MeasureQuality(const CSchool& school, int grade)
{
    TimetableQuality quality;
    std::set<std::pair<std::string, int>> noonTeachers;
    ForEachClass(school, grade, [&](const CClassTable& table) {
        CountRepeats(table, quality);
        const int noon = table.morning - 1;
        const bool noonRegular = noon >= table.early && noon + 1 <= LastRegularRow(table);
        for (int day = 0; day < table.days && day < CClassTable::kMaxDays; ++day) {
            for (int row = table.early; row <= LastRegularRow(table) && row < CClassTable::kMaxRows; ++row) {
                const ClassCell& cell = table.Cell(row, day);
                if (!cell.IsEmpty() && HasProgressConflict(school, table, cell))
                    ++quality.progressConflicts;
            }
            if (!noonRegular)
                continue;
            for (int row : {noon, noon + 1}) {
                const std::string& teacher = table.Cell(row, day).Teacher();
                const int other = *sked::rules::NoonNeighbour(table.morning, row);
                if (IsOwnTeacher(teacher) && school.IsTeacherBusy(teacher, day, other))
                    noonTeachers.emplace(teacher, day);
            }
        }
    });
    quality.noonWarnings = static_cast<int>(noonTeachers.size());
    return quality;
}
