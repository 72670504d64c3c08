/*
 * Tests cli::Check on a two-class, two-day school built from text tables. PlaceAll writes subjects
 * straight into 七年级 cells with PutLesson, so lessons that break rules can be placed. The report
 * lists, for each class, what is left or over and then each rule one of its lessons breaks; after
 * that come the teacher clashes and a closing "clashes: n" line. The return value is 1 when
 * anything is over, broken or clashing, and 0 when lessons are merely left to place.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CellWrites.h"
#include "CliCommands.h"
#include "SchoolSetUp.h"
#include "SchoolText.h"

namespace {

// One grade of two classes, rows 早 1 2 over two days. 张伟 gives 语文 and
// 早读 in both classes; 劳技 is given by someone outside the teacher list.
std::unique_ptr<CSkedDoc> CheckSchool()
{
    SchoolText text;
    text.grades = {{"七年级", 2}};
    text.morning = 2;
    text.early = 1;
    text.afternoon = 1;
    text.evening = 0;
    text.days = 2;
    // Gives each class 2 语文, 1 早读 and 1 劳技 a week, which the 剩 and 多 counts start from.
    text.hours = R"(年级|班数|起|止|语文|早读|劳技
                    七年级|2|1|2|2|1|1)";
    // 专门人 is not in the teacher list, so 劳技 lessons produce no clash.
    text.assignment = R"(年级|班级|语文|早读|劳技
                         七年级|1|张伟|张伟|专门人
                         七年级|2|张伟|张伟|专门人)";
    return BuildSchool(text);
}

struct Lesson {
    int classIndex;
    int row;
    int day;
    const char* subject;
};

void PlaceAll(CSkedDoc& school, const std::vector<Lesson>& lessons)
{
    for (const Lesson& lesson : lessons) {
        // Grade index 0 is 七年级, the only grade of this school.
        ClassCell& cell = SchoolOf(school).ClassTable(0, lesson.classIndex)->Cell(lesson.row, lesson.day);
        PutLesson(cell, lesson.subject);
    }
}

struct ClashCase {
    const char* name;
    std::vector<Lesson> lessons;
    std::vector<std::string> clashes;  // the lines expected, in order
};

class CheckClashes : public testing::TestWithParam<ClashCase> {};

TEST_P(CheckClashes, ListsEveryTeacherInTwoClassesAtOnce)
{
    auto school = CheckSchool();
    PlaceAll(*school, GetParam().lessons);
    std::ostringstream out;
    const int code = cli::Check(*school, out);
    std::string tail;
    for (const std::string& line : GetParam().clashes)
        tail += line + "\n";
    // Only the end of the report is fixed here: the expected clash lines in order, then their
    // count.
    tail += "clashes: " + std::to_string(GetParam().clashes.size()) + "\n";
    const std::string text = out.str();
    ASSERT_GE(text.size(), tail.size()) << text;
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
    // The first 重课 must be where the clash lines begin, or appear nowhere when none are expected.
    EXPECT_EQ(text.find("重课"), GetParam().clashes.empty() ? std::string::npos : text.size() - tail.size());
    EXPECT_EQ(code, GetParam().clashes.empty() ? 0 : 1);
}

// 早读 at the same time in both classes is no clash in the 早 row, but it is one outside that row or
// beside a 语文.
INSTANTIATE_TEST_SUITE_P(
    Timetables, CheckClashes,
    testing::Values(
        ClashCase{"SameLessonBothClasses", {{0, 1, 0, "语文"}, {1, 1, 0, "语文"}},
                  {"重课: 张伟 星期一 1: 七年级(1) 语文, 七年级(2) 语文"}},
        ClashCase{"TwoTimes",
                  {{0, 1, 0, "语文"}, {1, 1, 0, "语文"}, {1, 2, 1, "语文"}, {0, 2, 1, "语文"}},
                  {"重课: 张伟 星期一 1: 七年级(1) 语文, 七年级(2) 语文",
                   "重课: 张伟 星期二 2: 七年级(1) 语文, 七年级(2) 语文"}},
        ClashCase{"SelfStudyInItsRow", {{0, 0, 0, "早读"}, {1, 0, 0, "早读"}}, {}},
        ClashCase{"SelfStudyBesideALesson", {{0, 0, 1, "早读"}, {1, 0, 1, "语文"}},
                  {"重课: 张伟 星期二 早: 七年级(1) 早读, 七年级(2) 语文"}},
        ClashCase{"SelfStudyOutsideItsRow", {{0, 1, 0, "早读"}, {1, 1, 0, "早读"}},
                  {"重课: 张伟 星期一 1: 七年级(1) 早读, 七年级(2) 早读"}},
        ClashCase{"OutsidePerson", {{0, 2, 0, "劳技"}, {1, 2, 0, "劳技"}}, {}},
        ClashCase{"DifferentTimes", {{0, 1, 0, "语文"}, {1, 1, 1, "语文"}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every hard rule a lesson can break where it stands, one case each, with
// the whole report. A rule of the workbook keeps 劳技 out of 星期二 2.
struct ProblemCase {
    const char* name;
    std::vector<Lesson> lessons;
    std::vector<std::string> report;
    int code;
};

class CheckProblems : public testing::TestWithParam<ProblemCase> {};

TEST_P(CheckProblems, ReportsEveryBrokenRuleItCanSee)
{
    auto school = CheckSchool();
    SchoolOf(*school).timeRules.AddRule("全校", 2, 2, 3, 3, "劳技");
    PlaceAll(*school, GetParam().lessons);
    std::ostringstream out;
    const int code = cli::Check(*school, out);
    std::string report;
    for (const std::string& line : GetParam().report)
        report += line + "\n";
    // The whole report is compared, line order included.
    EXPECT_EQ(out.str(), report);
    EXPECT_EQ(code, GetParam().code);
}

// The lines of a class with nothing placed.
const char* const kNothingPlaced1 = "七年级(1): 语文 剩2, 早读 剩1, 劳技 剩1";
const char* const kNothingPlaced2 = "七年级(2): 语文 剩2, 早读 剩1, 劳技 剩1";

// A class with everything placed gets no line. A subject placed in full drops out of its class's
// line, even when it sits in the wrong row. An over-count shows as 多. A lesson breaking two rules
// gives 不是本班课程 before 时间不匹配.
INSTANTIATE_TEST_SUITE_P(
    Timetables, CheckProblems,
    testing::Values(
        ProblemCase{"NothingPlaced", {}, {kNothingPlaced1, kNothingPlaced2, "clashes: 0"}, 0},
        ProblemCase{"EveryRuleKept",
                    {{0, 0, 0, "早读"}, {0, 1, 0, "语文"}, {0, 1, 1, "语文"}, {0, 2, 0, "劳技"},
                     {1, 0, 1, "早读"}, {1, 2, 0, "语文"}, {1, 2, 1, "语文"}, {1, 1, 0, "劳技"}},
                    {"clashes: 0"}, 0},
        ProblemCase{"BeyondTheWeeklyCount", {{0, 1, 0, "劳技"}, {0, 2, 0, "劳技"}, {0, 1, 1, "劳技"}},
                    {"七年级(1): 语文 剩2, 早读 剩1, 劳技 多2", kNothingPlaced2, "clashes: 0"}, 1},
        ProblemCase{"NoCourseOfTheClass", {{1, 1, 0, "地理"}},
                    {kNothingPlaced1, kNothingPlaced2, "不是本班课程: 七年级(2) 星期一 1 地理", "clashes: 0"}, 1},
        ProblemCase{"RegularLessonInASelfStudyRow", {{0, 0, 1, "语文"}},
                    {"七年级(1): 语文 剩1, 早读 剩1, 劳技 剩1", "时间不匹配: 七年级(1) 星期二 早 语文", kNothingPlaced2,
                     "clashes: 0"},
                    1},
        ProblemCase{"SelfStudyInARegularRow", {{1, 2, 0, "早读"}},
                    {kNothingPlaced1, "七年级(2): 语文 剩2, 劳技 剩1", "时间不匹配: 七年级(2) 星期一 2 早读",
                     "clashes: 0"},
                    1},
        ProblemCase{"ExcludedByARule", {{0, 2, 1, "劳技"}},
                    {"七年级(1): 语文 剩2, 早读 剩1", "某时间不排某课: 七年级(1) 星期二 2 劳技", kNothingPlaced2,
                     "clashes: 0"},
                    1},
        ProblemCase{"OneLessonBreakingTwoRules", {{0, 0, 0, "地理"}},
                    {kNothingPlaced1, "不是本班课程: 七年级(1) 星期一 早 地理", "时间不匹配: 七年级(1) 星期一 早 地理",
                     kNothingPlaced2, "clashes: 0"},
                    1},
        ProblemCase{"EveryKindAtOnce",
                    {{0, 0, 0, "语文"}, {0, 1, 0, "语文"}, {0, 1, 1, "语文"}, {0, 2, 1, "劳技"}, {1, 1, 0, "语文"},
                     {1, 2, 0, "音乐"}},
                    {"七年级(1): 语文 多1, 早读 剩1", "时间不匹配: 七年级(1) 星期一 早 语文",
                     "某时间不排某课: 七年级(1) 星期二 2 劳技", "七年级(2): 语文 剩1, 早读 剩1, 劳技 剩1",
                     "不是本班课程: 七年级(2) 星期一 2 音乐", "重课: 张伟 星期一 1: 七年级(1) 语文, 七年级(2) 语文",
                     "clashes: 1"},
                    1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Check, ListsWhatIsLeftOnlyForClassesWithLessonsToPlace)
{
    auto school = CheckSchool();
    PlaceAll(*school, {{0, 1, 0, "语文"}, {0, 1, 1, "语文"}, {0, 0, 0, "早读"}, {0, 2, 0, "劳技"}, {1, 2, 1, "语文"}});
    std::ostringstream out;
    EXPECT_EQ(cli::Check(*school, out), 0);
    // 七年级(1) has every lesson placed and gets no line; 七年级(2) has one of its two 语文.
    EXPECT_EQ(out.str(), "七年级(2): 语文 剩1, 早读 剩1, 劳技 剩1\nclashes: 0\n");
}

}  // namespace
