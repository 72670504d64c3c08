// `complete`, `unplaced` and `quality` on the sample school: the completion writes "pkdata.txt"
// and leaves nothing for `check` to report; the options are read strictly; the quality report
// agrees with the other commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "CompletionRules.h"
#include "FileBytes.h"
#include "LessonRuleCheck.h"
#include "SampleSchoolFolder.h"
#include "SkedDoc.h"
#include "TextLines.h"

namespace fs = std::filesystem;

namespace {

class SkedCliComplete : public testing::Test, protected SampleSchoolFolder {
protected:
    SkedCliComplete() : SampleSchoolFolder("sked-cli-complete") {}
    using SampleSchoolFolder::Run;  // not the test's own Run

    // The sum of the "剩n" counts `check` prints.
    int LeftByCheck() const
    {
        int left = 0;
        const std::string out = Run("check").out;
        const std::regex remaining("剩([0-9]+)");
        for (auto it = std::sregex_iterator(out.begin(), out.end(), remaining); it != std::sregex_iterator(); ++it)
            left += std::stoi((*it)[1]);
        return left;
    }
};

TEST_F(SkedCliComplete, TheSampleSchoolCompletedLeavesCheckNothingToReport)
{
    const int leftBefore = LeftByCheck();
    ASSERT_GT(leftBefore, 0);
    const CliResult unplaced = Run("unplaced");
    EXPECT_EQ(unplaced.code, 0);
    EXPECT_NE(unplaced.out.find("left: " + std::to_string(leftBefore) + "\n"), std::string::npos) << unplaced.out;

    const std::string stored = ReadBytes(folder / "pkdata.txt");
    const CliResult complete = Run("complete all --seconds 30 --seed 3");
    ASSERT_EQ(complete.code, 0) << complete.out;
    EXPECT_TRUE(std::regex_search(complete.out, std::regex("\ntotal: ([0-9]+)/\\1 \\([0-9]+ ms\\)\n"))) << complete.out;
    EXPECT_NE(complete.out.find("split repeats: 0,"), std::string::npos) << complete.out;
    EXPECT_EQ(complete.out.find("left:"), std::string::npos) << complete.out;
    EXPECT_NE(ReadBytes(folder / "pkdata.txt"), stored);

    const CliResult check = Run("check");
    EXPECT_EQ(check.code, 0);
    EXPECT_EQ(check.out, "clashes: 0\n");
    EXPECT_EQ(Run("unplaced").out, "left: 0\n");

    // The last line is the quality report's first.
    const std::vector<std::string> lines = Lines(complete.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(std::regex_match(lines.back(),
                                 std::regex("全校: 剩余 0, 不相邻重复 0, 同一天重复 ([0-9]+) \\(至少 \\1\\), "
                                            "午间连堂 [0-9]+, 教学进度 [0-9]+, 空堂 [0-9]+, 上课天数 [1-9][0-9]*")))
        << complete.out;
    EXPECT_EQ(Lines(Run("quality").out).front(), lines.back());
}

// The breaches of the sample's lesson rules in the timetable of the folder, as texts.
std::vector<std::string> RuleBreaches(const fs::path& folder)
{
    CSkedDoc doc;
    doc.SetProgramFolder(folder.string());
    doc.OnNewDocument();
    std::vector<std::string> texts;
    for (const sked::lesson_rules::LessonRuleBreach& breach : sked::lesson_rules::FindRuleBreaches(doc.School(), -1))
        texts.push_back(sked::lesson_rules::BreachText(breach));
    return texts;
}

// The sample's 排课规则 sheet: 语文 as a double lesson, one computer room
// (信息), at most 6 lessons a teacher a day, preferably at most 4 in a row.
// Its bundled timetable keeps them but for the double lessons of lessons
// not placed yet, and the completion keeps every one.
TEST_F(SkedCliComplete, TheSamplesLessonRulesAreKeptByTheCompletion)
{
    const CliStreams info = RunApart("info");
    ASSERT_EQ(info.code, 0) << info.err;
    EXPECT_EQ(info.err, "");
    EXPECT_NE(info.out.find("lesson rules: 4\n"
                            "lesson rule: 第2行 连堂 全校 语文 每周1次 必须\n"
                            "lesson rule: 第3行 同时最多 全校 信息 最多1个班 必须\n"
                            "lesson rule: 第4行 教师每天最多 全校 每天最多6节 必须\n"
                            "lesson rule: 第5行 教师最多连上 全校 最多连上4节 尽量\n"),
              std::string::npos)
        << info.out;
    const std::vector<std::string> bundled = RuleBreaches(folder);
    EXPECT_EQ(bundled.size(), 21u) << "one double lesson missing in each class";
    for (const std::string& breach : bundled)
        EXPECT_TRUE(std::regex_match(breach, std::regex("排课规则第2行 连堂 (七|八|九)年级\\([1-8]\\) 语文 少1次连堂"))) << breach;

    ASSERT_EQ(Run("complete all --seconds 30 --seed 3").code, 0);
    const std::vector<std::string> completed = RuleBreaches(folder);
    EXPECT_TRUE(completed.empty()) << completed.front();
    // The quality report says the same of each rule, before its lists.
    const CliResult quality = Run("quality");
    EXPECT_NE(quality.out.find("\n排课规则:\n"
                               "  第2行 连堂 全校 语文 每周1次 必须: 已做到\n"
                               "  第3行 同时最多 全校 信息 最多1个班 必须: 已做到\n"
                               "  第4行 教师每天最多 全校 每天最多6节 必须: 已做到\n"
                               "  第5行 教师最多连上 全校 最多连上4节 尽量: 已做到\n"
                               "班级, 最差的在前:\n"),
              std::string::npos)
        << quality.out;
}

// Two classes in the one computer room: check names the rule and the time, and fails; the
// double lessons of courses with lessons left are not failures yet.
TEST_F(SkedCliComplete, CheckNamesTheRequiredRuleATimetableBreaks)
{
    ASSERT_EQ(Run("check").out.find("排课规则"), std::string::npos);
    ASSERT_EQ(Run("fix '七年级(1)' 1 1 信息").code, 0);
    ASSERT_EQ(Run("fix '七年级(2)' 1 1 信息").code, 0);
    const CliResult check = Run("check");
    EXPECT_EQ(check.code, 1);
    EXPECT_NE(check.out.find("\n排课规则第3行 同时最多 星期一第1节 多1个班\n"), std::string::npos) << check.out;
}

TEST_F(SkedCliComplete, OptionsAndGradesAreReadStrictly)
{
    const std::string stored = ReadBytes(folder / "pkdata.txt");
    struct Case {
        const char* arguments;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {"complete all --seconds 0", 2, "--seconds needs a number"},
        {"complete all --seconds ten", 2, "--seconds needs a number"},
        {"complete all --seed -1", 2, "--seed needs a number"},
        {"complete all --seed", 2, "--seed needs a number"},
        {"auto 1 --seed 3", 2, "--seconds and --seed go with complete only"},
        {"complete", 2, "complete takes 1 argument(s)"},
        {"unplaced all", 2, "unplaced takes 0 argument(s)"},
        {"complete 十年级", 1, "没有这个年级: 十年级"},
    };
    for (const Case& c : cases) {
        const CliResult run = Run(c.arguments);
        EXPECT_EQ(run.code, c.code) << c.arguments << "\n" << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.arguments << "\n" << run.out;
    }
    EXPECT_EQ(ReadBytes(folder / "pkdata.txt"), stored);
}

TEST_F(SkedCliComplete, OneGradeByNumber)
{
    const CliStreams complete = RunApart("complete 2 --seconds 30");
    ASSERT_EQ(complete.code, 0) << complete.out << complete.err;
    const std::vector<std::string> lines = Lines(complete.out);
    ASSERT_GE(lines.size(), 3U);
    EXPECT_EQ(lines[0].rfind("八年级(1) ", 0), 0U) << complete.out;
    EXPECT_EQ(Run("check").out.find("八年级"), std::string::npos) << "八年级 has nothing left";
}

// Without a terminal there is no bar: stderr logs what the search does, each stage once on a
// line of its own, placing first, then the rules it mends.
TEST_F(SkedCliComplete, WithoutATerminalEachStageIsALineOnStderr)
{
    const CliStreams complete = RunApart("complete all --seconds 30");
    ASSERT_EQ(complete.code, 0) << complete.out << complete.err;
    const std::vector<std::string> stages = Lines(complete.err);
    ASSERT_GE(stages.size(), 2U) << complete.err << "some rule is above its bound after placing";
    EXPECT_EQ(stages.front(), "完成排课 全校: 安排课程");
    const std::set<std::string> known(kCompletionStages.begin(), kCompletionStages.end());
    for (size_t i = 1; i < stages.size(); ++i) {
        const std::string prefix = "完成排课 全校: ";
        ASSERT_EQ(stages[i].rfind(prefix, 0), 0U) << complete.err;
        EXPECT_TRUE(known.contains(stages[i].substr(prefix.size()))) << stages[i];
        EXPECT_EQ(std::count(stages.begin(), stages.end(), stages[i]), 1) << stages[i];
    }
    EXPECT_EQ(complete.err.find('%'), std::string::npos) << "no bar";
    EXPECT_EQ(complete.err.find('\r'), std::string::npos) << "no bar";
    EXPECT_EQ(Lines(complete.out).back().rfind("全校: 剩余 0, ", 0), 0U) << complete.out;
}

// The figures of one line of the quality report, by label: "剩余 3, 空堂 2" gives 剩余 3, 空堂 2.
std::map<std::string, int> Figures(const std::string& line)
{
    std::map<std::string, int> figures;
    const std::regex figure("([^ :,(]+) ([0-9]+)");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), figure); it != std::sregex_iterator(); ++it)
        figures[(*it)[1]] = std::stoi((*it)[2]);
    return figures;
}

