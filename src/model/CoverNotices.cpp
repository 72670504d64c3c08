/*
 * Builds the printed cover notices and the tally listing for a stretch of days. CoverNoticesOf
 * keeps the record's changes whose absent lesson falls in the range and feeds each one to a
 * NoticeBuilder. The builder files every change as rows under its class and under the name of each
 * teacher it concerns. Classes and Teachers then sort each notice's rows by time and wrap them as
 * CoverListings. CoverStatsOf turns the per-teacher counts from TallyCovers into text rows and
 * ends them with a total row. The builder holds references to the school and the calendar, so both
 * must outlive it.
 */
#include "CoverNotices.h"

#include <algorithm>
#include <map>

#include "CoverTally.h"
#include "CoverTexts.h"
#include "School.h"

namespace {

using namespace sked::cover_texts;

// Appended to a class name or a teacher name to form each notice's heading.
constexpr const char* kNotice = " 调代课通知单";

// A row of a notice with the time that orders it.
struct TimedRow {
    // The sort key for a notice's rows: rows from different changes, and the two halves of an
    // exchange, are ordered by TermSlot's comparison, day first and then row.
    TermSlot at;
    std::vector<std::string> cells;
};

// The rows of one notice, by whom it is for.
template <typename Key> using Notices = std::map<Key, std::vector<TimedRow>>;

// Collects rows across all Add calls; Classes and Teachers only read what was collected, so either
// may be called once every change has been added.
class NoticeBuilder {
public:
    NoticeBuilder(const CSchool& school, const CTermCalendar& calendar) : school(school), calendar(calendar) {}

    void Add(const CoverChange& change)
    {
        // Each kind gives one class row per slot it takes and one teacher row per teacher at each
        // time; a self-study without a supervisor gives a teacher row to the absent teacher only.
        switch (change.kind) {
        case CoverKind::Substitute:
            // The class row shows the subject with the absent teacher turning into the subject
            // with the substitute, both at the lesson's own time.
            AddSlot(change, change.lesson.at, change.subject + " " + change.absent, change.subject + " " + change.by);
            Teacher(change.absent, change.lesson.at, change, change.subject, "请假, " + change.by + "代课");
            Teacher(change.by, change.lesson.at, change, change.subject, "代" + change.absent + "上课");
            break;
        case CoverKind::SelfStudy:
            AddSlot(change, change.lesson.at, change.subject + " " + change.absent,
                    change.by.empty() ? std::string("自习") : "自习 " + change.by + "看班");
            // The absent teacher's remark reuses OutcomeText, so it reads the same as ChangeText's
            // account of the change.
            Teacher(change.absent, change.lesson.at, change, change.subject,
                    "请假, " + OutcomeText(school, calendar, change));
            if (!change.by.empty())
                Teacher(change.by, change.lesson.at, change, change.subject, "看自习 (" + change.absent + "请假)");
            break;
        case CoverKind::Exchange:
            AddExchange(change);
            break;
        }
    }

    // One listing per class key, in std::map order, which compares grade first and then class
    // index; a class the school no longer finds is headed with "?".
    [[nodiscard]] std::vector<CoverListing> Classes() const
    {
        std::vector<CoverListing> listings;
        for (const auto& [slot, rows] : classRows) {
            const CClassTable* table = school.ClassTable(slot.first, slot.second);
            listings.push_back(Listing((table ? table->ClassName() : std::string("?")) + kNotice,
                                       {"日期", "节次", "原课", "改为", "类别", "备注"}, rows));
        }
        return listings;
    }

    // Order: teachers of the school in allTeachers order, then the names only the record knows,
    // which come from teacherRows and so are in string order.
    [[nodiscard]] std::vector<CoverListing> Teachers() const
    {
        std::vector<CoverListing> listings;
        std::vector<std::string> names;
        for (const std::string& teacher : school.allTeachers)
            if (teacherRows.count(teacher))
                names.push_back(teacher);
        // Names the school no longer has, after its own, by name.
        for (const auto& [teacher, rows] : teacherRows)
            if (std::find(school.allTeachers.begin(), school.allTeachers.end(), teacher) == school.allTeachers.end())
                names.push_back(teacher);
        // at cannot throw here, because every name in names was taken from teacherRows or checked
        // against it.
        for (const std::string& teacher : names)
            listings.push_back(
                Listing(teacher + kNotice, {"日期", "节次", "班级", "科目", "事项", "备注"}, teacherRows.at(teacher)));
        return listings;
    }

private:
    // An exchange takes two slots of one class. Each slot gets a class row showing the two lessons
    // trading places, and each teacher gets a row at both times: one telling where their lesson
    // went and one telling what now comes at that time. Example: Monday row 2 swapped with
    // Wednesday row 5 gives 2 class rows and 4 teacher rows.
    void AddExchange(const CoverChange& change)
    {
        const TermSlot here = change.lesson.at;
        const TermSlot there = change.swapWith;
        const std::string lesson = change.subject + " " + change.absent;
        const std::string other = change.swapSubject + " " + change.by;
        AddSlot(change, here, lesson, other);
        AddSlot(change, there, other, lesson);
        const std::string hereText = TimeText(school, calendar, here);
        const std::string thereText = TimeText(school, calendar, there);
        Teacher(change.absent, here, change, change.subject, "改到 " + thereText + " 上");
        Teacher(change.absent, there, change, change.subject, "由 " + hereText + " 改到此时");
        Teacher(change.by, there, change, change.swapSubject, "改到 " + hereText + " 上");
        Teacher(change.by, here, change, change.swapSubject, "由 " + thereText + " 改到此时");
    }

