// The workbook's optional "学校信息" sheet: found by its name after the five
// sheets read by position, each value read as typed, each mistake one
// warning at its row and the import going on.
#include "SmallWorkbook.h"
#include "WorkbookImport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace {

using Rows = SmallWorkbook::Rows;
using Strings = std::vector<std::string>;

constexpr const char* kName = "示例中学";

// The small school with an info sheet of these rows in position 6.
CWorkbook WithInfo(const Rows& rows)
{
    CWorkbook book = SmallWorkbook().Book();
    SmallWorkbook::AddSheet(book, "学校信息", rows);
    return book;
}

// The school's name in row 1, then the row under test in row 2: the
// warnings must name row 2.
CWorkbook NamedWith(const Rows& rows)
{
    Rows all = {{"学校名称", kName}};
    all.insert(all.end(), rows.begin(), rows.end());
    return WithInfo(all);
}

SchoolInfo Named(const std::function<void(SchoolInfo&)>& fill = {})
{
    SchoolInfo info;
    info.schoolName = kName;
    if (fill)
        fill(info);
    return info;
}

struct Case {
    const char* name;
    CWorkbook book;
    SchoolInfo info;
    Strings warnings;  // as sked-cli and the window show them
};

CWorkbook FullSheet()
{
    return WithInfo({{"学校名称", " 示例中学 "},
                     {"学年学期", "2026-2027学年第一学期"},
                     {"执行日期", "2026-09-01"},
                     {"结束日期", "2027-01-22"},
                     {"作息", "早", "07:20-07:50"},
                     {"作息", "1", "08:00-08:45"},
                     {"作息", "7", "15:50-16:35"},
                     {"班主任", "七年级(2)", "王丽"},
                     {"班主任", "八年级(1)", " 张华"}});
}

SchoolInfo FullInfo()
{
    return Named([](SchoolInfo& info) {
        info.term = "2026-2027学年第一学期";
        info.firstDay = CivilDate{2026, 9, 1};
        info.lastDay = CivilDate{2027, 1, 22};
        info.periodTimes = {{0, {440, 470}}, {1, {480, 525}}, {7, {950, 995}}};
        info.classTeachers = {{{0, 1}, "王丽"}, {{1, 0}, "张华"}};
    });
}

// Position 3 is the teaching assignment whatever its tab says.
CWorkbook InfoNameInPositionThree()
{
    CWorkbook book = SmallWorkbook().Book();
    book.sheets[2].SetName("学校信息");
    return book;
}

// Another sheet of the school's own between the five and the info sheet.
CWorkbook InfoInPositionSeven()
{
    CWorkbook book = SmallWorkbook().Book();
    SmallWorkbook::AddSheet(book, "备注", {{"随便写的"}});
    SmallWorkbook::AddSheet(book, "学校信息", {{"学校名称", kName}});
    return book;
}

// Typed from C3 on: a warning names the cell where the school sees it.
CWorkbook ShiftedInfo()
{
    CWorkbook book = NamedWith({{"作息", "1", "8:00"}});
    book.sheets.back().SetOrigin(3, 3);
    return book;
}

SchoolInfo WithFirstDay(int year, int month, int day)
{
    return Named([=](SchoolInfo& info) { info.firstDay = CivilDate{year, month, day}; });
}

SchoolInfo WithFirstPeriod(int start, int end)
{
    return Named([=](SchoolInfo& info) { info.periodTimes = {{1, {start, end}}}; });
}

