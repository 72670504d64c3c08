// sked-cli and Excel: a school read from an .xlsx gives what the same school
// gives from an .xls; a damaged .xlsx ends every command with 1; `export`
// writes the timetables that a reader finds again; `template` starts a
// school the program reads at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "BadXlsxFiles.h"
#include "CliRun.h"
#include "ExportedXlsx.h"
#include "FileBytes.h"
#include "LessonRuleCheck.h"
#include "SchoolSetUp.h"
#include "ScratchFolder.h"
#include "SkedDoc.h"
#include "WorkbookImport.h"
#include "XlsxReader.h"

namespace fs = std::filesystem;

namespace {

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

CliResult RunIn(const fs::path& folder, const std::string& arguments)
{
    return RunCliAs("", "--folder '" + folder.string() + "' " + arguments);
}

// "workbook: NAME" is the first line of `info`; the rest describes the school.
std::string AfterFirstLine(const std::string& text)
{
    return text.substr(text.find('\n') + 1);
}

// The same school as .xls and as .xlsx (written by LibreOffice from the
// .xls): the same summary, and the same "pkdata.txt" after scheduling
// every grade.
TEST(SkedCliExcel, TheSameSchoolFromXlsAndXlsxSchedulesAlike)
{
    const std::string workbooks = std::string(SKED_FIXTURES_DIR) + "/workbooks/";
    const std::string sources[] = {std::string(SKED_EXAMPLES_DIR) + "/排课工作簿", workbooks + "tiny",
                                   workbooks + "shifted"};
    for (const std::string& source : sources) {
        SCOPED_TRACE(source);
        ScratchFolder scratch("sked-cli-excel-same");
        const fs::path xls = scratch.path / "xls", xlsx = scratch.path / "xlsx";
        fs::create_directories(xls);
        fs::create_directories(xlsx);
        fs::copy_file(source + ".xls", xls / "排课工作簿.xls");
        fs::copy_file(source + ".xlsx", xlsx / "排课工作簿.xlsx");
        const fs::path stored = fs::path(source).parent_path() / "pkdata.txt";
        if (source.starts_with(SKED_EXAMPLES_DIR)) {  // the sample's locked lessons
            fs::copy_file(stored, xls / "pkdata.txt");
            fs::copy_file(stored, xlsx / "pkdata.txt");
        }
        const CliResult infoXls = RunIn(xls, "info");
        const CliResult infoXlsx = RunIn(xlsx, "info");
        ASSERT_EQ(infoXls.code, 0) << infoXls.out;
        ASSERT_EQ(infoXlsx.code, 0) << infoXlsx.out;
        EXPECT_TRUE(infoXls.out.starts_with("workbook: 排课工作簿.xls\n")) << infoXls.out;
        EXPECT_TRUE(infoXlsx.out.starts_with("workbook: 排课工作簿.xlsx\n")) << infoXlsx.out;
        EXPECT_EQ(AfterFirstLine(infoXls.out), AfterFirstLine(infoXlsx.out));

        const std::regex time(R"(\(\d+ ms\))");
        const CliResult autoXls = RunIn(xls, "auto all");
        const CliResult autoXlsx = RunIn(xlsx, "auto all");
        ASSERT_EQ(autoXls.code, 0) << autoXls.out;
        EXPECT_EQ(std::regex_replace(autoXls.out, time, ""), std::regex_replace(autoXlsx.out, time, ""));
        const std::string scheduled = ReadBytes(xls / "pkdata.txt");
        EXPECT_GT(scheduled.size(), 100u);
        EXPECT_EQ(scheduled, ReadBytes(xlsx / "pkdata.txt"));
    }
}

TEST(SkedCliExcel, WithBothWorkbooksTheXlsIsRead)
{
    ScratchFolder scratch("sked-cli-excel-both");
    const std::string workbooks = std::string(SKED_FIXTURES_DIR) + "/workbooks/";
    fs::copy_file(workbooks + "tiny.xls", scratch.path / "排课工作簿.xls");
    fs::copy_file(workbooks + "shifted.xlsx", scratch.path / "排课工作簿.xlsx");
    const CliResult info = RunIn(scratch.path, "info");
    ASSERT_EQ(info.code, 0) << info.out;
    EXPECT_TRUE(Has(info.out, "workbook: 排课工作簿.xls\n")) << info.out;
    EXPECT_TRUE(Has(info.out, "grade 2: 二年级")) << info.out;  // tiny's second grade
}

TEST(SkedCliExcel, ADamagedXlsxEndsTheCommandWithAMessage)
{
    ScratchFolder scratch("sked-cli-excel-bad");
    const fs::path school = scratch.path / "school";
    fs::create_directories(school);
    for (const BadXlsx& bad : BadXlsxFiles(scratch.path)) {
        if (bad.readByContent)
            continue;
        SCOPED_TRACE(bad.what);
        WriteBytes(school / "排课工作簿.xlsx", bad.bytes);
        const CliResult result = RunIn(school, "info");
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.code, 1) << result.out;
        EXPECT_TRUE(Has(result.out, "无法读取排课工作簿 " + (school / "排课工作簿.xlsx").string() + ": ")) << result.out;
        EXPECT_TRUE(Has(result.out, bad.problem)) << result.out;
    }
}

