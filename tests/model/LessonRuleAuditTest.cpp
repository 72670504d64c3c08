#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LessonRuleCheck.h"
#include "SmallSchool.h"
#include "TimetableAudit.h"

namespace {

// Three classes on five days; rows 早 1 2 | 3 4 5 晚 (the noon break between 2 and 3). 张伟
// gives 语文, 早读 and 晚自习 in both 七年级 classes, 王芳 数学 in 七年级(1), 李强 数学 in 七年级(2), 陈静 all
// of 八年级 but its 体育, which is "专门人", and 赵刚 体育 in 七年级. One rule of every kind, some
// "必须", some "尽量"; the cases use the first three days.
SchoolText RuleSchool()
{
    SchoolText text;
    text.grades = {{"七年级", 2}, {"八年级", 1}};
    text.morning = 3;
    text.early = 1;
    text.afternoon = 4;
    text.evening = 1;
    text.days = 5;
    text.hours = R"(年级|班数|起|止|早读|语文|数学|体育|晚自习
                    七年级|2|1|2|5|4|4|2|5
                    八年级|1|1|1|5|4|4|3|5)";
    text.assignment = R"(年级|班级|早读|语文|数学|体育|晚自习
                         七年级|1|张伟|张伟|王芳|赵刚|张伟
                         七年级|2|张伟|张伟|李强|赵刚|张伟
                         八年级|1|陈静|陈静|陈静|专门人|陈静)";
    text.lessonRules = R"(连堂|全校|语文|1|必须
                          连堂|七年级(2)|数学|2|尽量
                          同时最多|全校|体育|1|必须
                          同时最多|七年级|语文、数学|1|尽量
                          教师每天最多|全校||2|必须
                          教师最多连上|张伟、王芳||2|必须
                          上午优先|七年级|语文||
                          教师每天最多|王芳||1|尽量)";
    return text;
}

struct Lesson {
    int grade;
    int classIndex;
    int row;
    int day;
    const char* subject;
};

struct AuditCase {
    const char* name;
    std::vector<Lesson> lessons;
    // Counted by hand, per rule in sheet order: 连堂 语文, 连堂 数学, 体育 at once, 语文/数学 at
    // once, a teacher's day, 张伟's and 王芳's runs, 语文 in the afternoon, 王芳's day.
    std::vector<int> breaches;
};

