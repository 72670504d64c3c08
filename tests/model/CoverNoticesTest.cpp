/*
 * Checks the cover notices and the cover tally against a two-class school with five recorded
 * changes. The fixture builds the school from text, fills a CCoverRecord and makes a term calendar
 * whose first day is 2026-09-01. Each test passes a stretch of term days to CoverNoticesOf or
 * CoverStatsOf. Expected listings are found by heading through Named, so the order of listings is
 * checked apart from their rows. A change is chosen by the day of the absent teacher's lesson, and
 * an exchange also brings in its partner day.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CoverNotices.h"
#include "SchoolSetUp.h"
#include "SchoolText.h"
#include "TermCalendar.h"

namespace {

using Row = std::vector<std::string>;

// Week 2 of a term that starts on Tuesday 2026-09-01: 2026-09-07 to 09-11.
constexpr TermDay kMonday{2, 0};
constexpr TermDay kTuesday{2, 1};
constexpr TermDay kWednesday{2, 2};
// Week 3, Monday: 2026-09-14, outside the Monday-to-Wednesday stretch that the first test uses.
constexpr TermDay kNextMonday{3, 0};

// Two classes; rows 早, 1-7, 晚 on five days.
SchoolText TwoClasses()
{
    SchoolText text;
    text.grades = {{"七年级", 2}};
    text.hours =
        "年级|说明|起|止|语文|数学|信息\n"
        "七年级| |1|2|6|5|2\n";
    // 王芳 teaches 数学 in both classes, so the Monday exchange in class 1 and the Tuesday self-study
    // in class 2 both land in her one listing.
    text.assignment =
        "年级|班级|语文|数学|信息\n"
        "七年级|1|甲|王芳|信甲\n"
        "七年级|2|乙|王芳|张伟\n";
    return text;
}

SchoolInfo TermFrom(CivilDate first)
{
    SchoolInfo info;
    info.firstDay = first;
    return info;
}

// Only the day, row, class and texts vary; the field between the slot and the class is 0 for every
// change made here.
CoverChange Change(TermDay day, int row, int klass, const char* subject, const char* absent, CoverKind kind,
                   const char* by, const char* note = "")
{
    CoverChange change;
    change.lesson = {{day, row}, 0, klass};
    change.subject = subject;
    change.absent = absent;
    change.kind = kind;
    change.by = by;
    change.note = note;
    return change;
}

// A substitute, an exchange across two days, self-study with and without a
// supervisor, and a substitute of the next week, outside the stretch.
class CoverNoticesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = BuildSchool(TwoClasses());
        // The note 病假 shows up in the class row and in the rows of both 甲 and 乙.
        record.SetChange(Change(kMonday, 1, 0, "语文", "甲", CoverKind::Substitute, "乙", "病假"));
        CoverChange exchange = Change(kMonday, 2, 0, "数学", "王芳", CoverKind::Exchange, "信甲");
        // The exchange trades class 1's Monday row 2 数学 with Tuesday row 2 信息. The notices then
        // hold a row on each day, and each teacher reads "改到 …" on one day and "由 … 改到此时" on the
        // other.
        exchange.swapWith = {kTuesday, 2};
        exchange.swapSubject = "信息";
        record.SetChange(exchange);
        record.SetChange(Change(kTuesday, 1, 1, "数学", "王芳", CoverKind::SelfStudy, "张伟"));
        // No supervisor: the class row reads just "自习", and 乙's row reads "请假, 自习" with no watcher
        // named.
        record.SetChange(Change(kWednesday, 0, 1, "语文", "乙", CoverKind::SelfStudy, ""));
        // 代课教师 is not in the school's teacher list, and this change lies outside the first test's
        // stretch.
        record.SetChange(Change(kNextMonday, 1, 0, "语文", "甲", CoverKind::Substitute, "代课教师"));
    }

    const CSchool& School() const { return doc->School(); }

    std::unique_ptr<CSkedDoc> doc;
    CCoverRecord record;
    // Maps a TermDay to a civil date: week 2, day 0 gives 2026-09-07 and day 1 gives 2026-09-08.
    CTermCalendar calendar{TermFrom({2026, 9, 1}), 5};
};

const CoverListing* Named(const std::vector<CoverListing>& listings, const std::string& heading)
{
    const auto found = std::find_if(listings.begin(), listings.end(),
                                    [&](const CoverListing& listing) { return listing.heading == heading; });
    // Returns nullptr when no listing has the heading, which lets the caller try the teacher
    // listings next.
    return found == listings.end() ? nullptr : &*found;
}

TEST_F(CoverNoticesTest, EachClassAndTeacherReadsItsChangesInTimeOrder)
{
    const CoverNotices notices = CoverNoticesOf(School(), record, calendar, kMonday, kWednesday);
    // A stretch of several days joins its first and last date with 至.
    EXPECT_EQ(notices.days, "2026-09-07 星期一 至 2026-09-09 星期三");
    ASSERT_EQ(notices.classes.size(), 2u);
    EXPECT_EQ(notices.classes[0].heading, "七年级(1) 调代课通知单");
    EXPECT_EQ(notices.classes[1].heading, "七年级(2) 调代课通知单");
    EXPECT_EQ(notices.classes[0].columns, (Row{"日期", "节次", "原课", "改为", "类别", "备注"}));
    EXPECT_EQ(notices.teachers.front().columns, (Row{"日期", "节次", "班级", "科目", "事项", "备注"}));

    struct Case {
        const char* heading;
        std::vector<Row> rows;
    };
    // Row 0 prints as 早 and row n as 第n节. For example, the Wednesday change at row 0 shows "早" in
    // both 七年级(2)'s listing and 乙's listing.
    const Case cases[] = {
        {"七年级(1) 调代课通知单",
         {{"2026-09-07 星期一", "第1节", "语文 甲", "语文 乙", "代课", "病假"},
          {"2026-09-07 星期一", "第2节", "数学 王芳", "信息 信甲", "调课", ""},
          {"2026-09-08 星期二", "第2节", "信息 信甲", "数学 王芳", "调课", ""}}},
        {"七年级(2) 调代课通知单",
         {{"2026-09-08 星期二", "第1节", "数学 王芳", "自习 张伟看班", "自习", ""},
          {"2026-09-09 星期三", "早", "语文 乙", "自习", "自习", ""}}},
        {"甲 调代课通知单", {{"2026-09-07 星期一", "第1节", "七年级(1)", "语文", "请假, 乙代课", "病假"}}},
        {"乙 调代课通知单",
         {{"2026-09-07 星期一", "第1节", "七年级(1)", "语文", "代甲上课", "病假"},
          {"2026-09-09 星期三", "早", "七年级(2)", "语文", "请假, 自习", ""}}},
        {"王芳 调代课通知单",
         {{"2026-09-07 星期一", "第2节", "七年级(1)", "数学", "改到 2026-09-08 星期二 第2节 上", ""},
          {"2026-09-08 星期二", "第1节", "七年级(2)", "数学", "请假, 自习, 张伟看班", ""},
          {"2026-09-08 星期二", "第2节", "七年级(1)", "数学", "由 2026-09-07 星期一 第2节 改到此时", ""}}},
        {"信甲 调代课通知单",
         {{"2026-09-07 星期一", "第2节", "七年级(1)", "信息", "由 2026-09-08 星期二 第2节 改到此时", ""},
          {"2026-09-08 星期二", "第2节", "七年级(1)", "信息", "改到 2026-09-07 星期一 第2节 上", ""}}},
        {"张伟 调代课通知单", {{"2026-09-08 星期二", "第1节", "七年级(2)", "数学", "看自习 (王芳请假)", ""}}},
    };
    for (const Case& c : cases) {
        const CoverListing* listing = Named(notices.classes, c.heading);
        if (!listing)
            listing = Named(notices.teachers, c.heading);
        ASSERT_NE(listing, nullptr) << c.heading;
        EXPECT_EQ(listing->rows, c.rows) << c.heading;
    }
    // The teachers concerned, in the school's order; 代课教师 of the next week is not one.
    std::vector<std::string> expected;
    // The expected order comes from allTeachers, so the check follows the school's teacher order
    // rather than the order of the cases.
    for (const std::string& teacher : School().allTeachers)
        if (teacher == "甲" || teacher == "乙" || teacher == "王芳" || teacher == "信甲" || teacher == "张伟")
            expected.push_back(teacher + " 调代课通知单");
    std::vector<std::string> headings;
    for (const CoverListing& listing : notices.teachers)
        headings.push_back(listing.heading);
    EXPECT_EQ(headings, expected);
}

TEST_F(CoverNoticesTest, TheStretchChoosesTheChangesByTheAbsentTeachersLesson)
{
    struct Case {
        TermDay from, to;
        const char* days;
        std::vector<std::string> classes;  // headings
        size_t teachers;
    };
    const Case cases[] = {
        {kMonday, kMonday, "2026-09-07 星期一", {"七年级(1) 调代课通知单"}, 4},  // the exchange's other day too
        {kTuesday, kTuesday, "2026-09-08 星期二", {"七年级(2) 调代课通知单"}, 2},
        {kNextMonday, kNextMonday, "2026-09-14 星期一", {"七年级(1) 调代课通知单"}, 2},
        {{2, 3}, {2, 4}, "2026-09-10 星期四 至 2026-09-11 星期五", {}, 0},
    };
    for (const Case& c : cases) {
        const CoverNotices notices = CoverNoticesOf(School(), record, calendar, c.from, c.to);
        EXPECT_EQ(notices.days, c.days);
        std::vector<std::string> classes;
        for (const CoverListing& listing : notices.classes)
            classes.push_back(listing.heading);
        EXPECT_EQ(classes, c.classes) << c.days;
        EXPECT_EQ(notices.teachers.size(), c.teachers) << c.days;
        EXPECT_EQ(notices.Empty(), c.classes.empty()) << c.days;
    }
    // A teacher the school does not have comes after its own.
    const CoverNotices next = CoverNoticesOf(School(), record, calendar, kNextMonday, kNextMonday);
    ASSERT_EQ(next.teachers.size(), 2u);
    EXPECT_EQ(next.teachers[0].heading, "甲 调代课通知单");
    // The outside teacher is listed after 甲, who is one of the school's own teachers, whatever its
    // name would sort as.
    EXPECT_EQ(next.teachers[1].heading, "代课教师 调代课通知单");
    EXPECT_EQ(next.teachers[1].rows,
              (std::vector<Row>{{"2026-09-14 星期一", "第1节", "七年级(1)", "语文", "代甲上课", ""}}));
}

TEST_F(CoverNoticesTest, TheTallyCountsEachTeachersPartWithTotals)
{
    // The tally takes no calendar; it works on term days alone and prints no dates.
    const CoverListing stats = CoverStatsOf(School(), record, kMonday, kWednesday);
    EXPECT_EQ(stats.heading, "代课统计");
    EXPECT_EQ(stats.columns, (Row{"教师", "代课", "调课", "看自习", "被代课"}));
    const std::vector<Row> expected = {
        {"甲", "0", "0", "0", "1"},   {"乙", "1", "0", "0", "1"},   {"王芳", "0", "1", "0", "1"},
        {"信甲", "0", "1", "0", "0"}, {"张伟", "0", "0", "1", "0"},
    };
    // One row per teacher concerned plus one totals row, which comes last.
    ASSERT_EQ(stats.rows.size(), expected.size() + 1);
    for (const Row& row : expected)
        EXPECT_NE(std::find(stats.rows.begin(), stats.rows.end() - 1, row), stats.rows.end() - 1) << row[0];
    // Totals: 代课 1 (乙), 调课 2 (王芳 and 信甲), 看自习 1 (张伟), 被代课 3 (甲, 乙 and 王芳).
    EXPECT_EQ(stats.rows.back(), (Row{"合计", "1", "2", "1", "3"}));

    const CoverListing quiet = CoverStatsOf(School(), record, {2, 3}, {2, 4});
    // A stretch with no changes still yields the totals row, with every count at 0.
    EXPECT_EQ(quiet.rows, (std::vector<Row>{{"合计", "0", "0", "0", "0"}}));
    const CoverListing term = CoverStatsOf(School(), record, {1, 0}, {20, 4});
    // The whole term adds the next week's substitute: 代课 rises to 2 and 被代课 to 4, since 甲 is
    // absent twice.
    EXPECT_EQ(term.rows.back(), (Row{"合计", "2", "2", "1", "4"}));
}

}  // namespace