// A workbook of some kilobytes whose text would fill gigabytes is refused
// with a message, within a gigabyte of address space: no abort, and the
// stored timetable beside it stays byte for byte, whatever the command.
TEST(SkedCliExcel, AWorkbookOfTooMuchTextIsRefusedWithinAGigabyte)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: no limit of a gigabyte fits it";
#endif
    ScratchFolder scratch("sked-cli-excel-text");
    const fs::path book = scratch.path / "排课工作簿.xlsx";
    ASSERT_TRUE(OneLongStringInManyCells().Write(book.string()));
    ASSERT_LT(fs::file_size(book), 64U << 10);
    const std::string stored = ReadBytes(fs::path(SKED_EXAMPLES_DIR) / "pkdata.txt");
    WriteBytes(scratch.path / "pkdata.txt", stored);
    const std::string workbook = ReadBytes(book);
    for (const char* command : {"info", "save", "complete all"}) {
        SCOPED_TRACE(command);
        const CliResult result =
            RunCliAs("ulimit -v 1048576;", "--folder '" + scratch.path.string() + "' " + command);
        EXPECT_EQ(result.signal, 0) << result.out;
        EXPECT_EQ(result.code, 1) << result.out;
        EXPECT_TRUE(
            Has(result.out, "无法读取排课工作簿 " + book.string() + ": 工作表 1 (S1): xl/worksheets/sheet1.xml 单元格中的文字太多"))
            << result.out;
        EXPECT_EQ(ReadBytes(scratch.path / "pkdata.txt"), stored);
        EXPECT_EQ(ReadBytes(book), workbook);
        EXPECT_FALSE(fs::exists(scratch.path / "pkdatabak"));
    }
}

class SkedCliExport : public testing::Test {
protected:
    void SetUp() override
    {
        const fs::path examples(SKED_EXAMPLES_DIR);
        fs::copy_file(examples / "排课工作簿.xls", scratch.path / "排课工作簿.xls");
        fs::copy_file(examples / "pkdata.txt", scratch.path / "pkdata.txt");
        ASSERT_EQ(RunIn(scratch.path, "auto all").code, 0);
        doc.SetProgramFolder(scratch.path.string());
        doc.OnNewDocument();
        ASSERT_TRUE(doc.WorkbookLoaded());
    }

    ScratchFolder scratch{"sked-cli-export"};
    CSkedDoc doc;  // the school as the export saw it
};

