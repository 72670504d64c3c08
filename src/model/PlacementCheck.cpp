#include "PlacementCheck.h"

#include <string_view>
#include <utility>

#include "ClassTable.h"
#include "School.h"
#include "TeacherTable.h"
#include "Text.h"

namespace {

constexpr double kRefused = 10.0;  // a score from here on is not offered first

bool IsCoreSubject(std::string_view subject)
{
    return subject == "语文" || subject == "数学" || subject == "英语";
}

// Subjects that are better in the afternoon than in the morning.
bool IsActivitySubject(std::string_view subject)
{
    return subject == "音乐" || subject == "体育" || subject == "美术" || subject == "劳技" || subject == "信息";
}

}  // namespace

CPlacementCheck::CPlacementCheck(CClassTable& classTable, const ClassCell& examined)
    : table(classTable),
      cell(examined),
      school(classTable.document),
      row(examined.period),
      day(examined.day),
      rowKind(sked::KindOf(table.PeriodLabel(row)))
{
}

int CPlacementCheck::Run()
{
    ResetCourses();
    CountPlaced();
    MarkSameDay();
    MarkTimeMismatch();
    MarkTeacherClash();
    MarkTimeExcluded();
    MarkNoonAdjacent();
    MarkProgressConflict();
    for (auto& course : table.courses.courses)
        Score(*course);
    RankCandidates();
    WriteTexts();
    return static_cast<int>(table.courses.candidateTexts.size());
}

const char* CPlacementCheck::Verdict(const CClassCourse& course)
{
    if (course.sameDay)
        return "×(该科目该班该天己排课)";
    if (course.progressConflict)
        return "×(教学进度有冲突)";
    if (course.timeMismatch)
        return "×(时间不匹配)";
    if (course.teacherClash)
        return "×(重课)";
    if (course.timeExcluded)
        return "×(某时间不排某课)";
    if (course.noonAdjacent)
        return "√(上午最后节与下午第一节冲突,建议不排)";
    return "√";
}

void CPlacementCheck::ResetCourses()
{
    table.courses.candidateTexts.clear();
    table.courses.candidates.clear();
    for (auto& course : table.courses.courses)
        course->ResetWorkingFields();
}

// Lessons of each course already in the table, the examined cell left out so
// that the count says what remains if the cell is (re)filled.
void CPlacementCheck::CountPlaced()
{
    for (int r = 0; r < table.PeriodCount() && r < CClassTable::kMaxRows; ++r)
        for (int d = 0; d < table.days && d < CClassTable::kMaxDays; ++d) {
            const ClassCell& other = table.Cell(r, d);
            if (&other == &cell || other.IsEmpty())
                continue;
            if (CClassCourse* course = table.courses.FindCourse(other.Lesson()))
                ++course->placed;
        }
}

// The examined cell does not count: a cell that holds 数学 is not refused
// 数学 because of its own lesson, only because of another 数学 that day.
void CPlacementCheck::MarkSameDay()
{
    if (day < 0 || day >= CClassTable::kMaxDays)
        return;
    const int end = table.morning + table.afternoon - table.evening;
    for (int r = table.early; r < end && r < CClassTable::kMaxRows; ++r) {
        if (r == row)
            continue;
        const std::string& lesson = table.Cell(r, day).Lesson();
        for (auto& course : table.courses.courses)
            if (course->subject == lesson)
                course->sameDay = 1;
    }
}

void CPlacementCheck::MarkTimeMismatch()
{
    for (auto& course : table.courses.courses)
        if (course->Kind() != rowKind)
            course->timeMismatch = 1;
}

// Self-study in its own kind of row may be supervised in several classes at
// once, so it never clashes.
void CPlacementCheck::MarkTeacherClash()
{
    if (!school)
        return;
    for (auto& course : table.courses.courses) {
        if (!course->HasOwnTeacher())
            continue;
        if (sked::IsSupervisedStudy(course->Kind(), rowKind))
            continue;
        if (school->IsTeacherBusyElsewhere(course->teacher, day, row, &table))
            course->teacherClash = 1;
    }
}

