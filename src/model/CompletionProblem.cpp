/*
 * Turns a school's class tables into the completion's model. The constructor reads the week's
 * size, then adds each class in scope: its courses, and a split of its filled cells into lessons
 * the search owns and lessons that stay. After that it marks each teacher's busy times, the cells
 * each course may take, and the progress groups, in that order. A CompletionBuild carries the name
 * and table maps and the per-class owned cells between these steps and is dropped afterwards.
 * MarkTeacherFixed needs every class's owned cells, MarkAllowed needs teacherFixed, and
 * BuildProgressGroups needs the class map and the owned cells.
 */
#include "CompletionProblem.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

#include "ClassTable.h"
#include "School.h"
#include "SchoolRules.h"
#include "TeacherTable.h"
#include "Text.h"

namespace {

// A lesson that makes its teacher busy for others: a real teacher, and not self-study
// supervised in its own row (which may run in several classes at once).
bool BlocksTeacher(const ClassCell& cell, const std::string& label)
{
    const std::string& teacher = cell.Teacher();
    // An empty cell, a cell with no teacher and a cell with the outside person never block.
    return !cell.IsEmpty() && !teacher.empty() && teacher != sked::kOutsidePerson &&
           !sked::IsSupervisedStudy(cell.Lesson(), label);
}

// Whether the classes of a teacher's assignment hold one besides the class.
bool HasOtherClass(const std::vector<CClassTable*>& classes, const CClassTable& table)
{
    // Null entries are passed over, so the result is true only when some non-null table other than
    // this one is listed.
    return std::any_of(classes.begin(), classes.end(),
                       [&table](const CClassTable* other) { return other && other != &table; });
}

}  // namespace

// Builders' working state, kept out of the header.
struct CompletionBuild {
    std::unordered_map<std::string, int> teacherIds;
    std::unordered_map<const CClassTable*, int> classOf;
    std::vector<SlotSet> owned;                  // per class: cells of lessons the search owns
    std::vector<std::vector<int>> classCourses;  // per class: its course indices
};

CCompletionProblem::CCompletionProblem(const CSchool& school, int grade)
{
    CompletionBuild build;
    // Days are capped at kMaxDays so that SlotOf(row, day) gives each cell its own number; a
    // larger day would run into the next row.
    days = std::min(school.daysPerWeek, sked::kMaxDays);
    morning = school.morningLessons;
    firstRegularRow = school.earlyStudyCount;
    // Clipping to kMaxPeriodRows keeps every row inside a 16-bit RowMask. For example, 10 periods
    // with 2 evening study rows end the regular rows at 8.
    endRegularRow = std::min(school.PeriodCount() - school.eveningStudyCount, sked::kMaxPeriodRows);
    // With grade -1 every class is added; classes beyond the school limits are never seen.
    for (int g = 0; g < school.gradeCount && g < sked::kMaxGrades; ++g)
        for (int c = 0; c < school.ClassCount(g) && c < sked::kMaxClassesPerGrade; ++c)
            if (const CClassTable* table = school.ClassTable(g, c); table && (grade < 0 || g == grade))
                AddClass(build, *table, g, c);
    // This order is required: each step reads what the step before it filled.
    MarkTeacherFixed(build, school);
    MarkAllowed(school);
    BuildProgressGroups(build, school);
    CompletionLessonRules::Read(*this, school);
}

int CCompletionProblem::TeacherIndex(CompletionBuild& build, const std::string& name)
{
    // The new name is given TeacherCount() before it is pushed, so the first name gets 0 and the
    // next gets 1. A repeated name returns its existing index and pushes nothing.
    const auto [it, added] = build.teacherIds.try_emplace(name, TeacherCount());
    if (added)
        teacherNames.push_back(name);
    return it->second;
}

