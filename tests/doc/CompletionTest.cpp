/*
 * Tests CompleteTimetable, the search that completes a timetable, on a school of two grades with
 * two time rules. Each run uses Quick options, with a 20-second bound and a fixed seed. The
 * timetable that results is judged apart from the search: by lessons left, hard-rule breaks, split
 * repeats, placed-versus-required counts and the lesson list. The tests cover locked and
 * hand-placed lessons, limiting the run to one grade, repeatability by seed, cancellation,
 * undo/redo as one step and progress positions. A second group checks how unplaced lessons are
 * counted and described when no full answer exists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CellWrites.h"
#include "PlacedLessons.h"
#include "SchoolSetUp.h"
#include "SchoolText.h"
#include "SmallSchool.h"
#include "TimetableAudit.h"
#include "TimetableQuality.h"
#include "UnplacedLessons.h"

namespace {

// Two grades on five days, rows 早 1-7 晚: 35 regular cells for 32 regular lessons a class.
// 李强 gives 英语 to all of 七年级, 赵敏 音乐 to both grades; rules keep the core subjects off
// Friday's last two periods and 李强 off Monday's first two.
SchoolText TwoGrades()
{
    SchoolText text;
    // Five classes in all: three in 七年级 and two in 八年级.
    text.grades = {{"七年级", 3}, {"八年级", 2}};
    text.hours =
        "年级|说明|起|止|早读|语文|数学|英语|物理|体育|音乐|美术|历史|地理|班会|晚自习\n"
        "七年级| |1|3|5|6|6|5|3|3|2|2|2|2|1|5\n"
        "八年级| |1|2|5|6|6|5|3|3|2|2|2|2|1|5\n";
    text.assignment =
        "年级|班级|早读|语文|数学|英语|物理|体育|音乐|美术|历史|地理|班会|晚自习\n"
        "七年级|1|张伟|张伟|王芳|李强|孙丽|专门人|赵敏|钱进|周红|吴刚|张伟|张伟\n"
        "七年级|2|刘洋|刘洋|王芳|李强|孙丽|专门人|赵敏|钱进|周红|吴刚|刘洋|刘洋\n"
        "七年级|3|陈静|陈静|郑华|李强|孙丽|专门人|赵敏|钱进|周红|吴刚|陈静|陈静\n"
        "八年级|1|黄河|黄河|高山|林木|孙丽|专门人|赵敏|钱进|马力|吴刚|黄河|黄河\n"
        "八年级|2|白云|白云|高山|林木|何平|专门人|赵敏|钱进|马力|吴刚|白云|白云\n";
    return text;
}

std::unique_ptr<CSkedDoc> BuildTwoGrades()
{
    auto doc = BuildSchool(TwoGrades());
    doc->SetProgramFolder("/nonexistent-sked-school");
    SchoolOf(*doc).timeRules.AddRule("全校", 5, 5, 7, 8, "语文 数学 英语");
    SchoolOf(*doc).timeRules.AddRule("李强", 1, 1, 2, 3, "全部");
    return doc;
}

// A fixed seed (1 unless given) makes two runs on equal schools comparable.
CompletionOptions Quick(unsigned seed = 1)
{
    CompletionOptions options;
    options.seconds = 20;  // a bound only: the search on this school ends by itself
    options.seed = seed;
    return options;
}

ClassCell& CellOf(CSkedDoc& doc, int grade, int classIndex, int row, int day)
{
    return SchoolOf(doc).ClassTable(grade, classIndex)->Cell(row, day);
}

class CompletionTest : public ::testing::Test {
protected:
    // Each test starts from a newly built, empty school carrying both time rules.
    std::unique_ptr<CSkedDoc> doc = BuildTwoGrades();
};

TEST_F(CompletionTest, PlacesEveryLessonFromEmptyWithoutBreakingAHardRule)
{
    // 42 lessons per class: 32 regular plus 5 早读 and 5 晚自习; five classes give 210.
    ASSERT_EQ(LessonsLeft(doc->School()), 5 * 42);
    const CompletionOutcome outcome = doc->CompleteTimetable(-1, Quick());
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.unplaced, 0);
    EXPECT_EQ(LessonsLeft(doc->School()), 0);
    EXPECT_EQ(HardRuleBreaks(doc->School()), std::vector<std::string>{});
    EXPECT_EQ(MeasureQuality(doc->School(), -1).splitRepeats, 0);
    for (int g = 0; g < 2; ++g)
        EXPECT_EQ(CountPlacedLessons(doc->School(), g).placed, CountPlacedLessons(doc->School(), g).required);
}

TEST_F(CompletionTest, LockedLessonsStayWhereTheyAre)
{
    // Locked where the soft rules would rather not have them: 语文 twice on Monday, apart.
    for (const auto& [row, day] : std::vector<std::pair<int, int>>{{1, 0}, {5, 0}, {3, 2}}) {
        Place(*doc, 0, 0, row, day, "语文");
        PutLock(CellOf(*doc, 0, 0, row, day), true);
    }
    Place(*doc, 1, 1, 7, 4, "地理");
    PutLock(CellOf(*doc, 1, 1, 7, 4), true);
    // Passing true lists only the locked lessons; the same four before and after show that none
    // moved.
    const std::vector<std::string> locked = LessonList(doc->School(), true);
    ASSERT_EQ(locked.size(), 4U);

    doc->CompleteTimetable(-1, Quick());
    EXPECT_EQ(LessonList(doc->School(), true), locked);
    EXPECT_EQ(LessonsLeft(doc->School()), 0);
    EXPECT_EQ(HardRuleBreaks(doc->School()), std::vector<std::string>{});
}

TEST_F(CompletionTest, HandPlacedLessonsMayMoveAndTheCountsStayRight)
{
    // 数学 three times on Monday in 七年级(1), and 英语 in a cell a rule forbids (--force).
    for (int row : {1, 3, 6})
        Place(*doc, 0, 0, row, 0, "数学");
    Place(*doc, 0, 1, 6, 4, "英语");
    ASSERT_FALSE(HardRuleBreaks(doc->School()).empty());

    doc->CompleteTimetable(-1, Quick());
    EXPECT_EQ(HardRuleBreaks(doc->School()), std::vector<std::string>{});
    // Hand-placed lessons may move but are not added or dropped: 数学 stays at its 6 weekly lessons
    // and 英语 at 5.
    EXPECT_EQ(SchoolOf(*doc).ClassTable(0, 0)->CountSubject("数学"), 6);
    EXPECT_EQ(SchoolOf(*doc).ClassTable(0, 1)->CountSubject("英语"), 5);
    EXPECT_EQ(LessonsLeft(doc->School()), 0);
    EXPECT_EQ(MeasureQuality(doc->School(), -1).splitRepeats, 0);
}

TEST_F(CompletionTest, OneGradeLeavesTheOtherAlone)
{
    Place(*doc, 1, 0, 2, 2, "物理");
    doc->CompleteTimetable(0, Quick());
    EXPECT_EQ(CountPlacedLessons(doc->School(), 0).placed, CountPlacedLessons(doc->School(), 0).required);
    const std::vector<std::string> lessons = LessonList(doc->School());
    // Only the hand-placed 物理 of 八年级(1) is in the list afterwards: completing grade 0 neither
    // fills nor clears grade 1.
    EXPECT_EQ(std::count_if(lessons.begin(), lessons.end(),
                            [](const std::string& lesson) { return lesson.starts_with("八年级"); }),
              1);
    EXPECT_EQ(HardRuleBreaks(doc->School()), std::vector<std::string>{});
}

TEST_F(CompletionTest, TheSameSeedGivesTheSameTimetable)
{
    // A second, independently built school run with the same seed 7 must give an identical lesson
    // list.
    auto other = BuildTwoGrades();
    doc->CompleteTimetable(-1, Quick(7));
    other->CompleteTimetable(-1, Quick(7));
    EXPECT_EQ(LessonList(doc->School()), LessonList(other->School()));
}

TEST_F(CompletionTest, CancelledSearchKeepsAValidTimetable)
{
    int asked = 0;
    // The callback asks to stop on its second call, so the search ends early.
    const CompletionOutcome outcome = doc->CompleteTimetable(-1, Quick(), [&] { return ++asked >= 2; });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_GT(outcome.unplaced, 0);
    // Every lesson still left is reported as unplaced, and what was placed breaks no hard rule.
    EXPECT_EQ(LessonsLeft(doc->School()), outcome.unplaced);
    EXPECT_EQ(HardRuleBreaks(doc->School()), std::vector<std::string>{});
}

TEST_F(CompletionTest, UndoRestoresTheTimetableBeforeInOneStep)
{
    Place(*doc, 0, 2, 4, 1, "历史");
    doc->NewTimetable();  // a clean history; the school stays empty
    Place(*doc, 0, 2, 4, 1, "历史");
    const std::vector<std::string> before = LessonList(doc->School());
    doc->CompleteTimetable(-1, Quick());
    const std::vector<std::string> after = LessonList(doc->School());
    ASSERT_NE(after, before);
    // Grade -1 is described as 全校.
    EXPECT_EQ(doc->UndoDescription(), "完成排课 全校");
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(LessonList(doc->School()), before);
    // One undo goes straight back to the earlier state, and nothing is left to undo after it.
    EXPECT_FALSE(doc->CanUndo());
    ASSERT_TRUE(doc->Redo());
    EXPECT_EQ(LessonList(doc->School()), after);
}

// Ignores steps and keeps only the SetProgress positions, in order.
class RecordingProgress : public IProgressSink {
public:
    void StepProgress() override {}
    void SetProgress(int position) override { positions.push_back(position); }
    std::vector<int> positions;
};

TEST_F(CompletionTest, ProgressRisesAndEndsReset)
{
    RecordingProgress progress;
    doc->progress = &progress;
    doc->CompleteTimetable(-1, Quick());
    ASSERT_GE(progress.positions.size(), 2U);
    EXPECT_EQ(progress.positions.back(), 0);
    // All positions but the last rise or stay level, the first is above 0, and the last resets to
    // 0.
    EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end() - 1));
    EXPECT_GT(progress.positions.front(), 0);
}

// 七年级(1) with 31 lessons of 王芳's and 王芳 also in 七年级(2) on Monday and Tuesday: more
// lessons than she has free periods.
TEST(CompletionWithoutAnswerTest, PlacesWhatItCanAndNamesTheTeacher)
{
    SchoolText text;
    text.grades = {{"七年级", 2}};
    text.early = 0;
    text.evening = 0;
    text.morning = 4;
    text.afternoon = 3;
    text.days = 5;
    // The 起 and 止 columns split the rows by class: class 1 has 数学 20 and 物理 10, class 2 has 化学 30,
    // and 王芳 teaches all three, so 60 lessons.
    text.hours =
        "年级|说明|起|止|数学|物理|化学\n"
        "七年级| |1|1|20|10|0\n"
        "七年级| |2|2|0|0|30\n";
    text.assignment =
        "年级|班级|数学|物理|化学\n"
        "七年级|1|王芳|王芳|李强\n"
        "七年级|2|李强|李强|王芳\n";
    auto doc = BuildSchool(text);
    const CompletionOutcome outcome = doc->CompleteTimetable(-1, Quick());
    EXPECT_EQ(HardRuleBreaks(doc->School()), std::vector<std::string>{});
    // 4 + 3 rows on 5 days with no self-study rows give 35 periods; 60 − 35 = 25 stay unplaced.
    EXPECT_EQ(outcome.unplaced, 25);  // 60 lessons of 王芳's in 35 periods
    EXPECT_FALSE(outcome.timedOut);

    const std::vector<UnplacedCourse> left = FindUnplacedLessons(doc->School(), -1);
    ASSERT_FALSE(left.empty());
    int total = 0;
    for (const UnplacedCourse& course : left) {
        total += course.left;
        EXPECT_EQ(course.teacher, "王芳");
        const std::string line = DescribeUnplaced(course);
        // Each unplaced course belongs to 王芳, and its description gives her weekly total against
        // the periods available.
        EXPECT_NE(line.find("王芳 每周 60 节, 多于 35 个课时"), std::string::npos) << line;
    }
    EXPECT_EQ(total, 25);
}

TEST(UnplacedLessonsTest, SumsTheFirstRefusalOfEveryFreeCell)
{
    auto doc = BuildSchool(SmallSchool());
    // 七年级(1): rows 早 1 2 | 3 4 on three days. 张伟's 语文 in class 2 on Monday 1 and
    // Tuesday 2; 语文 of class 1 already on Wednesday; a rule keeps 语文 off row 4.
    Place(*doc, 0, 1, 1, 0, "语文");
    Place(*doc, 0, 1, 2, 1, "语文");
    Place(*doc, 0, 0, 3, 2, "语文");
    SchoolOf(*doc).timeRules.AddRule("七年级", 1, 3, 5, 5, "语文");
    const std::vector<UnplacedCourse> left = FindUnplacedLessons(doc->School(), 0);
    const auto found = std::find_if(left.begin(), left.end(), [&](const UnplacedCourse& course) {
        return course.table == SchoolOf(*doc).ClassTable(0, 0) && course.subject == "语文";
    });
    ASSERT_NE(found, left.end());
    // Each free cell is counted once, under the first reason it refuses 语文; the cells 语文 can take
    // are then listed, followed by the teacher's lessons in the other class.
    EXPECT_EQ(
        DescribeUnplaced(*found),
        "七年级(1)班 语文(剩4节): 该科目该班该天己排课 3, 重课 2, 某时间不排某课 2, 可排 4; 张伟 在 七年级(2)班 2");
}

}  // namespace
