/*
 * Measures a timetable against the school's lesson rules, either as the cells stand or with a span
 * of changed cells laid over them. The shared helpers read lessons and teacher counts through
 * those changes, so the placement check (BrokenRule) and the swap advice can ask what a change
 * would do without touching the tables. BreachFinder walks every rule of the sheet over one grade
 * and its teachers and keeps each positive shortfall or excess as a LessonRuleBreach, which
 * BreachesPerRule sums and BreachText words. Regular rows lie between early and evening self-study
 * and split into a morning and an afternoon half that no run or double lesson crosses.
 */
#include "LessonRuleCheck.h"

#include <algorithm>
#include <set>

#include "ClassTable.h"
#include "School.h"
#include "Text.h"

namespace sked::lesson_rules {
namespace {

// A linear scan over the changes: when two changes name the same cell, the first one wins, and
// changes with a null cell are skipped.
const ChangedCell* ChangeAt(Changes changes, const CClassTable* table, int row, int day)
{
    for (const ChangedCell& change : changes)
        if (change.cell && change.cell->table == table && change.cell->period == row && change.cell->day == day)
            return &change;
    return nullptr;
}

// The lesson the class cell would show once the changes are applied, otherwise the stored lesson.
const std::string& LessonAt(const CClassTable& table, int row, int day, Changes changes)
{
    if (const ChangedCell* change = ChangeAt(changes, &table, row, day))
        return *change->lesson;
    return table.Cell(row, day).Lesson();
}

// Cells of the school where the teacher teaches at that time, the changes made.
int TeacherCount(const CSchool& school, const std::string& teacher, int row, int day, Changes changes)
{
    // Starts from the stored occupancy and adjusts for each changed cell at that time in any
    // class: plus one when the change puts the teacher there, minus one when it replaces a lesson
    // the teacher holds now. Example: occupancy 1 and a change moving her into a second class at
    // that time gives 2, a clash.
    int count = school.occupancy.Count(teacher, row, day);
    for (const ChangedCell& change : changes)
        if (change.cell && change.cell->period == row && change.cell->day == day)
            count += (*change.teacher == teacher ? 1 : 0) - (change.cell->Teacher() == teacher ? 1 : 0);
    return count;
}

// Rows from earlyStudyCount up to this index hold regular lessons; the evening self-study rows
// come after it.
int EndOfRegularRows(const CSchool& school)
{
    return school.morningLessons + school.afternoonLessons - school.eveningStudyCount;
}

std::string SlotName(const CSchool& school, int row, int day)
{
    // Uses the sheet's period label when there is one, else the 1-based row number: row 2 with no
    // label reads as the third period of that day.
    const std::string label = row < static_cast<int>(school.periodLabels.size())
                                  ? school.periodLabels[static_cast<size_t>(row)]
                                  : std::to_string(row + 1);
    return std::string(sked::kDayNames[static_cast<size_t>(day)]) + "第" + label + "节";
}

// The teachers of the measured classes, in name order.
std::set<std::string> TeachersOf(const CSchool& school, int grade)
{
    // Only courses with their own teacher that are not self-study count; the set drops repeats and
    // keeps names in order.
    std::set<std::string> names;
    school.ForEachClass(grade, [&](int, int, const CClassTable& table) {
        for (const auto& course : table.courses.courses)
            if (course->HasOwnTeacher() && !course->IsSelfStudy())
                names.insert(course->teacher);
    });
    return names;
}

// Collects breaches for one grade (-1 for all) rule by rule; `found` is the result and is read
// after the Find calls.
class BreachFinder {
public:
    BreachFinder(const CSchool& school, int grade) : school(school), grade(grade), teachers(TeachersOf(school, grade))
    {}

    void Find(const LessonRule& rule)
    {
        switch (rule.kind) {
        case LessonRuleKind::Double:
            return FindDoubles(rule);
        case LessonRuleKind::AtOnce:
            return FindCrowds(rule);
        case LessonRuleKind::TeacherDay:
            return FindFullDays(rule);
        case LessonRuleKind::TeacherRun:
            return FindLongRuns(rule);
        case LessonRuleKind::Morning:
            return FindAfternoons(rule);
        }
    }

