#include "CompletionState.h"

#include <algorithm>

namespace {
constexpr int kNone = -1;
}

CCompletionState::CCompletionState(const CCompletionProblem& completion) : problem(completion)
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
    if (problem.morning - 1 >= problem.firstRegularRow && problem.morning < problem.endRegularRow)
        noonRow = problem.morning - 1;

    dayCost.assign(courses * sked::kMaxDays, 0);
    dayDirty.assign(dayCost.size(), 0);
    noonCost.assign(teachers * sked::kMaxDays, 0);
    noonDirty.assign(noonCost.size(), 0);
    groupCost.assign(problem.progressGroups.size(), 0);
    groupDirty.assign(groupCost.size(), 0);
    for (size_t course = 0; course < courses; ++course)
        for (int day = 0; day < problem.days; ++day)
            MarkDirty(dirtyDays, dayDirty, DayKey(static_cast<int>(course), day));
    for (size_t teacher = 0; teacher < teachers; ++teacher)
        for (int day = 0; day < problem.days; ++day)
            MarkDirty(dirtyNoons, noonDirty, teacher * sked::kMaxDays + static_cast<size_t>(day));
    for (size_t group = 0; group < groupCost.size(); ++group)
        MarkDirty(dirtyGroups, groupDirty, group);

    for (int lesson = 0; lesson < problem.LessonCount(); ++lesson) {
        const int slot = problem.initialSlots[static_cast<size_t>(lesson)];
        if (slot >= 0 && CanPlace(lesson, slot))
            Place(lesson, slot);
    }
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

void CCompletionState::MarkDirty(std::vector<int>& list, std::vector<std::uint8_t>& flags, size_t key)
{
    if (flags[key])
        return;
    flags[key] = 1;
    list.push_back(static_cast<int>(key));
}

// The costs a lesson coming into or leaving the cell may change.
void CCompletionState::Touch(int lesson, int slot)
{
    const int courseIndex = CourseOf(lesson);
    const CompletionCourse& course = CourseData(courseIndex);
    const int day = DayOf(slot);
    if (!course.selfStudy)
        MarkDirty(dirtyDays, dayDirty, DayKey(courseIndex, day));
    const int row = RowOf(slot);
    if (course.clashes && noonRow >= 0 && (row == noonRow || row == noonRow + 1))
        MarkDirty(dirtyNoons, noonDirty,
                  static_cast<size_t>(course.teacher) * sked::kMaxDays + static_cast<size_t>(day));
    if (course.progressGroup >= 0)
        MarkDirty(dirtyGroups, groupDirty, static_cast<size_t>(course.progressGroup));
}

bool CCompletionState::HoldsCourse(int classIndex, int slot, int course) const
{
    const int lesson = Occupant(classIndex, slot);
    return (lesson >= 0 && CourseOf(lesson) == course) ||
           problem.classes[static_cast<size_t>(classIndex)].fixedCourse[static_cast<size_t>(slot)] == course;
}

// A subject's lessons of one day in the class: more than one costs, and more again unless the
// two stand side by side as a double lesson. extraRow counts as holding it too (-1: none).
long CCompletionState::SpreadCost(int course, int day, int extraRow) const
{
    const CompletionCourse& data = CourseData(course);
    if (data.selfStudy)
        return 0;
    int count = 0;
    int runs = 0;
    bool previous = false;
    for (int row = problem.firstRegularRow; row < problem.endRegularRow; ++row) {
        const bool holds = row == extraRow || HoldsCourse(data.classIndex, SlotOf(row, day), course);
        if (holds) {
            ++count;
            if (!previous || !problem.SideBySide(row - 1))
                ++runs;
        }
        previous = holds;
    }
    if (count <= 1)
        return 0;
    return kRepeatCost * (count - 1) + kSplitCost * (runs - 1) + kSplitCost * std::max(0, count - 2);
}

