// A workbook typed by people: what the import reads as plainly meant, what
// it says it left out, and the one mistake it refuses. Each case is a small
// school with one fault.
#include "WorkbookImport.h"
#include "WorkbookTidy.h"
#include "XlsReader.h"
#include "XlsxReader.h"
#include "IsolatedXlsReader.h"
#include "SmallWorkbook.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;
using Strings = std::vector<std::string>;

using School = SmallWorkbook;

// Builds the default small school and applies one fault to its rows before the book is made, so
// each case differs from a clean school by that edit alone.
School With(const std::function<void(School&)>& fault)
{
    School school;
    fault(school);
    return school;
}

// Warnings are compared as the text ImportWarningText gives, in the order the import reported
// them.
Strings Texts(const std::vector<ImportWarning>& warnings)
{
    Strings texts;
    for (const ImportWarning& warning : warnings)
        texts.push_back(ImportWarningText(warning));
    return texts;
}

// One import case: the book to read, every warning text expected in order, and a check run on what
// was read.
struct Case {
    const char* name;
    CWorkbook book;
    Strings warnings;  // as sked-cli and the window show them
    std::function<void(const WorkbookContents&)> read;
};

void ExpectGrades(const WorkbookContents& read, const Strings& names, const std::vector<int>& counts)
{
    EXPECT_EQ(read.gradeNames, names);
    EXPECT_EQ(read.classCounts, counts);
}

// The clean school's two grades in sheet order; a clean read gives them 2 and 1 classes.
const Strings kGrades = {"七年级", "八年级"};

// Sheets are read by position. Inserting the cover at index 1 makes it the second sheet, where the
// hours are looked for, so no grade is read and the warning names the cover.
CWorkbook CoverBeforeTheHours()
{
    CWorkbook book = School().Book();
    book.sheets.insert(book.sheets.begin() + 1, CWorkbookSheet({{"学校排课工作簿"}, {"2026年秋季"}}));
    book.sheets[1].SetName("封面");
    return book;
}

CWorkbook ChartInPositionTwo()
{
    // An empty sheet at the same index takes the hours sheet's position and gives the same warning
    // with its own name.
    CWorkbook book = School().Book();
    book.sheets.insert(book.sheets.begin() + 1, CWorkbookSheet());  // a chart sheet has no cells
    book.sheets[1].SetName("图表1");
    return book;
}

// The hours sheet typed from C3 on: messages name the cells the school sees.
CWorkbook ShiftedWithFullWidthCount()
{
    // hours[1][1] is row 2, column B. With the sheet starting at C3, the warning names row 2+3-1 =
    // 4 and column B moved two on, which is D.
    CWorkbook book = With([](School& s) { s.hours[1][1] = "３"; }).Book();
    // Index 1 is the second sheet, the hours sheet.
    book.sheets[1].SetOrigin(3, 3);
    return book;
}

CWorkbook WiderThanRead()
{
    School school;
    // The header row grows to 80 columns, the new ones filled with "科目". Only 79 are read, so the
    // warning points at column 80, which is CB (3×26+2).
    school.hours[0].resize(80, "科目");
    school.hours[0][79] = "书法";
    return school.Book();
}