std::vector<Case> Cases()
{
    return {
        {"no info sheet", SmallWorkbook().Book(), {}, {}},
        {"a full sheet", FullSheet(), FullInfo(), {}},
        {"the name in position 3 is still the assignment", InfoNameInPositionThree(), {}, {}},
        {"found after another sheet", InfoInPositionSeven(), Named(), {}},
        {"empty values are not given", NamedWith({{"学年学期"}, {"执行日期", ""}, {"班主任", "七年级(1)", ""}}),
         Named(), {}},
        // Dates as typed and as the readers give a date cell.
        {"a date with slashes", NamedWith({{"执行日期", "2026/9/1"}}), WithFirstDay(2026, 9, 1), {}},
        {"a date in Chinese", NamedWith({{"执行日期", "2026年9月1日"}}), WithFirstDay(2026, 9, 1), {}},
        {"a date in full-width characters", NamedWith({{"执行日期", "２０２６－０９－０１"}}), WithFirstDay(2026, 9, 1),
         {}},
        {"a date cell of an .xlsx (its day number)", NamedWith({{"执行日期", "46266"}}), WithFirstDay(2026, 9, 1), {}},
        {"a date-and-time cell of an .xls", NamedWith({{"执行日期", "2026-09-01 00:00:00"}}),
         WithFirstDay(2026, 9, 1), {}},
        {"a date-and-time cell of an .xlsx", NamedWith({{"执行日期", "46266.5"}}), WithFirstDay(2026, 9, 1), {}},
        {"a year alone", NamedWith({{"执行日期", "2026"}}), Named(),
         {"学校信息 第2行 B列: 执行日期 \"2026\" 不是日期 (应写成 2026-09-01 这样), 未读入"}},
        {"a day that does not exist", NamedWith({{"结束日期", "2027-02-29"}}), Named(),
         {"学校信息 第2行 B列: 结束日期 \"2027-02-29\" 不是日期 (应写成 2026-09-01 这样), 未读入"}},
        {"a mistaken date keeps the one read before", NamedWith({{"执行日期", "2026-09-01"}, {"执行日期", "9月1日"}}),
         WithFirstDay(2026, 9, 1), {"学校信息 第3行 B列: 执行日期 \"9月1日\" 不是日期 (应写成 2026-09-01 这样), 未读入"}},
        {"a term ending before it starts", NamedWith({{"结束日期", "2026-01-22"}, {"执行日期", "2026-09-01"}}),
         WithFirstDay(2026, 9, 1), {"学校信息 第2行 B列: 结束日期 2026-01-22 早于执行日期 2026-09-01, 未读入"}},
        // Times.
        {"a time without leading zero", NamedWith({{"作息", "1", "8:00-8:45"}}), WithFirstPeriod(480, 525), {}},
        {"a time in full-width characters", NamedWith({{"作息", "１", "０８：００－０８：４５"}}),
         WithFirstPeriod(480, 525), {}},
        {"a time with a wave dash", NamedWith({{"作息", "1", "08:00～08:45"}}), WithFirstPeriod(480, 525), {}},
        {"a time that is no span", ShiftedInfo(), Named(),
         {"学校信息 第4行 E列: 作息时间 \"8:00\" 不是 07:20-07:50 这样的起止时间, 未读入"}},
        {"minutes past 59", NamedWith({{"作息", "1", "08:00-08:60"}}), Named(),
         {"学校信息 第2行 C列: 作息时间 \"08:00-08:60\" 不是 07:20-07:50 这样的起止时间, 未读入"}},
        {"a span that ends before it starts", NamedWith({{"作息", "1", "08:45-08:00"}}), Named(),
         {"学校信息 第2行 C列: 作息时间 \"08:45-08:00\" 的开始不早于结束, 未读入"}},
        {"a period the day does not have", NamedWith({{"作息", "晚", "19:00-20:30"}}), Named(),
         {"学校信息 第2行 B列: 没有节次 \"晚\" (每天的节次: 早 1 2 3 4 5 6 7), 该行未读入"}},
        // Classes.
        {"a class in full-width parentheses with 班", NamedWith({{"班主任", "七年级（２）班", "王丽"}}),
         Named([](SchoolInfo& info) { info.classTeachers = {{{0, 1}, "王丽"}}; }), {}},
        {"a class the grade does not have", NamedWith({{"班主任", "八年级(2)", "张华"}}), Named(),
         {"学校信息 第2行 B列: 没有班级 \"八年级(2)\" (班级写成 七年级(1) 这样), 该行未读入"}},
        {"a class without its grade", NamedWith({{"班主任", "1班", "张华"}}), Named(),
         {"学校信息 第2行 B列: 没有班级 \"1班\" (班级写成 七年级(1) 这样), 该行未读入"}},
        // Keys.
        {"an unknown key", NamedWith({{"校长", "李明"}}), Named(),
         {"学校信息 第2行 A列: 不认识的项目 \"校长\", 该行未读入 (项目可以是 "
          "学校名称、学年学期、执行日期、结束日期、作息、班主任)"}},
        {"values without a key", NamedWith({{"", "李明"}}), Named(),
         {"学校信息 第2行 A列: 项目是空的, 该行未读入 (项目可以是 "
          "学校名称、学年学期、执行日期、结束日期、作息、班主任)"}},
    };
}

class SchoolInfoSheet : public testing::TestWithParam<Case> {};

TEST_P(SchoolInfoSheet, ReadsWhatItCanAndSaysEachMistakeAtItsRow)
{
    WorkbookContents read;
    std::string error;
    ASSERT_TRUE(ImportWorkbookContents(GetParam().book, read, error)) << error;
    EXPECT_EQ(read.info, GetParam().info);
    Strings warnings;
    for (const ImportWarning& warning : read.warnings)
        warnings.push_back(ImportWarningText(warning));
    EXPECT_EQ(warnings, GetParam().warnings);
    // The rest of the workbook reads as without the sheet.
    EXPECT_EQ(read.gradeNames, (Strings{"七年级", "八年级"}));
    EXPECT_EQ(read.assignmentGrid.GetAt(1, 2), "王丽");
}

INSTANTIATE_TEST_SUITE_P(Cases, SchoolInfoSheet, testing::ValuesIn(Cases()), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// Both file readers deliver the sheet by its tab name, and its date cells
// (FreeXL gives "2026-09-01", the .xlsx holds the day number 46266).
TEST(SchoolInfoSheetFiles, TheSampleXlsAndXlsxGiveTheSameInfo)
{
    const std::string examples = SKED_EXAMPLES_DIR;
    WorkbookContents xls, xlsx;
    std::string error;
    ASSERT_TRUE(ImportWorkbookFile(examples + "/排课工作簿.xls", xls, error)) << error;
    ASSERT_TRUE(ImportWorkbookFile(examples + "/排课工作簿.xlsx", xlsx, error)) << error;
    EXPECT_EQ(xls.info, xlsx.info);
    EXPECT_TRUE(xls.warnings.empty());
    EXPECT_TRUE(xlsx.warnings.empty());
    EXPECT_EQ(xls.info.schoolName, "青溪初级中学");
    EXPECT_EQ(xls.info.term, "2026-2027学年第一学期");
    EXPECT_EQ(xls.info.firstDay, (CivilDate{2026, 9, 1}));
    EXPECT_EQ(xls.info.lastDay, (CivilDate{2027, 1, 22}));
    ASSERT_EQ(xls.info.periodTimes.size(), 9u);  // 早, 1 … 7, 晚: every row of the day
    EXPECT_EQ(ClockSpanText(xls.info.periodTimes.at(8)), "19:00-20:30");
    EXPECT_EQ(xls.info.classTeachers.size(), 21u);  // every class
    ASSERT_NE(xls.info.ClassTeacher(2, 5), nullptr);
    EXPECT_EQ(*xls.info.ClassTeacher(2, 5), "余建军");  // 九年级(6)
}

}  // namespace
