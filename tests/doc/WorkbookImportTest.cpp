/*
 * Drives ImportWorkbookContents with in-memory workbooks and checks what it reads: grade rows,
 * class counts and the school day from the hours sheet, teacher rows from the assignment sheet,
 * and rule rows and group rows from the last two sheets. Book places the sheets by position.
 * WithSchoolDay or SchoolDay append the end marker 结束 and the labelled counts below it. Import
 * expects success, so each case only inspects the contents. The limit tests call the import
 * directly to see the refusal and its message, and to confirm that a refused workbook leaves the
 * contents empty.
 */
#include "WorkbookImport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// A workbook of five sheets in memory; sheet 1 (notes) is never read.
CWorkbook Book(Rows hours, Rows assignment = {}, Rows rules = {}, Rows groups = {})
{
    CWorkbook book;
    // Sheets are read by position, not by name: hours, assignment, rules and groups are sheets 2
    // to 5.
    book.sheets = {CWorkbookSheet({{"说明"}}), CWorkbookSheet(std::move(hours)),
                   CWorkbookSheet(std::move(assignment)), CWorkbookSheet(std::move(rules)),
                   CWorkbookSheet(std::move(groups))};
    return book;
}

// Grade, class count, first class, last class and one subject column make five used columns, the
// fewest that let grade rows register.
const std::vector<std::string> kHoursHeader = {"年级", "班数", "起始班", "结束班", "语文"};

// A valid school day below the end marker, appended to grade rows.
Rows WithSchoolDay(Rows rows)
{
    rows.push_back({"结束"});
    rows.push_back({"上午课数", "4"});
    rows.push_back({"下午课数", "3"});
    rows.push_back({"天数", "5"});
    return rows;
}

WorkbookContents Import(const CWorkbook& book)
{
    WorkbookContents contents;
    std::string error;
    // This uses EXPECT rather than ASSERT, so a failed import still returns the contents for the
    // checks that follow.
    EXPECT_TRUE(ImportWorkbookContents(book, contents, error)) << error;
    return contents;
}

TEST(WorkbookImport, ContinuationRowKeepsItsCellsButRegistersNoGrade)
{
    const auto contents = Import(Book(WithSchoolDay({kHoursHeader,
                                                     {"一年级", "3", "1", "2", "5"},
                                                     {"", "", "3", "3", "6"},
                                                     {"二年级", "2", "1", "2", "4"}})));
    EXPECT_EQ(contents.gradeNames, (std::vector<std::string>{"一年级", "二年级"}));
    EXPECT_EQ(contents.classCounts, (std::vector<int>{3, 2}));
    // Row 2 is the continuation row: its empty grade cell stays empty in the grid, while its range
    // and hours remain.
    EXPECT_EQ(contents.hoursGrid.GetAt(2, 0), "");
    EXPECT_EQ(contents.hoursGrid.GetAt(2, 2), "3");
    EXPECT_EQ(contents.hoursGrid.GetAt(2, 4), "6");
    EXPECT_EQ(contents.hoursGrid.GetAt(0, 4), "语文");
    // The end marker and the school day below it are not part of the grid.
    EXPECT_EQ(contents.hoursGrid.RowCount(), 4);
}

TEST(WorkbookImport, GradeRowsRegisterOnlyWithNameAndPositiveCount)
{
    struct Case {
        std::string name, count;
        int registered;  // class count, 0 for none
    };
    // A count is read from its leading number after spaces, so " 4班" gives 4 and "2.0" gives 2.
    // The header word 年级, an empty name or count, zero, a negative number or a Chinese numeral
    // registers no grade.
    const Case cases[] = {
        {"一年级", "3", 3},   {"一年级", " 4班", 4}, {"一年级", "2.0", 2},
        {"年级", "3", 0},     {"", "3", 0},          {"一年级", "", 0},
        {"一年级", "0", 0},   {"一年级", "-2", 0},   {"一年级", "三", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + "/" + c.count);
        const auto contents =
            Import(Book(WithSchoolDay({kHoursHeader, {c.name, c.count, "1", "1", "5"}})));
        if (c.registered > 0) {
            EXPECT_EQ(contents.gradeNames, std::vector<std::string>{c.name});
            EXPECT_EQ(contents.classCounts, std::vector<int>{c.registered});
        } else {
            EXPECT_TRUE(contents.gradeNames.empty());
        }
        EXPECT_EQ(contents.hoursGrid.GetAt(1, 4), "5");  // cells are kept either way
    }
}

TEST(WorkbookImport, RepeatedGradeNameWithCountRegistersTwice)
{
    const auto contents = Import(Book(WithSchoolDay(
        {kHoursHeader, {"一年级", "3", "1", "2", "5"}, {"一年级", "3", "3", "3", "6"}})));
    // Names are not merged: each row with a name and a count adds its own grade.
    EXPECT_EQ(contents.gradeNames, (std::vector<std::string>{"一年级", "一年级"}));
    EXPECT_EQ(contents.classCounts, (std::vector<int>{3, 3}));
}

