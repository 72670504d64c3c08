#include "PlacementCheck.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "ClassTable.h"
#include "LessonRuleCheck.h"
#include "School.h"
#include "SchoolRules.h"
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

bool IsRuleVerdict(PlacementVerdict verdict)
{
    return verdict == PlacementVerdict::RoomFull || verdict == PlacementVerdict::TeacherDayFull ||
           verdict == PlacementVerdict::RunTooLong;
}

// The check's finding for a lesson a "必须" lesson rule refuses.
CPlacementCheck::Flag RefusalFlag(LessonRuleKind kind)
{
    switch (kind) {
    case LessonRuleKind::AtOnce:
        return CPlacementCheck::kRoomFull;
    case LessonRuleKind::TeacherDay:
        return CPlacementCheck::kTeacherDayFull;
    case LessonRuleKind::TeacherRun:
    case LessonRuleKind::Double:
    case LessonRuleKind::Morning:
        break;
    }
    return CPlacementCheck::kRunTooLong;  // the only other kind a single lesson can break
}

constexpr unsigned kRefusals = CPlacementCheck::kTeacherClash | CPlacementCheck::kTimeExcluded |
                               CPlacementCheck::kTimeMismatch | CPlacementCheck::kProgressConflict |
                               CPlacementCheck::kRoomFull | CPlacementCheck::kTeacherDayFull |
                               CPlacementCheck::kRunTooLong;

}  // namespace

CPlacementCheck::CPlacementCheck(const CClassTable& classTable, const ClassCell& examined, PlacementMode checkMode)
    : table(classTable), cell(examined), school(classTable.document), mode(checkMode), row(examined.period),
      day(examined.day), rowKind(sked::KindOf(table.PeriodLabel(row)))
{}

void CPlacementCheck::Run(PlacementCandidates& out) const
{
    RunForEveryCourse(out);
    std::erase_if(out, [](const PlacementCandidate& candidate) { return candidate.remaining <= 0; });
}

void CPlacementCheck::RunForEveryCourse(PlacementCandidates& out) const
{
    out.clear();
    if (cell.table != &table)
        return;
    for (const auto& course : table.courses.courses)
        out.push_back({course.get()});
    CountPlaced(out);
    MarkSameDay(out);
    MarkTimeMismatch(out);
    MarkTeacherClash(out);
    MarkTimeExcluded(out);
    MarkNoonAdjacent(out);
    MarkProgressConflict(out);
    MarkLessonRules(out);
    for (PlacementCandidate& candidate : out)
        Score(candidate);
    Rank(out);
    for (PlacementCandidate& candidate : out) {
        candidate.verdict = VerdictOf(candidate.flags);
        if (!IsRuleVerdict(candidate.verdict))
            candidate.rule = nullptr;
    }
}

PlacementVerdict CPlacementCheck::VerdictOf(unsigned flags)
{
    if (flags & kSameDay)
        return PlacementVerdict::SameDay;
    if (flags & kProgressConflict)
        return PlacementVerdict::ProgressConflict;
    if (flags & kTimeMismatch)
        return PlacementVerdict::TimeMismatch;
    if (flags & kTeacherClash)
        return PlacementVerdict::TeacherClash;
    if (flags & kTimeExcluded)
        return PlacementVerdict::TimeExcluded;
    if (flags & kRoomFull)
        return PlacementVerdict::RoomFull;
    if (flags & kTeacherDayFull)
        return PlacementVerdict::TeacherDayFull;
    if (flags & kRunTooLong)
        return PlacementVerdict::RunTooLong;
    if (flags & kNoonAdjacent)
        return PlacementVerdict::NoonAdjacent;
    return PlacementVerdict::Allowed;
}

// Lessons of each course already in the table, the examined cell left out so
// that the count says what remains if the cell is (re)filled. A lesson
// counts for the first course of its subject.
void CPlacementCheck::CountPlaced(PlacementCandidates& all) const
{
    for (PlacementCandidate& candidate : all)
        candidate.remaining = candidate.course->lessonsPerWeek;
    for (int r = 0; r < table.PeriodCount() && r < CClassTable::kMaxRows; ++r)
        for (int d = 0; d < table.days && d < CClassTable::kMaxDays; ++d) {
            const ClassCell& other = table.Cell(r, d);
            if (&other == &cell || other.IsEmpty())
                continue;
            const std::string& lesson = other.Lesson();
            for (PlacementCandidate& candidate : all)
                if (candidate.course->subject == lesson) {
                    --candidate.remaining;
                    break;
                }
        }
}

