#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CellWrites.h"
#include "ClassTable.h"
#include "PlacementCheck.h"
#include "SchoolSetUp.h"
#include "SchoolText.h"

namespace {

using Texts = std::vector<std::string>;

// One grade of two classes; rows 早, 1-4 (morning), 5-7 (afternoon), 晚 on
// five days. 王芳 teaches 数学 and 李强 英语 in both classes; 张伟
// supervises 早读 in both; 体育 is given by someone outside the staff.
SchoolText TwoClasses()
{
    SchoolText text;
    text.grades = {{"七年级", 2}};
    text.hours =
        "年级|说明|起|止|早读|语文|数学|英语|体育|音乐|班会|晚自习\n"
        "七年级| |1|2|5|6|5|4|2|1|1|5\n";
    text.assignment =
        "年级|班级|早读|语文|数学|英语|体育|音乐|班会|晚自习\n"
        "七年级|1|张伟|张伟|王芳|李强|专门人|赵敏|张伟|张伟\n"
        "七年级|2|张伟|刘洋|王芳|李强|专门人|赵敏|刘洋|王芳\n";
    return text;
}

class PlacementCheckTest : public ::testing::Test {
protected:
    void SetUp() override { doc = BuildSchool(TwoClasses(), &messages); }

    CClassTable& Class(int c) { return *SchoolOf(*doc).ClassTable(0, c); }

    void Place(int c, int row, int day, const std::string& subject)
    {
        ClassCell& cell = Class(c).Cell(row, day);
        PutLesson(cell, subject);
    }

    Texts Candidates(int c, int row, int day) { return CandidateTexts(ListCandidates(Class(c).Cell(row, day), mode)); }

    // The text of one subject in the cell's list, or "" when it has none.
    std::string TextOf(int c, int row, int day, const std::string& subject)
    {
        for (const std::string& text : Candidates(c, row, day))
            if (text.rfind(subject + "(", 0) == 0)
                return text;
        return {};
    }