// Before the completion every class has lessons left: the report lists the worst 20 classes and
// teachers, counts the rest, and its figures are those `unplaced` and `check` give.
TEST_F(SkedCliComplete, QualityListsTheWorstFirstAndCountsTheRest)
{
    const CliResult quality = Run("quality");
    ASSERT_EQ(quality.code, 0) << quality.out;
    const std::vector<std::string> lines = Lines(quality.out);
    ASSERT_GE(lines.size(), 3U) << quality.out;
    EXPECT_EQ(lines[0].rfind("全校: ", 0), 0U) << quality.out;
    EXPECT_EQ(Figures(lines[0])["剩余"], LeftByCheck());

    const auto heading = std::find(lines.begin(), lines.end(), "班级, 最差的在前:");
    const auto teachers = std::find(lines.begin(), lines.end(), "教师, 最差的在前:");
    ASSERT_TRUE(heading != lines.end() && teachers != lines.end() && heading < teachers) << quality.out;
    // 21 classes, each with lessons left: 20 of them by name, the worst first.
    ASSERT_EQ(teachers - heading, 22) << quality.out;
    int previous = Figures(lines[0])["剩余"];
    for (auto line = heading + 1; line != heading + 21; ++line) {
        EXPECT_TRUE(std::regex_match(*line, std::regex("  (七|八|九)年级\\([0-9]\\): 剩余 [0-9]+, 不相邻重复 [0-9]+, "
                                                       "同一天重复 [0-9]+ \\(至少 [0-9]+\\), 教学进度 [0-9]+")))
            << *line;
        const int left = Figures(*line)["剩余"];
        EXPECT_TRUE(left > 0 && left <= previous) << *line;
        previous = left;
    }
    EXPECT_EQ(heading[21], "  另有 1 个班级有问题, 未列出");
    EXPECT_TRUE(std::regex_match(teachers[1], std::regex("  [^ :]+: 剩余 [1-9][0-9]*, 午间连堂 [0-9]+, 空堂 [0-9]+, "
                                                         "上课天数 [0-9]+")))
        << quality.out;
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex("  另有 [0-9]+ 位教师有问题, 未列出"))) << quality.out;
}