// Read back with the .xlsx reader (not the writer): "目录" first, then
// "班级课表", "教师课表" and "总表", each under its two rows of title block;
// "总表" holds every class's lessons, day by day and period by period; the
// other sheets hold every class and teacher title.
TEST_F(SkedCliExport, TheExportHoldsEveryClassAndTeacher)
{
    const fs::path out = scratch.path / "课表.xlsx";
    const CliResult result = RunIn(scratch.path, "export '" + out.string() + "'");
    ASSERT_EQ(result.code, 0) << result.out;
    EXPECT_EQ(result.out, "exported: " + out.string() + "\n");
    CWorkbook book;
    std::string error;
    ASSERT_TRUE(ReadXlsxWorkbook(out.string(), book, error)) << error;
    ASSERT_EQ(book.SheetCount(), 4);
    const char* names[] = {"目录", "班级课表", "教师课表", "总表"};
    for (int sheet = 1; sheet <= 4; ++sheet) {
        EXPECT_EQ(book.Sheet(sheet).Name(), names[sheet - 1]);
        // The sample school gives its name and term in "学校信息".
        EXPECT_EQ(book.Sheet(sheet).Text(1, 1), "青溪初级中学 2026-2027学年第一学期 " + std::string(names[sheet - 1]));
    }

    const CWorkbookSheet& whole = book.Sheet(4);
    const int periods = SchoolOf(doc).PeriodCount();
    for (int day = 0; day < SchoolOf(doc).daysPerWeek; ++day) {
        EXPECT_EQ(whole.Text(3, 2 + day * periods), std::string(sked::kDayNames[static_cast<size_t>(day)]));
        for (int period = 0; period < periods; ++period)
            EXPECT_EQ(whole.Text(4, 2 + day * periods + period),
                      SchoolOf(doc).periodLabels[static_cast<size_t>(period)]);
    }
    int row = 5;
    std::set<std::string> titles;
    for (int g = 0; g < SchoolOf(doc).gradeCount; ++g) {
        for (int c = 0; c < SchoolOf(doc).ClassCount(g); ++c, ++row) {
            const CClassTable& table = *SchoolOf(doc).ClassTable(g, c);
            titles.insert(table.title);
            EXPECT_EQ(whole.Text(row, 1) + "课程表", table.title);
            for (int day = 0; day < SchoolOf(doc).daysPerWeek; ++day)
                for (int period = 0; period < periods; ++period)
                    EXPECT_EQ(whole.Text(row, 2 + day * periods + period), table.Cell(period, day).Lesson())
                        << table.title << " " << day << " " << period;
        }
    }
    EXPECT_EQ(whole.RowCount(), row - 1);

    const auto firstColumn = [](const CWorkbookSheet& sheet) {
        std::set<std::string> texts;
        for (int r = 1; r <= sheet.RowCount(); ++r)
            texts.insert(sheet.Text(r, 1));
        return texts;
    };
    const std::set<std::string> classColumn = firstColumn(book.Sheet(2));
    for (const std::string& title : titles)
        EXPECT_TRUE(classColumn.count(title)) << title;
    const std::set<std::string> teacherColumn = firstColumn(book.Sheet(3));
    ASSERT_FALSE(SchoolOf(doc).teacherTables.empty());
    for (const auto& teacher : SchoolOf(doc).teacherTables)
        EXPECT_TRUE(teacherColumn.count(teacher->name + " 教师任课情况表 [共" + std::to_string(teacher->LessonCount()) +
                                        "节课]"))
            << teacher->name;

    // The first class under the title block and an empty row: its title,
    // the weekday header, then 早读 with its teacher on a second line.
    const CWorkbookSheet& classes = book.Sheet(2);
    const CClassTable& first = *SchoolOf(doc).ClassTable(0, 0);
    EXPECT_EQ(classes.Text(4, 1), first.title);
    EXPECT_EQ(classes.Text(5, 2), "星期一");
    EXPECT_EQ(classes.Text(6, 1), SchoolOf(doc).periodLabels[0]);
    EXPECT_EQ(classes.Text(6, 2), first.Cell(0, 0).Lesson() + "\n" + first.Cell(0, 0).Teacher());
}

// The school's own files are never replaced by an export, nor a
// workbook's name taken; another file is.
TEST_F(SkedCliExport, TheSchoolsFilesAreNeverExportedOver)
{
    for (const char* name : {"排课工作簿.xls", "pkdata.txt", "排课工作簿.xlsx"}) {
        const std::string before = ReadBytes(scratch.path / name);
        const CliResult result = RunIn(scratch.path, std::string("export '") + (scratch.path / name).string() + "'");
        EXPECT_EQ(result.code, 1) << result.out;
        EXPECT_TRUE(Has(result.out, "不能用导出的文件替换")) << result.out;
        EXPECT_EQ(ReadBytes(scratch.path / name), before) << name;
    }
    EXPECT_FALSE(fs::exists(scratch.path / "排课工作簿.xlsx"));  // a workbook's name is kept free
    const fs::path old = scratch.path / "old.xlsx";
    WriteBytes(old, "an older export");
    ASSERT_EQ(RunIn(scratch.path, "export '" + old.string() + "'").code, 0);
    CWorkbook book;
    std::string error;
    EXPECT_TRUE(ReadXlsxWorkbook(old.string(), book, error)) << error;
    const CliResult nowhere = RunIn(scratch.path, "export '" + (scratch.path / "no" / "x.xlsx").string() + "'");
    EXPECT_EQ(nowhere.code, 1);
    EXPECT_TRUE(Has(nowhere.out, "无法导出 " + (scratch.path / "no" / "x.xlsx").string() + ": ")) << nowhere.out;
}

