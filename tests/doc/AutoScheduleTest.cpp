/*
 * Tests the one-grade automatic scheduling pass on a three-class 七年级 built from school text. Each
 * test gets a fresh document from the fixture, with a counting progress sink attached. It runs
 * AutoScheduleGrade or drives a CGradeScheduler directly, then reads the result back through the
 * class tables' cells. The checks cover teacher clashes, the untouched self-study rows, weekly
 * counts, double lessons, progress and cursor position, kept lessons, and each cell's lastTried.
 * lastTried survives ClearAllLessons, so a second pass resumes where the first left off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CellWrites.h"
#include "GradeScheduler.h"
#include "PlacementCheck.h"
#include "SchoolSetUp.h"
#include "SchoolText.h"
#include "Text.h"

namespace {

// Three classes; rows 早, 1-4, 5-7, 晚 on five days: 35 regular cells for 32
// regular lessons. 王芳 teaches 数学 in classes 1 and 2, 李强 英语 in all.
SchoolText ThreeClasses()
{
    SchoolText text;
    text.grades = {{"七年级", 3}};
    // Regular hours are 6+6+5+3+3+2+2+2+2+1 = 32 for 语文 through 班会; 早读 and 晚自习 take five each on
    // the self-study rows.
    text.hours =
        "年级|说明|起|止|早读|语文|数学|英语|物理|体育|音乐|美术|历史|地理|班会|晚自习\n"
        "七年级| |1|3|5|6|6|5|3|3|2|2|2|2|1|5\n";
    // Every class has 专门人 for 体育, a name Clashes skips, so classes sharing 体育 at one time are not
    // counted as a clash.
    text.assignment =
        "年级|班级|早读|语文|数学|英语|物理|体育|音乐|美术|历史|地理|班会|晚自习\n"
        "七年级|1|张伟|张伟|王芳|李强|孙丽|专门人|赵敏|钱进|周红|吴刚|张伟|张伟\n"
        "七年级|2|刘洋|刘洋|王芳|李强|孙丽|专门人|赵敏|钱进|周红|吴刚|刘洋|刘洋\n"
        "七年级|3|陈静|陈静|郑华|李强|孙丽|专门人|赵敏|钱进|周红|吴刚|陈静|陈静\n";
    return text;
}

// Counts every StepProgress call and records each SetProgress position in order, so tests can
// compare both the number of steps and the sequence of positions.
class CountingProgress : public IProgressSink {
public:
    void StepProgress() override { ++steps; }
    void SetProgress(int position) override { positions.push_back(position); }
    int steps = 0;
    std::vector<int> positions;
};

class AutoScheduleTest : public ::testing::Test {
protected:
    void SetUp() override { Build(ThreeClasses()); }

    // Replaces any earlier document, so the progress sink is attached again to the new one;
    // progress is declared before doc, so it outlives the document that points to it.
    void Build(const SchoolText& text)
    {
        doc = BuildSchool(text);
        doc->progress = &progress;
    }

    // Grade 0 only, and the table pointer is dereferenced unchecked, so c must be 0 to 2.
    CClassTable& Class(int c) { return *SchoolOf(*doc).ClassTable(0, c); }

    // Two classes with one real teacher at one time, self-study excepted.
    std::vector<std::string> Clashes()
    {
        // Each entry reads "teacher row,day" for one pair of classes a<b, so a teacher shared by
        // three classes at one time gives three entries.
        std::vector<std::string> found;
        for (int row = 0; row < SchoolOf(*doc).PeriodCount(); ++row)
            for (int day = 0; day < SchoolOf(*doc).daysPerWeek; ++day)
                for (int a = 0; a < 3; ++a)
                    for (int b = a + 1; b < 3; ++b) {
                        const ClassCell& x = Class(a).Cell(row, day);
                        const ClassCell& y = Class(b).Cell(row, day);
                        // Self-study is judged from the first class's lesson only, by a 早 or 晚
                        // inside its name, which covers 早读 and 晚自习.
                        const bool selfStudy =
                            sked::Contains(x.Lesson(), "早") || sked::Contains(x.Lesson(), "晚");
                        if (!x.Teacher().empty() && x.Teacher() != "专门人" && x.Teacher() == y.Teacher() &&
                            !selfStudy)
                            found.push_back(x.Teacher() + " " + std::to_string(row) + "," + std::to_string(day));
                    }
        return found;
    }

    CountingProgress progress;
    std::unique_ptr<CSkedDoc> doc;
};

TEST_F(AutoScheduleTest, FillsRegularCellsWithoutClashesOrSurplus)
{
    ASSERT_TRUE(doc->AutoScheduleGrade(0));
    EXPECT_EQ(Clashes(), std::vector<std::string>{});
    int filled = 0;
    for (int c = 0; c < 3; ++c) {
        for (int day = 0; day < 5; ++day) {
            // Row 0 is the 早 row and row 8 the 晚 row; rows 1 to 7 are the 7 × 5 = 35 regular
            // cells.
            EXPECT_TRUE(Class(c).Cell(0, day).IsEmpty()) << "early self-study stays empty";
            EXPECT_TRUE(Class(c).Cell(8, day).IsEmpty()) << "evening self-study stays empty";
            for (int row = 1; row < 8; ++row)
                filled += Class(c).Cell(row, day).IsEmpty() ? 0 : 1;
        }
        for (const auto& course : Class(c).courses.courses)
            EXPECT_LE(Class(c).CountSubject(course->subject), course->lessonsPerWeek) << c << course->subject;
    }
    // 84 of the 96 regular lessons is the floor: a greedy pass may leave some unplaced.
    EXPECT_GE(filled, 3 * 28) << "most of the 3 x 32 regular lessons find a place";
    EXPECT_FALSE(doc->AutoSchedulingRuns());
}

TEST_F(AutoScheduleTest, CoreSubjectsGetADoubleLessonOnTheirDay)
{
    doc->AutoScheduleGrade(0);
    // 李强 gives 英语 in all three classes: the third finds both pairs taken.
    const struct {
        const char* subject;
        int day;
        int classes;
    } core[] = {{"语文", 1, 3}, {"数学", 2, 3}, {"英语", 3, 2}};
    for (int c = 0; c < 3; ++c)
        for (const auto& [subject, day, classes] : core) {
            int pairs = 0;
            for (int first : {1, 3}) {
                const ClassCell& a = Class(c).Cell(first, day);
                const ClassCell& b = Class(c).Cell(first + 1, day);
                // A pair counts only if both cells hold the subject and both carry the
                // doubleLesson mark, so two separate lessons side by side do not count.
                pairs += a.Lesson() == subject && b.Lesson() == subject && a.doubleLesson && b.doubleLesson;
            }
            // Classes with index below the limit get exactly one pair, so for 英语 classes 1 and 2
            // do and class 3 does not.
            EXPECT_EQ(pairs, c < classes ? 1 : 0) << "class " << c + 1 << " " << subject;
        }
}

TEST_F(AutoScheduleTest, StepsOncePerVisitedCellThenResets)
{
    doc->AutoScheduleGrade(0);
    // One step for each of 5 days × 9 rows × 3 classes = 135 cells, the empty self-study rows
    // included; the only SetProgress is the final reset to 0.
    EXPECT_EQ(progress.steps, 5 * 9 * 3);
    EXPECT_EQ(progress.positions, std::vector<int>{0});
    // The cursor stops on the last cell visited: day 4, row 8, class 2.
    EXPECT_EQ(SchoolOf(*doc).scheduleCursor.day, 4);
    EXPECT_EQ(SchoolOf(*doc).scheduleCursor.period, 8);
    EXPECT_EQ(SchoolOf(*doc).scheduleCursor.classIndex, 2);
}

TEST_F(AutoScheduleTest, LessonsPlacedBeforeStay)
{
    ClassCell& music = Class(0).Cell(2, 1);  // in 语文's first double-lesson pair
    PutLesson(music, "音乐");
    ClassCell& reading = Class(1).Cell(0, 0);
    PutLesson(reading, "早读");
    PutLock(reading, true);
    // The teacher tables are rebuilt after the cells are written directly, before the pass reads
    // the school.
    SchoolOf(*doc).RebuildTeacherTables();
    doc->AutoScheduleGrade(0);
    EXPECT_EQ(music.Lesson(), "音乐");
    EXPECT_EQ(reading.Lesson(), "早读");
    // The hand-placed 音乐 counts toward its 2 weekly lessons, so the pass adds only one more.
    EXPECT_EQ(Class(0).CountSubject("音乐"), 2);
}

TEST_F(AutoScheduleTest, NoDoubleLessonsWithFewerThanFourRegularMorningRows)
{
    SchoolText text = ThreeClasses();
    text.morning = 4;
    text.afternoon = 5;
    Build(text);
    doc->AutoScheduleGrade(0);
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < SchoolOf(*doc).PeriodCount(); ++row)
            for (int day = 0; day < 5; ++day)
                EXPECT_EQ(Class(c).Cell(row, day).doubleLesson, 0);
    // Without double lessons, row 1 of day 0 still receives a lesson.
    EXPECT_FALSE(Class(0).Cell(1, 0).IsEmpty()) << "the greedy pass still runs";
}

TEST_F(AutoScheduleTest, NextCandidateResumesAfterTheOneTriedLast)
{
    ClassCell& cell = Class(0).Cell(3, 0);
    // Built directly on grade 0, so no progress sink or cursor from the document is involved.
    CGradeScheduler scheduler(SchoolOf(*doc), 0);
    std::vector<std::string> placed;
    while (scheduler.PlaceNextCandidate(0, {3, 0}) == 1) {
        placed.push_back(cell.Lesson());
        // A second call on a cell that is already filled places nothing and returns 0; writing
        // "[空白]" empties it for the next candidate.
        EXPECT_EQ(scheduler.PlaceNextCandidate(0, {3, 0}), 0) << "a filled cell is left alone";
        PutLesson(cell, "[空白]");
    }
    // Each allowed candidate once, in the list's order, then none.
    const std::vector<std::string> expected = {"语文", "数学", "英语", "物理", "体育", "音乐",
                                               "美术", "历史", "地理", "班会"};
    EXPECT_EQ(placed, expected);
    // After the list is used up, the cell is left empty and lastTried is back to -1; the next call
    // starts again at index 0.
    EXPECT_EQ(cell.lastTried, -1);
    EXPECT_TRUE(cell.IsEmpty());
    EXPECT_EQ(scheduler.PlaceNextCandidate(0, {3, 0}), 1) << "the next run starts from the top";
    EXPECT_EQ(cell.Lesson(), "语文");
    EXPECT_EQ(cell.lastTried, 0);
}

TEST_F(AutoScheduleTest, LastTriedSurvivesANewTimetable)
{
    doc->AutoScheduleGrade(0);
    std::vector<int> tried;
    std::vector<std::string> first;
    for (int row = 0; row < SchoolOf(*doc).PeriodCount(); ++row)
        for (int day = 0; day < 5; ++day) {
            tried.push_back(Class(2).Cell(row, day).lastTried);
            first.push_back(Class(2).Cell(row, day).Lesson());
        }
    // ClearAllLessons empties the lessons but keeps every cell's lastTried.
    SchoolOf(*doc).ClearAllLessons();
    std::vector<int> kept;
    for (int row = 0; row < SchoolOf(*doc).PeriodCount(); ++row)
        for (int day = 0; day < 5; ++day)
            kept.push_back(Class(2).Cell(row, day).lastTried);
    EXPECT_EQ(kept, tried);

    // Every cell resumes after its last candidate: another timetable.
    doc->AutoScheduleGrade(0);
    std::vector<std::string> second;
    for (int row = 0; row < SchoolOf(*doc).PeriodCount(); ++row)
        for (int day = 0; day < 5; ++day)
            second.push_back(Class(2).Cell(row, day).Lesson());
    EXPECT_NE(second, first);
    EXPECT_EQ(Clashes(), std::vector<std::string>{});
}

TEST_F(AutoScheduleTest, UnknownGradeDoesNothing)
{
    // Grade 1 does not exist in this one-grade school, and -1 is below range; both return false
    // before any cell is visited or any step reported.
    EXPECT_FALSE(doc->AutoScheduleGrade(1));
    EXPECT_FALSE(doc->AutoScheduleGrade(-1));
    EXPECT_EQ(progress.steps, 0);
    EXPECT_TRUE(Class(0).Cell(1, 0).IsEmpty());
}

}  // namespace

namespace {

// Subject names with a parenthesis or a blank inside still count as placed,
// so the pass gives them their weekly lessons and no more.
TEST(AutoScheduleNames, SubjectsWithParenthesesAndBlanksArePlacedAsThemselves)
{
    SchoolText text;
    text.grades = {{"七年级", 1}};
    // The 起 and 止 columns are both 1 for the one class; 体育(男) and 综合 实践 take two lessons each, and
    // 语文 four.
    text.hours = "年级|说明|起|止|语文|体育(男)|综合 实践\n七年级| |1|1|4|2|2\n";
    text.assignment = "年级|班级|语文|体育(男)|综合 实践\n七年级|1|张伟|专门人|王芳\n";
    const auto doc = BuildSchool(text);
    CClassTable& table = *SchoolOf(*doc).ClassTable(0, 0);
    const PlacementCandidates candidates = ListCandidates(table.Cell(1, 0));
    ASSERT_NE(FindCandidate(candidates, "体育(男)"), nullptr);
    // The text shows the full name, the lessons left in 剩, and √ for an allowed candidate.
    EXPECT_EQ(CandidateText(*FindCandidate(candidates, "体育(男)")), "体育(男)(剩2节)√");
    ASSERT_NE(FindCandidate(candidates, "综合 实践"), nullptr);
    EXPECT_EQ(FindCandidate(candidates, "综合 实践")->course->subject, "综合 实践");
    // Lookup is by the whole name, so "体育" finds nothing even though "体育(男)" begins with it.
    EXPECT_EQ(FindCandidate(candidates, "体育"), nullptr) << "no such course";

    doc->AutoScheduleGrade(0);
    EXPECT_EQ(table.CountSubject("体育(男)"), 2);
    EXPECT_EQ(table.CountSubject("综合 实践"), 2);
    EXPECT_EQ(table.CountSubject("语文"), 4);
    EXPECT_EQ(table.CountSubject("体育"), 0);
    // Counting is by exact name too: the blank in 综合 实践 must match.
    EXPECT_EQ(table.CountSubject("综合实践"), 0);
}

}  // namespace