void CCompletionProblem::AddClass(CompletionBuild& build, const CClassTable& table, int grade, int index)
{
    const int k = static_cast<int>(classes.size());
    CompletionClass& added = classes.emplace_back();
    added.table = &table;
    added.grade = grade;
    added.index = index;
    added.fixedCourse.fill(-1);
    // Later steps use this map to tell classes in scope from the rest of the school.
    build.classOf[&table] = k;
    build.owned.emplace_back();
    auto& mine = build.classCourses.emplace_back();
    // Only the first course of a subject: a cell's lesson always finds that one.
    for (const auto& course : table.courses.courses)
        if (table.courses.FindCourse(course->subject) == course.get())
            AddCourse(build, k, *course);

    std::map<int, std::vector<int>> ownedByCourse;
    // The scan goes row by row, so the owned cells of each course are kept in row-then-day order.
    for (int row = 0; row < table.PeriodCount() && row < sked::kMaxPeriodRows; ++row)
        for (int day = 0; day < days; ++day) {
            const ClassCell& cell = table.Cell(row, day);
            if (cell.IsEmpty())
                continue;
            const int slot = SlotOf(row, day);
            // Only the first course of each subject was added, so at most one course can match.
            const auto found = std::find_if(mine.begin(), mine.end(), [&](int m) {
                return courses[static_cast<size_t>(m)].subject == cell.Lesson();
            });
            const int m = found == mine.end() ? -1 : *found;
            const bool fits = m >= 0 && sked::KindOf(table.PeriodLabel(row)) == sked::KindOf(cell.Lesson());
            // A cell is owned only when its subject has a course, the row's kind matches the
            // lesson's kind, and the cell is not locked. Any other filled cell stays, and its
            // course is -1 when it has none.
            if (fits && !cell.Locked()) {
                ownedByCourse[m].push_back(slot);
                continue;
            }
            added.fixed.set(static_cast<size_t>(slot));
            added.fixedCourse[static_cast<size_t>(slot)] = m;
        }

    for (int m : mine) {
        CompletionCourse& course = courses[static_cast<size_t>(m)];
        const int weekly = table.courses.LessonsPerWeek(course.subject);
        const auto stays = std::count(added.fixedCourse.begin(), added.fixedCourse.end(), m);
        // Example: 5 weekly lessons with 1 staying gives toPlace 4. If 6 owned cells were found,
        // the last 2 in scan order also become fixed. When more lessons stay than the week asks
        // for, the count floors at 0.
        course.toPlace = std::max(0, weekly - static_cast<int>(stays));
        std::vector<int>& owned = ownedByCourse[m];
        // Lessons beyond the weekly count were placed by force: they stay as they are.
        for (size_t i = static_cast<size_t>(course.toPlace); i < owned.size(); ++i) {
            added.fixed.set(static_cast<size_t>(owned[i]));
            added.fixedCourse[static_cast<size_t>(owned[i])] = m;
        }
        // Lessons with no owned cell start at -1. Example: toPlace 4 with 2 owned cells gives 2
        // lessons still to place.
        for (int i = 0; i < course.toPlace; ++i) {
            const bool placed = i < static_cast<int>(owned.size());
            lessonCourse.push_back(m);
            initialSlots.push_back(placed ? owned[static_cast<size_t>(i)] : -1);
            if (placed)
                build.owned.back().set(static_cast<size_t>(owned[static_cast<size_t>(i)]));
        }
    }
}

void CCompletionProblem::AddCourse(CompletionBuild& build, int classIndex, const CClassCourse& source)
{
    CompletionCourse course;
    course.classIndex = classIndex;
    course.subject = source.subject;
    course.selfStudy = source.IsSelfStudy();
    // Only a course with its own teacher gets a teacher index, which also registers the name.
    course.teacher = source.HasOwnTeacher() ? TeacherIndex(build, source.teacher) : -1;
    course.clashes = source.HasOwnTeacher() && !course.selfStudy;
    // The course's index is courses.size() taken before the push, the same index that courses[m]
    // uses later.
    build.classCourses[static_cast<size_t>(classIndex)].push_back(static_cast<int>(courses.size()));
    courses.push_back(std::move(course));
}

// Every lesson the completion does not own keeps its teacher busy then, in any grade.
void CCompletionProblem::MarkTeacherFixed(const CompletionBuild& build, const CSchool& school)
{
    // Only teachers of courses in scope have entries; a cell naming anyone else is skipped further
    // down.
    teacherFixed.assign(teacherNames.size(), SlotSet{});
    teacherCells.assign(teacherNames.size(), SlotSet{});
    teacherCellsInScope.assign(teacherNames.size(), SlotSet{});
    for (int g = 0; g < school.gradeCount && g < sked::kMaxGrades; ++g)
        for (int c = 0; c < school.ClassCount(g) && c < sked::kMaxClassesPerGrade; ++c) {
            const CClassTable* table = school.ClassTable(g, c);
            if (!table)
                continue;
            const auto inScope = build.classOf.find(table);
            const SlotSet* owned =
                inScope == build.classOf.end() ? nullptr : &build.owned[static_cast<size_t>(inScope->second)];
            for (int row = 0; row < table->PeriodCount() && row < sked::kMaxPeriodRows; ++row)
                for (int day = 0; day < days; ++day) {
                    const ClassCell& cell = table->Cell(row, day);
                    const auto slot = static_cast<size_t>(SlotOf(row, day));
                    // Owned cells are skipped because the search places those lessons itself.
                    // Classes out of scope have no owned set, so all of their cells count.
                    if (owned && owned->test(slot))
                        continue;
                    const auto id = build.teacherIds.find(cell.Teacher());
                    if (id == build.teacherIds.end())
                        continue;
                    const auto teacher = static_cast<size_t>(id->second);
                    teacherCells[teacher].set(slot);
                    if (owned)
                        teacherCellsInScope[teacher].set(slot);
                    // teacherCells and teacherCellsInScope record every name shown in a cell,
                    // while teacherFixed records only the lessons that block the teacher.
                    if (BlocksTeacher(cell, table->PeriodLabel(row)))
                        teacherFixed[teacher].set(slot);
                }
        }
}

