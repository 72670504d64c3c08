/*
 * Turns the school's lesson rules into the completion problem's terms. Each rule becomes indices
 * of courses and teachers, per-course fields, per-cell counts and flags saying which kinds occur.
 * Read clears the old rules and then sends each rule to a helper by its kind. For "同时最多" rules,
 * OwnedCells is worked out once beforehand, so that the cells the completion itself fills are left
 * out of the fixed counts.
 */
#include "CompletionLessonRules.h"

#include <algorithm>

#include "ClassTable.h"
#include "CompletionProblem.h"
#include "School.h"

namespace {

// Per class of the school: the cells the completion owns (its lessons' cells as they start),
// null for a class it does not work on.
std::vector<const SlotSet*> OwnedCells(const CCompletionProblem& problem, std::vector<SlotSet>& owned)
{
    // Slots are indexed by the problem's class. A lesson with a negative initial slot is not
    // placed yet and marks nothing.
    owned.assign(problem.classes.size(), SlotSet{});
    for (int lesson = 0; lesson < problem.LessonCount(); ++lesson) {
        const int slot = problem.initialSlots[static_cast<size_t>(lesson)];
        const int course = problem.lessonCourse[static_cast<size_t>(lesson)];
        if (slot >= 0)
            owned[static_cast<size_t>(problem.courses[static_cast<size_t>(course)].classIndex)].set(
                static_cast<size_t>(slot));
    }
    // Maps a school table position (grade * kMaxClassesPerGrade + index) to the class's owned set.
    // For example, grade 1, index 3 lands at kMaxClassesPerGrade + 3. Tables the problem has no
    // class for stay null.
    std::vector<const SlotSet*> byTable(static_cast<size_t>(sked::kMaxGrades * sked::kMaxClassesPerGrade), nullptr);
    for (size_t k = 0; k < problem.classes.size(); ++k)
        byTable[static_cast<size_t>(problem.classes[k].grade * sked::kMaxClassesPerGrade + problem.classes[k].index)] =
            &owned[k];
    return byTable;
}

void AddAtOnce(CCompletionProblem& problem, const CSchool& school, const LessonRule& rule,
               const std::vector<const SlotSet*>& owned)
{
    auto& rules = problem.lessonRules;
    // The new rule's position, stored in each matching course's atOnce list. The search's rule
    // code looks up the rule through that list.
    const int index = static_cast<int>(rules.atOnce.size());
    CompletionAtOnce& added = rules.atOnce.emplace_back();
    added.limit = rule.count;
    added.required = rule.required;
    for (size_t m = 0; m < problem.courses.size(); ++m) {
        CompletionCourse& course = problem.courses[m];
        const CompletionClass& owner = problem.classes[static_cast<size_t>(course.classIndex)];
        if (rule.BindsClass(owner.grade, owner.index) && rule.NamesCourse(course.subject)) {
            added.courses.push_back(static_cast<int>(m));
            course.atOnce.push_back(index);
        }
    }
    // Counts the classes of the school, within the size limits, whose table names a course of the
    // rule. Cells the completion owns are skipped because the search counts them from its own
    // state. A class with a null set contributes every matching cell.
    for (int g = 0; g < school.gradeCount && g < sked::kMaxGrades; ++g)
        for (int c = 0; c < school.ClassCount(g) && c < sked::kMaxClassesPerGrade; ++c) {
            const CClassTable* table = school.ClassTable(g, c);
            if (!table || !rule.BindsClass(g, c))
                continue;
            const SlotSet* mine = owned[static_cast<size_t>(g * sked::kMaxClassesPerGrade + c)];
            for (int row = 0; row < table->PeriodCount() && row < sked::kMaxPeriodRows; ++row)
                for (int day = 0; day < problem.days; ++day) {
                    const auto slot = static_cast<size_t>(SlotOf(row, day));
                    if (!(mine && mine->test(slot)) && rule.NamesCourse(table->Cell(row, day).Lesson()))
                        ++added.fixed[slot];
                }
        }
    // Only a required rule is a hard rule that one placement can break. Only a soft one switches
    // on the soft rule's keys.
    rules.anyHard |= rule.required;
    rules.anyAtOnceWish |= !rule.required;
}

void AddTeacherRule(CCompletionProblem& problem, const LessonRule& rule)
{
    auto& rules = problem.lessonRules;
    // TeacherDay limits the regular rows of a day. TeacherRun limits a run within half a day.
    const bool day = rule.kind == LessonRuleKind::TeacherDay;
    for (int t = 0; t < problem.TeacherCount(); ++t) {
        if (!rule.BindsTeacher(problem.teacherNames[static_cast<size_t>(t)]))
            continue;
        CompletionTeacherLimits& limits = rules.teachers[static_cast<size_t>(t)];
        if (rule.required) {
            int& most = day ? limits.dayMost : limits.runMost;
            // Required limits merge to the strictest one: rules of 6 and 5 leave 5.
            most = std::min(most, rule.count);
            rules.anyHard = true;
        } else {
            (day ? limits.dayWishes : limits.runWishes).push_back(rule.count);
            (day ? rules.anyDayWish : rules.anyRunWish) = true;
        }
    }
}

void AddCourseRule(CCompletionProblem& problem, const LessonRule& rule)
{
    auto& rules = problem.lessonRules;
    for (CompletionCourse& course : problem.courses) {
        const CompletionClass& owner = problem.classes[static_cast<size_t>(course.classIndex)];
        // Self-study courses never take a morning or double rule.
        if (course.selfStudy || !rule.BindsClass(owner.grade, owner.index) || !rule.NamesCourse(course.subject))
            continue;
        if (rule.kind == LessonRuleKind::Morning) {
            course.morningWished = true;
            rules.anyMorningWish = true;
        } else if (rule.required) {
            // Overlapping double rules keep the highest count. doublesWanted is then the larger of
            // need and wish, so need 1 with wish 2 gives 2.
            course.doublesNeeded = std::max(course.doublesNeeded, rule.count);
            rules.anyDoubleNeed = true;
        } else {
            course.doublesWished = std::max(course.doublesWished, rule.count);
            rules.anyDoubleWish = true;
        }
        course.doublesWanted = std::max(course.doublesNeeded, course.doublesWished);
    }
}

}  // namespace

void CompletionLessonRules::Read(CCompletionProblem& problem, const CSchool& school)
{
    CompletionLessonRules& rules = problem.lessonRules;
    // Clears the earlier rules so a second Read does not pile onto them. Teachers are sized even
    // with no rules, so indexing per teacher stays valid.
    rules = {};
    rules.teachers.resize(static_cast<size_t>(problem.TeacherCount()));
    if (school.lessonRules.Empty())
        return;
    rules.any = true;
    std::vector<SlotSet> ownedStore;
    // ownedStore holds the sets the pointers refer to, so it must outlive owned for the whole
    // loop.
    const std::vector<const SlotSet*> owned = OwnedCells(problem, ownedStore);
    for (const LessonRule& rule : school.lessonRules.rules)
        switch (rule.kind) {
        case LessonRuleKind::AtOnce:
            AddAtOnce(problem, school, rule, owned);
            break;
        case LessonRuleKind::TeacherDay:
        case LessonRuleKind::TeacherRun:
            AddTeacherRule(problem, rule);
            break;
        case LessonRuleKind::Double:
        case LessonRuleKind::Morning:
            AddCourseRule(problem, rule);
            break;
        }
}
