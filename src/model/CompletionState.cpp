#include "CompletionState.h"

#include <algorithm>
#include <tuple>
#include <type_traits>

namespace {
constexpr int kNone = -1;
}

CCompletionState::CCompletionState(const CCompletionProblem& completion, Start start) : problem(completion)
{
    const auto lessons = static_cast<size_t>(problem.LessonCount());
    const size_t courses = problem.courses.size();
    const auto teachers = static_cast<size_t>(problem.TeacherCount());
    lessonSlot.assign(lessons, kNone);
    occupant.resize(problem.classes.size());
    for (auto& cells : occupant)
        cells.fill(kNone);
    teacherLesson.resize(teachers);
    for (auto& times : teacherLesson)
        times.fill(kNone);
    courseLessons.resize(courses);
    unplacedAt.assign(lessons, kNone);
    for (int lesson = 0; lesson < problem.LessonCount(); ++lesson) {
        courseLessons[static_cast<size_t>(CourseOf(lesson))].push_back(lesson);
        unplacedAt[static_cast<size_t>(lesson)] = static_cast<int>(unplaced.size());
        unplaced.push_back(lesson);
    }
    std::apply(
        [this](auto&... cache) {
            const auto prepare = [this](auto& rules) {
                using Rule = typename std::decay_t<decltype(rules)>::RuleType;
                rules.cost.assign(Rule::KeyCount(problem), 0);
                rules.isDirty.assign(rules.cost.size(), 0);
                Rule::AllKeys(*this, [&rules](size_t key) { rules.Mark(key); });
            };
            (prepare(cache), ...);
        },
        caches);

    for (int lesson = 0; lesson < problem.LessonCount(); ++lesson) {
        const int slot = problem.initialSlots[static_cast<size_t>(lesson)];
        if (slot >= 0 && (start == Start::AsInCells || CanPlace(lesson, slot)))
            Place(lesson, slot);
    }
    if (start == Start::KeepingRules)
        (void)SoftCost();
}

int CCompletionState::Occupant(int classIndex, int slot) const
{
    return occupant[static_cast<size_t>(classIndex)][static_cast<size_t>(slot)];
}

int CCompletionState::TeacherLesson(int teacher, int slot) const
{
    return teacher < 0 ? kNone : teacherLesson[static_cast<size_t>(teacher)][static_cast<size_t>(slot)];
}

int CCompletionState::ClashingLesson(int lesson, int slot) const
{
    const CompletionCourse& course = CourseData(CourseOf(lesson));
    if (!course.clashes)
        return kNone;
    const int other = TeacherLesson(course.teacher, slot);
    return other == lesson ? kNone : other;
}

bool CCompletionState::CanPlace(int lesson, int slot) const
{
    const CompletionCourse& course = CourseData(CourseOf(lesson));
    return course.allowed.test(static_cast<size_t>(slot)) && Occupant(course.classIndex, slot) == kNone &&
           (!course.clashes || TeacherLesson(course.teacher, slot) == kNone);
}

void CCompletionState::Place(int lesson, int slot)
{
    const CompletionCourse& course = CourseData(CourseOf(lesson));
    occupant[static_cast<size_t>(course.classIndex)][static_cast<size_t>(slot)] = lesson;
    if (course.clashes)
        teacherLesson[static_cast<size_t>(course.teacher)][static_cast<size_t>(slot)] = lesson;
    lessonSlot[static_cast<size_t>(lesson)] = slot;
    // Out of the unplaced list: the last one takes its place.
    const int at = unplacedAt[static_cast<size_t>(lesson)];
    const int last = unplaced.back();
    unplaced[static_cast<size_t>(at)] = last;
    unplacedAt[static_cast<size_t>(last)] = at;
    unplaced.pop_back();
    unplacedAt[static_cast<size_t>(lesson)] = kNone;
    Touch(lesson, slot);
}

void CCompletionState::Unplace(int lesson)
{
    const int slot = lessonSlot[static_cast<size_t>(lesson)];
    if (slot < 0)
        return;
    const CompletionCourse& course = CourseData(CourseOf(lesson));
    occupant[static_cast<size_t>(course.classIndex)][static_cast<size_t>(slot)] = kNone;
    if (course.clashes)
        teacherLesson[static_cast<size_t>(course.teacher)][static_cast<size_t>(slot)] = kNone;
    lessonSlot[static_cast<size_t>(lesson)] = kNone;
    unplacedAt[static_cast<size_t>(lesson)] = static_cast<int>(unplaced.size());
    unplaced.push_back(lesson);
    Touch(lesson, slot);
}

