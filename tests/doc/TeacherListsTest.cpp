/*
 * Checks the teacher lists built from the assignment sheet and the teacher tables made from them.
 * Each run of rows with one grade name is a block. Each block lists its teachers in order of first
 * appearance, by column and then by row. allTeachers joins the blocks without repeats, and a
 * teacher found in more than one block is cross-grade. The fixture tests then place lessons
 * through PutLesson and check which teacher table each class cell is filed with, how combined
 * lessons show, and that clearing lessons leaves the lists and assignments as they were. 专门人 is an
 * outside person and never gets a list entry or a table.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CellWrites.h"
#include "SchoolSetUp.h"
#include "SchoolText.h"

namespace {

using Names = std::vector<std::string>;

struct ListsCase {
    const char* what;
    std::vector<std::pair<std::string, int>> grades;
    const char* assignment;
    std::vector<Names> gradeTeachers;  // the blocks in sheet order; later lists stay empty
    Names allTeachers;
    Names crossGradeTeachers;
};

// Gives the test output the case's description instead of a byte dump of the struct.
void PrintTo(const ListsCase& c, std::ostream* out)
{
    *out << c.what;
}

class TeacherLists : public ::testing::TestWithParam<ListsCase> {};

TEST_P(TeacherLists, FollowTheBlocksOfTheSheet)
{
    const ListsCase& c = GetParam();
    SCOPED_TRACE(c.what);
    RecordingMessages messages;
    SchoolText text;
    text.grades = c.grades;
    text.assignment = c.assignment;
    const auto doc = BuildSchool(text, &messages);

    // The document may hold more block lists than the case names, and those extra lists must be
    // empty.
    for (size_t b = 0; b < SchoolOf(*doc).gradeTeachers.size(); ++b)
        EXPECT_EQ(SchoolOf(*doc).gradeTeachers[b], b < c.gradeTeachers.size() ? c.gradeTeachers[b] : Names{})
            << "block " << b;
    EXPECT_EQ(SchoolOf(*doc).allTeachers, c.allTeachers);
    EXPECT_EQ(SchoolOf(*doc).crossGradeTeachers, c.crossGradeTeachers);
    EXPECT_TRUE(messages.texts.empty());

    // One table per teacher, numbered in the order of allTeachers.
    ASSERT_EQ(SchoolOf(*doc).teacherTables.size(), c.allTeachers.size());
    for (size_t i = 0; i < c.allTeachers.size(); ++i) {
        const CTeacherTable* table = SchoolOf(*doc).teacherTables[i].get();
        EXPECT_EQ(table->name, c.allTeachers[i]);
        // Table numbers are the 1-based positions in allTeachers.
        EXPECT_EQ(table->number, static_cast<int>(i + 1));
        EXPECT_EQ(SchoolOf(*doc).FindTeacherTable(c.allTeachers[i]), table);
    }
    // An outside person gets no table even though the sheets name them.
    EXPECT_EQ(SchoolOf(*doc).FindTeacherTable("专门人"), nullptr);
}

// In the third case 七年级 returns after 八年级, giving three blocks; 张伟 is in blocks 0 and 2 and so
// counts as cross-grade, though both blocks are 七年级. The last case has only 专门人 and an empty cell,
// so every list is empty and no table is made.
INSTANTIATE_TEST_SUITE_P(
    Sheets, TeacherLists,
    ::testing::Values(
        // First seen by column, then row: 李强 (语文, row 2) before 王芳 (数学, row 1).
        ListsCase{"two subjects in one grade",
                  {{"七年级", 2}, {"八年级", 1}},
                  "年级|班级|语文|数学|英语\n"
                  "七年级|1|张伟|王芳|李强\n"
                  "七年级|2|李强|王芳|专门人\n"
                  "八年级|1|赵敏|刘洋|赵敏\n",
                  {{"张伟", "李强", "王芳"}, {"赵敏", "刘洋"}},
                  {"张伟", "李强", "王芳", "赵敏", "刘洋"},
                  {}},
        ListsCase{"teachers in several grades",
                  {{"七年级", 1}, {"八年级", 1}, {"九年级", 1}},
                  "年级|班级|语文|数学\n"
                  "七年级|1|张伟|王芳\n"
                  "八年级|1|李强|张伟\n"
                  "九年级|1|张伟|王芳\n",
                  {{"张伟", "王芳"}, {"李强", "张伟"}, {"张伟", "王芳"}},
                  {"张伟", "王芳", "李强"},
                  {"张伟", "王芳"}},
        ListsCase{"a grade written in two runs",
                  {{"七年级", 2}, {"八年级", 1}},
                  "年级|班级|语文|数学\n"
                  "七年级|1|张伟|王芳\n"
                  "八年级|1|李强|赵敏\n"
                  "七年级|2|张伟|刘洋\n",
                  {{"张伟", "王芳"}, {"李强", "赵敏"}, {"张伟", "刘洋"}},
                  {"张伟", "王芳", "李强", "赵敏", "刘洋"},
                  {"张伟"}},
        ListsCase{"outside persons and empty cells",
                  {{"七年级", 2}},
                  "年级|班级|语文|数学\n"
                  "七年级|1|专门人|专门人\n"
                  "七年级|2|专门人|\n",
                  {},
                  {},
                  {}}),
    [](const auto& info) { return std::to_string(info.index); });

// Two grades, two classes in 七年级; 英语 is given by an outside person.
SchoolText SmallSchool()
{
    SchoolText text;
    text.grades = {{"七年级", 2}, {"八年级", 1}};
    // The second column of the hours rows is a remark left blank. Classes 1-2 of 七年级 and class 1
    // of 八年级 get 语文, 数学, 英语 and 班会.
    text.hours =
        "年级|说明|起|止|语文|数学|英语|班会\n"
        "七年级| |1|2|6|5|4|1\n"
        "八年级| |1|1|7|5|4|1\n";
    // The row with class x and the 九年级 row name no class of the school, and 英语 always goes to the
    // outside person.
    text.assignment =
        "年级|班级|语文|数学|英语|班会\n"
        "七年级|1|张伟|王芳|专门人|张伟\n"
        "七年级|2|李强|王芳|专门人|李强\n"
        "八年级|1|赵敏|张伟|专门人|赵敏\n"
        "八年级|x|赵敏|张伟||\n"
        "九年级|1|刘洋|||\n";
    return text;
}

TEST(TeacherAssignments, AreFiledByGradeAndSubject)
{
    RecordingMessages messages;
    const auto doc = BuildSchool(SmallSchool(), &messages);
    CClassTable* seven1 = SchoolOf(*doc).ClassTable(0, 0);
    CClassTable* seven2 = SchoolOf(*doc).ClassTable(0, 1);
    CClassTable* eight1 = SchoolOf(*doc).ClassTable(1, 0);

    const CTeacherTable* wang = SchoolOf(*doc).FindTeacherTable("王芳");
    ASSERT_NE(wang, nullptr);
    EXPECT_EQ(wang->slotGrades[0], "七年级");
    EXPECT_EQ(wang->slotSubjects[0], "数学");
    // 王芳 teaches 数学 in both classes of 七年级, filed as one slot that holds both tables.
    EXPECT_EQ(wang->slotClasses[0], (std::vector<CClassTable*>{seven1, seven2}));
    EXPECT_EQ(wang->slotGrades[1], "") << "one slot for one grade and subject";
    // 5 + 5 lessons of 数学, one set per class.
    EXPECT_EQ(wang->weeklyTotal, 10);

    const CTeacherTable* zhang = SchoolOf(*doc).FindTeacherTable("张伟");
    ASSERT_NE(zhang, nullptr);
    struct Slot {
        const char* grade;
        const char* subject;
        CClassTable* table;
    };
    // The slots follow the sheet: 七年级 语文 and 班会 from row 1, then 八年级 数学.
    const Slot slots[] = {{"七年级", "语文", seven1}, {"七年级", "班会", seven1}, {"八年级", "数学", eight1}};
    for (size_t k = 0; k < std::size(slots); ++k) {
        EXPECT_EQ(zhang->slotGrades[k], slots[k].grade) << k;
        EXPECT_EQ(zhang->slotSubjects[k], slots[k].subject) << k;
        EXPECT_EQ(zhang->slotClasses[k], std::vector<CClassTable*>{slots[k].table}) << k;
    }
    EXPECT_EQ(zhang->weeklyTotal, 6 + 5) << "the class meeting is no teaching load";
    // This is 7 for 语文; her 班会 lesson is left out, as it is for 张伟.
    EXPECT_EQ(SchoolOf(*doc).FindTeacherTable("赵敏")->weeklyTotal, 7);

    // 刘洋 is a teacher of the sheet, but 九年级 names no class of the school;
    // the row with class "x" assigns nothing either.
    const CTeacherTable* liu = SchoolOf(*doc).FindTeacherTable("刘洋");
    ASSERT_NE(liu, nullptr);
    EXPECT_EQ(liu->slotGrades[0], "");
    EXPECT_EQ(liu->weeklyTotal, 0);
    EXPECT_TRUE(messages.texts.empty());
}

TEST(TeacherAssignments, BlocksBeyondTwelveAreIgnoredAndTheirTeachersReported)
{
    // Thirteen alternating runs of two grades: the teacher of the last run
    // has no list and so no table.
    SchoolText text;
    text.grades = {{"七年级", 1}, {"八年级", 1}};
    text.assignment = "年级|班级|语文\n";
    // Odd runs are 七年级 and even runs are 八年级, so no two neighbouring rows share a grade and each
    // row is its own block; run n names teacher 师n.
    for (int run = 1; run <= 13; ++run)
        text.assignment += std::string(run % 2 ? "七年级" : "八年级") + "|1|师" + std::to_string(run) + "\n";
    RecordingMessages messages;
    const auto doc = BuildSchool(text, &messages);

    ASSERT_EQ(SchoolOf(*doc).allTeachers.size(), 12U);
    EXPECT_EQ(SchoolOf(*doc).allTeachers.back(), "师12");
    EXPECT_EQ(SchoolOf(*doc).gradeTeachers[11], Names{"师12"});
    EXPECT_EQ(SchoolOf(*doc).FindTeacherTable("师13"), nullptr);
    // Dropping the thirteenth block records exactly one message.
    EXPECT_EQ(messages.texts, Names{"CSkedDoc::InitTeacherClassInfo"});
    // Run 11 is a 七年级 run, so 师11's first slot holds 七年级(1).
    EXPECT_EQ(SchoolOf(*doc).FindTeacherTable("师11")->slotClasses[0],
              std::vector<CClassTable*>{SchoolOf(*doc).ClassTable(0, 0)});
}

class TeacherCells : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = BuildSchool(SmallSchool(), &messages);
        wang = SchoolOf(*doc).FindTeacherTable("王芳");
        zhang = SchoolOf(*doc).FindTeacherTable("张伟");
        ASSERT_NE(wang, nullptr);
        ASSERT_NE(zhang, nullptr);
    }

    // Puts a subject into a class cell through PutLesson, which also files the cell with a teacher
    // table, and returns the cell for later checks.
    ClassCell& Place(int grade, int classIndex, int row, int day, const std::string& subject)
    {
        ClassCell& cell = SchoolOf(*doc).ClassTable(grade, classIndex)->Cell(row, day);
        PutLesson(cell, subject);
        return cell;
    }

    // Sums the cells of all teacher tables, which is the number of class cells filed with some
    // teacher.
    [[nodiscard]] int FiledCells() const
    {
        int count = 0;
        for (const auto& teacher : SchoolOf(*doc).teacherTables)
            count += static_cast<int>(teacher->cells.size());
        return count;
    }

    RecordingMessages messages;
    std::unique_ptr<CSkedDoc> doc;
    CTeacherTable* wang = nullptr;
    CTeacherTable* zhang = nullptr;
};

TEST_F(TeacherCells, UpdateMovesACellToItsNewTeacher)
{
    ClassCell& cell = Place(0, 0, 2, 1, "语文");
    EXPECT_EQ(zhang->cells, std::vector<ClassCell*>{&cell});
    EXPECT_EQ(cell.filedWith, zhang);
    // A teacher's cell text is the grade name, the class number and the subject.
    EXPECT_EQ(zhang->CellText(2, 1), "七年级1语文");

    Place(0, 1, 2, 1, "数学");
    // 七年级(2) already has 数学 at the same row and day, and both classes take 数学 from 王芳, so the cell
    // joins that lesson: it leaves 张伟, and the text lists class 2 and then class 1.
    PutLesson(cell, "数学");  // now a combined 数学 lesson of classes 2 and 1
    EXPECT_TRUE(zhang->cells.empty());
    EXPECT_EQ(zhang->CellText(2, 1), "");
    EXPECT_EQ(cell.filedWith, wang);
    EXPECT_EQ(wang->CellText(2, 1), "七年级2.1数学");

    PutLesson(cell, "英语");  // given by an outside person: filed with nobody
    EXPECT_EQ(cell.filedWith, nullptr);
    // Only class 2's cell is still filed with 王芳, so the text drops class 1.
    EXPECT_EQ(wang->CellText(2, 1), "七年级2数学");
    EXPECT_EQ(FiledCells(), 1);

    ClassCell& other = SchoolOf(*doc).ClassTable(0, 1)->Cell(2, 1);
    // The [空白] lesson files the cell with nobody, which leaves 王芳's table empty.
    PutLesson(other, "[空白]");
    EXPECT_EQ(other.filedWith, nullptr);
    EXPECT_TRUE(wang->cells.empty());
    EXPECT_EQ(wang->CellText(2, 1), "");
    EXPECT_EQ(FiledCells(), 0);
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(TeacherCells, ClearAllLessonsEmptiesEveryTeacherTable)
{
    std::vector<ClassCell*> placed = {&Place(0, 0, 1, 0, "数学"), &Place(0, 1, 1, 0, "数学"),
                                      &Place(0, 0, 3, 2, "语文"), &Place(1, 0, 4, 4, "数学")};
    ASSERT_TRUE(SchoolOf(*doc).RebuildTeacherTables());
    EXPECT_EQ(FiledCells(), 4);
    // 王芳's two 数学 cells at row 1, day 0 share one slot and count as one lesson; 张伟 has 语文 at (3,2)
    // and 八年级 数学 at (4,4).
    EXPECT_EQ(wang->LessonCount(), 1);
    EXPECT_EQ(zhang->LessonCount(), 2);
    EXPECT_EQ(zhang->CellText(4, 4), "八年级1数学");

    ASSERT_TRUE(SchoolOf(*doc).ClearAllLessons());
    EXPECT_EQ(FiledCells(), 0);
    for (const auto& teacher : SchoolOf(*doc).teacherTables) {
        EXPECT_EQ(teacher->LessonCount(), 0) << teacher->name;
        // 10 rows and 7 days cover the largest day that the workbook import accepts.
        for (int row = 0; row < 10; ++row)
            for (int day = 0; day < 7; ++day)
                EXPECT_EQ(teacher->CellText(row, day), "") << teacher->name << " " << row << "," << day;
    }
    for (const ClassCell* cell : placed)
        EXPECT_EQ(cell->filedWith, nullptr);
    EXPECT_EQ(SchoolOf(*doc).allTeachers.size(), 5U) << "the teacher lists stay";
    // 11 is 语文 6 plus 八年级 数学 5, unchanged by the clearing.
    EXPECT_EQ(zhang->weeklyTotal, 11) << "the assignments stay";
}

}  // namespace