bool CCompletionState::TeacherBusy(int teacher, int slot) const
{
    return problem.teacherFixed[static_cast<size_t>(teacher)].test(static_cast<size_t>(slot)) ||
           TeacherLesson(teacher, slot) != kNone;
}

long CCompletionState::NoonCost(int teacher, int day) const
{
    if (noonRow < 0)
        return 0;
    return TeacherBusy(teacher, SlotOf(noonRow, day)) && TeacherBusy(teacher, SlotOf(noonRow + 1, day)) ? kNoonCost : 0;
}

// Pairs of classes of the group where one class's i-th lesson of the week comes before the
// other class has had i lessons: the placement check's teaching-progress conflict.
long CCompletionState::GroupCost(int group) const
{
    const ProgressGroup& data = problem.progressGroups[static_cast<size_t>(group)];
    auto& times = groupTimes;  // reused: this runs for every move of a grouped lesson
    if (times.size() < data.members.size())
        times.resize(data.members.size());
    for (size_t i = 0; i < data.members.size(); ++i) {
        times[i] = data.members[i].fixedTimes;
        if (data.members[i].course >= 0)
            for (int lesson : courseLessons[static_cast<size_t>(data.members[i].course)])
                if (const int slot = SlotOfLesson(lesson); slot >= 0)
                    times[i].push_back(CCompletionProblem::TimeOf(slot));
        std::sort(times[i].begin(), times[i].end());
    }
    long conflicts = 0;
    for (size_t a = 0; a < data.members.size(); ++a)
        for (size_t b = 0; b < data.members.size(); ++b) {
            if (a == b)
                continue;
            for (size_t i = 1; i < times[a].size(); ++i)
                if (times[b].size() < i || times[b][i - 1] > times[a][i])
                    ++conflicts;
        }
    return conflicts * kProgressCost;
}

long CCompletionState::SoftCost()
{
    for (int key : dirtyDays) {
        const auto at = static_cast<size_t>(key);
        const long cost = SpreadCost(key / sked::kMaxDays, key % sked::kMaxDays, -1);
        total += cost - dayCost[at];
        dayCost[at] = cost;
        dayDirty[at] = 0;
    }
    for (int key : dirtyNoons) {
        const auto at = static_cast<size_t>(key);
        const long cost = NoonCost(key / sked::kMaxDays, key % sked::kMaxDays);
        total += cost - noonCost[at];
        noonCost[at] = cost;
        noonDirty[at] = 0;
    }
    for (int key : dirtyGroups) {
        const auto at = static_cast<size_t>(key);
        const long cost = GroupCost(key);
        total += cost - groupCost[at];
        groupCost[at] = cost;
        groupDirty[at] = 0;
    }
    dirtyDays.clear();
    dirtyNoons.clear();
    dirtyGroups.clear();
    return total;
}

long CCompletionState::PlacementDelta(int lesson, int slot) const
{
    const int courseIndex = CourseOf(lesson);
    const CompletionCourse& course = CourseData(courseIndex);
    const int day = DayOf(slot);
    const int row = RowOf(slot);
    long delta = SpreadCost(courseIndex, day, row) - SpreadCost(courseIndex, day, -1);
    if (course.clashes && noonRow >= 0 && (row == noonRow || row == noonRow + 1)) {
        const int other = row == noonRow ? noonRow + 1 : noonRow;
        if (TeacherBusy(course.teacher, SlotOf(other, day)))
            delta += kNoonCost;
    }
    return delta;
}

bool CCompletionState::AtNoonClash(int lesson) const
{
    const int slot = SlotOfLesson(lesson);
    const CompletionCourse& course = CourseData(CourseOf(lesson));
    if (slot < 0 || !course.clashes || noonRow < 0)
        return false;
    const int row = RowOf(slot);
    if (row != noonRow && row != noonRow + 1)
        return false;
    return TeacherBusy(course.teacher, SlotOf(row == noonRow ? noonRow + 1 : noonRow, DayOf(slot)));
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