    // The class key always comes from change.lesson and never from at, so both slots of an
    // exchange land in the same class notice.
    void AddSlot(const CoverChange& change, const TermSlot& at, const std::string& was, const std::string& becomes)
    {
        classRows[{change.lesson.grade, change.lesson.classIndex}].push_back(
            {at,
             {calendar.DayName(at.day), PeriodText(school, at.row), was, becomes, CoverKindWord(change.kind),
              change.note}});
    }

    // The class is always the change's own class; the subject is passed in because for the other
    // side of an exchange it is swapSubject.
    void Teacher(const std::string& teacher, const TermSlot& at, const CoverChange& change, const std::string& subject,
                 const std::string& what)
    {
        const CClassTable* table = school.ClassTable(change.lesson.grade, change.lesson.classIndex);
        teacherRows[teacher].push_back({at,
                                        {calendar.DayName(at.day), PeriodText(school, at.row),
                                         table ? table->ClassName() : std::string("?"), subject, what, change.note}});
    }

    // Takes rows by value and sorts that copy; stable_sort keeps rows with equal times in the
    // order Add produced them.
    static CoverListing Listing(std::string heading, std::vector<std::string> columns, std::vector<TimedRow> rows)
    {
        std::stable_sort(rows.begin(), rows.end(), [](const TimedRow& a, const TimedRow& b) { return a.at < b.at; });
        CoverListing listing{std::move(heading), std::move(columns), {}};
        for (TimedRow& row : rows)
            listing.rows.push_back(std::move(row.cells));
        return listing;
    }

    const CSchool& school;
    const CTermCalendar& calendar;
    Notices<std::pair<int, int>> classRows;  // by grade and class: the school's order
    // Keyed by teacher name; Teachers reorders these rows by the school's list of teachers instead
    // of the map's order.
    Notices<std::string> teacherRows;
};

}  // namespace

std::string DaysText(const CTermCalendar& calendar, TermDay from, TermDay to)
{
    // The same day at both ends gives a single date rather than a range.
    if (from == to)
        return calendar.DayName(from);
    return calendar.DayName(from) + " 至 " + calendar.DayName(to);
}

CoverNotices CoverNoticesOf(const CSchool& school, const CCoverRecord& record, const CTermCalendar& calendar,
                            TermDay from, TermDay to)
{
    NoticeBuilder builder(school, calendar);
    // Both ends of the range are included, and only operator< is used. The test looks at the
    // absent lesson's day alone, so the other half of an exchange can lie outside the range and
    // still appear.
    for (const CoverChange& change : record.Changes())
        if (!(change.lesson.at.day < from) && !(to < change.lesson.at.day))
            builder.Add(change);
    return {DaysText(calendar, from, to), builder.Classes(), builder.Teachers()};
}

CoverListing CoverStatsOf(const CSchool& school, const CCoverRecord& record, TermDay from, TermDay to)
{
    // The column order must match the five values pushed for each row below.
    CoverListing listing{"代课统计", {"教师", "代课", "调课", "看自习", "被代课"}, {}};
    // Accumulates the column sums; its teacher field stays empty because the row is labelled 合计
    // instead.
    CoverTally total;
    for (const CoverTally& tally : TallyCovers(school, record, from, to)) {
        listing.rows.push_back({tally.teacher, std::to_string(tally.substitutions), std::to_string(tally.exchanges),
                                std::to_string(tally.supervisions), std::to_string(tally.givenAway)});
        total.substitutions += tally.substitutions;
        total.exchanges += tally.exchanges;
        total.supervisions += tally.supervisions;
        total.givenAway += tally.givenAway;
    }
    // Always appended, so a range without changes yields a listing holding only a total row of
    // zeros.
    listing.rows.push_back({"合计", std::to_string(total.substitutions), std::to_string(total.exchanges),
                            std::to_string(total.supervisions), std::to_string(total.givenAway)});
    return listing;
}
