// The covering of absent teachers' lessons from the command line: absences
// with their suggestions, covering one lesson, a day's timetable with its
// changes, the changes of a stretch of days and each teacher's tally.

#include <algorithm>
#include <ostream>

#include "CliCommands.h"
#include "CliSupport.h"
#include "CoverAdvice.h"
#include "CoverDay.h"
#include "CoverFile.h"
#include "CoverTally.h"
#include "CoverTexts.h"
#include "School.h"

namespace cli {
namespace {

using namespace sked::cover_texts;

// The most substitutes and the most exchanges PrintOffers shows per uncovered lesson, taken in the
// advisor's order.
constexpr size_t kShownOffers = 3;

// Reads a DATE with the term calendar through coverfile::ReadDay; on failure the reader's reason
// is followed by the two accepted forms.
std::optional<TermDay> Day(const CSkedDoc& doc, const std::string& text, std::ostream& err)
{
    std::string why;
    const std::optional<TermDay> day = coverfile::ReadDay(text, doc.School(), doc.Calendar(), why);
    if (!day)
        err << why << " (日期写作 2026-09-03, 或 第3周星期四)\n";
    return day;
}

std::optional<std::pair<TermDay, TermDay>> Days(const CSkedDoc& doc, const std::string& from, const std::string& to,
                                                std::ostream& err)
{
    const std::optional<TermDay> first = Day(doc, from, err);
    // TO is read only when FROM was read, so a bad FROM produces one message, not two.
    const std::optional<TermDay> last = first ? Day(doc, to, err) : std::nullopt;
    if (!last)
        return std::nullopt;
    // Equal dates pass and make a one-day range; only TermDay's operator< is used.
    if (*last < *first) {
        err << "结束日期 " << to << " 在开始日期 " << from << " 之前\n";
        return std::nullopt;
    }
    return std::make_pair(*first, *last);
}

// A period label through coverfile::ReadRow; the reader's reason goes to `err` unchanged.
std::optional<int> Row(const CSkedDoc& doc, const std::string& text, std::ostream& err)
{
    std::string why;
    const std::optional<int> row = coverfile::ReadRow(text, doc.School(), why);
    if (!row)
        err << why << '\n';
    return row;
}

bool IsTeacher(const CSchool& school, const std::string& name)
{
    return std::find(school.allTeachers.begin(), school.allTeachers.end(), name) != school.allTeachers.end();
}

// Prints three lines per uncovered lesson: substitutes, then exchanges, then the self-study
// supervisor, each with its own text when there is nothing to offer.
void PrintOffers(const CSchool& school, const CTermCalendar& calendar, const CoverOffers& offers, std::ostream& out)
{
    out << "  代课:";
    for (size_t i = 0; i < offers.substitutes.size() && i < kShownOffers; ++i) {
        const SubstituteOffer& offer = offers.substitutes[i];
        const std::string rank = RankWord(offer.rank);
        // The rank word appears in parentheses only when RankWord gives one.
        out << ' ' << offer.teacher << (rank.empty() ? "" : "(" + rank + ")");
    }
    out << (offers.substitutes.empty() ? " 没有空闲的教师\n" : "\n");
    out << "  调课:";
    for (size_t i = 0; i < offers.exchanges.size() && i < kShownOffers; ++i) {
        const ExchangeOffer& offer = offers.exchanges[i];
        // The first exchange is set off by a space and the later ones by ", ".
        out << (i ? ", " : " ") << TimeText(school, calendar, offer.other) << ' ' << offer.subject << '('
            << offer.teacher << ')';
    }
    out << (offers.exchanges.empty() ? " 本周没有可对调的课\n" : "\n");
    out << "  自习:" << (offers.supervisor.empty() ? std::string(" 无人看班") : " " + offers.supervisor + "看班")
        << '\n';
}

// The class's lesson at the time, as the absent teacher's lesson to cover.
std::optional<AbsentLesson> LessonAt(const CSkedDoc& doc, const TermSlot& at, const CClassTable& table,
                                     std::ostream& err)
{
    const ClassSlot slot{at, table.gradeIndex, table.classIndex};
    const ClassCell& cell = table.Cell(at.row, at.day.day);
    // Only a lesson with a real teacher can be covered: an empty cell, a cell without a teacher,
    // or one held by sked::kOutsidePerson is refused.
    if (cell.IsEmpty() || cell.Teacher().empty() || cell.Teacher() == sked::kOutsidePerson) {
        err << "那时 " << table.ClassName() << " 没有哪位教师的课可以安排\n";
        return std::nullopt;
    }
    // A change recorded at this slot whose lesson comes from another time means this lesson was
    // brought here by an exchange, so it is refused rather than covered twice.
    if (const CoverChange* change = doc.Covers().ChangeAt(slot); change && change->lesson.at != at) {
        err << "这节课已在调课中对调过来: " << ChangeText(doc.School(), doc.Calendar(), *change) << '\n';
        return std::nullopt;
    }
    // The lesson carries the change already recorded at its own time, if any.
    return AbsentLesson{slot, cell.Lesson(), cell.Teacher(), doc.Covers().ChangeAt(slot)};
}

// Always returns 1, so the callers can return its result directly.
int Refused(CoverRefusal refusal, const std::string& who, std::ostream& err)
{
    err << "不能安排: " << who << CoverRefusalText(refusal) << '\n';
    return 1;
}

// Turns an edit result into the exit code: ReadOnly prints the document's refusal, NotWritten
// gives 1 with no message here, and anything else prints `done` and gives 0.
int Written(const CSkedDoc& doc, EditResult result, const std::string& done, std::ostream& out, std::ostream& err)
{
    if (result == EditResult::ReadOnly) {
        err << doc.WorkingFileRefusal() << '\n';
        return 1;
    }
    if (result == EditResult::NotWritten)
        return 1;
    out << done << '\n';
    return 0;
}

}  // namespace

std::optional<std::pair<TermDay, TermDay>> CoverDays(const CSkedDoc& doc, const std::string& from,
                                                     const std::string& to, std::ostream& err)
{
    return Days(doc, from, to, err);
}

int Absent(CSkedDoc& doc, const AbsentArgs& args, std::ostream& out, std::ostream& err)
{
    const CSchool& school = doc.School();
    if (!IsTeacher(school, args.teacher)) {
        err << "没有这位教师: " << args.teacher << '\n';
        return 1;
    }
    // An empty TO makes the absence a single day, FROM to FROM.
    const auto days = Days(doc, args.from, args.to.empty() ? args.from : args.to, err);
    if (!days)
        return 1;
    // An empty row list stands for whole days, which the header below prints as "全天".
    Absence absence{args.teacher, days->first, days->second, {}, ""};
    for (const std::string& label : CCannotPkOnTime::SplitNames(args.periods)) {
        // Any unknown label stops the command before the absence is entered.
        const std::optional<int> row = Row(doc, label, err);
        if (!row)
            return 1;
        absence.rows.push_back(*row);
    }
    const auto& entered = doc.Covers().Absences();
    // An absence equal to one already entered is not added again, so repeating the command only
    // prints its lessons; when adding fails, IsReadOnly decides which refusal Written reports.
    if (std::find(entered.begin(), entered.end(), absence) == entered.end() &&
        doc.AddAbsence(absence) != EditResult::Done)
        return Written(doc, doc.IsReadOnly() ? EditResult::ReadOnly : EditResult::NotWritten, "", out, err);

    const CTermCalendar calendar = doc.Calendar();
    const CCoverAdvisor advisor(school, doc.Covers(), calendar);
    const std::vector<AbsentLesson> lessons = advisor.LessonsOf(absence);
    out << "请假: " << absence.teacher << ' ' << calendar.DayName(absence.from) << " 至 "
        << calendar.DayName(absence.to) << (absence.rows.empty() ? " 全天" : " 第" + args.periods + "节") << '\n';
    int open = 0;
    // A lesson already covered prints its outcome only; an open one is counted and followed by its
    // offers.
    for (const AbsentLesson& lesson : lessons) {
        out << SlotText(school, calendar, lesson.slot) << ' ' << lesson.subject;
        if (lesson.change) {
            out << ": " << OutcomeText(school, calendar, *lesson.change) << '\n';
            continue;
        }
        out << ": 未安排\n";
        ++open;
        PrintOffers(school, calendar, advisor.Offers(lesson), out);
    }
    out << "课: " << lessons.size() << ", 未安排: " << open << '\n';
    return 0;
}

int Cover(CSkedDoc& doc, const CoverArgs& args, std::ostream& out, std::ostream& err)
{
    const CClassTable* table = FindClass(doc, args.className);
    if (!table) {
        err << "没有这个班级: " << args.className << '\n';
        return 1;
    }
    const std::optional<TermDay> day = Day(doc, args.date, err);
    // The period is read only after the date, so the single check on `row` covers both.
    const std::optional<int> row = day ? Row(doc, args.period, err) : std::nullopt;
    if (!row)
        return 1;
    const std::optional<AbsentLesson> lesson = LessonAt(doc, {*day, *row}, *table, err);
    if (!lesson)
        return 1;
    const CTermCalendar calendar = doc.Calendar();
    const CCoverAdvisor advisor(doc.School(), doc.Covers(), calendar);
    CoverChange change;
    // --swap takes precedence over --self-study, and either takes precedence over a plain
    // substitute via --by.
    if (args.swapDate) {
        const std::optional<TermDay> swapDay = Day(doc, args.swapDate->first, err);
        const std::optional<int> swapRow = swapDay ? Row(doc, args.swapDate->second, err) : std::nullopt;
        if (!swapRow)
            return 1;
        const TermSlot other{*swapDay, *swapRow};
        // The exchange offer is built before the check but used only when the check finds no
        // refusal.
        const ExchangeOffer offer = advisor.ExchangeWith(*lesson, other);
        // Busy, Absent, TimeRule and DayLimit are attributed to "对调的一方"; other refusals are
        // printed without a name.
        if (const CoverRefusal refusal = advisor.CheckExchange(*lesson, other); refusal != CoverRefusal::None)
            return Refused(refusal,
                           refusal == CoverRefusal::Busy || refusal == CoverRefusal::Absent ||
                                   refusal == CoverRefusal::TimeRule || refusal == CoverRefusal::DayLimit
                               ? "对调的一方"
                               : "",
                           err);
        change = CCoverAdvisor::ExchangeChange(*lesson, offer);
    } else if (args.selfStudy) {
        // Self-study with --by first checks that teacher the same way as a substitute; without
        // --by no one is checked and no supervisor is set.
        if (!args.by.empty())
            if (const CoverRefusal refusal = advisor.CheckSubstitute(*lesson, args.by); refusal != CoverRefusal::None)
                return Refused(refusal, args.by, err);
        change = CCoverAdvisor::SelfStudyChange(*lesson, args.by);
    } else {
        if (const CoverRefusal refusal = advisor.CheckSubstitute(*lesson, args.by); refusal != CoverRefusal::None)
            return Refused(refusal, args.by, err);
        change = CCoverAdvisor::SubstituteChange(*lesson, args.by);
    }
    // The note is attached to every kind of change.
    change.note = args.note;
    // The document's result decides the exit code; on success the change's text is printed.
    return Written(doc, doc.SetCoverChange(change), ChangeText(doc.School(), calendar, change), out, err);
}

int DayTimetable(const CSkedDoc& doc, const std::string& date, const std::string& who, std::ostream& out,
                 std::ostream& err)
{
    const std::optional<TermDay> day = Day(doc, date, err);
    if (!day)
        return 1;
    const CSchool& school = doc.School();
    const CCoverDay today(school, doc.Covers(), *day);
    // Shows the subject, or "-" when there is none; the teacher follows in parentheses unless it
    // equals the subject; a change adds its kind word in brackets.
    const auto lessonText = [](const DayLesson& lesson) {
        std::string text = lesson.subject.empty() ? "-" : lesson.subject;
        if (!lesson.teacher.empty() && lesson.subject != lesson.teacher)
            text += "(" + lesson.teacher + ")";
        if (lesson.change)
            text += "[" + std::string(CoverKindWord(lesson.change->kind)) + "]";
        return text;
    };
    out << doc.Calendar().DayName(*day) << '\n';
    // A class name is tried before a teacher name, so a name that is both shows the class.
    if (const CClassTable* table = who.empty() ? nullptr : FindClass(doc, who)) {
        for (int row = 0; row < school.PeriodCount(); ++row)
            out << RowLabel(school, row) << '\t' << lessonText(today.Lesson(table->gradeIndex, table->classIndex, row))
                << '\n';
        return 0;
    }
    if (!who.empty() && !IsTeacher(school, who)) {
        err << "没有这个班级或教师: " << who << '\n';
        return 1;
    }
    // A teacher's day row by row, or every class's day on a line each.
    std::vector<std::pair<int, std::string>> teacherLines;
    // A single pass over all classes serves both views: with no WHO each class's line is printed,
    // and with a teacher only that teacher's lessons are collected.
    school.ForEachClass(-1, [&](int grade, int classIndex, const CClassTable& table) {
        std::string line;
        for (int row = 0; row < school.PeriodCount(); ++row) {
            const DayLesson lesson = today.Lesson(grade, classIndex, row);
            if (who.empty())
                line += '\t' + lessonText(lesson);
            else if (lesson.teacher == who)
                teacherLines.emplace_back(row,
                                          RowLabel(school, row) + '\t' + table.ClassName() + ' ' + lessonText(lesson));
        }
        if (who.empty())
            out << table.ClassName() << line << '\n';
    });
    // A stable sort by row puts the teacher's lessons in period order and keeps the class order
    // within a row.
    std::stable_sort(teacherLines.begin(), teacherLines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [row, line] : teacherLines)
        out << line << '\n';
    return 0;
}

int Changes(const CSkedDoc& doc, const std::string& from, const std::string& to, std::ostream& out, std::ostream& err)
{
    const auto days = Days(doc, from, to, err);
    if (!days)
        return 1;
    std::vector<const CoverChange*> listed;
    // Keeps changes whose date lies between the two dates inclusive, using only TermDay's
    // operator<.
    for (const CoverChange& change : doc.Covers().Changes())
        if (!(change.lesson.at.day < days->first) && !(days->second < change.lesson.at.day))
            listed.push_back(&change);
    // Orders the changes by their lessons; the stable sort keeps the stored order among equal
    // lessons.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const CoverChange* a, const CoverChange* b) { return a->lesson < b->lesson; });
    const CTermCalendar calendar = doc.Calendar();
    for (const CoverChange* change : listed)
        out << ChangeText(doc.School(), calendar, *change) << '\n';
    out << "调代课: " << listed.size() << '\n';
    return 0;
}

int CoverStats(const CSkedDoc& doc, const std::string& from, const std::string& to, std::ostream& out,
               std::ostream& err)
{
    const auto days = Days(doc, from, to, err);
    if (!days)
        return 1;
    // TallyCovers gives one tally per teacher over the dates; the table prints them in that order
    // and then sums the four counts into the 合计 row.
    const std::vector<CoverTally> tallies = TallyCovers(doc.School(), doc.Covers(), days->first, days->second);
    out << "教师\t代课\t调课\t看自习\t被代课\n";
    CoverTally total;
    for (const CoverTally& tally : tallies) {
        out << tally.teacher << '\t' << tally.substitutions << '\t' << tally.exchanges << '\t' << tally.supervisions
            << '\t' << tally.givenAway << '\n';
        total.substitutions += tally.substitutions;
        total.exchanges += tally.exchanges;
        total.supervisions += tally.supervisions;
        total.givenAway += tally.givenAway;
    }
    out << "合计\t" << total.substitutions << '\t' << total.exchanges << '\t' << total.supervisions << '\t'
        << total.givenAway << '\n';
    return 0;
}

}  // namespace cli