// The costs a lesson coming into or leaving the cell may change.
void CCompletionState::Touch(int lesson, int slot)
{
    std::apply(
        [&](auto&... cache) {
            const auto touch = [&](auto& rules) {
                using Rule = typename std::decay_t<decltype(rules)>::RuleType;
                Rule::Touched(*this, lesson, slot, [&rules](size_t key) { rules.Mark(key); });
            };
            (touch(cache), ...);
        },
        caches);
}

bool CCompletionState::HoldsCourse(int classIndex, int slot, int course) const
{
    const int lesson = Occupant(classIndex, slot);
    return (lesson >= 0 && CourseOf(lesson) == course) ||
           problem.classes[static_cast<size_t>(classIndex)].fixedCourse[static_cast<size_t>(slot)] == course;
}

bool CCompletionState::TeacherBusy(int teacher, int slot) const
{
    return problem.teacherFixed[static_cast<size_t>(teacher)].test(static_cast<size_t>(slot)) ||
           TeacherLesson(teacher, slot) != kNone;
}

// A self-study lesson goes into self-study rows alone, so a lesson of the completion with a
// teacher in a regular row is one that clashes, and it is in the teacher's list.
bool CCompletionState::TeacherShown(int teacher, int slot, bool inScope) const
{
    const auto& cells = inScope ? problem.teacherCellsInScope : problem.teacherCells;
    return cells[static_cast<size_t>(teacher)].test(static_cast<size_t>(slot)) || TeacherLesson(teacher, slot) != kNone;
}

TimetableQuality CCompletionState::Reported() const
{
    TimetableQuality quality;
    std::apply(
        [&](const auto&... cache) {
            const auto report = [&](const auto& rules) {
                using Rule = typename std::decay_t<decltype(rules)>::RuleType;
                Rule::AllKeys(*this, [&](size_t key) { Rule::Report(*this, key, quality); });
            };
            (report(cache), ...);
        },
        caches);
    return quality;
}

long CCompletionState::SoftCost()
{
    std::apply(
        [this](auto&... cache) {
            const auto update = [this](auto& rules) {
                using Rule = typename std::decay_t<decltype(rules)>::RuleType;
                for (int key : rules.dirty) {
                    const auto at = static_cast<size_t>(key);
                    const long cost = Rule::Cost(*this, at);
                    total += cost - rules.cost[at];
                    rules.cost[at] = cost;
                    rules.isDirty[at] = 0;
                }
                rules.dirty.clear();
            };
            (update(cache), ...);
        },
        caches);
    return total;
}

long CCompletionState::FreshSoftCost() const
{
    long fresh = 0;
    std::apply(
        [&](const auto&... cache) {
            const auto add = [&](const auto& rules) {
                using Rule = typename std::decay_t<decltype(rules)>::RuleType;
                Rule::AllKeys(*this, [&](size_t key) { fresh += Rule::Cost(*this, key); });
            };
            (add(cache), ...);
        },
        caches);
    return fresh;
}

long CCompletionState::PlacementDelta(int lesson, int slot) const
{
    return std::apply(
        [&](const auto&... cache) {
            return (std::decay_t<decltype(cache)>::RuleType::Delta(*this, lesson, slot) + ... + 0L);
        },
        caches);
}

bool CCompletionState::AtNoonClash(int lesson) const
{
    const int slot = SlotOfLesson(lesson);
    return slot >= 0 && NoonRule::BreaksAt(*this, CourseOf(lesson), slot);
}

long CCompletionState::SoftLowerBound() const
{
    long bound = 0;
    for (size_t course = 0; course < problem.courses.size(); ++course) {
        const CompletionCourse& data = problem.courses[course];
        if (data.selfStudy)
            continue;
        const auto& fixed = problem.classes[static_cast<size_t>(data.classIndex)].fixedCourse;
        const long lessons = data.toPlace + std::count(fixed.begin(), fixed.end(), static_cast<int>(course));
        bound += kRepeatCost * std::max(0L, lessons - problem.days);
    }
    return bound;
}

void CCompletionState::Restore(const std::vector<int>& assignment)
{
    for (int lesson = 0; lesson < problem.LessonCount(); ++lesson)
        Unplace(lesson);
    for (int lesson = 0; lesson < problem.LessonCount(); ++lesson)
        if (const int slot = assignment[static_cast<size_t>(lesson)]; slot >= 0)
            Place(lesson, slot);
    (void)SoftCost();
}
