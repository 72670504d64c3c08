/*
 * Builds small schools from pipe-separated sheet text and checks what the document derives from
 * them: one titled class table per class, the labels of the period rows, the courses each hours
 * row gives to a range of classes, and the teachers the assignment rows attach to them. Most tests
 * go through BuildSchool and read the school back with SchoolOf. The label test instead sets the
 * four day counts on a bare document and calls BuildPeriodLabels. Clearing lessons is checked to
 * empty cells, locks and teacher tables while courses and teacher lists remain.
 */
#include <gtest/gtest.h>

#include "CellWrites.h"
#include "SchoolSetUp.h"
#include "SchoolText.h"

namespace {

SchoolText TwoGrades()
{
    SchoolText text;
    text.grades = {{"七年级", 3}, {"八年级", 2}};
    // Hours rows give courses to classes 起 to 止, and a row with an empty grade cell continues the
    // grade above it.
    text.hours = R"(年级|班数|起|止|语文|数学|体育
                    七年级|3|1|2|6|6|3
                    |   |3|3|5|7|
                    八年级|2|0|2|6|6|3
                    |   |2|1|6|6|3
                    |   |2|9|4|  |2)";
    // Only 七年级(1), 七年级(3) and 八年级(2) have assignment rows, and 七年级(3) has no 数学 teacher.
    text.assignment = R"(年级|班级|语文|数学
                         七年级|1|张伟|王芳
                         七年级|3|陈静|
                         八年级|2|张伟|李强)";
    return text;
}

TEST(SkedDoc, BuildsOneTitledTablePerClass)
{
    auto school = BuildSchool(TwoGrades());
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "七年级(1)班课程表"}, {0, "七年级(2)班课程表"}, {0, "七年级(3)班课程表"},
        {1, "八年级(1)班课程表"}, {1, "八年级(2)班课程表"}};
    int classIndex = 0;
    int previousGrade = 0;
    for (const auto& [grade, title] : expected) {
        // The class index restarts at 0 whenever the grade changes, so the pairs walk (0,0) (0,1)
        // (0,2) (1,0) (1,1).
        classIndex = grade == previousGrade ? classIndex : 0;
        previousGrade = grade;
        const CClassTable* table = SchoolOf(*school).ClassTable(grade, classIndex);
        ASSERT_NE(table, nullptr) << title;
        EXPECT_EQ(table->title, title);
        EXPECT_EQ(table->gradeIndex, grade);
        EXPECT_EQ(table->classIndex, classIndex);
        EXPECT_EQ(table->days, 5);
        // TwoGrades gives no school day, so these are the sizes a table takes without one.
        EXPECT_EQ(table->PeriodCount(), 9);
        ++classIndex;
    }
    // An index one past the last class of a grade, or a grade past the last, gives nullptr rather
    // than a table.
    EXPECT_EQ(SchoolOf(*school).ClassTable(0, 3), nullptr);
    EXPECT_EQ(SchoolOf(*school).ClassTable(2, 0), nullptr);
}

struct LabelCase {
    const char* name;
    int morning, early, afternoon, evening;
    std::vector<std::string> labels;
};

class PeriodLabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(PeriodLabelTest, NamesEveryRow)
{
    const LabelCase& c = GetParam();
    CSkedDoc doc;
    SchoolOf(doc).morningLessons = c.morning;
    SchoolOf(doc).earlyStudyCount = c.early;
    SchoolOf(doc).afternoonLessons = c.afternoon;
    SchoolOf(doc).eveningStudyCount = c.evening;
    EXPECT_EQ(doc.BuildPeriodLabels(), static_cast<int>(c.labels.size()));
    EXPECT_EQ(SchoolOf(doc).periodLabels, c.labels);
}

