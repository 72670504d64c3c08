#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CliRun.h"
#include "DamagedWorkbook.h"
#include "ScratchFolder.h"
#include "TextLines.h"

namespace fs = std::filesystem;

namespace {

using Result = CliResult;

// Runs sked-cli with the arguments (already shell-quoted); stderr joins stdout.
Result RunCli(const std::string& arguments)
{
    return RunCliAs("", arguments);
}

class SkedCli : public testing::Test {
protected:
    std::string Folder() const { return "--folder '" + folder.string() + "'"; }
    void CopyWorkbook(const fs::path& from) const { fs::copy_file(from, folder / "排课工作簿.xls"); }

    ScratchFolder scratch{"sked-cli-test"};
    const fs::path& folder = scratch.path;
};

TEST_F(SkedCli, SampleSchoolInfoAndShow)
{
    CopyWorkbook(fs::path(SKED_EXAMPLES_DIR) / "排课工作簿.xls");
    const Result info = RunCli(Folder() + " info");
    EXPECT_EQ(info.code, 0) << info.out;
    EXPECT_NE(info.out.find("grades: 3\n"), std::string::npos) << info.out;
    // The school's name and term from its "学校信息" sheet, under the workbook's name.
    EXPECT_EQ(info.out.rfind("workbook: 排课工作簿.xls\nschool: 青溪初级中学\nterm: 2026-2027学年第一学期\ngrades: ", 0),
              0U)
        << info.out;
    const Result show = RunCli(Folder() + " show '七年级(1)'");
    EXPECT_EQ(show.code, 0) << show.out;
    EXPECT_EQ(show.out.rfind("七年级(1)班课程表\n", 0), 0U) << show.out;
}

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<fs::path> FilesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            files.push_back(entry.path());
    return files;
}

// The sample's "pkdata.txt" was written by the program: saving it again
// must give the same bytes (GBK text, CRLF, lines in grade, class, period,
// day order) and one backup equal to it.
TEST_F(SkedCli, SaveRewritesTheDataFileByteForByteWithOneEqualBackup)
{
    const fs::path examples(SKED_EXAMPLES_DIR);
    CopyWorkbook(examples / "排课工作簿.xls");
    fs::copy_file(examples / "pkdata.txt", folder / "pkdata.txt");
    const Result save = RunCli(Folder() + " save");
    ASSERT_EQ(save.code, 0) << save.out;
    EXPECT_EQ(Bytes(folder / "pkdata.txt"), Bytes(examples / "pkdata.txt"));
    const std::vector<fs::path> backups = FilesIn(folder / "pkdatabak");
    ASSERT_EQ(backups.size(), 1U);
    EXPECT_EQ(Bytes(backups[0]), Bytes(examples / "pkdata.txt"));
    EXPECT_EQ(backups[0].filename().string().rfind("pkdata(", 0), 0U) << backups[0];
    EXPECT_EQ(Bytes(folder / "pkdata.txt").rfind("----\xC5\xC5\xBF\xCE\xB1\xED\xCA\xFD\xBE\xDD----\r\n", 0), 0U)
        << "GBK header line with CRLF";
}

struct HeaderCase {
    const char* name;
    const char* from;     // a header line of the sample's data file ...
    const char* to;       // ... changed to this
    const char* message;  // printed on stderr
};

class SkedCliMismatch : public SkedCli, public testing::WithParamInterface<HeaderCase> {};