// Cell indices are zero-based while warnings count from 1: hours[2][4] is reported as 第3行 E列, and
// GetAt(2, 4) reads that same cell from the grid. A count that is an error value, negative or
// empty drops its grade, leaving only 八年级 with 1 class. Other faults keep the grade and read a
// fallback, such as 7 days for 8 or 0 for #N/A.
std::vector<Case> Cases()
{
    return {
        {"a workbook without mistakes", School().Book(), {},
         [](const WorkbookContents& read) { ExpectGrades(read, kGrades, {2, 1}); }},
        {"a class count in full-width digits", With([](School& s) { s.hours[1][1] = "３"; }).Book(),
         {"课时表 第2行 B列: 全角数字 \"３\" 读作 \"3\""},
         [](const WorkbookContents& read) { ExpectGrades(read, kGrades, {3, 1}); }},
        {"weekly hours in full-width digits", With([](School& s) { s.hours[2][4] = "１０"; }).Book(),
         {"课时表 第3行 E列: 全角数字 \"１０\" 读作 \"10\""},
         [](const WorkbookContents& read) { EXPECT_EQ(read.hoursGrid.GetAt(2, 4), "10"); }},
        {"a class count that is an error value", With([](School& s) { s.hours[1][1] = "#DIV/0!"; }).Book(),
         {"课时表 第2行 B列: 班数 \"#DIV/0!\" 不是数字, 该年级未读入"},
         [](const WorkbookContents& read) { ExpectGrades(read, {"八年级"}, {1}); }},
        {"a negative class count", With([](School& s) { s.hours[1][1] = "-8"; }).Book(),
         {"课时表 第2行 B列: 班数 \"-8\" 不是正数, 该年级未读入"},
         [](const WorkbookContents& read) { ExpectGrades(read, {"八年级"}, {1}); }},
        {"a formula without a stored value reads as an empty count", With([](School& s) { s.hours[1][1] = ""; }).Book(),
         {"课时表 第2行 B列: 年级 \"七年级\" 的班数是空的, 该年级未读入"},
         [](const WorkbookContents& read) { ExpectGrades(read, {"八年级"}, {1}); }},
        {"a teacher with a trailing space", With([](School& s) { s.assignment[2][2] = "王丽 "; }).Book(),
         {"课务分工 第3行 C列: 教师名 \"王丽 \" 前后的空格已去掉, 读作 \"王丽\""},
         [](const WorkbookContents& read) { EXPECT_EQ(read.assignmentGrid.GetAt(2, 2), "王丽"); }},
        {"a teacher after a full-width space", With([](School& s) { s.assignment[3][3] = "\u3000李强"; }).Book(),
         {"课务分工 第4行 D列: 教师名 \"\u3000李强\" 前后的空格已去掉, 读作 \"李强\""},
         [](const WorkbookContents& read) { EXPECT_EQ(read.assignmentGrid.GetAt(3, 3), "李强"); }},
        {"a subject with a line break (Alt+Enter) in both sheets",
         With([](School& s) { s.hours[0][4] = s.assignment[0][2] = "语\n文"; }).Book(),
         {"课时表 第1行 E列: 科目名 \"语\\n文\" 中的换行或制表符已去掉, 读作 \"语文\"",
          "课务分工 第1行 C列: 科目名 \"语\\n文\" 中的换行或制表符已去掉, 读作 \"语文\""},
         [](const WorkbookContents& read) {
             EXPECT_EQ(read.hoursGrid.GetAt(0, 4), "语文");
             EXPECT_EQ(read.assignmentGrid.GetAt(0, 2), "语文");
         }},
        {"a grade name with a tab and a trailing space", With([](School& s) { s.hours[1][0] = "七年\t级 "; }).Book(),
         {"课时表 第2行 A列: 年级名 \"七年\\t级 \" 中的换行或制表符和前后的空格已去掉, 读作 \"七年级\""},
         [](const WorkbookContents& read) { ExpectGrades(read, kGrades, {2, 1}); }},
        {"a teacher cell of blanks only", With([](School& s) { s.assignment[1][3] = " \u3000"; }).Book(),
         {"课务分工 第2行 D列: 教师名 \" \u3000\" 只有空白, 当作空单元格"},
         [](const WorkbookContents& read) { EXPECT_EQ(read.assignmentGrid.GetAt(1, 3), ""); }},
        {"a cover sheet inserted before the hours sheet", CoverBeforeTheHours(),
         {"课时表: 第2个工作表 \"封面\" 中没有读到年级; 工作表按位置读取, 第2个工作表应是课时表"},
         [](const WorkbookContents& read) { ExpectGrades(read, {}, {}); }},
        {"a chart sheet in position 2", ChartInPositionTwo(),
         {"课时表: 第2个工作表 \"图表1\" 中没有读到年级; 工作表按位置读取, 第2个工作表应是课时表"},
         [](const WorkbookContents& read) { ExpectGrades(read, {}, {}); }},
        {"the same grade name twice", With([](School& s) { s.hours[2][0] = "七年级"; }).Book(),
         {"课时表 第3行 A列: 年级名 \"七年级\" 重复, 又读作一个同名的年级"},
         [](const WorkbookContents& read) { ExpectGrades(read, {"七年级", "七年级"}, {2, 1}); }},
        {"eight days a week", With([](School& s) { s.hours[8][1] = "8"; }).Book(),
         {"课时表 第9行 B列: 天数 8 超过 7, 按 7 天读入"},
         [](const WorkbookContents& read) { EXPECT_EQ(read.daysPerWeek, 7); }},
        {"a school-day count that is no number", With([](School& s) { s.hours[6][1] = "#N/A"; }).Book(),
         {"课时表 第7行 B列: 下午课数 \"#N/A\" 不是数字, 读作 0"},
         [](const WorkbookContents& read) { EXPECT_EQ(read.afternoonLessons, 0); }},
        {"weekly hours that are no number", With([](School& s) { s.hours[1][5] = "四"; }).Book(),
         {"课时表 第2行 F列: \"数学\" 的课时 \"四\" 不是节数, 当作 0"},
         [](const WorkbookContents& read) { EXPECT_EQ(read.hoursGrid.GetAt(1, 5), "四"); }},
        {"a class range left empty", With([](School& s) { s.hours[2][3] = ""; }).Book(),
         {"课时表 第3行 D列: 结束班 是空的, 该行课时未读入"},
         [](const WorkbookContents& read) { ExpectGrades(read, kGrades, {2, 1}); }},
        {"an assignment row whose class number is an error value",
         With([](School& s) { s.assignment[3][1] = "#REF!"; }).Book(),
         {"课务分工 第4行 B列: 班号 \"#REF!\" 不是数字, 该行的任课教师未读入"},
         [](const WorkbookContents& read) { EXPECT_EQ(read.assignmentGrid.GetAt(3, 1), "#REF!"); }},
        {"subject columns past the 79th", WiderThanRead(),
         {"课时表 第1行 CB列: 只读前 79 列, 从这一列起的内容未读入"},
         [](const WorkbookContents& read) { EXPECT_EQ(read.hoursGrid.ColumnCount(), 79); }},
        {"a full-width count on a sheet typed from C3", ShiftedWithFullWidthCount(),
         {"课时表 第4行 D列: 全角数字 \"３\" 读作 \"3\""},
         [](const WorkbookContents& read) { ExpectGrades(read, kGrades, {3, 1}); }},
        {"rule periods in full-width digits", With([](School& s) { s.rules[1][3] = "７"; }).Book(),
         {"不排课时间 第2行 D列: 全角数字 \"７\" 读作 \"7\""},
         [](const WorkbookContents& read) { EXPECT_EQ(read.rules.at(0).firstPeriod, 7); }},
    };
}

