/*
 * Checks cover advice for absent teachers. A CCoverRecord holds absences and the changes chosen
 * for them. CCoverAdvisor lists an absence's lessons from the timetable and term calendar, checks
 * and ranks substitutes and exchanges, and builds changes for the record. Storing a change
 * replaces every change it overlaps and returns those. CCoverDay shows one term day with its
 * changes applied, and TallyCovers counts each teacher's part over a span of days.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CellWrites.h"
#include "ClassTable.h"
#include "CoverAdvice.h"
#include "CoverDay.h"
#include "CoverTally.h"
#include "SchoolSetUp.h"
#include "SchoolText.h"
#include "ThreeClassSchool.h"

namespace {

// TermDay is {week, day}: week counts from 1, day 0 is Monday, as {2, 0} is the next Monday below.
constexpr TermDay kMonday{1, 0};
constexpr TermDay kTuesday{1, 1};
constexpr TermDay kWednesday{1, 2};

// The school of ThreeClassSchool.h; 信甲 may give one lesson a day.
SchoolText ThreeClasses()
{
    SchoolText text = ThreeClassSchool();
    // One required rule: 信甲 gives at most one lesson a day.
    text.lessonRules = "教师每天最多|信甲| |1|必须\n";
    return text;
}

class CoverAdviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = BuildSchool(ThreeClasses());
        // The rule row must parse cleanly into exactly one rule, or the DayLimit cases below would
        // test nothing.
        ASSERT_TRUE(School().lessonRules.problems.empty());
        ASSERT_EQ(School().lessonRules.rules.size(), 1u);
        // class 1's Monday and the rest of its week; 王芳 is in class 2 at Monday 1.
        Put(0, 1, kMonday, "语文");
        Put(0, 2, kMonday, "数学");
        Put(0, 3, kMonday, "信息");
        Put(1, 1, kMonday, "数学");
        Put(0, 1, kTuesday, "数学");
        Put(0, 2, kTuesday, "信息");
        Put(0, 1, kWednesday, "作文");
        // 赵敏 may not teach at Monday 1.
        School().timeRules.AddRule("赵敏", 1, 1, 2, 2, "全部");
    }

    CSchool& School() { return SchoolOf(*doc); }
    // klass is a class index in grade 0 and row a timetable row.
    void Put(int klass, int row, TermDay day, const char* subject)
    {
        PutLesson(School().ClassTable(0, klass)->Cell(row, day.day), subject);
    }

    std::unique_ptr<CSkedDoc> doc;
    CCoverRecord record;
    // With a default SchoolInfo, Monday of week 1 lies in the term, unlike the Tuesday-starting
    // term built further down.
    CTermCalendar calendar{SchoolInfo{}, 5};
};

// Offer names in the advisor's order.
std::vector<std::string> Names(const std::vector<SubstituteOffer>& offers)
{
    std::vector<std::string> names;
    for (const SubstituteOffer& offer : offers)
        names.push_back(offer.teacher);
    return names;
}

TEST_F(CoverAdviceTest, SubstitutesAreFreePresentAndWithinTheirLimitsSameSubjectFirst)
{
    // Absence {teacher, from, to, rows, reason}: empty rows means the whole day.
    const Absence absence{"甲", kMonday, kMonday, {}, ""};
    record.AddAbsence(absence);
    // 丙 is away only in row 1 on Monday.
    record.AddAbsence({"丙", kMonday, kMonday, {1}, "培训"});
    const CCoverAdvisor advisor(School(), record, calendar);
    // The one lesson is class 1's 语文 at Monday row 1, as ClassSlot {{day, row}, grade, class}.
    const std::vector<AbsentLesson> lessons = advisor.LessonsOf(absence);
    ASSERT_EQ(lessons.size(), 1u);
    const AbsentLesson& lesson = lessons.front();
    EXPECT_EQ(lesson.slot, (ClassSlot{{kMonday, 1}, 0, 0}));
    EXPECT_EQ(lesson.subject, "语文");

    struct Case {
        const char* teacher;
        CoverRefusal expected;
    };
    const Case cases[] = {
        {"乙", CoverRefusal::None},        {"张伟", CoverRefusal::None},        {"王芳", CoverRefusal::Busy},
        {"丙", CoverRefusal::Absent},      {"赵敏", CoverRefusal::TimeRule},    {"信甲", CoverRefusal::DayLimit},
        {"甲", CoverRefusal::OwnLesson}, {"外校", CoverRefusal::NotATeacher}, {"专门人", CoverRefusal::NotATeacher},
    };
    for (const Case& c : cases)
        EXPECT_EQ(advisor.CheckSubstitute(lesson, c.teacher), c.expected) << c.teacher;

    const CoverOffers offers = advisor.Offers(lesson);
    // Only teachers whose check gives None are offered. 乙 comes first as SameSubject, then 张伟 as
    // SameClass.
    EXPECT_EQ(Names(offers.substitutes), (std::vector<std::string>{"乙", "张伟", "信乙", "信丙"}));
    EXPECT_EQ(offers.substitutes[0].rank, SubstituteRank::SameSubject);
    EXPECT_EQ(offers.substitutes[1].rank, SubstituteRank::SameClass);
    EXPECT_EQ(offers.supervisor, "乙");
}

TEST_F(CoverAdviceTest, FewerSubstitutionsThisTermComeFirstWithinARank)
{
    const Absence absence{"甲", kMonday, kMonday, {}, ""};
    record.AddAbsence(absence);
    // 信乙 already gave a lesson for 乙 on another day.
    Put(1, 1, kTuesday, "语文");
    // 信乙 covers 乙's 语文 in class 2 on Tuesday row 1, giving them one substitution this term.
    record.SetChange(CCoverAdvisor::SubstituteChange({{{kTuesday, 1}, 0, 1}, "语文", "乙", nullptr}, "信乙"));
    const CCoverAdvisor advisor(School(), record, calendar);
    const CoverOffers offers = advisor.Offers(advisor.LessonsOf(absence).front());
    // With 丙 present this time, 丙 is offered. 信乙 falls behind 信丙 in the same rank on a count of 1
    // against 0.
    EXPECT_EQ(Names(offers.substitutes), (std::vector<std::string>{"乙", "丙", "张伟", "信丙", "信乙"}));
    EXPECT_EQ(offers.substitutes[3].substitutions, 0);
    EXPECT_EQ(offers.substitutes[4].substitutions, 1);
}

TEST_F(CoverAdviceTest, ExchangesKeepBothTeachersPresentAndFree)
{
    const Absence absence{"甲", kMonday, kMonday, {}, ""};
    record.AddAbsence(absence);
    const CCoverAdvisor advisor(School(), record, calendar);
    const AbsentLesson lesson = advisor.LessonsOf(absence).front();
    struct Case {
        TermSlot other;
        CoverRefusal expected;
    };
    const Case cases[] = {
        {{kWednesday, 1}, CoverRefusal::None},      // 作文 张伟: both free
        {{kTuesday, 1}, CoverRefusal::Busy},        // 王芳 is in class 2 at Monday 1
        {{kTuesday, 2}, CoverRefusal::DayLimit},    // 信甲 would give two lessons on Monday
        {{kMonday, 2}, CoverRefusal::Absent},       // 甲 is away all Monday
        {{kWednesday, 3}, CoverRefusal::NoLesson},  // nothing there
        {{kMonday, 1}, CoverRefusal::OutOfWeek},    // the lesson itself
        {{{2, 2}, 1}, CoverRefusal::OutOfWeek},     // next week
    };
    for (const Case& c : cases)
        EXPECT_EQ(advisor.CheckExchange(lesson, c.other), c.expected)
            << c.other.day.week << "/" << c.other.day.day << "/" << c.other.row;

    // Of the cases above, only the Wednesday row 1 swap passes, and it is the only exchange
    // offered.
    const CoverOffers offers = advisor.Offers(lesson);
    ASSERT_EQ(offers.exchanges.size(), 1u);
    EXPECT_EQ(offers.exchanges[0].other, (TermSlot{kWednesday, 1}));
    EXPECT_EQ(offers.exchanges[0].subject, "作文");
    EXPECT_EQ(offers.exchanges[0].teacher, "张伟");

    // Once stored, the exchange shows 作文 by 张伟 at Monday row 1 and 语文 by 甲 on Wednesday.
    record.SetChange(CCoverAdvisor::ExchangeChange(lesson, offers.exchanges[0]));
    const CCoverDay monday(School(), record, kMonday);
    const CCoverDay wednesday(School(), record, kWednesday);
    EXPECT_EQ(monday.Lesson(0, 0, 1).subject, "作文");
    EXPECT_EQ(monday.Lesson(0, 0, 1).teacher, "张伟");
    EXPECT_EQ(wednesday.Lesson(0, 0, 1).subject, "语文");
    EXPECT_EQ(wednesday.Lesson(0, 0, 1).teacher, "甲");
    // No teacher stands in two places: 甲 gives nothing on Monday, and nobody has more than one
    // lesson in a row on either day.
    for (int row = 0; row < School().PeriodCount(); ++row) {
        EXPECT_EQ(monday.TeacherCount("甲", row), 0) << row;
        for (const std::string& teacher : School().allTeachers) {
            EXPECT_LE(monday.TeacherCount(teacher, row), 1) << teacher << row;
            EXPECT_LE(wednesday.TeacherCount(teacher, row), 1) << teacher << row;
        }
    }
}

TEST_F(CoverAdviceTest, ADayShowsItsChangesAndCountsTeachersByThem)
{
    const AbsentLesson lesson{{{kMonday, 1}, 0, 0}, "语文", "甲", nullptr};
    record.SetChange(CCoverAdvisor::SubstituteChange(lesson, "乙"));
    CCoverDay monday(School(), record, kMonday);
    EXPECT_EQ(monday.Lesson(0, 0, 1).teacher, "乙");
    ASSERT_NE(monday.Lesson(0, 0, 1).change, nullptr);
    EXPECT_EQ(monday.Lesson(0, 0, 2).teacher, "王芳");
    EXPECT_EQ(monday.Lesson(0, 0, 2).change, nullptr);
    // Counts follow the change: 甲's lesson is now 乙's.
    EXPECT_EQ(monday.TeacherCount("甲", 1), 0);
    EXPECT_EQ(monday.TeacherCount("乙", 1), 1);
    EXPECT_EQ(monday.TeacherLessons("乙"), 1);
    // The next Monday holds the weekly timetable again.
    EXPECT_EQ(CCoverDay(School(), record, {2, 0}).Lesson(0, 0, 1).teacher, "甲");

    // Self-study in its place replaces the substitution; nobody supervises.
    const std::vector<CoverChange> replaced = record.SetChange(CCoverAdvisor::SelfStudyChange(lesson, ""));
    // The substitution by 乙 is handed back as replaced, and the record keeps only the self-study
    // change.
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].by, "乙");
    ASSERT_EQ(record.Changes().size(), 1u);
    const CCoverDay again(School(), record, kMonday);
    EXPECT_EQ(again.Lesson(0, 0, 1).subject, "自习");
    EXPECT_EQ(again.Lesson(0, 0, 1).teacher, "");
    EXPECT_EQ(again.TeacherCount("乙", 1), 0);
    EXPECT_EQ(again.TeacherCount("甲", 1), 0);
}

TEST_F(CoverAdviceTest, AnExchangeTakesBothSlotsOfTheClass)
{
    const AbsentLesson lesson{{{kMonday, 1}, 0, 0}, "语文", "甲", nullptr};
    record.SetChange(CCoverAdvisor::ExchangeChange(lesson, {{kWednesday, 1}, "作文", "张伟"}));
    // An exchange holds both of class 1's slots, so its Wednesday half is found there; class 2's
    // slot at that time stays free.
    EXPECT_NE(record.ChangeAt({{kWednesday, 1}, 0, 0}), nullptr);
    EXPECT_EQ(record.ChangeAt({{kWednesday, 1}, 0, 1}), nullptr);
    // A change of the other half replaces the exchange.
    const std::vector<CoverChange> replaced =
        record.SetChange(CCoverAdvisor::SubstituteChange({{{kWednesday, 1}, 0, 0}, "作文", "张伟", nullptr}, "乙"));
    EXPECT_EQ(replaced.size(), 1u);
    // Replacing one half drops the whole exchange, freeing Monday's slot too.
    EXPECT_EQ(record.ChangeAt({{kMonday, 1}, 0, 0}), nullptr);
}

TEST_F(CoverAdviceTest, AnAbsenceOfSomeRowsListsOnlyTheirLessonsWithinTheTerm)
{
    // The term begins on a Tuesday: Monday of week 1 is not in it.
    SchoolInfo info;
    info.firstDay = CivilDate{2026, 9, 1};
    const CTermCalendar term(info, 5);
    Put(0, 1, {1, 3}, "语文");
    Put(0, 4, {1, 3}, "语文");
    const CCoverAdvisor advisor(School(), record, term);
    // Monday lies outside this term, so only Thursday's rows 1 and 4 are listed, in row order.
    const std::vector<AbsentLesson> whole = advisor.LessonsOf({"甲", kMonday, {1, 4}, {}, ""});
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(whole[0].slot.at, (TermSlot{{1, 3}, 1}));
    // Rows {4} keep just the row-4 lesson.
    const std::vector<AbsentLesson> some = advisor.LessonsOf({"甲", kMonday, {1, 4}, {4}, ""});
    ASSERT_EQ(some.size(), 1u);
    EXPECT_EQ(some[0].slot.at, (TermSlot{{1, 3}, 4}));
}

TEST_F(CoverAdviceTest, TheTallyCountsEachTeachersPartOverTheDaysAsked)
{
    // 乙's class-2 lesson on Tuesday row 2, which goes to self-study below.
    Put(1, 2, kTuesday, "语文");
    const AbsentLesson mondayLesson{{{kMonday, 1}, 0, 0}, "语文", "甲", nullptr};
    const AbsentLesson tuesdayLesson{{{kTuesday, 2}, 0, 1}, "语文", "乙", nullptr};
    record.SetChange(CCoverAdvisor::SubstituteChange(mondayLesson, "乙"));
    record.SetChange(CCoverAdvisor::SelfStudyChange(tuesdayLesson, "张伟"));
    // 张伟's Wednesday 作文 in class 1 swapped with 王芳's Tuesday 数学.
    record.SetChange(CCoverAdvisor::ExchangeChange({{{kWednesday, 1}, 0, 0}, "作文", "张伟", nullptr},
                                                   {{kTuesday, 1}, "数学", "王芳"}));
    // The same substitution in week 2, outside week 1's tally.
    record.SetChange(CCoverAdvisor::SubstituteChange({{{{2, 0}, 1}, 0, 0}, "语文", "甲", nullptr}, "乙"));

    struct Row {
        const char* teacher;
        int substitutions, exchanges, supervisions, givenAway;
    };
    const auto expect = [&](TermDay from, TermDay to, const std::vector<Row>& rows) {
        const std::vector<CoverTally> tally = TallyCovers(School(), record, from, to);
        ASSERT_EQ(tally.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(tally[i].teacher, rows[i].teacher);
            EXPECT_EQ(tally[i].substitutions, rows[i].substitutions) << rows[i].teacher;
            EXPECT_EQ(tally[i].exchanges, rows[i].exchanges) << rows[i].teacher;
            EXPECT_EQ(tally[i].supervisions, rows[i].supervisions) << rows[i].teacher;
            EXPECT_EQ(tally[i].givenAway, rows[i].givenAway) << rows[i].teacher;
        }
    };
    // The school's order of teachers: 甲 乙 王芳 信甲 张伟 …
    expect(kMonday, {1, 4}, {{"甲", 0, 0, 0, 1}, {"乙", 1, 0, 0, 1}, {"王芳", 0, 1, 0, 0}, {"张伟", 0, 1, 1, 0}});
    // Through week 2, 甲 has given away 2 lessons and 乙 has substituted twice.
    expect({1, 0}, {2, 4}, {{"甲", 0, 0, 0, 2}, {"乙", 2, 0, 0, 1}, {"王芳", 0, 1, 0, 0}, {"张伟", 0, 1, 1, 0}});
    // Tuesday alone shows no exchange, though one half of the swap lies there: the exchange is
    // counted on Wednesday, the day of the lesson it started from.
    expect(kTuesday, kTuesday, {{"乙", 0, 0, 0, 1}, {"张伟", 0, 0, 1, 0}});
    // A span with no changes lists no teachers at all.
    expect({3, 0}, {3, 4}, {});
}

}  // namespace
