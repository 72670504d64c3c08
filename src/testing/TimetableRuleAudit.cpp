// The lesson rules counted from the cells alone. Written apart from LessonRuleCheck on
// purpose: the two agree on every timetable or one of them is wrong.
#include <algorithm>
#include <map>

#include "ClassTable.h"
#include "TimetableAudit.h"

namespace {

// Bounds of the regular rows shared by every rule count; the self-study rows lie outside
// first..end.
struct Rows {
    int first = 0;     // the first regular row
    int noon = 0;      // the first afternoon row
    int end = 0;       // one past the last regular row
};

// E.g. 1 early row, 5 morning, 4 afternoon and 1 evening row give first 1, noon 5 and end 8, so
// rows 1-7 are regular and rows 5-7 are the afternoon.
Rows RegularRows(const CSchool& school)
{
    return {school.earlyStudyCount, school.morningLessons,
            school.morningLessons + school.afternoonLessons - school.eveningStudyCount};
}

// Visits only the classes the rule marks; the loops are also clamped to the bounds of
// rule.classes, so a larger school is never indexed past them.
template <typename Visit> void ForEachClassIn(const CSchool& school, const LessonRule& rule, Visit visit)
{
    for (int g = 0; g < school.gradeCount && g < sked::kMaxGrades; ++g)
        for (int c = 0; c < school.ClassCount(g) && c < sked::kMaxClassesPerGrade; ++c)
            if (const CClassTable* table = school.ClassTable(g, c);
                table && rule.classes[static_cast<size_t>(g)][static_cast<size_t>(c)])
                visit(*table);
}

bool Names(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Whether the class has the subject in rows side by side of one half of that day.
bool HasDouble(const CSchool& school, const CClassTable& table, const std::string& subject, int day)
{
    const Rows rows = RegularRows(school);
    // The inner loop stops one row early, so the last row of a half can only be the second of a
    // pair, and a pair never spans noon.
    for (int half = 0; half < 2; ++half) {
        const int first = half == 0 ? rows.first : rows.noon;
        const int end = half == 0 ? rows.noon : rows.end;
        for (int row = first; row + 1 < end; ++row)
            if (table.Cell(row, day).Lesson() == subject && table.Cell(row + 1, day).Lesson() == subject)
                return true;
    }
    return false;
}

int MissingDoubles(const CSchool& school, const LessonRule& rule)
{
    int missing = 0;
    ForEachClassIn(school, rule, [&](const CClassTable& table) {
        for (const std::string& course : rule.courses) {
            // A class without the course owes no doubles for it.
            if (table.courses.LessonsPerWeek(course) <= 0)
                continue;
            int days = 0;
            for (int day = 0; day < school.daysPerWeek; ++day)
                days += HasDouble(school, table, course, day) ? 1 : 0;
            // A day counts once however many doubles it holds; e.g. rule.count 2 with doubles on
            // only one day adds 1.
            missing += std::max(0, rule.count - days);
        }
    });
    return missing;
}

int CrowdedClasses(const CSchool& school, const LessonRule& rule)
{
    const Rows rows = RegularRows(school);
    int over = 0;
    // For each time slot, counts the marked classes having any rule course then; e.g. a limit of 2
    // with 5 classes at 体育 in one row adds 3.
    for (int day = 0; day < school.daysPerWeek; ++day)
        for (int row = rows.first; row < rows.end; ++row) {
            int classes = 0;
            ForEachClassIn(school, rule, [&](const CClassTable& table) {
                classes += Names(rule.courses, table.Cell(row, day).Lesson()) ? 1 : 0;
            });
            over += std::max(0, classes - rule.count);
        }
    return over;
}

int AfternoonLessons(const CSchool& school, const LessonRule& rule)
{
    const Rows rows = RegularRows(school);
    int late = 0;
    // Every rule-course lesson in an afternoon regular row of a marked class adds one.
    ForEachClassIn(school, rule, [&](const CClassTable& table) {
        for (int day = 0; day < school.daysPerWeek; ++day)
            for (int row = rows.noon; row < rows.end; ++row)
                late += Names(rule.courses, table.Cell(row, day).Lesson()) ? 1 : 0;
    });
    return late;
}

// Per teacher bound by the rule: [day][row] the classes they teach then, regular rows only.
using TeacherWeek = std::vector<std::vector<int>>;

std::vector<TeacherWeek> TeacherWeeks(const CSchool& school, const LessonRule& rule)
{
    const Rows rows = RegularRows(school);
    std::map<std::string, TeacherWeek> weeks;
    // Every class is scanned, not only the marked ones, because this rule binds teachers, either
    // all of them or those in its teacher set.
    for (int g = 0; g < school.gradeCount; ++g)
        for (int c = 0; c < school.ClassCount(g); ++c)
            if (const CClassTable* table = school.ClassTable(g, c))
                for (int day = 0; day < school.daysPerWeek; ++day)
                    for (int row = rows.first; row < rows.end; ++row) {
                        const ClassCell& cell = table->Cell(row, day);
                        const std::string& teacher = cell.Teacher();
                        if (cell.IsEmpty() || teacher.empty() || teacher == "专门人" ||
                            !(rule.everyTeacher || rule.teachers.contains(teacher)))
                            continue;
                        TeacherWeek& week = weeks[teacher];
                        // Resizing only grows the week, on the teacher's first cell; each day's
                        // rows are sized up to end so a row number indexes them directly, and the
                        // self-study rows stay 0.
                        week.resize(static_cast<size_t>(school.daysPerWeek),
                                    std::vector<int>(static_cast<size_t>(rows.end), 0));
                        // FullDays sums these counts, so two classes at once count as two lessons,
                        // while LongRuns only asks whether a row is busy.
                        ++week[static_cast<size_t>(day)][static_cast<size_t>(row)];
                    }
    std::vector<TeacherWeek> result;
    // The teacher names are dropped because the counts need only the weeks.
    for (auto& [teacher, week] : weeks)
        result.push_back(std::move(week));
    return result;
}

int FullDays(const CSchool& school, const LessonRule& rule)
{
    int over = 0;
    for (const TeacherWeek& week : TeacherWeeks(school, rule))
        for (const std::vector<int>& day : week) {
            int lessons = 0;
            for (int count : day)
                lessons += count;
            // E.g. a limit of 4 with 6 lessons on one day adds 2.
            over += std::max(0, lessons - rule.count);
        }
    return over;
}

int LongRuns(const CSchool& school, const LessonRule& rule)
{
    const Rows rows = RegularRows(school);
    int over = 0;
    for (const TeacherWeek& week : TeacherWeeks(school, rule))
        for (const std::vector<int>& day : week) {
            int run = 0;
            // The loop runs one past end so that a run reaching the last row is still closed and
            // counted.
            for (int row = rows.first; row <= rows.end; ++row) {
                const bool busy = row < rows.end && day[static_cast<size_t>(row)] > 0;
                // E.g. a limit of 2 with busy rows 2, 3 and 4 before noon gives a run of 3, closed
                // at row 5, which adds 1.
                if (busy && row != rows.noon) {
                    ++run;
                    continue;
                }
                over += std::max(0, run - rule.count);
                run = busy ? 1 : 0;  // the noon break ends a run; an afternoon one may start there
            }
        }
    return over;
}

// Each kind maps to its own count; a kind outside the switch gives 0.
int Breaches(const CSchool& school, const LessonRule& rule)
{
    switch (rule.kind) {
    case LessonRuleKind::Double:
        return MissingDoubles(school, rule);
    case LessonRuleKind::AtOnce:
        return CrowdedClasses(school, rule);
    case LessonRuleKind::TeacherDay:
        return FullDays(school, rule);
    case LessonRuleKind::TeacherRun:
        return LongRuns(school, rule);
    case LessonRuleKind::Morning:
        return AfternoonLessons(school, rule);
    }
    return 0;
}

}  // namespace

std::vector<int> LessonRuleBreaches(const CSchool& school)
{
    std::vector<int> breaches;
    // One count per rule in rule order, so index i matches school.lessonRules.rules[i].
    for (const LessonRule& rule : school.lessonRules.rules)
        breaches.push_back(Breaches(school, rule));
    return breaches;
}

std::vector<std::string> RequiredRuleBreaks(const CSchool& school)
{
    std::vector<std::string> breaks;
    const std::vector<int> breaches = LessonRuleBreaches(school);
    for (size_t i = 0; i < breaches.size(); ++i) {
        const LessonRule& rule = school.lessonRules.rules[i];
        // Only required rules with a breach give a text; rules that are not required show only in
        // the counts, and an empty courseText leaves out its space.
        if (rule.required && breaches[i] > 0)
            breaks.push_back("排课规则第" + std::to_string(rule.sheetRow) + "行 " + LessonRuleWord(rule.kind) + " " +
                             rule.scopeText + (rule.courseText.empty() ? "" : " " + rule.courseText) + " 违反" +
                             std::to_string(breaches[i]));
    }
    return breaks;
}