const AuditCase kCases[] = {
    {"Empty", {}, {3, 2, 0, 0, 0, 0, 0, 0}},
    {"KeepsEveryRule",
     {{0, 0, 1, 0, "语文"}, {0, 0, 2, 0, "语文"}, {0, 1, 1, 1, "语文"}, {0, 1, 2, 1, "语文"},
      {0, 1, 4, 0, "数学"}, {0, 1, 5, 0, "数学"}, {0, 1, 4, 1, "数学"}, {0, 1, 5, 1, "数学"},
      {1, 0, 3, 2, "语文"}, {1, 0, 4, 2, "语文"}, {0, 0, 3, 0, "体育"}, {1, 0, 3, 1, "体育"},
      {0, 0, 1, 2, "数学"}, {1, 0, 1, 0, "数学"}},
     {0, 0, 0, 0, 0, 0, 0, 0}},
    // 七年级(1)'s 语文 side by side only across the noon break; 张伟 three lessons on two days,
    // three in a row on one; two classes of 体育 at once twice; 王芳 twice on one day.
    {"BreaksEveryRule",
     {{0, 0, 2, 0, "语文"}, {0, 0, 3, 0, "语文"}, {0, 0, 4, 1, "语文"}, {0, 0, 4, 2, "语文"},
      {0, 1, 1, 1, "语文"}, {0, 1, 2, 1, "语文"}, {0, 1, 3, 2, "语文"}, {0, 1, 5, 2, "语文"},
      {0, 1, 1, 0, "数学"}, {0, 1, 2, 0, "数学"}, {0, 0, 1, 1, "体育"}, {1, 0, 1, 1, "体育"},
      {0, 1, 4, 0, "体育"}, {1, 0, 4, 0, "体育"}, {0, 0, 5, 2, "数学"}, {0, 0, 1, 2, "数学"}},
     {2, 1, 2, 2, 2, 1, 5, 1}},
    // The early self-study row neither extends a run nor counts in a day; the noon break ends
    // a run and parts a double; two doubles on one day are one day with a double.
    {"SelfStudyNoonAndTwoDoublesOnADay",
     {{0, 0, 0, 0, "早读"}, {0, 0, 1, 0, "语文"}, {0, 0, 2, 0, "语文"}, {0, 1, 3, 0, "语文"},
      {0, 1, 4, 0, "语文"}, {1, 0, 2, 0, "语文"}, {1, 0, 3, 0, "语文"}, {0, 1, 1, 1, "数学"},
      {0, 1, 2, 1, "数学"}, {0, 1, 4, 1, "数学"}, {0, 1, 5, 1, "数学"}},
     {1, 1, 0, 0, 4, 0, 2, 0}},
    // Three lessons side by side are one double, and the evening self-study after them
    // neither lengthens the run nor counts in the day; 语文 of 八年级 in the afternoon is no
    // breach of a rule on 七年级; 专门人 teaches without a limit.
    {"ARunOfThreeTheEveningAndTheOutsideCoach",
     {{0, 0, 3, 1, "语文"}, {0, 0, 4, 1, "语文"}, {0, 0, 5, 1, "语文"}, {0, 0, 6, 1, "晚自习"}, {1, 0, 3, 2, "语文"},
      {1, 0, 4, 2, "语文"}, {1, 0, 3, 0, "体育"}, {1, 0, 4, 0, "体育"}, {1, 0, 5, 0, "体育"}},
     {1, 2, 0, 0, 1, 1, 3, 0}},
};

class LessonRuleAuditTest : public ::testing::TestWithParam<AuditCase> {};

// The audit and the program's own rule queries count every rule's breaches apart; both agree
// with the count by hand.
TEST_P(LessonRuleAuditTest, AgreesWithTheRuleQueriesAndTheCountByHand)
{
    auto doc = BuildSchool(RuleSchool());
    const CSchool& school = doc->School();
    ASSERT_EQ(school.lessonRules.problems.size(), 0U);
    ASSERT_EQ(school.lessonRules.rules.size(), 8U);
    for (const Lesson& lesson : GetParam().lessons)
        Place(*doc, lesson.grade, lesson.classIndex, lesson.row, lesson.day, lesson.subject);
    ASSERT_EQ(HardRuleBreaks(school), std::vector<std::string>{});

    EXPECT_EQ(LessonRuleBreaches(school), GetParam().breaches);
    EXPECT_EQ(sked::lesson_rules::BreachesPerRule(school, -1), GetParam().breaches);
}

INSTANTIATE_TEST_SUITE_P(Timetables, LessonRuleAuditTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RequiredRuleBreaksTest, NamesEveryRequiredRuleBrokenAndNoPreferredOne)
{
    auto doc = BuildSchool(RuleSchool());
    for (const Lesson& lesson : kCases[2].lessons)
        Place(*doc, lesson.grade, lesson.classIndex, lesson.row, lesson.day, lesson.subject);
    const std::vector<std::string> breaks = RequiredRuleBreaks(doc->School());
    ASSERT_EQ(breaks.size(), 4U);
    EXPECT_TRUE(breaks[0].starts_with("排课规则第2行 连堂")) << breaks[0];
    EXPECT_TRUE(breaks[1].starts_with("排课规则第4行 同时最多")) << breaks[1];
    EXPECT_TRUE(breaks[2].starts_with("排课规则第6行 教师每天最多")) << breaks[2];
    EXPECT_TRUE(breaks[3].starts_with("排课规则第7行 教师最多连上")) << breaks[3];
}

}  // namespace