void CCompletionProblem::MarkAllowed(const CSchool& school)
{
    for (CompletionCourse& course : courses) {
        const CompletionClass& owner = classes[static_cast<size_t>(course.classIndex)];
        const CClassTable& table = *owner.table;
        const sked::StudyKind kind = sked::KindOf(course.subject);
        for (int row = 0; row < table.PeriodCount() && row < sked::kMaxPeriodRows; ++row) {
            if (sked::KindOf(table.PeriodLabel(row)) != kind)
                continue;
            for (int day = 0; day < days; ++day) {
                const auto slot = static_cast<size_t>(SlotOf(row, day));
                // A cell is allowed only when it is not fixed in the class, the teacher is free
                // then, and no time rule is found for the subject and cell.
                if (owner.fixed.test(slot))
                    continue;
                if (course.teacher >= 0 && teacherFixed[static_cast<size_t>(course.teacher)].test(slot))
                    continue;
                if (school.timeRules.FindRule(course.subject, table.Cell(row, day)) >= 0)
                    continue;
                course.allowed.set(slot);
            }
        }
    }
}

// Groups as the placement check finds them: the teacher's first assignment of the
// course's grade and subject, when it lists more than one class.
void CCompletionProblem::BuildProgressGroups(const CompletionBuild& build, const CSchool& school)
{
    std::map<std::pair<const CTeacherTable*, int>, int> groupOf;
    for (size_t m = 0; m < courses.size(); ++m) {
        CompletionCourse& course = courses[m];
        const CClassTable& table = *classes[static_cast<size_t>(course.classIndex)].table;
        // Only clashing courses with more than one weekly lesson can get out of step.
        if (!course.clashes || table.courses.LessonsPerWeek(course.subject) <= 1)
            continue;
        // clashes implies the course has its own teacher, so the teacher index is at least 0.
        const CTeacherTable* teacher = school.FindTeacherTable(teacherNames[static_cast<size_t>(course.teacher)]);
        if (!teacher)
            continue;
        const int slot = sked::rules::ParallelSlot(*teacher, table.GradeName(), course.subject);
        if (slot < 0 || !HasOtherClass(teacher->slotClasses[static_cast<size_t>(slot)], table))
            continue;
        // A group is keyed by teacher and assignment. A new key gets the index the group is about
        // to take.
        const auto [it, added] = groupOf.try_emplace({teacher, slot}, static_cast<int>(progressGroups.size()));
        // An assignment of one class (the course's class given again in another) has no pair
        // to keep in step: its group is only reported, and moves of the course never touch it.
        if (teacher->slotClasses[static_cast<size_t>(slot)].size() > 1)
            course.progressGroup = it->second;
        // An existing group only gains the course; its members were built when the group was first
        // made.
        if (!added) {
            progressGroups[static_cast<size_t>(it->second)].courses.push_back(static_cast<int>(m));
            continue;
        }
        ProgressGroup& group = progressGroups.emplace_back();
        group.courses.push_back(static_cast<int>(m));
        for (const CClassTable* member : teacher->slotClasses[static_cast<size_t>(slot)]) {
            if (!member)
                continue;
            ProgressGroup::Member& entry = group.members.emplace_back();
            const auto inScope = build.classOf.find(member);
            if (inScope != build.classOf.end())
                for (int other : build.classCourses[static_cast<size_t>(inScope->second)])
                    if (courses[static_cast<size_t>(other)].subject == course.subject)
                        entry.course = other;
            const SlotSet* owned =
                inScope == build.classOf.end() ? nullptr : &build.owned[static_cast<size_t>(inScope->second)];
            for (int row = 0; row < member->PeriodCount() && row < sked::kMaxPeriodRows; ++row)
                for (int day = 0; day < days; ++day) {
                    const int at = SlotOf(row, day);
                    // For a member in scope, only the cells the search does not own are kept. For
                    // a member out of scope, every cell of the subject is kept.
                    if (member->Cell(row, day).Lesson() == course.subject &&
                        !(owned && owned->test(static_cast<size_t>(at))))
                        entry.fixedTimes.push_back(TimeOf(at));
                }
            // The cells are collected row by row, but TimeOf orders by day first, so sorting puts
            // them in week order.
            std::sort(entry.fixedTimes.begin(), entry.fixedTimes.end());
        }
    }
}
