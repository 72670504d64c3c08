/*
 * Tests generated schools end to end. GenerateSchool makes a school of a requested shape together
 * with a timetable known to fit it, and BuildGeneratedSchool turns that into a document with
 * lessons still to place. Each test then either puts the known timetable or lets CompleteTimetable
 * search for one from nothing. It then audits the result for lessons left, hard-rule breaks and
 * quality figures. The hard suite uses seeded shapes whose hours force many same-day repeats and
 * expects the known timetable to reach exactly that forced number.
 */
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
    // The parameter is the class count, so the sum at 125 checks the shape gives exactly the
    // classes asked for.
    const GeneratedSchool school = GenerateSchool(GeneratedSchoolShape(GetParam()));
    auto doc = BuildGeneratedSchool(school);
    int classes = 0;
    for (int g = 0; g < SchoolOf(*doc).gradeCount; ++g)
        classes += SchoolOf(*doc).ClassCount(g);
    EXPECT_EQ(classes, GetParam());
    // A generated school without a cross-grade teacher or with fewer than three time rules fails
    // here.
    EXPECT_FALSE(SchoolOf(*doc).crossGradeTeachers.empty());
    EXPECT_GE(SchoolOf(*doc).timeRules.rules.size(), 3U);
    // Asserting lessons are left first makes the zero at 131 show that putting the known timetable
    // placed them.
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
    // The run must end by itself with nothing unplaced; a timeout would pass the other checks only
    // by chance.
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.unplaced, 0);
    EXPECT_EQ(LessonsLeft(doc->School()), 0);
    EXPECT_EQ(HardRuleBreaks(doc->School()), std::vector<std::string>{});
    EXPECT_EQ(MeasureQuality(doc->School(), -1).splitRepeats, 0);
}

// Instances are named like "24Classes".
INSTANTIATE_TEST_SUITE_P(Sizes, GeneratedSchoolTest, ::testing::Values(9, 24, 36),
                         [](const auto& info) { return std::to_string(info.param) + "Classes"; });

struct HardSchoolCase {
    int classes;
    unsigned seed;
};

class HardSchoolTest : public ::testing::TestWithParam<HardSchoolCase> {};

// The hard schools promise a best timetable: complete, no hard rule broken, no split repeat,
// and no same-day repeat beyond those the hours force, which are many.
TEST_P(HardSchoolTest, ItsKnownTimetableHasNoSplitAndOnlyTheForcedRepeats)
{
    // Each case is a class count and a seed, so the three seeds per size give three different hard
    // schools.
    const GeneratedSchool school = GenerateSchool(HardSchoolShape(GetParam().classes, GetParam().seed));
    auto doc = BuildGeneratedSchool(school);
    int classes = 0;
    for (int g = 0; g < SchoolOf(*doc).gradeCount; ++g)
        classes += SchoolOf(*doc).ClassCount(g);
    EXPECT_EQ(classes, GetParam().classes);
    // The floor is the least number of same-day repeats the hours force. More than three per class
    // confirms that the shape really is hard.
    const int floor = SameDayRepeatFloor(doc->School());
    EXPECT_GT(floor, 3 * classes);

    PutKnownTimetable(*doc, school);
    EXPECT_EQ(LessonsLeft(doc->School()), 0);
    EXPECT_EQ(HardRuleBreaks(doc->School()), std::vector<std::string>{});
    const TimetableQuality quality = MeasureQuality(doc->School(), -1);
    EXPECT_EQ(quality.splitRepeats, 0);
    // Equality with the floor means the known timetable adds no repeat beyond the forced ones.
    EXPECT_EQ(quality.sameDayRepeats, floor);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HardSchoolTest,
                         ::testing::Values(HardSchoolCase{9, 1}, HardSchoolCase{9, 2}, HardSchoolCase{9, 3},
                                           HardSchoolCase{16, 1}, HardSchoolCase{16, 2}, HardSchoolCase{16, 3},
                                           HardSchoolCase{23, 1}, HardSchoolCase{23, 2}, HardSchoolCase{23, 3}),
                         [](const auto& info) {
                             // Instances are named like "16ClassesSeed2".
                             return std::to_string(info.param.classes) + "ClassesSeed" +
                                    std::to_string(info.param.seed);
                         });

TEST(GeneratedSchoolShapeTest, TheLargestIsTwelveGradesOfFiftyOnSevenDaysOfTenRows)
{
    // 600 classes is the largest shape. It must come out as twelve grades, the last with 50
    // classes, on seven days of 10 rows.
    const SchoolShape shape = GeneratedSchoolShape(600);
    ASSERT_EQ(shape.grades.size(), 12U);
    EXPECT_EQ(shape.grades[11].second, 50);
    EXPECT_EQ(shape.days, 7);
    EXPECT_EQ(shape.morning + shape.afternoon, 10);
}

}  // namespace