// "总表" on A3 unless --paper A4; another paper, or --paper with another
// command, is a usage error.
TEST_F(SkedCliExport, PaperChoosesTheWholeSchoolSheetsPage)
{
    const fs::path out = scratch.path / "课表.xlsx";
    const struct {
        const char* options;
        int paperSize;
    } papers[] = {{"", 8}, {" --paper A4", 9}, {" --paper A3", 8}};
    for (const auto& paper : papers) {
        SCOPED_TRACE(paper.options);
        ASSERT_EQ(RunIn(scratch.path, "export '" + out.string() + "'" + paper.options).code, 0);
        ExportedXlsx book;
        std::string error;
        ASSERT_TRUE(book.Read(out.string(), error)) << error;
        EXPECT_EQ(book.Sheet("总表").child("pageSetup").attribute("paperSize").as_int(), paper.paperSize);
        EXPECT_EQ(book.Sheet("班级课表").child("pageSetup").attribute("paperSize").as_int(), 9);
    }
    for (const char* wrong : {"export x.xlsx --paper B5", "export x.xlsx --paper", "info --paper A4"}) {
        const CliResult result = RunIn(scratch.path, wrong);
        EXPECT_EQ(result.code, 2) << wrong;
        EXPECT_TRUE(Has(result.out, "--paper")) << result.out;
    }
}

TEST(SkedCliTemplate, ANewSchoolOpensAtOnceAndIsNeverWrittenOver)
{
    ScratchFolder scratch("sked-cli-template");
    const fs::path school = scratch.path / "新学校";
    const CliResult made = RunCliAs("", "template '" + school.string() + "'");
    ASSERT_EQ(made.code, 0) << made.out;
    EXPECT_EQ(made.out, "written: " + (school / "排课工作簿.xlsx").string() + "\n");
    const CliResult info = RunIn(school, "info");
    ASSERT_EQ(info.code, 0) << info.out;
    EXPECT_EQ(info.out, "workbook: 排课工作簿.xlsx\nschool: 示例中学\nterm: 2026-2027学年第一学期\ngrades: 1\n"
                        "grade 1: 七年级 (2 classes)\nclasses: 2\n"
                        "periods: 早 1 2 3 4 5 6 7\ndays: 5\nteachers: 12\ncross-grade teachers: 0\nrules: 1\n"
                        "lesson rules: 5\n"
                        "lesson rule: 第2行 连堂 七年级(1-2) 生物 每周1次 尽量\n"
                        "lesson rule: 第3行 同时最多 全校 信息 最多1个班 必须\n"
                        "lesson rule: 第4行 教师每天最多 全校 每天最多5节 必须\n"
                        "lesson rule: 第5行 教师最多连上 李强、赵敏 最多连上3节 尽量\n"
                        "lesson rule: 第6行 上午优先 七年级 语文、数学、英语 尽量\n"
                        "lessons: 0\n");
    const CliResult scheduled = RunIn(school, "auto all");
    EXPECT_EQ(scheduled.code, 0) << scheduled.out;
    EXPECT_TRUE(Has(scheduled.out, "七年级(1) 35/35")) << scheduled.out;

    const std::string workbook = ReadBytes(school / "排课工作簿.xlsx");
    for (const fs::path& target : {school, scratch.path}) {  // a school's folder, a folder with things in it
        const CliResult again = RunCliAs("", "template '" + target.string() + "'");
        EXPECT_EQ(again.code, 1) << again.out;
        EXPECT_TRUE(Has(again.out, "无法在 " + target.string() + " 建立排课工作簿: 文件夹不是空的")) << again.out;
    }
    EXPECT_EQ(ReadBytes(school / "排课工作簿.xlsx"), workbook);
    const CliResult onAFile = RunCliAs("", "template '" + (school / "排课工作簿.xlsx").string() + "'");
    EXPECT_EQ(onAFile.code, 1);
    EXPECT_TRUE(Has(onAFile.out, "不是文件夹")) << onAFile.out;
}

// A rule's periods are the rows of the day, the early self-study row
// counted: the explanation sheet says so with an example from the template.
TEST(SkedCliTemplate, TheExplanationSaysHowPeriodsAreCountedWithAnExample)
{
    ScratchFolder scratch("sked-cli-template-periods");
    ASSERT_EQ(RunCliAs("", "template '" + scratch.path.string() + "'").code, 0);
    CWorkbook book;
    std::string error;
    ASSERT_TRUE(ReadXlsxWorkbook((scratch.path / "排课工作簿.xlsx").string(), book, error)) << error;
    std::string paragraph;
    for (int row = 1; row <= book.Sheet(1).RowCount(); ++row)
        if (Has(book.Sheet(1).Text(row, 1), "节是这样数的"))
            paragraph = book.Sheet(1).Text(row, 1);
    EXPECT_TRUE(Has(paragraph, "每天的第1行是1，早自习也算一行")) << paragraph;
    EXPECT_TRUE(Has(paragraph, "第2行是第1节课")) << paragraph;
    EXPECT_TRUE(Has(paragraph, "“全校 5 5 7 8 主科”")) << paragraph;
    // The example names the template's own rule.
    EXPECT_EQ(book.Sheet(4).Text(2, 4), "7");
    EXPECT_EQ(book.Sheet(4).Text(2, 5), "8");
}