TEST_P(SkedCliMismatch, RefusesTheFileAndKeepsItBeforeReplacingIt)
{
    const fs::path examples(SKED_EXAMPLES_DIR);
    CopyWorkbook(examples / "排课工作簿.xls");
    std::string text = Bytes(examples / "pkdata.txt");
    // The header lines are ASCII digits and GBK text; the changed numbers
    // are ASCII, so a byte replacement keeps the file valid GBK.
    const std::string from = GetParam().from;
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), GetParam().to);
    std::ofstream(folder / "pkdata.txt", std::ios::binary) << text;

    const Result info = RunCli(Folder() + " info");
    EXPECT_EQ(info.code, 0) << info.out;
    EXPECT_NE(info.out.find(std::string(GetParam().message) + "\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("lessons: 0\n"), std::string::npos) << info.out;
    EXPECT_TRUE(FilesIn(folder / "pkdatabak").empty()) << "reading alone changes nothing";

    ASSERT_EQ(RunCli(Folder() + " save").code, 0);
    bool kept = false;
    for (const fs::path& file : FilesIn(folder / "pkdatabak"))
        kept = kept || Bytes(file) == text;
    EXPECT_TRUE(kept) << "the refused file survives in pkdatabak";
    EXPECT_NE(Bytes(folder / "pkdata.txt"), text);
}

// The search texts are GBK bytes: "年级数=3", "班数=8", "上午课数=5",
// "下午课数=4", "天数=5".
INSTANTIATE_TEST_SUITE_P(
    Headers, SkedCliMismatch,
    testing::Values(HeaderCase{"GradeCount", "\xC4\xEA\xBC\xB6\xCA\xFD=3", "\xC4\xEA\xBC\xB6\xCA\xFD=4", "年级数不对"},
                    HeaderCase{"ClassCount", "\xB0\xE0\xCA\xFD=8", "\xB0\xE0\xCA\xFD=9", "班级数不对"},
                    HeaderCase{"Morning", "\xC9\xCF\xCE\xE7\xBF\xCE\xCA\xFD=5", "\xC9\xCF\xCE\xE7\xBF\xCE\xCA\xFD=6", "课时数不对"},
                    HeaderCase{"Afternoon", "\xCF\xC2\xCE\xE7\xBF\xCE\xCA\xFD=4", "\xCF\xC2\xCE\xE7\xBF\xCE\xCA\xFD=3", "课时数不对"},
                    HeaderCase{"Days", "\xCC\xEC\xCA\xFD=5", "\xCC\xEC\xCA\xFD=6", "每星期上课天数不对"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadWorkbook {
    const char* name;
    const char* fixture;  // nullptr: no workbook at all
};

class SkedCliBadWorkbook : public SkedCli, public testing::WithParamInterface<BadWorkbook> {};

TEST_P(SkedCliBadWorkbook, ExitsWithOneAndSaysWhy)
{
    if (GetParam().fixture)
        CopyWorkbook(fs::path(SKED_FIXTURES_DIR) / "workbooks" / GetParam().fixture);
    const Result info = RunCli(Folder() + " info");
    EXPECT_EQ(info.code, 1) << info.out;
    EXPECT_NE(info.out.find("排课工作簿.xls"), std::string::npos) << info.out;
}

INSTANTIATE_TEST_SUITE_P(Workbooks, SkedCliBadWorkbook,
                         testing::Values(BadWorkbook{"Missing", nullptr}, BadWorkbook{"Corrupt", "corrupt.xls"},
                                         BadWorkbook{"TooFewSheets", "too-few-sheets.xls"},
                                         BadWorkbook{"TooManyGrades", "too-many-grades.xls"}),
                         [](const auto& info) { return std::string(info.param.name); });

class SkedCliDamagedWorkbook : public SkedCli, public testing::WithParamInterface<WorkbookDamage> {};

// A damaged workbook, even one that crashes the .xls library, costs a
// message and exit code 1, never a death by signal.
TEST_P(SkedCliDamagedWorkbook, ExitsWithOneAndAMessage)
{
    const std::string bytes = Damaged(Bytes(fs::path(SKED_FIXTURES_DIR) / "workbooks" / "tiny.xls"), GetParam());
    ASSERT_FALSE(bytes.empty()) << "no such record in the fixture";
    std::ofstream(folder / "排课工作簿.xls", std::ios::binary) << bytes;
    const Result info = RunCli(Folder() + " info");
    EXPECT_EQ(info.signal, 0) << info.out;
    EXPECT_EQ(info.code, 1) << info.out;
    EXPECT_NE(info.out.find("无法读取排课工作簿 " + (folder / "排课工作簿.xls").string() + ": "), std::string::npos)
        << info.out;
}

INSTANTIATE_TEST_SUITE_P(Patches, SkedCliDamagedWorkbook, testing::ValuesIn(kWorkbookDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// The help says how to write the workbook's lesson rules: the sheet, its
// columns, each rule word and what its number means, the ways to name
// classes and teachers, and the two requirements.
TEST(SkedCliUsage, SaysHowToWriteTheLessonRules)
{
    const Result help = RunCli("--help");
    EXPECT_EQ(help.code, 0);
    for (const char* told : {"sheet 排课规则", "规则 范围 科目 数 要求", "连堂 N double lessons a week",
                             "同时最多 N classes at once", "教师每天最多 N lessons a day", "教师最多连上 N lessons in a row",
                             "上午优先", "七年级(1-4)", "必须 (the default", "尽量 (kept where"})
        EXPECT_NE(help.out.find(told), std::string::npos) << told << " in\n" << help.out;
}

TEST_F(SkedCli, BadUsageExitsWithTwo)
{
    EXPECT_EQ(RunCli("").code, 2);
    EXPECT_EQ(RunCli("frobnicate").code, 2);
    EXPECT_EQ(RunCli("show").code, 2);
    EXPECT_EQ(RunCli("--folder").code, 2);
    EXPECT_EQ(RunCli("candidates '七年级(1)' 1").code, 2);
    EXPECT_EQ(RunCli("auto").code, 2);
    EXPECT_EQ(RunCli("check all").code, 2);
}

// The value of an `info` line "key: value".
std::string InfoValue(const std::string& info, const std::string& key)
{
    for (const std::string& line : Lines(info))
        if (line.rfind(key + ": ", 0) == 0)
            return line.substr(key.size() + 2);
    return {};
}

// Every class of the school, from the "grade N: NAME (K classes)" lines of `info`.
std::vector<std::string> ClassNames(const std::string& info)
{
    std::vector<std::string> names;
    const std::regex grade("grade [0-9]+: (.+) \\(([0-9]+) classes\\)");
    std::smatch match;
    for (const std::string& line : Lines(info))
        if (std::regex_match(line, match, grade))
            for (int c = 1; c <= std::stoi(match[2]); ++c)
                names.push_back(match[1].str() + "(" + std::to_string(c) + ")");
    return names;
}

// The self-study rows of a `show` grid: those whose label has 早 or 晚.
std::vector<std::string> SelfStudyRows(const std::string& grid)
{
    std::vector<std::string> rows;
    for (const std::string& line : Lines(grid))
        if (line.find("班课程表") == std::string::npos &&
            (line.rfind("早", 0) == 0 || line.rfind("晚", 0) == 0))
            rows.push_back(line);
    return rows;
}

int FilledCells(const std::vector<std::string>& rows)
{
    int filled = 0;
    for (const std::string& row : rows) {
        std::istringstream cells(row);
        std::string cell;
        std::getline(cells, cell, '\t');  // the label
        while (std::getline(cells, cell, '\t'))
            filled += cell == "-" ? 0 : 1;
    }
    return filled;
}

struct SampleStart {
    const char* name;
    bool withDataFile;  // the sample's pkdata.txt, self-study placed and locked
};

class SkedCliAuto : public SkedCli, public testing::WithParamInterface<SampleStart> {
protected:
    std::map<std::string, std::vector<std::string>> SelfStudy(const std::vector<std::string>& classes) const
    {
        std::map<std::string, std::vector<std::string>> rows;
        for (const std::string& name : classes) {
            const Result show = RunCli(Folder() + " show '" + name + "'");
            EXPECT_EQ(show.code, 0) << show.out;
            rows[name] = SelfStudyRows(show.out);
        }
        return rows;
    }
};

// Scheduling the whole sample school leaves no teacher in two classes at
// once and no self-study row touched; what it reports placed is what the
// rewritten pkdata.txt holds outside the self-study rows.
TEST_P(SkedCliAuto, AllGradesWithoutClashesAndSelfStudyUntouched)
{
    const fs::path examples(SKED_EXAMPLES_DIR);
    CopyWorkbook(examples / "排课工作簿.xls");
    if (GetParam().withDataFile)
        fs::copy_file(examples / "pkdata.txt", folder / "pkdata.txt");
    const std::string before = Bytes(folder / "pkdata.txt");
    const std::vector<std::string> classes = ClassNames(RunCli(Folder() + " info").out);
    ASSERT_EQ(classes.size(), 21U);
    const auto selfStudyBefore = SelfStudy(classes);

    const Result scheduled = RunCli(Folder() + " auto all");
    ASSERT_EQ(scheduled.code, 0) << scheduled.out;
    const std::vector<std::string> lines = Lines(scheduled.out);
    ASSERT_EQ(lines.size(), classes.size() + 1) << scheduled.out;
    int placed = 0;
    const std::regex classLine("(.+) ([0-9]+)/35");
    std::smatch match;
    for (size_t i = 0; i < classes.size(); ++i) {
        ASSERT_TRUE(std::regex_match(lines[i], match, classLine)) << lines[i];
        EXPECT_EQ(match[1].str(), classes[i]);
        placed += std::stoi(match[2]);
    }
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex("total: " + std::to_string(placed) + "/735 \\([0-9]+ ms\\)")))
        << lines.back();

    const Result check = RunCli(Folder() + " check");
    EXPECT_EQ(check.code, 0) << check.out;
    EXPECT_TRUE(check.out.ends_with("clashes: 0\n")) << check.out;
    const auto selfStudyAfter = SelfStudy(classes);
    EXPECT_EQ(selfStudyAfter, selfStudyBefore);
    int selfStudyLessons = 0;
    for (const auto& [name, rows] : selfStudyAfter)
        selfStudyLessons += FilledCells(rows);
    // The sample's data file has 早读 and 晚自习 on every day in all 21 classes.
    EXPECT_EQ(selfStudyLessons, GetParam().withDataFile ? 21 * 10 : 0);

    const std::string lessons = InfoValue(RunCli(Folder() + " info").out, "lessons");
    EXPECT_EQ(lessons, std::to_string(placed + selfStudyLessons));
    EXPECT_NE(Bytes(folder / "pkdata.txt"), before);
}

INSTANTIATE_TEST_SUITE_P(Starts, SkedCliAuto,
                         testing::Values(SampleStart{"SampleDataFile", true}, SampleStart{"WorkbookOnly", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty cell: every course with lessons left is a candidate, with the
// count `check` gives it, then a verdict.
TEST_F(SkedCli, CandidatesOfASampleCellAreTheCoursesLeftWithVerdicts)
{
    const fs::path examples(SKED_EXAMPLES_DIR);
    CopyWorkbook(examples / "排课工作簿.xls");
    fs::copy_file(examples / "pkdata.txt", folder / "pkdata.txt");
    const Result candidates = RunCli(Folder() + " candidates '七年级(1)' 星期一 1");
    ASSERT_EQ(candidates.code, 0) << candidates.out;
    std::set<std::string> offered;
    const std::regex candidate("([^()]+)\\(剩([0-9]+)节\\)(√|×).*");
    std::smatch match;
    for (const std::string& line : Lines(candidates.out)) {
        ASSERT_TRUE(std::regex_match(line, match, candidate)) << line;
        offered.insert(match[1].str() + " 剩" + match[2].str());
    }
    std::set<std::string> left;
    const std::string prefix = "七年级(1): ";
    for (const std::string& line : Lines(RunCli(Folder() + " check").out))
        if (line.rfind(prefix, 0) == 0) {
            std::istringstream parts(line.substr(prefix.size()));
            for (std::string part; std::getline(parts, part, ',');)
                left.insert(part.substr(part.find_first_not_of(' ')));
        }
    EXPECT_FALSE(left.empty());
    EXPECT_EQ(offered, left);
}

}  // namespace
