/*
 * Checks how a class table rates moving one chosen lesson by exchanging it with another cell of
 * the same class. SwapTargets returns a SwapMarks that records the table, row and day of the
 * chosen cell and gives each cell a mark: ★ for the chosen cell, √ for a good exchange, ≈ for a
 * doubtful one, and nothing where the exchange is refused. SwapScore rates a single lesson where
 * it stands. The fixture writes lessons straight into two classes of one grade and then rebuilds
 * the teacher tables. Marking must leave every lesson, teacher query and teacher table exactly as
 * it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CellWrites.h"
#include "ClassTable.h"
#include "SchoolSetUp.h"
#include "SchoolText.h"
#include "SwapMarks.h"

namespace {

// Rows 早, 1-4, 5-7, 晚 on five days; 数学 is 王芳's, 英语 李强's in both classes.
SchoolText TwoClasses()
{
    SchoolText text;
    text.grades = {{"七年级", 2}};
    text.hours =
        "年级|说明|起|止|早读|语文|数学|英语|音乐|晚自习\n"
        "七年级| |1|2|5|6|5|4|1|5\n";
    text.assignment =
        "年级|班级|早读|语文|数学|英语|音乐|晚自习\n"
        "七年级|1|张伟|张伟|王芳|李强|赵敏|张伟\n"
        "七年级|2|刘洋|刘洋|王芳|李强|赵敏|刘洋\n";
    return text;
}

class SwapMarksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = BuildSchool(TwoClasses());
        // Row 6 gets 数学 on Wednesday to Friday and row 1 on Monday and Tuesday. The ≈ marks for
        // row 6 and for Tuesday depend on this layout.
        Place(0, 1, 0, "数学");  // the lesson to move
        Place(0, 1, 1, "数学");
        Place(0, 6, 2, "数学");
        Place(0, 6, 3, "数学");
        Place(0, 6, 4, "数学");
        Place(0, 2, 0, "英语");
        // Because 李强 is busy in class 2 at row 1 on Monday, class 1's 英语 at row 2 cannot move up
        // into the slot that 数学 leaves.
        Place(1, 1, 0, "英语");  // 李强 in class 2 when class 1 has 数学
        // Place returns the cell, so the 音乐 can be locked at once. Its cell at row 4 on Friday is
        // then never offered.
        PutLock(Place(0, 4, 4, "音乐"), true);
        // The lessons were written cell by cell, so the teacher tables are rebuilt once, after
        // everything is placed and before any marking.
        SchoolOf(*doc).RebuildTeacherTables();
    }

    ClassCell& Place(int c, int row, int day, const std::string& subject)
    {
        ClassCell& cell = SchoolOf(*doc).ClassTable(0, c)->Cell(row, day);
        PutLesson(cell, subject);
        return cell;
    }

    CClassTable& Mine() { return *SchoolOf(*doc).ClassTable(0, 0); }
    // Reads the mark of a cell of class 1 from the marks currently held by the fixture.
    std::string Mark(int row, int day) { return std::string(marks.TextAt(Mine().Cell(row, day))); }

    // Every lesson, teacher and flag of the school, what the teacher queries
    // say and what the teacher tables show.
    std::vector<std::string> Snapshot()
    {
        // For every cell of both classes, records lesson, teacher, lock, doubleLesson and
        // lastTried, plus whether each of five names, the empty one included, is busy there. Every
        // cell text of every teacher table follows. Two equal snapshots therefore mean nothing
        // observable changed.
        std::vector<std::string> state;
        for (int c = 0; c < 2; ++c)
            for (int row = 0; row < SchoolOf(*doc).PeriodCount(); ++row)
                for (int day = 0; day < SchoolOf(*doc).daysPerWeek; ++day) {
                    const ClassCell& cell = SchoolOf(*doc).ClassTable(0, c)->Cell(row, day);
                    state.push_back(cell.Lesson() + "/" + cell.Teacher() + "/" +
                                    std::to_string(static_cast<int>(cell.Locked())) + "/" +
                                    std::to_string(cell.doubleLesson) + "/" + std::to_string(cell.lastTried));
                    for (const char* teacher : {"", "王芳", "李强", "张伟", "赵敏"})
                        state.push_back(std::to_string(SchoolOf(*doc).IsTeacherBusy(teacher, {row, day})));
                }
        for (const auto& teacher : SchoolOf(*doc).teacherTables)
            for (int row = 0; row < SchoolOf(*doc).PeriodCount(); ++row)
                for (int day = 0; day < SchoolOf(*doc).daysPerWeek; ++day)
                    state.push_back(teacher->CellText(row, day));
        return state;
    }

    std::unique_ptr<CSkedDoc> doc;
    sked::SwapMarks marks;
};

TEST_F(SwapMarksTest, MarksEachCellByHowGoodTheExchangeIs)
{
    const ClassCell& chosen = Mine().Cell(1, 0);
    // The chosen cell is the 数学 at row 1 on Monday, and the returned marks remember it as table,
    // row and day.
    marks = Mine().SwapTargets(chosen);
    EXPECT_EQ(marks.table, &Mine());
    EXPECT_EQ(marks.row, 1);
    EXPECT_EQ(marks.day, 0);
    EXPECT_EQ(marks.TextAt(chosen), "★");

    EXPECT_EQ(Mark(1, 1), "") << "the same subject: nothing to gain";
    EXPECT_EQ(Mark(3, 0), "√") << "a free cell on a day without 数学";
    EXPECT_EQ(Mark(3, 1), "≈") << "Tuesday has 数学 already";
    EXPECT_EQ(Mark(6, 0), "≈") << "row 6 has 数学 on three other days";
    EXPECT_EQ(Mark(0, 2), "") << "数学 cannot go into the early self-study row";
    EXPECT_EQ(Mark(8, 2), "") << "nor into the evening one";
    EXPECT_EQ(Mark(2, 0), "") << "英语 would clash with 李强's lesson in class 2";
    EXPECT_EQ(Mark(4, 4), "") << "a locked lesson stays";
    EXPECT_EQ(marks.TextAt(SchoolOf(*doc).ClassTable(0, 1)->Cell(3, 0)), "") << "other classes are never marked";
}

TEST_F(SwapMarksTest, MarkingLeavesLessonsTeachersAndIndexAsTheyWere)
{
    const std::vector<std::string> before = Snapshot();
    const CClassTable& mine = Mine();
    // Counts partner cells over every chosen cell. A positive total shows that marks were actually
    // produced before the two snapshots are compared.
    int offered = 0;
    for (int row = 0; row < SchoolOf(*doc).PeriodCount(); ++row)
        for (int day = 0; day < SchoolOf(*doc).daysPerWeek; ++day) {
            // SwapTargets is called on a const table for each of the week's cells, empty ones
            // included.
            const sked::SwapMarks advice = mine.SwapTargets(mine.Cell(row, day));
            for (int r = 0; r < SchoolOf(*doc).PeriodCount(); ++r)
                for (int d = 0; d < SchoolOf(*doc).daysPerWeek; ++d)
                    offered += sked::IsPartner(advice.At(mine.Cell(r, d))) ? 1 : 0;
        }
    EXPECT_GT(offered, 0) << "the advice was given";
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SwapMarksTest, NoAdviceLeavesNoMarkAndNoChosenCell)
{
    marks = Mine().SwapTargets(Mine().Cell(1, 0));
    ASSERT_EQ(Mark(1, 0), "★");
    // Assigning a default SwapMarks drops every mark, including the ★ of the cell chosen before.
    marks = {};
    for (int row = 0; row < SchoolOf(*doc).PeriodCount(); ++row)
        for (int day = 0; day < SchoolOf(*doc).daysPerWeek; ++day)
            EXPECT_EQ(Mark(row, day), "") << row << "," << day;
}

TEST_F(SwapMarksTest, SwapScoreRatesALessonWhereItStands)
{
    // The score is 20 with nothing against the lesson and 5 for a lesson that stands badly. A
    // lesson in a self-study row scores -1.
    EXPECT_EQ(Mine().SwapScore(Mine().Cell(3, 0)), 20) << "an empty cell";
    EXPECT_EQ(Mine().SwapScore(Mine().Cell(2, 0)), 20);
    EXPECT_EQ(Mine().SwapScore(Mine().Cell(6, 2)), 20) << "three in a row is still fine";
    // This puts 数学 in row 6 from Tuesday to Friday, four days in one row, and twice on Tuesday
    // (rows 1 and 6). Both cells drop from 20 to 5.
    Place(0, 6, 1, "数学");
    EXPECT_EQ(Mine().SwapScore(Mine().Cell(6, 2)), 5) << "four in one row";
    EXPECT_EQ(Mine().SwapScore(Mine().Cell(1, 1)), 5) << "twice on Tuesday";
    Place(0, 0, 3, "英语");
    EXPECT_EQ(Mine().SwapScore(Mine().Cell(0, 3)), -1) << "a lesson in a self-study row";
    // 赵敏 now teaches class 2 at row 5 on Thursday, and class 1's 音乐 at row 4 that day is also
    // hers. The score falls to 5 because her two lessons sit on either side of the break.
    Place(1, 5, 3, "音乐");
    Place(0, 4, 3, "音乐");
    EXPECT_EQ(Mine().SwapScore(Mine().Cell(4, 3)), 5) << "赵敏 teaches right after the break";
}

// Rows 早, 1-4 | 5-8, 晚 (the break lies between rows 4 and 5); 王芳 teaches
// 数学 and 音乐, 体育 is the outside person's and 劳动 has no teacher.
SchoolText AcrossTheBreak()
{
    // In class 1, 王芳 holds both 数学 and 音乐, so exchanging those two keeps her on both sides of the
    // break. Class 2 gives them to 赵敏. 劳动's teacher cell is blank in both classes.
    SchoolText text;
    text.grades = {{"七年级", 2}};
    text.hours =
        "年级|说明|起|止|早读|语文|数学|英语|音乐|体育|劳动|晚自习\n"
        "七年级| |1|2|5|6|5|4|2|2|2|5\n";
    text.assignment =
        "年级|班级|早读|语文|数学|英语|音乐|体育|劳动|晚自习\n"
        "七年级|1|张伟|张伟|王芳|李强|王芳|专门人| |张伟\n"
        "七年级|2|刘洋|刘洋|赵敏|李强|赵敏|专门人| |刘洋\n";
    return text;
}

struct Placement {
    int classIndex;
    int row;
    int day;
    const char* subject;
};

struct NoonCase {
    const char* name;
    std::vector<Placement> placed;
    int row;  // the chosen cell of class 1
    int day;
    std::vector<std::string> marks;  // per row: ★ → '*', √ → 'v', ≈ → '~', none → '.'
};

// Builds one string per row with one character per day, so a whole week of marks is compared in a
// single expectation.
std::vector<std::string> MarkGrid(const CClassTable& table, const sked::SwapMarks& marks)
{
    std::vector<std::string> grid;
    for (int row = 0; row < table.PeriodCount(); ++row) {
        std::string line;
        for (int day = 0; day < table.days; ++day) {
            const std::string_view mark = marks.TextAt(table.Cell(row, day));
            line += mark == "★" ? '*' : mark == "√" ? 'v' : mark == "≈" ? '~' : '.';
        }
        grid.push_back(line);
    }
    return grid;
}

TEST(SwapMarksAcrossTheBreakTest, TheTwoExchangedCellsAreSeenOnBothSidesOfTheBreak)
{
    // In each case the chosen cell sits at row 4 or 5, on the two sides of the break. For example,
    // in the second case exchanging 数学 (row 4) with 音乐 (row 5) on Monday keeps 王芳 at both rows, so
    // row 5 Monday gets ≈. In the third case the chosen cell is empty, and only the two placed
    // lessons are marked.
    const std::vector<NoonCase> cases = {
        {"数学 down across the break, 英语 up",
         {{0, 4, 0, "数学"}, {0, 5, 0, "英语"}},
         4,
         0,
         {".....", "vvvvv", "vvvvv", "vvvvv", "*vvvv", "vvvvv", "vvvvv", "vvvvv", "....."}},
        {"数学 and 音乐 share 王芳 on both sides",
         {{0, 4, 0, "数学"}, {0, 5, 0, "音乐"}},
         4,
         0,
         {".....", "vvvvv", "vvvvv", "vvvvv", "*vvvv", "~vvvv", "vvvvv", "vvvvv", "....."}},
        {"an empty chosen cell below the break",
         {{0, 4, 1, "数学"}, {0, 5, 2, "英语"}},
         5,
         1,
         {".....", ".....", ".....", ".....", ".v...", ".*v..", ".....", ".....", "....."}},
        {"the outside person in class 2 across the break",
         {{0, 4, 2, "体育"}, {1, 4, 2, "体育"}, {0, 5, 2, "语文"}},
         4,
         2,
         {".....", "vvvvv", "vvvvv", "vvvvv", "vv*vv", "vv~vv", "vvvvv", "vvvvv", "....."}},
        {"a lesson without a teacher meets empty cells",
         {{0, 4, 3, "劳动"}, {0, 5, 3, "数学"}, {1, 4, 1, "语文"}, {0, 4, 1, "英语"}},
         4,
         3,
         {".....", "vvvvv", "vvvvv", "vvvvv", "~~~*~", "~v~~~", "vvvvv", "vvvvv", "....."}},
        {"李强 across the break in class 2",
         {{0, 4, 4, "数学"}, {0, 5, 4, "英语"}, {1, 5, 4, "英语"}},
         4,
         4,
         {".....", "vvvvv", "vvvvv", "vvvvv", "vvvv*", "vvvv~", "vvvvv", "vvvvv", "....."}},
    };
    for (const NoonCase& c : cases) {
        // Each case builds a fresh school so placements from one case never reach the next.
        std::unique_ptr<CSkedDoc> doc = BuildSchool(AcrossTheBreak());
        for (const Placement& p : c.placed)
            PutLesson(SchoolOf(*doc).ClassTable(0, p.classIndex)->Cell(p.row, p.day), p.subject);
        // Rebuilt after the direct writes so that the teacher clashes of class 2 are taken into
        // account when marking.
        SchoolOf(*doc).RebuildTeacherTables();
        const CClassTable& table = *SchoolOf(*doc).ClassTable(0, 0);
        EXPECT_EQ(MarkGrid(table, table.SwapTargets(table.Cell(c.row, c.day))), c.marks) << c.name;
    }
}

}  // namespace