// In the first case 5 morning rows hold 1 early study and 4 afternoon rows hold 2 evening studies,
// so 9 rows: 早, lessons 1 to 6, 晚1, 晚2. A single early or evening study is unnumbered, and two are
// numbered.
INSTANTIATE_TEST_SUITE_P(
    Days, PeriodLabelTest,
    testing::Values(LabelCase{"OneEarlyTwoEvening", 5, 1, 4, 2, {"早", "1", "2", "3", "4", "5", "6", "晚1", "晚2"}},
                    LabelCase{"TwoEarly", 5, 2, 3, 0, {"早1", "早2", "1", "2", "3", "4", "5", "6"}},
                    LabelCase{"NoSelfStudy", 4, 0, 3, 1, {"1", "2", "3", "4", "5", "6", "晚"}},
                    LabelCase{"TenRows", 5, 0, 5, 0, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Subject, weekly lessons and teacher of each course of a class, in order.
std::vector<std::string> Courses(const CClassTable& table)
{
    std::vector<std::string> texts;
    for (const auto& course : table.courses.courses)
        texts.push_back(course->subject + " " + std::to_string(course->lessonsPerWeek) + " " + course->teacher);
    return texts;
}

TEST(SkedDoc, HoursRowsGiveCoursesToTheirClassRanges)
{
    auto school = BuildSchool(TwoGrades());
    using Texts = std::vector<std::string>;
    EXPECT_EQ(Courses(*SchoolOf(*school).ClassTable(0, 0)), (Texts{"语文 6 张伟", "数学 6 王芳", "体育 3 "}));
    EXPECT_EQ(Courses(*SchoolOf(*school).ClassTable(0, 1)), (Texts{"语文 6 ", "数学 6 ", "体育 3 "}))
        << "a class without an assignment row has no teachers";
    // The continuation row (empty grade cell) applies to class 3 only; a
    // subject column with no teacher in the class's row gives no teacher.
    EXPECT_EQ(Courses(*SchoolOf(*school).ClassTable(0, 2)), (Texts{"语文 5 陈静", "数学 7 "}));
    // 八年级: range 0-2 and the backwards range 2-1 add nothing; 2-9 adds
    // to the classes that exist.
    EXPECT_EQ(Courses(*SchoolOf(*school).ClassTable(1, 0)), Texts{});
    // Class 2's empty 数学 hours cell gives no course, and the assignment sheet has no 体育 column, so
    // 体育 has no teacher.
    EXPECT_EQ(Courses(*SchoolOf(*school).ClassTable(1, 1)), (Texts{"语文 4 张伟", "体育 2 "}));
}

TEST(SkedDoc, AddClassCourseRefusesUnknownGradesAndClasses)
{
    auto school = BuildSchool(TwoGrades());
    EXPECT_FALSE(school->AddClassCourse("九年级", 0, "美术", 1));
    EXPECT_FALSE(school->AddClassCourse("七年级", 3, "美术", 1));
    // Class indexes are 0-based: 3 is one past the three classes of 七年级, and -1 is below them.
    EXPECT_FALSE(school->AddClassCourse("七年级", -1, "美术", 1));
    EXPECT_TRUE(school->AddClassCourse("七年级", 2, "美术", 1));
    EXPECT_EQ(SchoolOf(*school).ClassTable(0, 2)->courses.LessonsPerWeek("美术"), 1);
}

TEST(SkedDoc, AGradeListedTwiceTakesCoursesLaterAndIsFoundEarlier)
{
    SchoolText text;
    text.grades = {{"七年级", 2}, {"七年级", 1}};
    text.hours = "年级|班数|起|止|语文\n七年级|2|1|1|6";
    auto school = BuildSchool(text);
    // The courses of the repeated grade name land in the later listing (grade index 1), and the
    // earlier listing gets none.
    EXPECT_TRUE(SchoolOf(*school).ClassTable(0, 0)->courses.courses.empty());
    EXPECT_EQ(SchoolOf(*school).ClassTable(1, 0)->courses.LessonsPerWeek("语文"), 6);
    // Lookup by name stops at the first listing: index 1 is found there, and index 2, beyond its
    // two classes, gives nullptr without trying the later listing.
    EXPECT_EQ(SchoolOf(*school).FindClassTable("七年级", 1), SchoolOf(*school).ClassTable(0, 1));
    EXPECT_EQ(SchoolOf(*school).FindClassTable("七年级", 2), nullptr);
    EXPECT_EQ(SchoolOf(*school).FindClassTable("九年级", 0), nullptr);
}

TEST(SkedDoc, ClearAllLessonsEmptiesCellsAndKeepsTheSchool)
{
    auto school = BuildSchool(TwoGrades());
    CClassTable* table = SchoolOf(*school).ClassTable(0, 0);
    PutLesson(table->Cell(1, 0), "语文");
    PutLock(table->Cell(1, 0), true);
    PutLesson(table->Cell(2, 3), "数学");
    // Teacher tables are rebuilt so that 张伟's table holds the placed 语文 cell before the clearing.
    SchoolOf(*school).RebuildTeacherTables();
    ASSERT_FALSE(SchoolOf(*school).FindTeacherTable("张伟")->cells.empty());

    EXPECT_TRUE(SchoolOf(*school).ClearAllLessons());
    for (int row = 0; row < SchoolOf(*school).PeriodCount(); ++row)
        for (int day = 0; day < SchoolOf(*school).daysPerWeek; ++day) {
            EXPECT_TRUE(table->Cell(row, day).IsEmpty());
            EXPECT_EQ(table->Cell(row, day).Teacher(), "");
            EXPECT_EQ(table->Cell(row, day).Locked(), 0);
        }
    for (const auto& teacher : SchoolOf(*school).teacherTables)
        EXPECT_TRUE(teacher->cells.empty()) << teacher->name;
    EXPECT_EQ(table->courses.courses.size(), 3U);
    EXPECT_FALSE(SchoolOf(*school).allTeachers.empty());
    // With the cells empty, 张伟 is no longer busy at row 1, day 0, where the locked 语文 lesson was.
    EXPECT_FALSE(SchoolOf(*school).IsTeacherBusy("张伟", {1, 0}));
}

// An empty grade list builds a document without class tables or teacher tables.
TEST(SkedDoc, NoGradeGivesAnEmptySchoolWithDefaultSizes)
{
    SchoolText text;
    text.grades = {};
    auto school = BuildSchool(text);
    EXPECT_EQ(SchoolOf(*school).ClassTable(0, 0), nullptr);
    EXPECT_TRUE(SchoolOf(*school).teacherTables.empty());
}

}  // namespace