    std::vector<LessonRuleBreach> found;

private:
    // A zero or negative amount means the rule is kept there, so only positive amounts become
    // breaches.
    void Add(const LessonRule& rule, std::string where, int amount, const CClassTable* table = nullptr,
             const std::string& subject = {})
    {
        if (amount > 0)
            found.push_back({&rule, std::move(where), amount, table, subject});
    }

    void FindDoubles(const LessonRule& rule)
    {
        // The amount is the doubles still missing: a rule count of 2 with one day of double
        // lessons gives 1. Courses the class does not take are skipped.
        school.ForEachClass(grade, [&](int g, int c, const CClassTable& table) {
            if (!rule.BindsClass(g, c))
                return;
            for (const std::string& course : rule.courses)
                if (table.courses.LessonsPerWeek(course) > 0)
                    Add(rule, table.ClassName() + " " + course, rule.count - DoubleLessons(table, course), &table,
                        course);
        });
    }

    // A crowded time belongs to the grade measured only when one of its classes is in the crowd,
    // so a school-wide room is not counted once for every grade.
    void FindCrowds(const LessonRule& rule)
    {
        // Only regular rows are measured. The excess counts bound classes of every grade through
        // ClassesAtOnce, while InCrowd decides whether the measured grade has a share in it.
        for (int day = 0; day < school.daysPerWeek; ++day)
            for (int row = school.earlyStudyCount; row < EndOfRegularRows(school); ++row)
                if (InCrowd(rule, row, day))
                    Add(rule, SlotName(school, row, day), ClassesAtOnce(school, rule, {row, day}) - rule.count);
    }

    [[nodiscard]] bool InCrowd(const LessonRule& rule, int row, int day) const
    {
        bool found = false;
        school.ForEachClass(grade, [&](int g, int c, const CClassTable& table) {
            // True when any bound class of the measured grade has one of the rule's courses at
            // that time.
            found |= rule.BindsClass(g, c) && rule.NamesCourse(table.Cell(row, day).Lesson());
        });
        return found;
    }

    void FindFullDays(const LessonRule& rule)
    {
        // One possible breach per bound teacher per day: 6 lessons on a day against a limit of 4
        // reports 2.
        for (const std::string& teacher : teachers)
            if (rule.BindsTeacher(teacher))
                for (int day = 0; day < school.daysPerWeek; ++day)
                    Add(rule, teacher + " " + std::string(sked::kDayNames[static_cast<size_t>(day)]),
                        TeacherLessonsOnDay(school, teacher, day) - rule.count);
    }

    void FindLongRuns(const LessonRule& rule)
    {
        for (const std::string& teacher : teachers) {
            if (!rule.BindsTeacher(teacher))
                continue;
            for (int day = 0; day < school.daysPerWeek; ++day)
                for (int row = school.earlyStudyCount; row < EndOfRegularRows(school);) {
                    const int run = TeacherRunThrough(school, teacher, {row, day});
                    // A run of 5 against a limit of 3 reports 2.
                    if (run > rule.count)
                        Add(rule, teacher + " " + SlotName(school, row, day) + "起", run - rule.count);
                    // Jumping past the whole run means each run is met at its first row and
                    // reported once, named by that row; a free row advances by one.
                    row += std::max(run, 1);
                }
        }
    }

    void FindAfternoons(const LessonRule& rule)
    {
        school.ForEachClass(grade, [&](int g, int c, const CClassTable& table) {
            if (!rule.BindsClass(g, c))
                return;
            for (const std::string& course : rule.courses) {
                int late = 0;
                // Counts the course's lessons in the afternoon's regular rows over the week; each
                // one adds to the amount, as the rule wants them all in the morning.
                for (int day = 0; day < table.days && day < sked::kMaxDays; ++day)
                    for (int row = school.morningLessons; row < EndOfRegularRows(school); ++row)
                        late += table.Cell(row, day).Lesson() == course ? 1 : 0;
                Add(rule, table.ClassName() + " " + course, late, &table, course);
            }
        });
    }