TEST_F(SkedCliComplete, QualityOfAGradeByNameOrNumber)
{
    const CliResult all = Run("quality");
    struct Case {
        const char* arguments;
        int code;
        const char* begins;
    };
    const Case cases[] = {
        {"quality all", 0, "全校: "},
        {"quality 2", 0, "八年级: "},
        {"quality 八年级", 0, "八年级: "},
        {"quality 十年级", 1, "没有这个年级: 十年级"},
        {"quality 1 2", 2, "sked-cli: quality takes 1 argument(s)"},
        {"quality --seed 2", 2, "sked-cli: --seconds and --seed go with complete only"},
    };
    for (const Case& c : cases) {
        const CliResult run = Run(c.arguments);
        EXPECT_EQ(run.code, c.code) << c.arguments << "\n" << run.out;
        EXPECT_EQ(run.out.rfind(c.begins, 0), 0U) << c.arguments << "\n" << run.out;
    }
    EXPECT_EQ(Run("quality all").out, all.out);
    EXPECT_EQ(Run("quality 2").out, Run("quality 八年级").out);
    // 八年级's 7 classes: all listed, none counted aside.
    const std::vector<std::string> grade = Lines(Run("quality 2").out);
    EXPECT_EQ(std::count_if(grade.begin(), grade.end(),
                            [](const std::string& line) { return line.starts_with("  八年级("); }),
              7);
}

}  // namespace
