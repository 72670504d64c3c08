/*
 * Finds each class course with lessons still unplaced and explains why. FindUnplacedLessons walks
 * the classes and adds an entry for each such course. ExamineFreeCells then runs the by-hand
 * placement check on that class's free cells. For each entry it tallies the verdict's name in
 * `reasons` and, for a teacher clash, the other class in `busyIn`. The tallies are Counts lists
 * kept in first-seen order by Add and reordered once by MostFirst. DescribeUnplaced turns one
 * entry into a line.
 */
#include "UnplacedLessons.h"

#include <algorithm>
#include <map>

#include "PlacementCheck.h"
#include "School.h"
#include "SchoolRules.h"
#include "Text.h"

namespace {

using Counts = std::vector<std::pair<std::string, int>>;

void Add(Counts& counts, const std::string& name)
{
    // A linear search keeps names in the order first seen, and the stable sort in MostFirst keeps
    // that order among equal counts.
    const auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& entry) { return entry.first == name; });
    if (it == counts.end())
        counts.emplace_back(name, 1);
    else
        ++it->second;
}

constexpr const char* kAllowed = "可排";

// Refusals most frequent first; the cells that allow the course last.
void MostFirst(Counts& counts)
{
    std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        const bool aAllowed = a.first == kAllowed;
        const bool bAllowed = b.first == kAllowed;
        // Puts a before b when only b is "可排", else orders by count: {可排 5, 重课 2, 时间不匹配 7} becomes
        // 时间不匹配 7, 重课 2, 可排 5.
        return aAllowed != bAllowed ? bAllowed : a.second > b.second;
    });
}

// The refusal's name, the lesson rule's row with it, or "可排" for an allowed verdict ("√",
// "√(…建议不排)").
std::string ReasonName(const PlacementCandidate* candidate)
{
    // A course the check returned no candidate for is counted as allowed too.
    return !candidate || IsAllowed(candidate->verdict) ? std::string(kAllowed) : RefusalName(*candidate);
}

const PlacementCandidate* CandidateOf(const PlacementCandidates& candidates, const CClassCourse* course)
{
    for (const PlacementCandidate& candidate : candidates)
        if (candidate.course == course)
            return &candidate;
    return nullptr;
}

void NoteWhereBusy(const CSchool& school, const CClassTable& table, const ClassCell& cell, UnplacedCourse& entry)
{
    const CTeacherTable* teacher = school.FindTeacherTable(entry.teacher);
    if (!teacher)
        return;
    // Counts each class where the teacher has a lesson at the same day and period, leaving out
    // this class's own table; nothing is counted when no teacher table has the name.
    for (const ClassCell* other : teacher->cells)
        if (other->period == cell.period && other->day == cell.day && other->table && other->table != &table)
            Add(entry.busyIn, other->table->ClassName() + "班");
}

// The placement check of each free cell, once, as by hand: the verdict of every course with
// lessons left whose kind of row it is.
void ExamineFreeCells(const CSchool& school, const CClassTable& table, std::vector<UnplacedCourse>& found,
                      size_t first)
{
    PlacementCandidates candidates;
    for (int row = 0; row < table.PeriodCount() && row < CClassTable::kMaxRows; ++row) {
        const sked::StudyKind rowKind = sked::KindOf(table.PeriodLabel(row));
        const auto fits = [&](const UnplacedCourse& entry) { return sked::KindOf(entry.subject) == rowKind; };
        // Entries from `first` on belong to this class; a row whose kind none of them has is
        // skipped without running the check.
        if (std::none_of(found.begin() + static_cast<std::ptrdiff_t>(first), found.end(), fits))
            continue;
        for (int day = 0; day < table.days && day < CClassTable::kMaxDays; ++day) {
            const ClassCell& cell = table.Cell(row, day);
            if (!cell.IsEmpty())
                continue;
            // One check per free cell gives the verdicts of all courses, shared by every entry of
            // the row's kind.
            CPlacementCheck(table, cell, PlacementMode::ByHand).RunForEveryCourse(candidates);
            for (size_t i = first; i < found.size(); ++i) {
                if (!fits(found[i]))
                    continue;
                const PlacementCandidate* candidate =
                    CandidateOf(candidates, table.courses.FindCourse(found[i].subject));
                Add(found[i].reasons, ReasonName(candidate));
                if (candidate && candidate->verdict == PlacementVerdict::TeacherClash)
                    NoteWhereBusy(school, table, cell, found[i]);
            }
        }
    }
    for (size_t i = first; i < found.size(); ++i) {
        MostFirst(found[i].reasons);
        MostFirst(found[i].busyIn);
    }
}

std::string Join(const Counts& counts, const char* between)
{
    std::string text;
    for (const auto& [name, count] : counts)
        text += (text.empty() ? "" : ", ") + name + between + std::to_string(count);
    return text;
}

}  // namespace

std::vector<UnplacedCourse> FindUnplacedLessons(const CSchool& school, int grade)
{
    const std::map<std::string, int> teacherLessons = sked::rules::RegularLessonsByTeacher(school);
    std::vector<UnplacedCourse> found;
    for (int g = 0; g < school.gradeCount && g < sked::kMaxGrades; ++g)
        for (int c = 0; c < school.ClassCount(g) && c < sked::kMaxClassesPerGrade; ++c) {
            const CClassTable* table = school.ClassTable(g, c);
            if (!table || (grade >= 0 && g != grade))
                continue;
            const size_t first = found.size();
            for (const auto& course : table->courses.courses) {
                const int left = course->lessonsPerWeek - table->CountSubject(course->subject);
                // Skips courses with nothing left, and a course that FindCourse does not return
                // for its own subject, so a subject listed twice gives at most one entry.
                if (left <= 0 || table->courses.FindCourse(course->subject) != course.get())
                    continue;
                UnplacedCourse& entry = found.emplace_back();
                entry.table = table;
                entry.subject = course->subject;
                entry.teacher = course->teacher;
                entry.left = left;
                const auto load = teacherLessons.find(course->teacher);
                entry.teacherLessons = load == teacherLessons.end() ? 0 : load->second;
                // The early and evening rows are subtracted from the morning and afternoon ones:
                // morning 5, afternoon 4, evening 1, early 1 over 5 days give (5+4-1-1)*5 = 35.
                entry.regularCells = (table->morning + table->afternoon - table->evening - table->early) * table->days;
            }
            ExamineFreeCells(school, *table, found, first);
        }
    return found;
}

std::string DescribeUnplaced(const UnplacedCourse& course)
{
    std::string text =
        course.table->ClassName() + "班 " + course.subject + "(剩" + std::to_string(course.left) + "节): ";
    // "没有空课时" when no free cell of the course's kind was examined.
    text += course.reasons.empty() ? std::string("没有空课时") : Join(course.reasons, " ");
    if (!course.busyIn.empty())
        text += "; " + course.teacher + " 在 " + Join(course.busyIn, " ");
    // Added only when the teacher's weekly lessons over the school exceed this class's regular
    // periods of a week.
    if (course.teacherLessons > course.regularCells)
        text += "; " + course.teacher + " 每周 " + std::to_string(course.teacherLessons) + " 节, 多于 " +
                std::to_string(course.regularCells) + " 个课时";
    return text;
}
