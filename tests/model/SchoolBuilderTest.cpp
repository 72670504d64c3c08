// The school built from its contents by the model alone: this program links
// skedmodel and nothing above it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "School.h"
#include "SchoolBuilder.h"
#include "TeacherPaiKeProgressInfo.h"

namespace {

using Texts = std::vector<std::string>;
using Rows = std::vector<Texts>;

// Sets only the non-empty texts at their row and column, so blank entries are never written into
// the grid.
CDataTable Grid(const Rows& rows)
{
    CDataTable grid;
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].empty())
                grid.SetAt(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
    return grid;
}

// Two grades: 七年级 of 3 classes, 八年级 of 2; 张伟 teaches in both; the
// hours rows give 语文 and 数学 to classes 1-2 and 体育 to class 3 of 七年级,
// 语文 to both classes of 八年级; one rule names a group.
SchoolContents TwoGrades()
{
    SchoolContents contents;
    contents.gradeNames = {"七年级", "八年级"};
    contents.classCounts = {3, 2};
    // The row with no grade continues the 七年级 above it for classes 3 to 3. This is why class 3
    // ends up with only 体育 3.
    contents.hoursGrid = Grid({{"年级", "", "起", "止", "语文", "数学", "体育"},
                               {"七年级", "", "1", "2", "6", "5", ""},
                               {"", "", "3", "3", "", "", "3"},
                               {"八年级", "", "1", "2", "4", "", ""}});
    // 七年级(2) has no assignment row, so its courses are built with empty teachers. 专门人 stands for
    // an outside person and gets no teacher table.
    contents.assignmentGrid = Grid({{"年级", "班", "语文", "数学", "体育"},
                                    {"七年级", "1", "张伟", "王芳", ""},
                                    {"七年级", "3", "", "", "专门人"},
                                    {"八年级", "1", "张伟", "", ""},
                                    {"八年级", "2", "陈静", "", ""}});
    contents.morningLessons = 5;
    contents.earlyStudyCount = 1;
    contents.afternoonLessons = 4;
    contents.eveningStudyCount = 1;
    contents.daysPerWeek = 5;
    // The group's text is split on spaces, including the trailing one, into the two course names
    // expected for the resolved rule.
    contents.groups = {{"主科", "语文 数学 "}};
    contents.rules = {{"张伟", 1, 1, 1, 2, "主科"}};
    return contents;
}

// Each course becomes "subject lessonsPerWeek teacher" in the table's own order. A course with no
// teacher leaves a trailing space, as in "语文 6 ".
Texts Courses(const CClassTable& table)
{
    Texts texts;
    for (const auto& course : table.courses.courses)
        texts.push_back(course->subject + " " + std::to_string(course->lessonsPerWeek) + " " + course->teacher);
    return texts;
}

TEST(SchoolBuilder, BuildsClassTablesWithTheirCourses)
{
    CSchool school;
    CSchoolBuilder builder(school);
    builder.SetContents(TwoGrades());
    builder.Build();

    EXPECT_EQ(school.gradeCount, 2);
    // One 早 row, the numbered rows and one 晚 row make nine labels, the same as PeriodCount for
    // each class table.
    EXPECT_EQ(school.periodLabels, (Texts{"早", "1", "2", "3", "4", "5", "6", "7", "晚"}));
    ASSERT_NE(school.ClassTable(0, 2), nullptr);
    ASSERT_NE(school.ClassTable(1, 1), nullptr);
    // 八年级 was given two classes, so asking for a third class yields nullptr rather than a table.
    EXPECT_EQ(school.ClassTable(1, 2), nullptr);
    EXPECT_EQ(school.ClassTable(0, 2)->title, "七年级(3)班课程表");
    EXPECT_EQ(school.ClassTable(1, 0)->days, 5);
    EXPECT_EQ(school.ClassTable(1, 0)->PeriodCount(), 9);
    EXPECT_EQ(Courses(*school.ClassTable(0, 0)), (Texts{"语文 6 张伟", "数学 5 王芳"}));
    EXPECT_EQ(Courses(*school.ClassTable(0, 1)), (Texts{"语文 6 ", "数学 5 "}));
    EXPECT_EQ(Courses(*school.ClassTable(0, 2)), (Texts{"体育 3 专门人"}));
    EXPECT_EQ(Courses(*school.ClassTable(1, 1)), (Texts{"语文 4 陈静"}));
}

TEST(SchoolBuilder, BuildsTeachersWithTheirClasses)
{
    CSchool school;
    CSchoolBuilder builder(school);
    builder.SetContents(TwoGrades());
    builder.Build();

    // 专门人 appears in neither list. 张伟 teaches in both grades, so he alone is a cross-grade teacher
    // and is listed under each grade.
    EXPECT_EQ(school.allTeachers, (Texts{"张伟", "王芳", "陈静"}));
    EXPECT_EQ(school.crossGradeTeachers, Texts{"张伟"});
    EXPECT_EQ(school.gradeTeachers[0], (Texts{"张伟", "王芳"}));
    EXPECT_EQ(school.gradeTeachers[1], (Texts{"张伟", "陈静"}));
    ASSERT_EQ(school.teacherTables.size(), 3U);
    EXPECT_EQ(school.FindTeacherTable("专门人"), nullptr);

    CTeacherTable* zhang = school.FindTeacherTable("张伟");
    ASSERT_NE(zhang, nullptr);
    // progressRecords is read only after BuildProgressRecords has run. Each record gives class,
    // subject and weekly lessons, one per class that 张伟 teaches.
    zhang->BuildProgressRecords();
    Texts classes;
    for (const auto& record : zhang->progressRecords)
        classes.push_back(record->table->ClassName() + record->subject + std::to_string(record->lessonsPerWeek));
    EXPECT_EQ(classes, (Texts{"七年级(1)语文6", "八年级(1)语文4"}));
}

TEST(SchoolBuilder, ResolvesTheRulesThroughTheGroups)
{
    CSchool school;
    // Only SetContents runs here, with no Build, and the rule already names its target and the
    // group 主科 resolved into 语文 and 数学.
    CSchoolBuilder(school).SetContents(TwoGrades());
    ASSERT_EQ(school.timeRules.rules.size(), 1U);
    const CCannotPkOnTimeItem& rule = *school.timeRules.rules[0];
    EXPECT_EQ(rule.target, "张伟");
    EXPECT_EQ(rule.courseNames, (Texts{"语文", "数学"}));
    EXPECT_EQ(rule.dayFrom, 0);
    EXPECT_EQ(rule.periodTo, 1);
}

}  // namespace
