/*
 * Checks CClassTable and its course list. Cells know their table, period and day. PutLesson from
 * CellWrites.h writes a lesson and takes the teacher from the table's course list. CountSubject
 * counts only the rows and days in use. Writing needs a table adopted by a CSchool, which
 * AdoptedTable supplies.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CellWrites.h"
#include "ClassTable.h"
#include "School.h"

namespace {

// A class table of a school, so its cells can be written.
CClassTable& AdoptedTable(CSchool& school)
{
    // Grade 0, class 0; the school takes ownership and hands back the adopted table.
    return *school.AdoptClassTable(0, 0, std::make_unique<CClassTable>("七年级(1)班课程表"));
}

TEST(ClassTable, CellsKnowTheirPlace)
{
    CClassTable table("七年级(1)班课程表");
    const ClassCell& cell = table.Cell(3, 4);
    EXPECT_EQ(cell.table, &table);
    EXPECT_EQ(cell.period, 3);
    EXPECT_EQ(cell.day, 4);
    // A new cell starts with lastTried at -1.
    EXPECT_EQ(cell.lastTried, -1);
}

TEST(ClassTable, SetLessonLooksUpTheTeacher)
{
    CSchool school;
    CClassTable& table = AdoptedTable(school);
    table.courses.AddCourse("数学", 6, "王芳");
    table.courses.AddCourse("数学", 2, "李强");  // the first course of a subject wins
    ClassCell& cell = table.Cell(1, 0);
    PutLock(cell, true);
    // Marks are taken before the writes and checked after them, to show that writing leaves the
    // cell's ★ in place.
    const sked::SwapMarks marks = table.SwapTargets(cell);

    PutLesson(cell, "数学");
    EXPECT_EQ(cell.Lesson(), "数学");
    EXPECT_EQ(cell.Teacher(), "王芳");

    PutLesson(cell, "美术");  // no course: placed without a teacher
    EXPECT_EQ(cell.Lesson(), "美术");
    EXPECT_EQ(cell.Teacher(), "");

    PutLesson(cell, "数学");
    // "[空白]" clears both the lesson and its teacher.
    PutLesson(cell, "[空白]");
    EXPECT_EQ(cell.Lesson(), "");
    EXPECT_EQ(cell.Teacher(), "");
    EXPECT_EQ(cell.Locked(), 1) << "SetLesson keeps the lock";
    EXPECT_EQ(marks.TextAt(cell), "★") << "SetLesson keeps the advice shown for the cell";
}

TEST(ClassCourseList, LookupsUseTheFirstExactMatch)
{
    CClassCourseList list;
    list.AddCourse("", 1, "无名");
    list.AddCourse("语文", 6, "张伟");
    // Even with a course named "" in the list, an empty subject finds no teacher.
    EXPECT_EQ(list.TeacherOf(""), "") << "an empty subject has no teacher even if a course has no name";
    EXPECT_EQ(list.TeacherOf("语文"), "张伟");
    // A prefix of a subject does not match it.
    EXPECT_EQ(list.TeacherOf("语"), "");
    EXPECT_EQ(list.LessonsPerWeek("语文"), 6);
    EXPECT_EQ(list.LessonsPerWeek("英语"), 0);
}

TEST(ClassTable, CountSubjectCountsOnlyCellsInUse)
{
    CSchool school;
    CClassTable& table = AdoptedTable(school);
    table.SetDays(5);
    table.SetPeriods(4, 1, 3, 0);
    PutLesson(table.Cell(0, 0), "语文");
    PutLesson(table.Cell(6, 4), "语文");
    PutLesson(table.Cell(7, 0), "语文");  // row 7 is beyond the 7 rows in use
    PutLesson(table.Cell(1, 5), "语文");  // day 5 is beyond the 5 days in use
    // Only the writes at (0,0) and (6,4) lie within the rows and days in use, giving 2.
    EXPECT_EQ(table.CountSubject("语文"), 2);
}

TEST(ClassTable, ClassNameDropsTheTitleSuffix)
{
    // Only the 班课程表 ending is dropped from the title.
    EXPECT_EQ(CClassTable("十一年级(12)班课程表").ClassName(), "十一年级(12)");
}

}  // namespace
