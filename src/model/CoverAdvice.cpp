/*
 * Suggests how to cover the lessons of an absent teacher, either by a substitute, by exchanging
 * with another lesson of the class in the same week, or by self-study. The constructor precomputes
 * the school's teachers, every teacher–subject pair and each teacher's substitution count from the
 * record. A `CCoverDay` for each term day is built lazily and cached, and it supplies who is busy
 * once the record's changes are applied. `CheckSubstitute` and `CheckExchange` both end in
 * `CheckTeacherAt`. `Offers` runs those checks over every teacher and every slot of the week, then
 * ranks the results. Substitution counts and cached days are taken when first built, so later
 * record changes are not seen.
 */
#include "CoverAdvice.h"

#include <algorithm>
#include <cstdlib>

#include "LessonRuleCheck.h"
#include "School.h"
#include "Text.h"

namespace {

// The tab keeps pairs apart as long as neither name contains a tab, so "ab"+"c" and "a"+"bc" give
// different keys.
std::string Key(const std::string& teacher, const std::string& subject)
{
    return teacher + '\t' + subject;
}

// Early self-study, regular, or evening self-study: lessons only trade
// places with lessons of the same kind of row.
int RowKind(const CSchool& school, int row)
{
    // Row kinds: 0 for rows below `earlyStudyCount`, 1 for regular rows, 2 for the rest.
    // `CheckExchange` refuses a swap across kinds.
    if (row < school.earlyStudyCount)
        return 0;
    return sked::lesson_rules::IsRegularRow(school, row) ? 1 : 2;
}

}  // namespace

CCoverAdvisor::CCoverAdvisor(const CSchool& school, const CCoverRecord& record, const CTermCalendar& calendar)
    : school(school), record(record), calendar(calendar), teachers(school.allTeachers.begin(), school.allTeachers.end())
{
    school.ForEachClass(-1, [&](int, int, const CClassTable& table) {
        // Only courses with their own teacher count, so `RankOf`'s same-subject test never matches
        // a course without one.
        for (const auto& course : table.courses.courses)
            if (course->HasOwnTeacher())
                teacherSubjects.insert(Key(course->teacher, course->subject));
    });
    // Only `Substitute` changes count, once per substituting teacher; exchanges and self-study do
    // not add to a teacher's tally.
    for (const CoverChange& change : record.Changes())
        if (change.kind == CoverKind::Substitute)
            ++substitutions[change.by];
}

CCoverAdvisor::~CCoverAdvisor() = default;

const CCoverDay& CCoverAdvisor::Day(TermDay day) const
{
    // `operator[]` inserts an empty pointer on first use, and the day is then built once and
    // reused. The map is mutable so const queries can fill it. The returned reference stays valid
    // as the map grows because each `CCoverDay` lives behind its own `unique_ptr`.
    std::unique_ptr<CCoverDay>& made = days[day];
    if (!made)
        made = std::make_unique<CCoverDay>(school, record, day);
    return *made;
}

bool CCoverAdvisor::InTerm(TermDay day) const
{
    // With no calendar dates, every weekday of weeks 1..kMaxTermWeeks counts as in term. Otherwise
    // the day must also have a date.
    if (day.week < 1 || day.week > kMaxTermWeeks || day.day < 0 || day.day >= school.daysPerWeek)
        return false;
    return !calendar.HasDates() || calendar.DateOf(day).has_value();
}

const ClassCell* CCoverAdvisor::WeeklyCell(const ClassSlot& slot) const
{
    const CClassTable* table = school.ClassTable(slot.grade, slot.classIndex);
    if (!table || !table->InUse(slot.at.row, slot.at.day.day))
        return nullptr;
    return &table->Cell(slot.at.row, slot.at.day.day);
}

std::vector<AbsentLesson> CCoverAdvisor::LessonsOf(const Absence& absence) const
{
    std::vector<AbsentLesson> lessons;
    const CTeacherTable* table = school.FindTeacherTable(absence.teacher);
    // Walks from `from` to `to` inclusive. It stops past the last term week even if the absence
    // runs on, and skips days `InTerm` rejects.
    for (TermDay day = absence.from; day <= absence.to && day.week <= kMaxTermWeeks;
         day = NextTermDay(day, school.daysPerWeek)) {
        if (!InTerm(day))
            continue;
        std::vector<AbsentLesson> ofDay;
        // A teacher with no table iterates an empty vector, so the absence yields no lessons.
        for (const ClassCell* cell : table ? table->cells : std::vector<ClassCell*>{}) {
            if (cell->day != day.day || !cell->table || !absence.Covers({day, cell->period}))
                continue;
            const ClassSlot slot{{day, cell->period}, cell->table->gradeIndex, cell->table->classIndex};
            const CoverChange* change = record.ChangeAt(slot);
            // `ChangeAt` can find an exchange whose `swapWith` is this slot. That slot then holds
            // the other teacher's lesson moved here, not one of the absent teacher's.
            if (change && change->lesson.at != slot.at)
                continue;  // the other half of an exchange: another teacher's lesson that day
            ofDay.push_back({slot, cell->Lesson(), absence.teacher, change});
        }
        // Each day is sorted by `ClassSlot` order and the days are appended in calendar order, so
        // the result runs day by day.
        std::sort(ofDay.begin(), ofDay.end(),
                  [](const AbsentLesson& a, const AbsentLesson& b) { return a.slot < b.slot; });
        lessons.insert(lessons.end(), ofDay.begin(), ofDay.end());
    }
    return lessons;
}

