#include "TimetableQuality.h"

#include <algorithm>
#include <tuple>

#include "ClassTable.h"
#include "CompletionProblem.h"
#include "CompletionState.h"
#include "LessonRuleCheck.h"
#include "School.h"

namespace {

// The worst first: lessons left, then the rules in their order, idle periods last.
auto Badness(const TimetableQuality& q)
{
    return std::make_tuple(q.lessonsLeft, q.splitRepeats, q.sameDayRepeats - q.sameDayBound, q.noonWarnings,
                           q.progressConflicts, q.idlePeriods);
}

void SortWorstFirst(std::vector<QualityReport::Entry>& entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return Badness(a.figures) > Badness(b.figures); });
}

// A rule of the classes concerns a grade when it binds one of them; the teachers' rules concern
// every grade.
bool Concerns(const CSchool& school, const LessonRule& rule, int grade)
{
    if (grade < 0 || rule.IsTeacherRule())
        return true;
    for (int c = 0; c < school.ClassCount(grade); ++c)
        if (rule.BindsClass(grade, c))
            return true;
    return false;
}

}  // namespace

// Counted by the completion's own rules over the lessons as the cells hold them, so the
// figures cannot count otherwise than the search costs.
TimetableQuality MeasureQuality(const CSchool& school, int grade)
{
    const CCompletionProblem problem(school, grade);
    return CCompletionState(problem, CCompletionState::Start::AsInCells).Reported();
}

QualityReport ReportQuality(const CSchool& school, int grade)
{
    const CCompletionProblem problem(school, grade);
    const CCompletionState state(problem, CCompletionState::Start::AsInCells);
    RuleTally tally(problem.classes.size(), static_cast<size_t>(problem.TeacherCount()));
    state.Report(tally);
    QualityReport report;
    report.total = tally.total;
    for (size_t k = 0; k < problem.classes.size(); ++k)
        report.classes.push_back({problem.classes[k].table->ClassName(), tally.classes[k]});
    for (size_t t = 0; t < problem.teacherNames.size(); ++t)
        report.teachers.push_back({problem.teacherNames[t], tally.teachers[t]});
    SortWorstFirst(report.classes);
    SortWorstFirst(report.teachers);
    const std::vector<int> broken = sked::lesson_rules::BreachesPerRule(school, grade);
    for (size_t k = 0; k < broken.size(); ++k)
        if (Concerns(school, school.lessonRules.rules[k], grade))
            report.rules.push_back({&school.lessonRules.rules[k], broken[k]});
    return report;
}