TEST(WorkbookWarnings, EachMistakeIsSaidOnceWithItsCellAndWhatWasRead)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        WorkbookContents read;
        std::string error;
        // None of these faults stops the import; each only adds a warning.
        ASSERT_TRUE(ImportWorkbookContents(c.book, read, error)) << error;
        // Exact equality checks both that each fault is said once and that nothing else is warned
        // about.
        EXPECT_EQ(Texts(read.warnings), c.warnings);
        c.read(read);
    }
}

// Names no timetable can hold, refused with their cell: the data file's
// class-count line "高一=理科年级班数=2" would be read back from its first
// "=", so the next start could not read pkdata.txt; a subject "[空白]" would
// empty each cell it was placed in.
TEST(WorkbookWarnings, NamesNoTimetableCanHoldAreRefusedNamingTheirCell)
{
    // Each of these names stops the import with one error that names a cell of the hours sheet in
    // the sheet's own row and column.
    const struct {
        const char* name;
        CWorkbook book;
        const char* error;
    } cases[] = {
        {"a grade name with \"=\"", With([](School& s) { s.hours[1][0] = s.assignment[1][0] = "高一=理科"; }).Book(),
         "课时表 第2行 A列: 年级名 \"高一=理科\" 含有 \"=\"，数据文件 pkdata.txt 存不下这样的年级名，请改名"},
        {"a subject named as an empty cell", With([](School& s) { s.hours[0][5] = s.assignment[0][3] = "[空白]"; }).Book(),
         "课时表 第1行 F列: 科目名 \"[空白]\" 是清空单元格的写法，不能作科目名，请改名"},
        {"the same, typed with spaces", With([](School& s) { s.hours[0][4] = " [空白]\u3000"; }).Book(),
         "课时表 第1行 E列: 科目名 \"[空白]\" 是清空单元格的写法，不能作科目名，请改名"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorkbookContents read;
        std::string error;
        EXPECT_FALSE(ImportWorkbookContents(c.book, read, error));
        EXPECT_EQ(error, c.error);
        // A refused workbook leaves no grades in read.
        EXPECT_TRUE(read.gradeNames.empty());
    }
}

TEST(WorkbookWarnings, TidyingReadsNamesAndNumbersAsMeantAndLeavesTheRestAlone)
{
    const struct {
        const char* text;
        const char* name;
        const char* number;
    } cases[] = {
        {"语文", "语文", "语文"},
        {"道德 与法治", "道德 与法治", "道德 与法治"},  // a space inside a name stays
        {" 陈建华\u3000", "陈建华", " 陈建华\u3000"},
        {"\u00a0李强\r\n", "李强", "\u00a0李强\r\n"},
        {"１２", "１２", "12"},
        {"\u3000５节", "５节", "5节"},
        {"5", "5", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TidyName(c.text), c.name);
        EXPECT_EQ(TidyNumber(c.text), c.number);
    }
}

TEST(WorkbookWarnings, ReadersGiveEachSheetItsNameAndWhereItsUsedRangeStarts)
{
    const std::string fixtures = std::string(SKED_FIXTURES_DIR) + "/workbooks/";
    const std::vector<std::string> tinyNames = {"说明", "课时表", "课务分工", "不排课时间", "名称组"};
    // Each C string is copied into a std::string so that ends_with and starts_with can be used;
    // .xlsx files go to ReadXlsxWorkbook and .xls files to the isolated reader.
    for (const std::string file : {"tiny.xls", "tiny.xlsx", "shifted.xls", "shifted.xlsx"}) {
        SCOPED_TRACE(file);
        CWorkbook book;
        std::string error;
        const bool read = file.ends_with(".xlsx") ? ReadXlsxWorkbook(fixtures + file, book, error)
                                                  : ReadXlsWorkbookIsolated(fixtures + file, book, error);
        ASSERT_TRUE(read) << error;
        ASSERT_GE(book.SheetCount(), 5);
        for (int s = 1; s <= 5; ++s)
            EXPECT_EQ(book.Sheet(s).Name(), tinyNames[static_cast<size_t>(s - 1)]) << s;
        const bool shifted = file.starts_with("shifted");
        // Only the second sheet, the hours sheet, is checked for its origin: the shifted fixtures
        // start it at C3 (row 3, column 3), the others at A1.
        EXPECT_EQ(book.Sheet(2).FirstRow(), shifted ? 3 : 1);
        EXPECT_EQ(book.Sheet(2).FirstColumn(), shifted ? 3 : 1);
    }
}

}  // namespace