bool CCoverAdvisor::OverDayLimit(const std::string& teacher, TermDay day) const
{
    // Only required `TeacherDay` rules binding the teacher apply. `>=` is used because the new
    // lesson would add one more. With `count` 5 and 5 regular lessons already that day, the
    // teacher is refused.
    for (const LessonRule& rule : school.lessonRules.rules)
        if (rule.kind == LessonRuleKind::TeacherDay && rule.required && rule.BindsTeacher(teacher) &&
            Day(day).TeacherLessons(teacher) >= rule.count)
            return true;
    return false;
}

CoverRefusal CCoverAdvisor::CheckTeacherAt(const std::string& teacher, const std::string& subject,
                                           const ClassSlot& slot, bool addsLessonToDay) const
{
    // The order of the checks decides which refusal is reported when several apply: absence, then
    // busy, then time rule, then day limit.
    if (record.IsAbsent(teacher, slot.at))
        return CoverRefusal::Absent;
    // `TeacherCount` is the weekly occupancy adjusted by the day's changes. A teacher whose own
    // lesson was given away that row therefore counts as free.
    if (Day(slot.at.day).TeacherCount(teacher, slot.at.row) > 0)
        return CoverRefusal::Busy;
    // The time rules are checked against the weekly cell of the class at that slot. A missing or
    // unused cell skips this check.
    if (const ClassCell* cell = WeeklyCell(slot);
        cell && school.timeRules.FindRuleTaughtBy(subject, teacher, *cell) >= 0)
        return CoverRefusal::TimeRule;
    // The day limit is checked only for regular rows, and only when the caller says the lesson
    // adds to the teacher's day.
    if (addsLessonToDay && sked::lesson_rules::IsRegularRow(school, slot.at.row) && OverDayLimit(teacher, slot.at.day))
        return CoverRefusal::DayLimit;
    return CoverRefusal::None;
}

CoverRefusal CCoverAdvisor::CheckSubstitute(const AbsentLesson& lesson, const std::string& teacher) const
{
    if (teacher == lesson.teacher)
        return CoverRefusal::OwnLesson;
    if (!teachers.count(teacher))
        return CoverRefusal::NotATeacher;
    return CheckTeacherAt(teacher, lesson.subject, lesson.slot, true);
}

CoverRefusal CCoverAdvisor::CheckExchange(const AbsentLesson& lesson, const TermSlot& other) const
{
    const TermSlot& at = lesson.slot.at;
    // Same-week, not-the-same-slot and in-term are folded into one refusal.
    if (other.day.week != at.day.week || other == at || !InTerm(other.day))
        return CoverRefusal::OutOfWeek;
    const ClassSlot otherSlot{other, lesson.slot.grade, lesson.slot.classIndex};
    const ClassCell* cell = WeeklyCell(otherSlot);
    // The other slot must hold a lesson that no change has already taken, so one lesson is never
    // exchanged twice.
    if (!cell || cell->IsEmpty() || record.ChangeAt(otherSlot))
        return CoverRefusal::NoLesson;
    if (RowKind(school, other.row) != RowKind(school, at.row))
        return CoverRefusal::RowKind;
    // Within one day the two teachers only swap rows, and neither day count grows. Across days
    // each teacher gains a lesson on the other's day, so the day limit is checked only then.
    const bool otherDay = other.day != at.day;
    // The absent teacher gives the lesson at the other time, the other
    // lesson's teacher at the absent one's.
    if (const CoverRefusal refusal = CheckTeacherAt(lesson.teacher, lesson.subject, otherSlot, otherDay);
        refusal != CoverRefusal::None)
        return refusal;
    const std::string& teacher = cell->Teacher();
    // The first case covers a lesson with no teacher or given by `sked::kOutsidePerson`.
    if (teacher.empty() || teacher == sked::kOutsidePerson) {
        // Nobody in particular gives it: only the class's own time rules bind it.
        const ClassCell* here = WeeklyCell(lesson.slot);
        // The other lesson is checked against the absent slot's weekly cell by its lesson alone,
        // with no teacher.
        return here && school.timeRules.FindRule(cell->Lesson(), *here) >= 0 ? CoverRefusal::TimeRule
                                                                             : CoverRefusal::None;
    }
    return CheckTeacherAt(teacher, cell->Lesson(), lesson.slot, otherDay);
}

