#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SchoolGenerator.h"
#include "SchoolSetUp.h"
#include "SkedDoc.h"
#include "TimetableAudit.h"
#include "TimetableQuality.h"

namespace {

class GeneratedSchoolTest : public ::testing::TestWithParam<int> {};

TEST_P(GeneratedSchoolTest, ItsKnownTimetableIsCompleteAndKeepsEveryHardRule)
{
    const GeneratedSchool school = GenerateSchool(GeneratedSchoolShape(GetParam()));
    auto doc = BuildGeneratedSchool(school);
    int classes = 0;
    for (int g = 0; g < SchoolOf(*doc).gradeCount; ++g)
        classes += SchoolOf(*doc).ClassCount(g);
    EXPECT_EQ(classes, GetParam());
    EXPECT_FALSE(SchoolOf(*doc).crossGradeTeachers.empty());
    EXPECT_GE(SchoolOf(*doc).timeRules.rules.size(), 3U);
    ASSERT_GT(LessonsLeft(doc->School()), 0);

    PutKnownTimetable(*doc, school);
    EXPECT_EQ(LessonsLeft(doc->School()), 0);
    EXPECT_EQ(HardRuleBreaks(doc->School()), std::vector<std::string>{});
    EXPECT_EQ(MeasureQuality(doc->School(), -1).splitRepeats, 0);
}

TEST_P(GeneratedSchoolTest, CompletionPlacesEveryLessonFromAnEmptyTimetable)
{
    const GeneratedSchool school = GenerateSchool(GeneratedSchoolShape(GetParam()));
    auto doc = BuildGeneratedSchool(school);
    CompletionOptions options;
    options.seconds = 30;  // a bound; the search ends well before
    const CompletionOutcome outcome = doc->CompleteTimetable(-1, options);
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.unplaced, 0);
    EXPECT_EQ(LessonsLeft(doc->School()), 0);
    EXPECT_EQ(HardRuleBreaks(doc->School()), std::vector<std::string>{});
    EXPECT_EQ(MeasureQuality(doc->School(), -1).splitRepeats, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GeneratedSchoolTest, ::testing::Values(24, 36),
                         [](const auto& info) { return std::to_string(info.param) + "Classes"; });

TEST(GeneratedSchoolShapeTest, TheLargestIsTwelveGradesOfFiftyOnSevenDaysOfTenRows)
{
    const SchoolShape shape = GeneratedSchoolShape(600);
    ASSERT_EQ(shape.grades.size(), 12U);
    EXPECT_EQ(shape.grades[11].second, 50);
    EXPECT_EQ(shape.days, 7);
    EXPECT_EQ(shape.morning + shape.afternoon, 10);
}

}  // namespace
