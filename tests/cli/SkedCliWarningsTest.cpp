// sked-cli info says the workbook's mistakes on stderr, one "警告: " line
// each, and reads the school as meant; a workbook without mistakes prints
// nothing new. A name the data file cannot hold never costs a lesson: it is
// tidied and every lesson comes back, or refused with the stored file kept.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CliRun.h"
#include "FileBytes.h"
#include "SampleSchoolFolder.h"
#include "ScratchFolder.h"
#include "XlsxParts.h"

namespace fs = std::filesystem;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// "A1", "B1", ... for a row of up to 26 cells.
std::string SheetData(const Rows& rows)
{
    std::string xml;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string row = std::to_string(r + 1);
        xml += "<row r=\"" + row + "\">";
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].empty())
                xml += "<c r=\"" + std::string(1, static_cast<char>('A' + c)) + row +
                       "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + rows[r][c] + "</t></is></c>";
        xml += "</row>";
    }
    return xml;
}

// The workbook of the school in the folder: an explanation sheet, the two
// sheets given, and empty rule and name-group sheets.
void WriteWorkbook(const fs::path& folder, const Rows& hours, const Rows& assignment)
{
    const XlsxParts book = XlsxParts::Workbook(
        {SheetData({{"说明"}}), SheetData(hours), SheetData(assignment), SheetData({}), SheetData({})});
    ASSERT_TRUE(book.Write((folder / "排课工作簿.xlsx").string()));
}

// A school typed with three mistakes: a class count in full-width digits,
// eight days a week, and a teacher with a trailing space.
void WriteFaultyWorkbook(const fs::path& folder)
{
    const Rows hours = {{"年级", "班数", "起始班", "结束班", "语文", "数学"},
                        {"七年级", "２", "1", "2", "5", "5"},
                        {"结束"},
                        {"上午课数", "4"},
                        {"下午课数", "3"},
                        {"天数", "8"}};
    const Rows assignment = {{"年级", "班级", "语文", "数学"},
                             {"七年级", "1", "陈建华 ", "李强"},
                             {"", "2", "陈建华", "李强"},
                             {"结束"}};
    WriteWorkbook(folder, hours, assignment);
}