SubstituteRank CCoverAdvisor::RankOf(const std::string& teacher, const AbsentLesson& lesson) const
{
    // Ranks a teacher of the subject anywhere in the school first, then any teacher of this class,
    // then anyone else.
    if (teacherSubjects.count(Key(teacher, lesson.subject)))
        return SubstituteRank::SameSubject;
    const CClassTable* table = school.ClassTable(lesson.slot.grade, lesson.slot.classIndex);
    if (table)
        for (const auto& course : table->courses.courses)
            if (course->teacher == teacher)
                return SubstituteRank::SameClass;
    return SubstituteRank::Other;
}

ExchangeOffer CCoverAdvisor::ExchangeWith(const AbsentLesson& lesson, const TermSlot& other) const
{
    const ClassCell* cell = WeeklyCell({other, lesson.slot.grade, lesson.slot.classIndex});
    // A missing cell still yields an offer for the slot, with empty subject and teacher.
    if (!cell)
        return {other, {}, {}};
    return {other, cell->Lesson(), cell->Teacher()};
}

std::vector<ExchangeOffer> CCoverAdvisor::Exchanges(const AbsentLesson& lesson) const
{
    const TermSlot& at = lesson.slot.at;
    std::vector<ExchangeOffer> offers;
    // Every day and row of the same week is tried, and `CheckExchange` filters out the rest.
    for (int day = 0; day < school.daysPerWeek; ++day)
        for (int row = 0; row < school.PeriodCount(); ++row) {
            const TermSlot other{{at.day.week, day}, row};
            if (CheckExchange(lesson, other) == CoverRefusal::None)
                offers.push_back(ExchangeWith(lesson, other));
        }
    // The nearest days first, and on one day the earlier rows.
    std::stable_sort(offers.begin(), offers.end(), [&](const ExchangeOffer& a, const ExchangeOffer& b) {
        return std::abs(a.other.day.day - at.day.day) < std::abs(b.other.day.day - at.day.day);
    });
    return offers;
}

CoverOffers CCoverAdvisor::Offers(const AbsentLesson& lesson) const
{
    CoverOffers offers;
    // Teachers are scanned in `allTeachers` order, which the stable sort keeps among equal rank
    // and count.
    for (const std::string& teacher : school.allTeachers)
        if (CheckSubstitute(lesson, teacher) == CoverRefusal::None) {
            const auto done = substitutions.find(teacher);
            offers.substitutes.push_back(
                {teacher, RankOf(teacher, lesson), done == substitutions.end() ? 0 : done->second});
        }
    // Rank first, then fewer substitutions. Two same-subject teachers with 3 and 1 substitutions
    // are offered as the one with 1, then the one with 3.
    std::stable_sort(offers.substitutes.begin(), offers.substitutes.end(),
                     [](const SubstituteOffer& a, const SubstituteOffer& b) {
                         if (a.rank != b.rank)
                             return a.rank < b.rank;
                         return a.substitutions < b.substitutions;
                     });
    offers.exchanges = Exchanges(lesson);
    if (!offers.substitutes.empty())
        offers.supervisor = offers.substitutes.front().teacher;
    return offers;
}

CoverChange CCoverAdvisor::SubstituteChange(const AbsentLesson& lesson, const std::string& teacher)
{
    // The base change that the exchange and self-study builders start from and then adjust.
    CoverChange change;
    change.lesson = lesson.slot;
    change.subject = lesson.subject;
    change.absent = lesson.teacher;
    change.kind = CoverKind::Substitute;
    change.by = teacher;
    return change;
}

CoverChange CCoverAdvisor::ExchangeChange(const AbsentLesson& lesson, const ExchangeOffer& offer)
{
    // For an exchange, `by` is the other lesson's teacher, who gives the absent slot. `swapWith`
    // and `swapSubject` describe the lesson moving the other way.
    CoverChange change = SubstituteChange(lesson, offer.teacher);
    change.kind = CoverKind::Exchange;
    change.swapWith = offer.other;
    change.swapSubject = offer.subject;
    return change;
}

CoverChange CCoverAdvisor::SelfStudyChange(const AbsentLesson& lesson, const std::string& supervisor)
{
    CoverChange change = SubstituteChange(lesson, supervisor);
    change.kind = CoverKind::SelfStudy;
    return change;
}

const char* CoverRefusalText(CoverRefusal refusal)
{
    switch (refusal) {
    case CoverRefusal::None:
        return "";
    case CoverRefusal::NotATeacher:
        return "不是本校教师";
    case CoverRefusal::OwnLesson:
        return "就是这节课的教师";
    case CoverRefusal::Absent:
        return "当时也不在校";
    case CoverRefusal::Busy:
        return "当时有课";
    case CoverRefusal::TimeRule:
        return "排课时间规则不允许";
    case CoverRefusal::DayLimit:
        return "超过教师每天最多节数";
    case CoverRefusal::NoLesson:
        return "那时该班没有可调的课";
    case CoverRefusal::OutOfWeek:
        return "不在同一周或不在学期内";
    case CoverRefusal::RowKind:
        return "正课与早读、晚自习不能对调";
    }
    // Reached only for a value outside the enumerators.
    return "";
}