    const CSchool& school;
    const int grade;
    const std::set<std::string> teachers;
};

}  // namespace

HalfDay HalfDayOf(const CSchool& school, int row)
{
    // Early and evening self-study rows get the empty range {row, row}, which IsRegularRow and
    // TeacherRunThrough take as not regular.
    if (row >= school.earlyStudyCount && row < school.morningLessons)
        return {school.earlyStudyCount, school.morningLessons};
    if (row >= school.morningLessons && row < EndOfRegularRows(school))
        return {school.morningLessons, EndOfRegularRows(school)};
    return {row, row};
}

bool IsRegularRow(const CSchool& school, int row)
{
    const HalfDay half = HalfDayOf(school, row);
    return half.first < half.end;
}

int ClassesAtOnce(const CSchool& school, const LessonRule& rule, sked::CellPos at, Changes changes)
{
    int count = 0;
    // -1 walks every grade, so a room limit counts classes school-wide even when one grade is
    // measured.
    school.ForEachClass(-1, [&](int g, int c, const CClassTable& table) {
        if (rule.BindsClass(g, c) && rule.NamesCourse(LessonAt(table, at.row, at.day, changes)))
            ++count;
    });
    return count;
}

int TeacherLessonsOnDay(const CSchool& school, const std::string& teacher, int day, Changes changes)
{
    int count = 0;
    // Only regular rows are summed, so self-study rows never add to the teacher's day.
    for (int row = school.earlyStudyCount; row < EndOfRegularRows(school); ++row)
        count += TeacherCount(school, teacher, row, day, changes);
    return count;
}

int TeacherRunThrough(const CSchool& school, const std::string& teacher, sked::CellPos at, Changes changes)
{
    const HalfDay half = HalfDayOf(school, at.row);
    const auto busy = [&](int row) { return TeacherCount(school, teacher, row, at.day, changes) > 0; };
    // 0 for a row outside both halves or when the teacher is free at `at`.
    if (half.first >= half.end || !busy(at.row))
        return 0;
    int first = at.row;
    // Extends backward and then forward while the teacher is busy, stopping at the half's bounds.
    // Example: half [1,5), busy rows 2 to 4, at row 3 gives first 2, end 5, a run of 3.
    while (first > half.first && busy(first - 1))
        --first;
    int end = at.row + 1;
    while (end < half.end && busy(end))
        ++end;
    return end - first;
}

int DoubleLessons(const CClassTable& table, const std::string& subject)
{
    // No owning school or an empty subject gives 0 doubles.
    if (!table.document || subject.empty())
        return 0;
    const CSchool& school = *table.document;
    int doubles = 0;
    for (int day = 0; day < table.days && day < sked::kMaxDays; ++day)
        for (int row = school.earlyStudyCount; row + 1 < EndOfRegularRows(school); ++row)
            if (row + 1 != school.morningLessons && table.Cell(row, day).Lesson() == subject &&
                table.Cell(row + 1, day).Lesson() == subject) {
                ++doubles;
                // At most one double is counted per day, so two pairs on one day still count as
                // one.
                break;
            }
    return doubles;
}

int TwinRow(const CClassTable& table, const std::string& subject, sked::CellPos at)
{
    if (!table.document)
        return -1;
    const CSchool& school = *table.document;
    const HalfDay half = HalfDayOf(school, at.row);
    int twin = -1;
    int others = 0;
    // Counts the day's other rows holding the subject; `twin` keeps the last one found.
    for (int row = school.earlyStudyCount; row < EndOfRegularRows(school); ++row)
        if (row != at.row && table.Cell(row, at.day).Lesson() == subject) {
            ++others;
            twin = row;
        }
    // Only a single other lesson that day, directly above or below and inside the same half,
    // counts. For a row outside both halves the half is empty, so the result is -1.
    const bool beside = (twin == at.row - 1 || twin == at.row + 1) && twin >= half.first && twin < half.end;
    return others == 1 && beside ? twin : -1;
}

const LessonRule* BrokenRule(const CSchool& school, const ClassCell& cell, const std::string& lesson,
                             const std::string& teacher, Changes changes)
{
    // A cell without a table or an empty lesson breaks nothing.
    if (!cell.table || lesson.empty())
        return nullptr;
    // Teacher rules look only at regular lessons in regular rows; the room rule applies whatever
    // the row or lesson.
    const bool regular = IsRegularRow(school, cell.period) && !sked::IsSelfStudy(lesson);
    const auto breaks = [&](const LessonRule& rule) {
        switch (rule.kind) {
        case LessonRuleKind::AtOnce:
            return rule.BindsClass(*cell.table) && rule.NamesCourse(lesson) &&
                   ClassesAtOnce(school, rule, cell.Pos(), changes) > rule.count;
        case LessonRuleKind::TeacherDay:
            return regular && rule.BindsTeacher(teacher) &&
                   TeacherLessonsOnDay(school, teacher, cell.day, changes) > rule.count;
        case LessonRuleKind::TeacherRun:
            return regular && rule.BindsTeacher(teacher) &&
                   TeacherRunThrough(school, teacher, cell.Pos(), changes) > rule.count;
        case LessonRuleKind::Double:
        case LessonRuleKind::Morning:
            break;
        }
        return false;
    };
    // Kinds in a fixed order, rules in sheet order within each kind, required ones only: the first
    // rule that breaks is returned. Double and Morning rules never break here.
    for (LessonRuleKind kind : {LessonRuleKind::AtOnce, LessonRuleKind::TeacherDay, LessonRuleKind::TeacherRun})
        for (const LessonRule& rule : school.lessonRules.rules)
            if (rule.kind == kind && rule.required && breaks(rule))
                return &rule;
    return nullptr;
}

const LessonRule* DoubleRuleOf(const CSchool& school, const CClassTable& table, const std::string& subject)
{
    // The first matching rule in sheet order.
    for (const LessonRule& rule : school.lessonRules.rules)
        if (rule.kind == LessonRuleKind::Double && rule.BindsClass(table) && rule.NamesCourse(subject))
            return &rule;
    return nullptr;
}

std::vector<LessonRuleBreach> FindRuleBreaches(const CSchool& school, int grade)
{
    BreachFinder finder(school, grade);
    for (const LessonRule& rule : school.lessonRules.rules)
        finder.Find(rule);
    return std::move(finder.found);
}

std::vector<int> BreachesPerRule(const CSchool& school, int grade)
{
    const std::vector<LessonRule>& rules = school.lessonRules.rules;
    std::vector<int> amounts(rules.size(), 0);
    for (const LessonRuleBreach& breach : FindRuleBreaches(school, grade))
        amounts[static_cast<size_t>(breach.rule - rules.data())] += breach.amount;
    return amounts;
}

std::string BreachText(const LessonRuleBreach& breach)
{
    const LessonRule& rule = *breach.rule;
    // Place, rule word, location and amount joined by spaces.
    return LessonRulePlace(rule) + " " + LessonRuleWord(rule.kind) + " " + breach.where + " " +
           BreachAmountText(rule.kind, breach.amount);
}

std::string BreachAmountText(LessonRuleKind kind, int amount)
{
    // Nothing over or short gives the text for a rule kept.
    if (amount <= 0)
        return "已做到";
    const std::string n = std::to_string(amount);
    switch (kind) {
    case LessonRuleKind::Double:
        return "少" + n + "次连堂";
    case LessonRuleKind::AtOnce:
        return "多" + n + "个班";
    case LessonRuleKind::TeacherDay:
        return "多" + n + "节";
    case LessonRuleKind::TeacherRun:
        return "多连上" + n + "节";
    case LessonRuleKind::Morning:
        break;
    }
    // The Morning kind leaves the switch and gets the count of afternoon lessons.
    return "下午" + n + "节";
}

}  // namespace sked::lesson_rules