    RecordingMessages messages;
    std::unique_ptr<CSkedDoc> doc;
    PlacementMode mode = PlacementMode::ByHand;
};

TEST_F(PlacementCheckTest, FreeCellListsOfferedCoursesBestFirstThenRefusedInListOrder)
{
    const Texts expected = {
        "语文(剩6节)√", "数学(剩5节)√", "英语(剩4节)√", "体育(剩2节)√", "音乐(剩1节)√", "班会(剩1节)√",
        "早读(剩5节)×(时间不匹配)", "晚自习(剩5节)×(时间不匹配)",
    };
    EXPECT_EQ(Candidates(0, 1, 0), expected);
    PlacementCandidates reused = ListCandidates(Class(0).Cell(0, 0));
    ListCandidates(Class(0).Cell(1, 0), PlacementMode::ByHand, reused);
    EXPECT_EQ(CandidateTexts(reused), expected) << "a list used before holds only the new cell's candidates";
}

TEST_F(PlacementCheckTest, SelfStudyRowsTakeOnlyTheirOwnKind)
{
    Texts early = Candidates(0, 0, 0);
    ASSERT_EQ(early.size(), 8u);
    EXPECT_EQ(early[0], "早读(剩5节)√");
    for (size_t i = 1; i < early.size(); ++i)
        EXPECT_NE(early[i].find("×(时间不匹配)"), std::string::npos) << early[i];

    const Texts evening = Candidates(0, 8, 0);
    EXPECT_EQ(evening.front(), "晚自习(剩5节)√");
    EXPECT_EQ(TextOf(0, 3, 0, "早读"), "早读(剩5节)×(时间不匹配)");
}

TEST_F(PlacementCheckTest, ExaminedCellCountsNeitherForTheSameDayNorForTheRemainingLessons)
{
    Place(0, 1, 0, "数学");
    // The cell's own lesson is no second 数学 of the day.
    EXPECT_EQ(TextOf(0, 1, 0, "数学"), "数学(剩5节)√");
    EXPECT_EQ(TextOf(0, 2, 0, "数学"), "数学(剩4节)×(该科目该班该天己排课)");
    EXPECT_EQ(TextOf(0, 2, 1, "数学"), "数学(剩4节)√");
    // A lesson in a self-study row counts as placed but not for the same day.
    Place(0, 0, 2, "数学");
    EXPECT_EQ(TextOf(0, 2, 2, "数学"), "数学(剩3节)√");
    // Another 数学 that day still refuses it in the filled cell.
    Place(0, 3, 1, "数学");
    Place(0, 2, 1, "数学");
    EXPECT_EQ(TextOf(0, 2, 1, "数学"), "数学(剩2节)×(该科目该班该天己排课)");
}

TEST_F(PlacementCheckTest, FullyPlacedCourseIsNotListed)
{
    Place(0, 5, 0, "音乐");
    Place(0, 1, 0, "数学");
    Place(0, 1, 1, "数学");
    Place(0, 1, 2, "数学");
    EXPECT_EQ(TextOf(0, 3, 3, "音乐"), "");
    EXPECT_EQ(TextOf(0, 3, 3, "数学"), "数学(剩2节)√");
    // The cell holding the only 音乐 lists it with one left, and offers it:
    // the cell itself does not count for the day.
    EXPECT_EQ(TextOf(0, 5, 0, "音乐"), "音乐(剩1节)√");
}

TEST_F(PlacementCheckTest, TeacherClashExceptSelfStudyAndOutsidePeople)
{
    Place(1, 1, 0, "英语");  // 李强 teaches class 2 then
    EXPECT_EQ(TextOf(0, 1, 0, "英语"), "英语(剩4节)×(重课)");
    EXPECT_EQ(TextOf(0, 1, 1, "英语"), "英语(剩4节)√");

    Place(1, 0, 0, "早读");  // 张伟 supervises class 2's early self-study
    EXPECT_EQ(Candidates(0, 0, 0).front(), "早读(剩5节)√");
    // 张伟 is still busy then: his 语文 would clash, but the wrong row wins.
    EXPECT_EQ(TextOf(0, 0, 0, "语文"), "语文(剩6节)×(时间不匹配)");

    Place(1, 3, 0, "体育");  // 专门人
    EXPECT_EQ(TextOf(0, 3, 0, "体育"), "体育(剩2节)√");
}

TEST(PlacementVerdict, MostImportantFlagWins)
{
    // In order of importance: each flag beats every flag after it.
    const unsigned flags[] = {CPlacementCheck::kSameDay,      CPlacementCheck::kProgressConflict,
                              CPlacementCheck::kTimeMismatch, CPlacementCheck::kTeacherClash,
                              CPlacementCheck::kTimeExcluded, CPlacementCheck::kNoonAdjacent};
    const std::string verdicts[] = {"×(该科目该班该天己排课)", "×(教学进度有冲突)", "×(时间不匹配)",
                                    "×(重课)", "×(某时间不排某课)", "√(上午最后节与下午第一节冲突,建议不排)"};
    for (size_t high = 0; high < std::size(flags); ++high)
        for (size_t low = high; low < std::size(flags); ++low) {
            const unsigned found = flags[high] | flags[low];
            EXPECT_EQ(VerdictText(CPlacementCheck::VerdictOf(found)), verdicts[high]) << high << " with " << low;
        }
    EXPECT_STREQ(VerdictText(CPlacementCheck::VerdictOf(0)), "√");
}

struct NoonCase {
    int busyRow;      // row of class 2's 英语 (李强)
    int examinedRow;  // row examined in class 1
    bool warned;
};

class NoonAdjacency : public PlacementCheckTest, public ::testing::WithParamInterface<NoonCase> {};

TEST_P(NoonAdjacency, OnlyAcrossTheBreak)
{
    const NoonCase c = GetParam();
    Place(1, c.busyRow, 2, "英语");
    const std::string text = TextOf(0, c.examinedRow, 2, "英语");
    EXPECT_EQ(text, c.warned ? "英语(剩4节)√(上午最后节与下午第一节冲突,建议不排)" : "英语(剩4节)√");
}

// Five morning rows: the break lies between rows 4 and 5.
INSTANTIATE_TEST_SUITE_P(Rows, NoonAdjacency,
                         ::testing::Values(NoonCase{5, 4, true}, NoonCase{4, 5, true}, NoonCase{6, 3, false},
                                           NoonCase{3, 6, false}, NoonCase{6, 4, false}));

TEST_F(PlacementCheckTest, NoonWarningCountsOutsidePeopleToo)
{
    Place(1, 5, 1, "体育");  // 专门人 in class 2 after the break
    EXPECT_EQ(TextOf(0, 4, 1, "体育"), "体育(剩2节)√(上午最后节与下午第一节冲突,建议不排)");
}

TEST(PlacementNoon, FourMorningRowsCompareRowsThreeAndFour)
{
    SchoolText text = TwoClasses();
    text.morning = 4;
    text.afternoon = 4;
    const auto doc = BuildSchool(text);
    CClassTable& mine = *SchoolOf(*doc).ClassTable(0, 0);
    CClassTable& other = *SchoolOf(*doc).ClassTable(0, 1);
    PutLesson(other.Cell(4, 0), "英语");
    PutLesson(other.Cell(2, 1), "英语");
    const auto englishText = [&](int row, int day) {
        for (const std::string& t : CandidateTexts(ListCandidates(mine.Cell(row, day))))
            if (t.rfind("英语(", 0) == 0)
                return t;
        return std::string();
    };
    EXPECT_EQ(englishText(3, 0), "英语(剩4节)√(上午最后节与下午第一节冲突,建议不排)");
    EXPECT_EQ(englishText(5, 1), "英语(剩4节)√") << "row 5 is not next to the break";
}

TEST(PlacementRanking, EqualScoresPutMoreLessonsPerWeekFirst)
{
    SchoolText text;
    text.grades = {{"七年级", 1}};
    text.hours = "年级|说明|起|止|音乐|地理|历史|生物\n七年级| |1|1|1|2|3|2\n";
    text.assignment = "年级|班级|音乐|地理|历史|生物\n七年级|1|甲|乙|丙|丁\n";
    const auto doc = BuildSchool(text);
    CClassTable& table = *SchoolOf(*doc).ClassTable(0, 0);
    const Texts expected = {"历史(剩3节)√", "地理(剩2节)√", "生物(剩2节)√", "音乐(剩1节)√"};
    EXPECT_EQ(CandidateTexts(ListCandidates(table.Cell(2, 0))), expected);
}

TEST_F(PlacementCheckTest, ProgressRuleOnlyWhileSchedulingAutomatically)
{
    Place(0, 1, 0, "数学");  // class 1 is one 数学 ahead of class 2, both 王芳's
    EXPECT_EQ(TextOf(0, 1, 1, "数学"), "数学(剩4节)√");
    mode = PlacementMode::Automatic;
    EXPECT_EQ(TextOf(0, 1, 1, "数学"), "数学(剩4节)×(教学进度有冲突)");
    EXPECT_EQ(TextOf(1, 1, 1, "数学"), "数学(剩5节)√") << "the class behind may catch up";
    // Earlier the same Monday, class 1 was not ahead yet: its own 数学 is
    // neither a conflict nor a second lesson of the day.
    EXPECT_EQ(TextOf(0, 1, 0, "数学"), "数学(剩5节)√");
    // 英语 has no lesson before: no conflict.
    EXPECT_EQ(TextOf(0, 1, 1, "英语"), "英语(剩4节)√");
}

TEST_F(PlacementCheckTest, TimeRuleRefusesTheCourse)
{
    SchoolOf(*doc).timeRules.AddRule("七年级(1)", 1, 1, 2, 2, "体育");
    EXPECT_EQ(TextOf(0, 1, 0, "体育"), "体育(剩2节)×(某时间不排某课)");
    EXPECT_EQ(TextOf(1, 1, 0, "体育"), "体育(剩2节)√");
    EXPECT_EQ(TextOf(0, 2, 0, "体育"), "体育(剩2节)√");
}

TEST(PlacementEmpty, NoCoursesNoCandidates)
{
    CClassTable table("七年级(1)班课程表");
    PlacementCandidates list(1);
    ListCandidates(table.Cell(1, 0), PlacementMode::ByHand, list);
    EXPECT_EQ(list.size(), 0u);
    EXPECT_TRUE(list.empty());
}

TEST_F(PlacementCheckTest, CountBeforeCountsEarlierDaysWholeAndRowsAboveOnTheDay)
{
    Place(0, 7, 0, "数学");
    Place(0, 1, 1, "数学");
    Place(0, 5, 1, "数学");
    EXPECT_EQ(Class(0).CountBefore("数学", {7, 0}), 0);
    EXPECT_EQ(Class(0).CountBefore("数学", {0, 1}), 1);
    EXPECT_EQ(Class(0).CountBefore("数学", {5, 1}), 2);
    EXPECT_EQ(Class(0).CountBefore("数学", {0, 2}), 3);
}

// Double lessons: rows 1-2 or 3-4 of the morning.
TEST_F(PlacementCheckTest, DoubleLessonPrefersTheLessUsedPair)
{
    EXPECT_EQ(Class(0).PlaceDoubleLesson(SchoolOf(*doc), "语文", 1), 1);
    EXPECT_EQ(Class(0).Cell(1, 1).Lesson(), "语文");
    EXPECT_EQ(Class(0).Cell(2, 1).Lesson(), "语文");
    EXPECT_EQ(Class(0).Cell(2, 1).doubleLesson, 1);
    EXPECT_EQ(SchoolOf(*doc).FindTeacherTable("张伟")->CellText(2, 1), "七年级1语文") << "filed with the teacher";
    // Rows 1-2 hold a double lesson now: the next pair goes to rows 3-4.
    EXPECT_EQ(Class(0).PlaceDoubleLesson(SchoolOf(*doc), "数学", 2), 3);
    EXPECT_EQ(Class(0).Cell(4, 2).Lesson(), "数学");
}

TEST_F(PlacementCheckTest, DoubleLessonNeverReplacesALesson)
{
    Place(0, 2, 1, "音乐");
    EXPECT_EQ(Class(0).PlaceDoubleLesson(SchoolOf(*doc), "语文", 1), 3);
    EXPECT_EQ(Class(0).Cell(2, 1).Lesson(), "音乐");
    Place(0, 4, 2, "班会");
    Place(0, 1, 2, "体育");
    EXPECT_EQ(Class(0).PlaceDoubleLesson(SchoolOf(*doc), "语文", 2), -1);
    EXPECT_EQ(Class(0).Cell(3, 2).Lesson(), "");
}

TEST_F(PlacementCheckTest, DoubleLessonNeedsACourseWithTwoLessonsLeft)
{
    EXPECT_EQ(Class(0).PlaceDoubleLesson(SchoolOf(*doc), "物理", 1), -1) << "the class has no 物理";
    Place(0, 5, 0, "体育");  // 体育: 2 a week, 1 left
    EXPECT_EQ(Class(0).PlaceDoubleLesson(SchoolOf(*doc), "体育", 1), -1);
    EXPECT_TRUE(Class(0).Cell(1, 1).IsEmpty());
}

TEST_F(PlacementCheckTest, DoubleLessonAvoidsARefusedPair)
{
    Place(1, 2, 3, "英语");  // 李强 busy in class 2 at row 2 on Thursday
    EXPECT_EQ(Class(0).PlaceDoubleLesson(SchoolOf(*doc), "英语", 3), 3);
    EXPECT_FALSE(Class(0).CanStartDoubleLesson("英语", {1, 3}));
    // The pair may not cross the break or reach the evening row.
    EXPECT_FALSE(Class(0).CanStartDoubleLesson("英语", {4, 0}));
    EXPECT_FALSE(Class(0).CanStartDoubleLesson("英语", {7, 0}));
    EXPECT_FALSE(Class(0).CanStartDoubleLesson("英语", {0, 0}));
    EXPECT_TRUE(Class(0).CanStartDoubleLesson("英语", {5, 0}));
    EXPECT_FALSE(Class(0).CanStartDoubleLesson("英语", {1, 5})) << "Saturday is not a school day";
}

TEST(PlacementDoubleLesson, NeedsFourRegularMorningRows)
{
    SchoolText text = TwoClasses();
    text.morning = 4;
    const auto doc = BuildSchool(text);
    EXPECT_EQ(SchoolOf(*doc).ClassTable(0, 0)->PlaceDoubleLesson(SchoolOf(*doc), "语文", 1), -1);
    EXPECT_TRUE(SchoolOf(*doc).ClassTable(0, 0)->Cell(1, 1).IsEmpty());
}

}  // namespace
