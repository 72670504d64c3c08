/*
 * Checks CCannotPkOnTime, rules that keep courses out of given times. AddGroup names a group of
 * courses or teachers, and AddRule stores a rule's target, day range, period range and course
 * text. FindRule returns the index of the first rule that binds a course in a given class cell, or
 * -1. The FindRule cases build a school with BuildSchool from RuleSchool's text tables and add
 * rules through SchoolOf(*school).timeRules.
 */
#include <gtest/gtest.h>

#include "SchoolSetUp.h"
#include "SchoolText.h"
#include "Text.h"

namespace {

TEST(CannotPkOnTime, ResolvesGroupNamesOneLevelDeep)
{
    CCannotPkOnTime rules;
    rules.AddGroup("主科", "语文 数学 英语 ");
    rules.AddGroup("全部主科", "主科 物理 ");
    EXPECT_EQ(rules.ResolveName("主科"), "语文 数学 英语 ");
    // Groups resolve one level only: 全部主科 keeps the name 主科 in its text rather than expanding it.
    EXPECT_EQ(rules.ResolveName("全部主科"), "主科 物理 ");
    // A name that is no group resolves to itself.
    EXPECT_EQ(rules.ResolveName("体育"), "体育");
}

TEST(CannotPkOnTime, AddRuleStoresZeroBasedRangesAndResolvedTexts)
{
    CCannotPkOnTime rules;
    rules.AddGroup("主科", "语文 数学 ");
    // Days 1-5 and period 1 come in one-based and are stored as 0-4 and 0, with 主科 replaced by its
    // group's text.
    EXPECT_EQ(rules.AddRule("七年级", 1, 5, 1, 1, "主科"), 1);
    // A 0 for the first day stores -1, and so does the period read from 周一, as the two checks
    // below expect.
    EXPECT_EQ(rules.AddRule("全校", 0, 0, sked::ReadLeadingInt("周一"), 2, "体育"), 1);
    ASSERT_EQ(rules.rules.size(), 2U);
    const CCannotPkOnTimeItem& first = *rules.rules[0];
    EXPECT_EQ(first.dayFrom, 0);
    EXPECT_EQ(first.dayTo, 4);
    EXPECT_EQ(first.periodFrom, 0);
    EXPECT_EQ(first.periodTo, 0);
    EXPECT_EQ(first.courses, "语文 数学 ");
    EXPECT_EQ(rules.rules[1]->dayFrom, -1);
    EXPECT_EQ(rules.rules[1]->periodFrom, -1);
}

TEST(CannotPkOnTime, SplitsNamesAtBlanksAndChineseSeparators)
{
    const std::vector<std::string> expected = {"语文", "数学", "英语", "物理", "化学", "生物", "地理"};
    // Separators seen here: ASCII and full-width blanks, 、, ，, ;, / and ASCII commas, with runs
    // and the ends producing no empty names.
    EXPECT_EQ(CCannotPkOnTime::SplitNames(" 语文　数学、英语，物理;化学/生物 ,地理 "), expected);
    EXPECT_TRUE(CCannotPkOnTime::SplitNames("  ").empty());
}

// One grade of four classes; classes 1 and 2 have 李明华 for 数学, class 3
// has 李明, class 4 has no 数学 teacher.
SchoolText RuleSchool()
{
    SchoolText text;
    text.grades = {{"七年级", 4}, {"八年级", 1}};
    text.hours = R"(年级|班数|起|止|数学|语文阅读|体育
                    七年级|4|1|4|6|2|3
                    八年级|1|1|1|6|2|3)";
    text.assignment = R"(年级|班级|数学|语文阅读|体育
                         七年级|1|李明华|王芳|刘洋
                         七年级|2|李明华|王芳|刘洋
                         七年级|3|李明|王芳|刘洋
                         七年级|4||王芳|刘洋
                         八年级|1|李明华|王芳|刘洋)";
    return text;
}

// One FindRule case: the test's name, the rule's target and course text, the 七年级 class whose
// Monday row 1 is asked, the subject asked, and whether the rule must bind.
struct RuleCase {
    const char* name;
    const char* target;
    const char* courses;
    int classIndex;       // of 七年级
    const char* course;
    bool binds;
};

class FindRuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(FindRuleTest, MatchesWholeNames)
{
    const RuleCase& rule = GetParam();
    auto school = BuildSchool(RuleSchool());
    SchoolOf(*school).timeRules.AddGroup("主科", "数学 语文 ");
    SchoolOf(*school).timeRules.AddGroup("数学组", "李明华 李明 ");
    // The only rule, so a binding rule is index 0.
    SchoolOf(*school).timeRules.AddRule(rule.target, 1, 1, 2, 3, rule.courses);  // Monday, rows 1-2
    // Cell(period, day): row 1 of Monday, inside the rule's rows 1-2.
    const ClassCell& cell = SchoolOf(*school).ClassTable(0, rule.classIndex)->Cell(1, 0);
    EXPECT_EQ(SchoolOf(*school).timeRules.FindRule(rule.course, cell), rule.binds ? 0 : -1);
}

// The teacher cases rest on RuleSchool: class index 2 has 李明, not 李明华, and index 3 has no 数学
// teacher. Targets and courses match whole names only, and (2-4) covers classes 2 to 4, that is
// indexes 1-3.
INSTANTIATE_TEST_SUITE_P(
    Targets, FindRuleTest,
    testing::Values(RuleCase{"TeacherByName", "李明华", "数学", 0, "数学", true},
                    RuleCase{"LongerNameDoesNotBindShorter", "李明华", "数学", 2, "数学", false},
                    RuleCase{"TeacherAmongSeveral", "王芳、李明", "数学", 2, "数学", true},
                    RuleCase{"TeacherGroup", "数学组", "数学", 2, "数学", true},
                    RuleCase{"NoTeacherIsNotEveryTeacher", "李明华", "数学", 3, "数学", false},
                    RuleCase{"WholeSchool", "全校", "数学", 3, "数学", true},
                    RuleCase{"Grade", "七年级", "体育", 1, "体育", true},
                    RuleCase{"OtherGrade", "八年级", "体育", 1, "体育", false},
                    RuleCase{"GradeWithQuestionMark", "七年级?", "体育", 1, "体育", true},
                    RuleCase{"ClassName", "七年级(2)", "体育", 1, "体育", true},
                    RuleCase{"OtherClassName", "七年级(2)", "体育", 0, "体育", false},
                    RuleCase{"RangeCovers", "七年级(2-4)", "体育", 3, "体育", true},
                    RuleCase{"RangeMisses", "七年级(2-4)", "体育", 0, "体育", false},
                    RuleCase{"AllCourses", "全校", "全部", 0, "体育", true},
                    RuleCase{"CourseGroup", "全校", "主科", 0, "数学", true},
                    RuleCase{"CourseNotNamed", "全校", "主科", 0, "体育", false},
                    RuleCase{"CourseIsWholeName", "全校", "语文阅读", 0, "语文", false},
                    RuleCase{"LongCourseNamed", "全校", "语文阅读", 0, "语文阅读", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Rule 0 binds 七年级(1) on Tuesday row 0 before rule 1 can. On Monday row 0 rule 0 misses the day,
// so rule 1 binds. Tuesday row 1 lies outside every rule's row 0. 八年级 on Friday passes over rule
// 1, which is for 七年级, and gets rule 2.
TEST(CannotPkOnTime, OnlyTheRuleTimesBindAndTheFirstRuleWins)
{
    auto school = BuildSchool(RuleSchool());
    CCannotPkOnTime& rules = SchoolOf(*school).timeRules;
    rules.AddRule("全校", 2, 3, 1, 1, "体育");     // Tuesday-Wednesday, row 0
    rules.AddRule("七年级", 1, 5, 1, 1, "全部");   // every day, row 0
    rules.AddRule("全校", 1, 5, 1, 1, "体育");
    rules.AddRule("全校", 0, 0, 0, 0, "全部");     // typed 0: index -1, never binds
    const CClassTable* table = SchoolOf(*school).ClassTable(0, 0);
    EXPECT_EQ(rules.FindRule("体育", table->Cell(0, 1)), 0);
    EXPECT_EQ(rules.FindRule("体育", table->Cell(0, 0)), 1);
    EXPECT_EQ(rules.FindRule("体育", table->Cell(1, 1)), -1);
    EXPECT_EQ(rules.FindRule("体育", SchoolOf(*school).ClassTable(1, 0)->Cell(0, 4)), 2);
}

}  // namespace
