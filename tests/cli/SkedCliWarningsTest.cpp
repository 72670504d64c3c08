// sked-cli info says the workbook's mistakes on stderr, one "警告: " line
// each, and reads the school as meant; a workbook without mistakes prints
// nothing new.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "CliRun.h"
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
    const XlsxParts book = XlsxParts::Workbook(
        {SheetData({{"说明"}}), SheetData(hours), SheetData(assignment), SheetData({}), SheetData({})});
    ASSERT_TRUE(book.Write((folder / "排课工作簿.xlsx").string()));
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

}  // namespace