TEST(WorkbookImport, FewerThanFiveUsedColumnsRegisterNoGrade)
{
    const auto contents =
        Import(Book(WithSchoolDay({{"年级", "班数", "起始班", "结束班"}, {"一年级", "3", "1", "3"}})));
    EXPECT_TRUE(contents.gradeNames.empty());
    EXPECT_EQ(contents.hoursGrid.GetAt(1, 0), "一年级");
    // Without any grade, the school day below the marker is still read.
    EXPECT_EQ(contents.morningLessons, 4);
}

TEST(WorkbookImport, GridsStopAtColumn79)
{
    std::vector<std::string> header = kHoursHeader;
    while (header.size() < 85)
        header.push_back("课" + std::to_string(header.size() + 1));
    const auto contents = Import(Book(WithSchoolDay({header}), {header}));
    EXPECT_EQ(contents.hoursGrid.ColumnCount(), 79);
    EXPECT_EQ(contents.hoursGrid.GetAt(0, 78), "课79");
    EXPECT_EQ(contents.assignmentGrid.ColumnCount(), 79);
}

TEST(WorkbookImport, SchoolDayLabels)
{
    struct Case {
        const char* what;
        Rows labelRows;
        int morning, early, afternoon, evening, days;
    };
    // Labels match exactly, ASCII parentheses included. A count is its leading number, so 4节 gives
    // 4 and 五 gives 0. A later label overwrites an earlier one, and days above 7 become 7. Counts
    // not given stay 0, and the import still succeeds.
    const Case cases[] = {
        {"all labels",
         {{"上午课数", "5"}, {"(含早自习)", "1"}, {"下午课数", "4"}, {"(含晚自习)", "1"}, {"天数", "5"}},
         5, 1, 4, 1, 5},
        {"days above 7 become 7", {{"天数", "9"}}, 0, 0, 0, 0, 7},
        {"full-width parentheses are another label", {{"（含早自习）", "1"}, {"含早自习", "1"}},
         0, 0, 0, 0, 0},
        {"later value wins", {{"上午课数", "5"}, {"上午课数", "3"}}, 3, 0, 0, 0, 0},
        {"value not a number", {{"上午课数", "五"}, {"下午课数", "4节"}}, 0, 0, 4, 0, 0},
        {"other labels ignored", {{"说明", "9"}, {"", "8"}, {"天数", "6"}}, 0, 0, 0, 0, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // There is no WithSchoolDay here: each case supplies its own label rows under the marker.
        Rows hours = {kHoursHeader, {"一年级", "1", "1", "1", "5"}, {"结束"}};
        hours.insert(hours.end(), c.labelRows.begin(), c.labelRows.end());
        const auto contents = Import(Book(hours));
        EXPECT_EQ(contents.morningLessons, c.morning);
        EXPECT_EQ(contents.earlyStudyCount, c.early);
        EXPECT_EQ(contents.afternoonLessons, c.afternoon);
        EXPECT_EQ(contents.eveningStudyCount, c.evening);
        EXPECT_EQ(contents.daysPerWeek, c.days);
    }
}

TEST(WorkbookImport, WithoutEndMarkerEveryRowIsAGradeRowAndCountsStayZero)
{
    const auto contents = Import(Book({kHoursHeader,
                                       {"一年级", "2", "1", "2", "5"},
                                       {"上午课数", "4"},
                                       {"天数", "5"}}));
    EXPECT_EQ(contents.morningLessons, 0);
    EXPECT_EQ(contents.daysPerWeek, 0);
    // Without 结束 every row stays in the grid, and 天数 is row 3.
    EXPECT_EQ(contents.hoursGrid.GetAt(3, 0), "天数");
    // A label row with a number looks like a grade row and registers as one.
    EXPECT_EQ(contents.gradeNames,
              (std::vector<std::string>{"一年级", "上午课数", "天数"}));
}

TEST(WorkbookImport, AssignmentRowsRepeatTheGradeAboveUntilTheEndMarker)
{
    // An empty grade cell repeats the grade above. 结束 ends the rows, so neither the marker row,
    // though it names 赵敏, nor the 三年级 row after it is kept.
    const auto contents = Import(Book(WithSchoolDay({kHoursHeader}),
                                      {{"年级", "班级", "语文"},
                                       {"一年级", "1", "王芳"},
                                       {"", "2", ""},
                                       {"二年级", "1", "李强"},
                                       {"", "2", "专门人"},
                                       {"结束", "", "赵敏"},
                                       {"三年级", "1", "刘洋"}}));
    const CDataTable& grid = contents.assignmentGrid;
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.GetAt(2, 0), "一年级");
    // An empty teacher cell stays empty.
    EXPECT_EQ(grid.GetAt(2, 2), "");
    EXPECT_EQ(grid.GetAt(4, 0), "二年级");
    EXPECT_EQ(grid.GetAt(4, 2), "专门人");
}

