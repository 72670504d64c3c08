#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "LessonRuleCheck.h"
#include "SchoolGenerator.h"
#include "SchoolSetUp.h"
#include "SkedDoc.h"
#include "TimetableAudit.h"

namespace {

GeneratedSchool RuleSchool(int classes)
{
    SchoolShape shape = GeneratedSchoolShape(classes);
    shape.lessonRules = true;
    return GenerateSchool(shape);
}

class RuleSchoolTest : public ::testing::TestWithParam<int> {};

// The sheet "排课规则" is read with the school, every row understood, a rule of every kind
// among them, both "必须" and "尽量"; the known timetable keeps every one.
TEST_P(RuleSchoolTest, ItsKnownTimetableKeepsARuleOfEveryKind)
{
    const GeneratedSchool school = RuleSchool(GetParam());
    ASSERT_EQ(school.workbook.SheetCount(), 6);
    auto doc = BuildGeneratedSchool(school);
    const CLessonRules& rules = SchoolOf(*doc).lessonRules;
    EXPECT_EQ(rules.problems.size(), 0U);
    EXPECT_EQ(static_cast<int>(rules.rules.size()), school.workbook.sheets[5].RowCount() - 1);
    std::set<LessonRuleKind> kinds;
    std::set<bool> requirements;
    for (const LessonRule& rule : rules.rules) {
        kinds.insert(rule.kind);
        requirements.insert(rule.required);
        if (rule.kind == LessonRuleKind::Morning) {  // named by its group of sheet 5
            EXPECT_EQ(rule.courses, (std::vector<std::string>{"语文", "数学"}));
        }
    }
    EXPECT_EQ(kinds.size(), 5U);
    EXPECT_EQ(requirements.size(), 2U);
    ASSERT_GT(LessonsLeft(doc->School()), 0);

    PutKnownTimetable(*doc, school);
    EXPECT_EQ(LessonsLeft(doc->School()), 0);
    EXPECT_EQ(HardRuleBreaks(doc->School()), std::vector<std::string>{});
    const std::vector<int> none(rules.rules.size(), 0);
    EXPECT_EQ(LessonRuleBreaches(doc->School()), none);
    EXPECT_EQ(sked::lesson_rules::BreachesPerRule(doc->School(), -1), none);
}

// From an empty timetable, "完成排课" places every lesson and keeps every "必须" rule, as the
// known timetable shows one can.
TEST_P(RuleSchoolTest, CompletionPlacesEveryLessonAndKeepsEveryRequiredRule)
{
    const GeneratedSchool school = RuleSchool(GetParam());
    auto doc = BuildGeneratedSchool(school);
    ASSERT_TRUE(SchoolOf(*doc).lessonRules.AnyRequired());
    CompletionOptions options;
    options.seconds = 30;  // a bound; the search ends well before
    const CompletionOutcome outcome = doc->CompleteTimetable(-1, options);
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.unplaced, 0);
    EXPECT_EQ(LessonsLeft(doc->School()), 0);
    EXPECT_EQ(HardRuleBreaks(doc->School()), std::vector<std::string>{});
    EXPECT_EQ(RequiredRuleBreaks(doc->School()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Sizes, RuleSchoolTest, ::testing::Values(9, 24, 36),
                         [](const auto& info) { return std::to_string(info.param) + "Classes"; });

TEST(RuleSchoolShapeTest, WithoutTheRulesTheWorkbookHasItsFiveSheets)
{
    const GeneratedSchool school = GenerateSchool(GeneratedSchoolShape(24));
    EXPECT_EQ(school.workbook.SheetCount(), 5);
    auto doc = BuildGeneratedSchool(school);
    EXPECT_TRUE(SchoolOf(*doc).lessonRules.rows.empty());
}

}  // namespace