// One grade of two classes, a subject of 5 lessons and 数学 of 4, over 5
// days of 7 periods: the names of the grade, the subject and the first
// class's teacher as typed.
void WriteSchool(const fs::path& folder, const std::string& grade, const std::string& subject,
                 const std::string& teacher)
{
    WriteWorkbook(folder,
                  {{"年级", "班数", "起始班", "结束班", subject, "数学"},
                   {grade, "2", "1", "2", "5", "4"},
                   {"结束"},
                   {"上午课数", "4"},
                   {"下午课数", "3"},
                   {"天数", "5"}},
                  {{"年级", "班级", subject, "数学"}, {grade, "1", teacher, "李强"}, {"", "2", "张华", "刘洋"}, {"结束"}});
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// sked-cli's stderr alone (stdout dropped), or its stdout alone.
CliResult Stream(const fs::path& folder, const std::string& command, bool errors)
{
    const std::string line = "'" + std::string(SKED_CLI_PATH) + "' --folder '" + folder.string() + "' " + command +
                             (errors ? " 2>&1 >/dev/null" : " 2>/dev/null");
    return FinishCli(popen(line.c_str(), "r"));
}

TEST(SkedCliWarnings, InfoSaysEachMistakeOnStderrAndReadsTheSchoolAsMeant)
{
    ScratchFolder scratch("sked-cli-warnings");
    WriteFaultyWorkbook(scratch.path);
    const CliResult errors = Stream(scratch.path, "info", true);
    EXPECT_EQ(errors.code, 0);
    EXPECT_EQ(errors.out,
              "警告: 课时表 第2行 B列: 全角数字 \"２\" 读作 \"2\"\n"
              "警告: 课时表 第6行 B列: 天数 8 超过 7, 按 7 天读入\n"
              "警告: 课务分工 第2行 C列: 教师名 \"陈建华 \" 前后的空格已去掉, 读作 \"陈建华\"\n");
    const CliResult summary = Stream(scratch.path, "info", false);
    EXPECT_EQ(summary.code, 0);
    EXPECT_EQ(summary.out, "workbook: 排课工作簿.xlsx\ngrades: 1\ngrade 1: 七年级 (2 classes)\nclasses: 2\n"
                           "periods: 1 2 3 4 5 6 7\ndays: 7\nteachers: 2\ncross-grade teachers: 0\nrules: 0\n"
                           "lessons: 0\n");
}

TEST(SkedCliWarnings, TheSampleSchoolPrintsNoWarning)
{
    const SampleSchoolFolder sample("sked-cli-warnings-sample");
    const CliResult errors = Stream(sample.folder, "info", true);
    EXPECT_EQ(errors.code, 0);
    EXPECT_EQ(errors.out, "");
    EXPECT_NE(Stream(sample.folder, "info", false).out.find("grades: "), std::string::npos);
}

// A grade name with "=" would make the program's own "pkdata.txt"
// unreadable at the next start: every command refuses the workbook naming
// the cell, and the stored timetable stays byte for byte, with no copy.
TEST(SkedCliWarnings, AGradeNameWithAnEqualsSignStopsEveryCommandAndKeepsTheStoredFile)
{
    ScratchFolder scratch("sked-cli-equals-grade");
    WriteSchool(scratch.path, "高一=理科", "语文", "王丽");
    const std::string stored = "七年级 1班 星期一 第1节: 语文 0\r\n";
    {
        std::ofstream(scratch.path / "pkdata.txt", std::ios::binary) << stored;
    }
    for (const char* command : {"info", "place '高一=理科(1)' 1 1 数学", "auto 1", "complete all", "save"}) {
        SCOPED_TRACE(command);
        const CliResult run = RunCliAs("", "--folder '" + scratch.path.string() + "' " + command);
        EXPECT_EQ(run.code, 1) << run.out;
        EXPECT_TRUE(Has(run.out, "课时表 第2行 A列: 年级名 \"高一=理科\" 含有 \"=\"")) << run.out;
        EXPECT_EQ(ReadBytes(scratch.path / "pkdata.txt"), stored);
        EXPECT_FALSE(fs::exists(scratch.path / "pkdatabak"));
    }
}

// Names typed with a line break (Alt+Enter) and a trailing space: the
// completion places every lesson, the next run reads every one of them
// back, and each tidied name is said once.
TEST(SkedCliWarnings, TidiedNamesKeepEveryLessonFromOneRunToTheNext)
{
    ScratchFolder scratch("sked-cli-tidied-names");
    WriteSchool(scratch.path, "七年级", "语\n文", "王丽 ");
    const std::string folder = "--folder '" + scratch.path.string() + "' ";
    const CliResult complete = RunCliAs("", folder + "complete all");
    EXPECT_EQ(complete.code, 0) << complete.out;
    EXPECT_TRUE(Has(complete.out, "total: 18/18")) << complete.out;
    EXPECT_EQ(Stream(scratch.path, "check", false).out, "clashes: 0\n");
    EXPECT_TRUE(Has(Stream(scratch.path, "info", false).out, "lessons: 18\n"));
    EXPECT_TRUE(Has(Stream(scratch.path, "show '七年级(1)'", false).out, "语文"));
    EXPECT_EQ(Stream(scratch.path, "info", true).out,
              "警告: 课时表 第1行 E列: 科目名 \"语\\n文\" 中的换行或制表符已去掉, 读作 \"语文\"\n"
              "警告: 课务分工 第1行 C列: 科目名 \"语\\n文\" 中的换行或制表符已去掉, 读作 \"语文\"\n"
              "警告: 课务分工 第2行 C列: 教师名 \"王丽 \" 前后的空格已去掉, 读作 \"王丽\"\n");
}

}  // namespace