void CPlacementCheck::MarkTimeExcluded()
{
    if (!school || school->timeRules.rules.empty())
        return;
    for (auto& course : table.courses.courses)
        if (school->timeRules.FindRule(course->subject, cell) >= 0)
            course->timeExcluded = 1;
}

// A teacher who has the period on the other side of the noon break would
// teach through it: allowed, but not advised. Any teacher name counts here,
// "专门人" and the empty name included.
void CPlacementCheck::MarkNoonAdjacent()
{
    if (!school || (row != table.morning - 1 && row != table.morning))
        return;
    const int other = 2 * table.morning - 1 - row;
    for (auto& course : table.courses.courses)
        if (school->IsTeacherBusy(course->teacher, day, other))
            course->noonAdjacent = 1;
}

// While a grade is scheduled automatically, a class may not run ahead of a
// parallel class that the same teacher teaches the same subject.
void CPlacementCheck::MarkProgressConflict()
{
    if (!school || !school->autoPkAtThisTime)
        return;
    for (auto& course : table.courses.courses)
        MarkProgressConflict(*course);
}

void CPlacementCheck::MarkProgressConflict(CClassCourse& course)
{
    if (!course.HasOwnTeacher() || course.lessonsPerWeek == 1 || course.teacherClash || course.timeMismatch ||
        course.IsSelfStudy())
        return;
    const CTeacherTable* teacher = school->FindTeacherTable(course.teacher);
    if (!teacher)
        return;
    const std::string& gradeName = table.GradeName();
    for (int k = 0; k < CTeacherTable::kSlots; ++k) {
        if (teacher->slotGrades[k] != gradeName || teacher->slotSubjects[k] != course.subject)
            continue;
        const auto& classes = teacher->slotClasses[k];
        if (classes.size() <= 1)
            return;
        const int mine = table.CountBefore(course.subject, day, row);
        for (const CClassTable* other : classes)
            if (other && other != &table && mine > other->CountBefore(course.subject, day, row))
                course.progressConflict = 1;
        return;  // only the first slot of this grade and subject counts
    }
}

void CPlacementCheck::Score(CClassCourse& course) const
{
    double score = 0.0;
    const auto finish = [&course](double value) { course.score = value; };
    if (course.sameDay)
        return finish(kRefused);
    const bool daily = course.lessonsPerWeek >= table.days;
    if (daily)
        score -= 5;  // a subject taught every day goes first
    course.teacherRowLoad = school ? school->CountTeacherLessonsInPeriod(course.teacher, row) : 0;
    if (course.teacherRowLoad >= 3 && daily)
        score += 8;
    if (course.lessonsPerWeek <= course.placed)
        return finish(kRefused);
    score += 2.0 * course.placed / course.lessonsPerWeek;
    if (course.teacherClash || course.timeExcluded || course.timeMismatch || course.progressConflict)
        return finish(kRefused);
    if (IsCoreSubject(course.subject) && row < table.morning)
        score -= 2;
    if (IsActivitySubject(course.subject) && row > table.morning)
        score -= 2;
    if (course.noonAdjacent)
        score += 5;
    finish(score);
}

// Offered courses (score below 10) best first; the exchange order below
// decides ties the way users know it: more lessons per week first.
void CPlacementCheck::RankCandidates()
{
    auto& list = table.courses.candidates;
    for (auto& course : table.courses.courses)
        if (course->score < kRefused)
            list.push_back(course.get());
    const size_t n = list.size();
    for (size_t i = 0; i + 1 < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (list[i]->score > list[j]->score)
                std::swap(list[i], list[j]);
            if (list[i]->score == list[j]->score && list[i]->lessonsPerWeek < list[j]->lessonsPerWeek)
                std::swap(list[i], list[j]);
        }
    for (auto& course : table.courses.courses)
        if (course->score >= kRefused)
            list.push_back(course.get());
}

void CPlacementCheck::WriteTexts()
{
    auto& texts = table.courses.candidateTexts;
    for (const CClassCourse* course : table.courses.candidates) {
        if (course->lessonsPerWeek <= course->placed)
            continue;
        std::string& text = texts.emplace_back(course->subject);
        text += "(剩";
        text += std::to_string(course->lessonsPerWeek - course->placed);
        text += "节)";
        text += Verdict(*course);
    }
    table.courses.candidates.clear();
}
