/*
 * Checks CountPlacedLessons for a single class table and for a whole grade. Each case places its
 * lessons in 七年级(1), plus one 数学 in 七年级(2) and one in 八年级(1). It then compares the placed count
 * against the weekly total.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClassTable.h"
#include "PlacedLessons.h"
#include "SchoolSetUp.h"
#include "SmallSchool.h"

namespace {

struct Lesson {
    int row, day;
    const char* subject;
};

struct CountCase {
    const char* name;
    std::vector<Lesson> firstClass;  // placed in 七年级(1)
    PlacedLessons firstCount;        // 七年级(1): 语文 5 + 数学 5 a week
};

// 七年级 has two classes, 八年级 one; each class has 语文 5, 数学 5 and
// 早读 3 (self-study, in the 早 row 0).
TEST(PlacedLessons, CountsRegularLessonsUpToEachCoursesWeeklyLessons)
{
    // The weekly total stays 10 in every case because 早读 is left out of it. Placed lessons count
    // only up to a course's weekly lessons: six 语文 count as 5, and 体育, for which the class has no
    // course, counts as nothing.
    const std::vector<CountCase> cases = {
        {"empty", {}, {0, 10}},
        {"two lessons", {{1, 0, "语文"}, {2, 0, "数学"}}, {2, 10}},
        {"self-study not counted", {{0, 0, "早读"}, {0, 1, "早读"}, {1, 1, "数学"}}, {1, 10}},
        {"at most the weekly lessons",
         {{1, 0, "语文"}, {2, 0, "语文"}, {3, 0, "语文"}, {4, 0, "语文"}, {1, 1, "语文"}, {2, 1, "语文"}},
         {5, 10}},
        {"a subject without a course", {{1, 2, "体育"}}, {0, 10}},
    };
    for (const CountCase& c : cases) {
        auto doc = BuildSchool(SmallSchool());
        for (const Lesson& lesson : c.firstClass)
            Place(*doc, 0, 0, lesson.row, lesson.day, lesson.subject);
        // These two lessons in other classes let the grade totals be checked independently of the
        // first class.
        Place(*doc, 0, 1, 3, 2, "数学");
        Place(*doc, 1, 0, 3, 2, "数学");
        EXPECT_EQ(CountPlacedLessons(*SchoolOf(*doc).ClassTable(0, 0)), c.firstCount) << c.name;
        const PlacedLessons grade = CountPlacedLessons(doc->School(), 0);
        // The grade sums both classes of 七年级. For "two lessons", 2 in class 1 plus 1 in class 2
        // gives {3, 20}.
        EXPECT_EQ(grade, (PlacedLessons{c.firstCount.placed + 1, 20})) << c.name;
        EXPECT_EQ(CountPlacedLessons(doc->School(), 1), (PlacedLessons{1, 10})) << c.name;
    }
}

}  // namespace