// The examined cell does not count: a cell that holds 数学 is not refused
// 数学 because of its own lesson, only because of another 数学 that day.
void CPlacementCheck::MarkSameDay(PlacementCandidates& all) const
{
    if (day < 0 || day >= CClassTable::kMaxDays)
        return;
    const int end = table.morning + table.afternoon - table.evening;
    for (int r = table.early; r < end && r < CClassTable::kMaxRows; ++r) {
        if (r == row)
            continue;
        const std::string& lesson = table.Cell(r, day).Lesson();
        for (PlacementCandidate& candidate : all)
            if (candidate.course->subject == lesson)
                candidate.flags |= kSameDay;
    }
}

void CPlacementCheck::MarkTimeMismatch(PlacementCandidates& all) const
{
    for (PlacementCandidate& candidate : all)
        if (candidate.course->Kind() != rowKind)
            candidate.flags |= kTimeMismatch;
}

// Self-study in its own kind of row may be supervised in several classes at
// once, so it never clashes.
void CPlacementCheck::MarkTeacherClash(PlacementCandidates& all) const
{
    if (!school)
        return;
    for (PlacementCandidate& candidate : all) {
        const CClassCourse& course = *candidate.course;
        if (!course.HasOwnTeacher())
            continue;
        if (sked::IsSupervisedStudy(course.Kind(), rowKind))
            continue;
        if (school->IsTeacherBusyElsewhere(course.teacher, {row, day}, &table))
            candidate.flags |= kTeacherClash;
    }
}

void CPlacementCheck::MarkTimeExcluded(PlacementCandidates& all) const
{
    if (!school || school->timeRules.rules.empty())
        return;
    for (PlacementCandidate& candidate : all)
        if (school->timeRules.FindRule(candidate.course->subject, cell) >= 0)
            candidate.flags |= kTimeExcluded;
}

// A teacher who has the period on the other side of the noon break would
// teach through it: allowed, but not advised. Any teacher name counts here,
// "专门人" and the empty name included.
void CPlacementCheck::MarkNoonAdjacent(PlacementCandidates& all) const
{
    if (!school)
        return;
    const std::optional<int> other = sked::rules::NoonNeighbour(table.morning, row);
    if (!other)
        return;
    for (PlacementCandidate& candidate : all)
        if (school->IsTeacherBusy(candidate.course->teacher, {*other, day}))
            candidate.flags |= kNoonAdjacent;
}

// The "必须" lesson rules refuse a lesson that would crowd a room or give its
// teacher too many lessons that day or in a row, the cell imagined filled
// with it. By hand, a course that must be given as double lessons is
// offered first beside its twin, where the same-day rule would refuse it.
void CPlacementCheck::MarkLessonRules(PlacementCandidates& all) const
{
    if (!school || school->lessonRules.Empty())
        return;
    for (PlacementCandidate& candidate : all) {
        const std::string& subject = candidate.course->subject;
        const std::string& teacher = candidate.course->teacher;
        const sked::lesson_rules::ChangedCell change{&cell, &subject, &teacher};
        if (const LessonRule* rule = sked::lesson_rules::BrokenRule(*school, cell, subject, teacher, {&change, 1})) {
            candidate.flags |= RefusalFlag(rule->kind);
            candidate.rule = rule;
        }
        if (mode == PlacementMode::ByHand)
            MarkDoubleTwin(candidate);
    }
}

std::string LessonRuleVerdict(const ClassCell& cell, const std::string& subject, const std::string& teacher)
{
    if (!cell.table || !cell.table->document)
        return {};
    const sked::lesson_rules::ChangedCell change{&cell, &subject, &teacher};
    const LessonRule* rule =
        sked::lesson_rules::BrokenRule(*cell.table->document, cell, subject, teacher, {&change, 1});
    return rule ? VerdictText(CPlacementCheck::VerdictOf(RefusalFlag(rule->kind)), rule) : std::string();
}