TEST(WorkbookImport, GroupMemberTexts)
{
    struct Case {
        const char* what;
        Rows groups;
        std::vector<std::pair<std::string, std::string>> expected;
    };
    std::vector<std::string> wide = {"很多课"};
    std::string wideMembers;
    // The wide row has its name in column 1 and 课2 to 课60 in columns 2 to 60; only 课2 to 课51 are
    // expected back.
    for (int column = 2; column <= 60; ++column) {
        wide.push_back("课" + std::to_string(column));
        if (column <= 51)
            wideMembers += "课" + std::to_string(column) + " ";
    }
    // Members are joined with one space after each. A row shorter than the sheet's widest row
    // stops at its first empty cell and gets one extra space, as 历史 and 物理 show, and members after
    // the gap are lost; a full-width row gets none. A group without a first member is skipped, and
    // an empty group name ends the reading.
    const Case cases[] = {
        {"row fills every column", {{"主科", "语文", "数学"}}, {{"主科", "语文 数学 "}}},
        {"row ended by an empty cell gets one more space",
         {{"主科", "语文", "数学", "英语"}, {"文科", "历史", "", "地理"}},
         {{"主科", "语文 数学 英语 "}, {"文科", "历史  "}}},
        {"no first member adds nothing", {{"空组", "", "语文"}, {"理科", "物理"}},
         {{"理科", "物理  "}}},
        {"empty name ends the sheet", {{"主科", "语文"}, {"", "数学"}, {"理科", "物理"}},
         {{"主科", "语文 "}}},
        {"at most 51 columns are read", {wide}, {{"很多课", wideMembers}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto contents = Import(Book(WithSchoolDay({kHoursHeader}), {}, {}, c.groups));
        EXPECT_EQ(contents.groups, c.expected);
    }
}

TEST(WorkbookImport, RuleRows)
{
    // Target, first day, last day, first period, last period and courses: six used columns are
    // needed.
    const std::vector<std::string> header = {"对象", "起始天", "结束天", "起始节", "结束节", "课程"};
    struct Case {
        const char* what;
        Rows rows;
        std::vector<std::string> targets;  // of the rules added, in order
    };
    // A rule row needs all six cells. The first row missing one of columns 2 to 6 ends the reading
    // and is not added, and 结束 in the first column ends it even when the rest of that row is
    // filled.
    const Case cases[] = {
        {"rows until the end marker",
         {header, {"李强", "1", "1", "6", "9", "全部"}, {"九年级", "1", "5", "2", "2", "体育"},
          {"结束", "1", "1", "1", "1", "语文"}, {"王芳", "2", "2", "1", "1", "语文"}},
         {"李强", "九年级"}},
        {"marker row with every cell filled adds nothing",
         {header, {"结束", "1", "1", "1", "1", "语文"}}, {}},
        {"an empty cell among columns 2 to 6 stops the reading",
         {header, {"李强", "1", "1", "6", "", "语文"}, {"王芳", "2", "2", "1", "1", "语文"}}, {}},
        {"an empty course stops the reading",
         {header, {"李强", "1", "1", "6", "9", "语文"}, {"王芳", "2", "2", "1", "1"}},
         {"李强"}},
        {"only a header", {header}, {}},
        {"fewer than 6 used columns",
         {{"对象", "起始天", "结束天", "起始节", "结束节"}, {"李强", "1", "1", "6", "9"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto contents = Import(Book(WithSchoolDay({kHoursHeader}), {}, c.rows));
        std::vector<std::string> targets;
        for (const auto& rule : contents.rules)
            targets.push_back(rule.target);
        EXPECT_EQ(targets, c.targets);
    }
}

TEST(WorkbookImport, RuleNumbersAreReadAsWritten)
{
    // Numbers are read from their leading digits after spaces: " 2" gives 2, "3天" gives 3 and "x"
    // gives 0. Target and courses stay text.
    const auto contents = Import(Book(WithSchoolDay({kHoursHeader}), {},
                                      {{"对象", "起始天", "结束天", "起始节", "结束节", "课程"},
                                       {"七年级(1-3)", " 2", "3天", "4", "x", "主科"}}));
    ASSERT_EQ(contents.rules.size(), 1u);
    const auto& rule = contents.rules[0];
    EXPECT_EQ(rule.target, "七年级(1-3)");
    EXPECT_EQ(rule.firstDay, 2);
    EXPECT_EQ(rule.lastDay, 3);
    EXPECT_EQ(rule.firstPeriod, 4);
    EXPECT_EQ(rule.lastPeriod, 0);
    EXPECT_EQ(rule.courses, "主科");
}

// Grade rows named 1年级 … N年级 with the given class count each.
Rows Grades(int gradeCount, const std::string& classCount)
{
    Rows rows = {kHoursHeader};
    // Each grade covers classes 1 to its count, with 5 lessons of 语文.
    for (int grade = 1; grade <= gradeCount; ++grade)
        rows.push_back({std::to_string(grade) + "年级", classCount, "1", classCount, "5"});
    return rows;
}

// Assignment rows: one row per block, alternating grade names when asked.
Rows AssignmentBlocks(int blocks)
{
    // Neighbouring rows never share a grade name, so each row starts a new block and the block
    // count equals the row count.
    Rows rows = {{"年级", "班级", "语文"}};
    for (int block = 0; block < blocks; ++block)
        rows.push_back({block % 2 == 0 ? "一年级" : "二年级", "1", "王芳"});
    return rows;
}

// Unlike WithSchoolDay, this writes all four day counts, with 5 days.
Rows SchoolDay(Rows rows, const std::string& morning, const std::string& early,
               const std::string& afternoon, const std::string& evening)
{
    rows.push_back({"结束"});
    rows.push_back({"上午课数", morning});
    rows.push_back({"(含早自习)", early});
    rows.push_back({"下午课数", afternoon});
    rows.push_back({"(含晚自习)", evening});
    rows.push_back({"天数", "5"});
    return rows;
}

TEST(WorkbookImport, LimitsOfTheModel)
{
    struct Case {
        const char* what;
        CWorkbook book;
        std::string message;  // empty when the workbook is accepted
    };
    // The model holds at most 12 grades, 50 classes a grade, 10 period rows (morning plus
    // afternoon) and 12 assignment blocks. Early and evening study must fit within their half day,
    // and no count may be negative. In the int case the afternoon count reads as 2147483647, and 4
    // plus that is reported as 2147483651, so the sum does not wrap.
    const Case cases[] = {
        {"12 grades of 50 classes, 10 rows", Book(SchoolDay(Grades(12, "50"), "6", "6", "4", "4"),
                                                  AssignmentBlocks(12)), ""},
        {"13 grades", Book(SchoolDay(Grades(13, "1"), "4", "0", "3", "0")), "年级数 13 超过上限 12"},
        {"51 classes", Book(SchoolDay(Grades(2, "51"), "4", "0", "3", "0")),
         "1年级 的班数 51 超过上限 50"},
        {"11 period rows", Book(SchoolDay(Grades(1, "1"), "6", "0", "5", "0")), "11 超过上限 10"},
        {"rows beyond any int", Book(SchoolDay(Grades(1, "1"), "4", "1", "99999999999", "0")),
         "每天的课数 (上午课数+下午课数) 2147483651 超过上限 10"},
        {"early study above morning", Book(SchoolDay(Grades(1, "1"), "1", "2", "3", "0")),
         "早自习数 2 超过上午课数 1"},
        {"evening study above afternoon", Book(SchoolDay(Grades(1, "1"), "4", "0", "1", "3")),
         "晚自习数 3 超过下午课数 1"},
        {"negative count", Book(SchoolDay(Grades(1, "1"), "-1", "0", "3", "0")),
         "上午课数 -1 不能是负数"},
        {"13 assignment blocks",
         Book(SchoolDay(Grades(2, "1"), "4", "0", "3", "0"), AssignmentBlocks(13)),
         "课务分工表中的年级段数 13 超过上限 12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorkbookContents contents;
        std::string error;
        const bool ok = ImportWorkbookContents(c.book, contents, error);
        if (c.message.empty()) {
            EXPECT_TRUE(ok) << error;
            EXPECT_EQ(contents.gradeNames.size(), 12u);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
            EXPECT_TRUE(contents.gradeNames.empty());  // the school stays empty
            EXPECT_EQ(contents.hoursGrid.RowCount(), 0);
        }
    }
}

TEST(WorkbookImport, FewerThanFiveSheetsAreRefused)
{
    CWorkbook book = Book(WithSchoolDay({kHoursHeader, {"一年级", "1", "1", "1", "5"}}));
    // Dropping the groups sheet leaves four sheets, which is refused with the count in the message
    // and nothing read.
    book.sheets.pop_back();
    WorkbookContents contents;
    std::string error;
    EXPECT_FALSE(ImportWorkbookContents(book, contents, error));
    EXPECT_NE(error.find("只有 4 个工作表"), std::string::npos) << error;
    EXPECT_TRUE(contents.gradeNames.empty());
}

}  // namespace