// The template's example school says everything its "学校信息" sheet can:
// its dates are date cells, read back through the .xlsx reader's day
// numbers; every row of its day has a time and every class a head teacher.
TEST(SkedCliTemplate, TheSchoolInfoSheetReadsBackWithoutWarnings)
{
    ScratchFolder scratch("sked-cli-template-info");
    ASSERT_EQ(RunCliAs("", "template '" + scratch.path.string() + "'").code, 0);
    WorkbookContents read;
    std::string error;
    ASSERT_TRUE(ImportWorkbookFile((scratch.path / "排课工作簿.xlsx").string(), read, error)) << error;
    EXPECT_TRUE(read.warnings.empty()) << ImportWarningText(read.warnings.front());
    EXPECT_EQ(read.info.schoolName, "示例中学");
    EXPECT_EQ(read.info.term, "2026-2027学年第一学期");
    EXPECT_EQ(read.info.firstDay, (CivilDate{2026, 9, 1}));
    EXPECT_EQ(read.info.lastDay, (CivilDate{2027, 1, 22}));
    EXPECT_EQ(read.info.periodTimes.size(), 8u);  // 早, 1 … 7
    EXPECT_EQ(read.info.classTeachers.size(), 2u);

    CWorkbook book;
    ASSERT_TRUE(ReadXlsxWorkbook((scratch.path / "排课工作簿.xlsx").string(), book, error)) << error;
    std::string explanation;
    for (int row = 1; row <= book.Sheet(1).RowCount(); ++row)
        explanation += book.Sheet(1).Text(row, 1);
    EXPECT_TRUE(Has(explanation, "第6张 学校信息")) << explanation;
}

// The template's 排课规则 sheet, found by its name after 学校信息: its header
// row and one example of each rule word, each as the explanation sheet
// tells how to write it; its school keeps the rules that must be kept once
// scheduled.
TEST(SkedCliTemplate, TheLessonRuleSheetShowsEachRuleAndItsSchoolKeepsThem)
{
    ScratchFolder scratch("sked-cli-template-rules");
    ASSERT_EQ(RunCliAs("", "template '" + scratch.path.string() + "'").code, 0);
    CWorkbook book;
    std::string error;
    ASSERT_TRUE(ReadXlsxWorkbook((scratch.path / "排课工作簿.xlsx").string(), book, error)) << error;
    ASSERT_EQ(book.SheetCount(), 7);
    const CWorkbookSheet& rules = book.Sheet(7);
    EXPECT_EQ(rules.Name(), "排课规则");
    std::vector<std::string> header, words;
    for (int column = 1; column <= 5; ++column)
        header.push_back(rules.Text(1, column));
    EXPECT_EQ(header, (std::vector<std::string>{"规则", "范围", "科目", "数", "要求"}));
    for (int row = 2; row <= rules.RowCount(); ++row)
        words.push_back(rules.Text(row, 1));
    const std::vector<std::string> kinds = {"连堂", "同时最多", "教师每天最多", "教师最多连上", "上午优先"};
    EXPECT_EQ(words, kinds);
    std::string explanation;
    for (int row = 1; row <= book.Sheet(1).RowCount(); ++row)
        explanation += book.Sheet(1).Text(row, 1);
    EXPECT_TRUE(Has(explanation, "第7张 排课规则（可以没有）")) << explanation;
    for (const std::string& word : kinds)
        EXPECT_TRUE(Has(explanation, "“" + word + "”")) << word;
    for (const char* told : {"“必须”或“尽量”", "七年级(1-2)", "第5张的组名"})
        EXPECT_TRUE(Has(explanation, told)) << told;

    ASSERT_EQ(RunIn(scratch.path, "auto all").code, 0);
    CSkedDoc doc;
    doc.SetProgramFolder(scratch.path.string());
    doc.OnNewDocument();
    ASSERT_TRUE(doc.ImportWarnings().empty()) << ImportWarningText(doc.ImportWarnings().front());
    ASSERT_EQ(doc.School().lessonRules.rules.size(), 5u);
    for (const sked::lesson_rules::LessonRuleBreach& breach : sked::lesson_rules::FindRuleBreaches(doc.School(), -1))
        EXPECT_FALSE(breach.rule->required) << sked::lesson_rules::BreachText(breach);
}

}  // namespace