void CPlacementCheck::MarkDoubleTwin(PlacementCandidate& candidate) const
{
    const std::string& subject = candidate.course->subject;
    const LessonRule* rule = sked::lesson_rules::DoubleRuleOf(*school, table, subject);
    if (!rule || sked::lesson_rules::TwinRow(table, subject, {row, day}) < 0 ||
        sked::lesson_rules::DoubleLessons(table, subject) >= rule->count)
        return;
    candidate.flags = static_cast<std::uint16_t>((candidate.flags & ~kSameDay) | kDoubleTwin);
}

// While a grade is scheduled automatically, a class may not run ahead of a
// parallel class that the same teacher teaches the same subject.
void CPlacementCheck::MarkProgressConflict(PlacementCandidates& all) const
{
    if (!school || mode != PlacementMode::Automatic)
        return;
    for (PlacementCandidate& candidate : all)
        MarkProgressConflict(candidate);
}

void CPlacementCheck::MarkProgressConflict(PlacementCandidate& candidate) const
{
    const CClassCourse& course = *candidate.course;
    if (!course.HasOwnTeacher() || course.lessonsPerWeek == 1 || (candidate.flags & (kTeacherClash | kTimeMismatch)) ||
        course.IsSelfStudy())
        return;
    const std::vector<CClassTable*>* classes =
        sked::rules::ParallelClasses(*school, course.teacher, table.GradeName(), course.subject);
    if (!classes || classes->size() <= 1)
        return;
    const int mine = table.CountBefore(course.subject, {row, day});
    for (const CClassTable* other : *classes)
        if (other && other != &table && mine > other->CountBefore(course.subject, {row, day}))
            candidate.flags |= kProgressConflict;
}

void CPlacementCheck::Score(PlacementCandidate& candidate) const
{
    const CClassCourse& course = *candidate.course;
    const unsigned flags = candidate.flags;
    double score = 0.0;
    const auto finish = [&candidate](double value) { candidate.score = value; };
    if (flags & kSameDay)
        return finish(kRefused);
    const bool daily = course.lessonsPerWeek >= table.days;
    if (daily)
        score -= 5;  // a subject taught every day goes first
    const int teacherRowLoad = school ? school->CountTeacherLessonsInPeriod(course.teacher, row) : 0;
    if (teacherRowLoad >= 3 && daily)
        score += 8;
    const int placed = course.lessonsPerWeek - candidate.remaining;
    if (course.lessonsPerWeek <= placed)
        return finish(kRefused);
    score += 2.0 * placed / course.lessonsPerWeek;
    if (flags & kRefusals)
        return finish(kRefused);
    if (flags & kDoubleTwin)
        score -= 20;  // the double lesson a rule asks for goes first
    if (IsCoreSubject(course.subject) && row < table.morning)
        score -= 2;
    if (IsActivitySubject(course.subject) && row > table.morning)
        score -= 2;
    if (flags & kNoonAdjacent)
        score += 5;
    finish(score);
}

// Offered courses (score below 10) best first; the exchange order below
// decides ties the way users know it: more lessons per week first. The
// refused ones follow in the order of the course list. Done in place: the
// list is short and listed on every hover.
void CPlacementCheck::Rank(PlacementCandidates& list)
{
    const auto first = list.begin();
    size_t n = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].score < kRefused) {
            std::rotate(first + static_cast<std::ptrdiff_t>(n), first + static_cast<std::ptrdiff_t>(i),
                        first + static_cast<std::ptrdiff_t>(i) + 1);
            ++n;
        }
    for (size_t i = 0; i + 1 < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (list[i].score > list[j].score)
                std::swap(list[i], list[j]);
            if (list[i].score == list[j].score && list[i].course->lessonsPerWeek < list[j].course->lessonsPerWeek)
                std::swap(list[i], list[j]);
        }
}

void ListCandidates(const ClassCell& cell, PlacementMode mode, PlacementCandidates& out)
{
    if (!cell.table) {
        out.clear();
        return;
    }
    CPlacementCheck(*cell.table, cell, mode).Run(out);
}

PlacementCandidates ListCandidates(const ClassCell& cell, PlacementMode mode)
{
    PlacementCandidates out;
    ListCandidates(cell, mode, out);
    return out;
}

const PlacementCandidate* FindCandidate(const PlacementCandidates& candidates, const std::string& subject)
{
    for (const PlacementCandidate& candidate : candidates)
        if (candidate.course->subject == subject)
            return &candidate;
    return nullptr;
}
