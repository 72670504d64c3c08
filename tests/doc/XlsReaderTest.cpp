/*
 * Tests the .xls reader and the workbook import on fixture workbooks. ReadXlsWorkbook fills a
 * CWorkbook with each sheet's used range as the texts a spreadsheet would display, and
 * ImportWorkbookFile turns a workbook into WorkbookContents: grids, grade names, class counts,
 * groups and rules. The failure tests check three things for missing, unreadable, damaged and
 * foreign files: the reader returns false, leaves the book without sheets, and writes an error
 * naming both the path and the problem. Sheets and their cells are addressed from 1, while the
 * imported grids' GetAt puts the header at row 0. FormatCellNumber is checked directly against
 * general-format display text.
 */
#include "Text.h"
#include "WorkbookImport.h"
#include "XlsReader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "BadXlsxFiles.h"
#include "ScratchFolder.h"

namespace {

// SKED_FIXTURES_DIR is a macro the build has to define; the trailing slash lets fixture names be
// appended directly.
const std::string kWorkbooks = std::string(SKED_FIXTURES_DIR) + "/workbooks/";
const std::string kSampleSchool = std::string(SKED_EXAMPLES_DIR) + "/排课工作簿.xls";

// Reads the whole file as raw bytes; if the file cannot be opened the iterator pair is empty and
// the result is an empty string.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A failed read is reported through EXPECT rather than ASSERT, so the (empty) book is still
// returned and the caller's own checks, such as SheetCount, also report.
CWorkbook Read(const std::string& path)
{
    CWorkbook book;
    std::string error;
    EXPECT_TRUE(ReadXlsWorkbook(path, book, error)) << error;
    return book;
}

TEST(XlsReader, ReadsTheUsedRangeOfEverySheetAsDisplayedTexts)
{
    // Sheets are numbered from 1; tiny.xls has five of them and the third is the hours sheet.
    const CWorkbook book = Read(kWorkbooks + "tiny.xls");
    ASSERT_EQ(book.SheetCount(), 5);
    const CWorkbookSheet& hours = book.Sheet(2);
    EXPECT_EQ(hours.RowCount(), 10);
    EXPECT_EQ(hours.ColumnCount(), 7);
    EXPECT_EQ(hours.Text(1, 1), "年级");
    EXPECT_EQ(hours.Text(1, 7), "早读");
    EXPECT_EQ(hours.Text(2, 2), "3");  // a number cell
    EXPECT_EQ(hours.Text(3, 1), "");   // the continuation row's empty grade
    EXPECT_EQ(hours.Text(7, 1), "(含早自习)");
    EXPECT_EQ(book.Sheet(3).Text(4, 5), "专门人");
    EXPECT_EQ(book.Sheet(5).Text(1, 3), "数学");
    // The fifth sheet has a single row of three cells, so the used range is trimmed to exactly
    // that.
    EXPECT_EQ(book.Sheet(5).RowCount(), 1);
    EXPECT_EQ(book.Sheet(5).ColumnCount(), 3);
}

TEST(XlsReader, UsedRangeStartsAtTheFirstFilledRowAndColumn)
{
    // The used range is cut to the filled area, so Text(1, 1) here is the content of spreadsheet
    // cell C3, not of A1.
    const CWorkbook book = Read(kWorkbooks + "shifted.xls");
    ASSERT_EQ(book.SheetCount(), 5);
    const CWorkbookSheet& hours = book.Sheet(2);  // filled from C3 on
    EXPECT_EQ(hours.RowCount(), 6);
    EXPECT_EQ(hours.ColumnCount(), 6);
    EXPECT_EQ(hours.Text(1, 1), "年级");
    EXPECT_EQ(hours.Text(2, 1), "一年级");
    EXPECT_EQ(hours.Text(2, 5), "5");  // shown as 5.0 by the spreadsheet
}

TEST(XlsReader, ImportsTheTinyAndShiftedWorkbooks)
{
    WorkbookContents tiny;
    std::string error;
    ASSERT_TRUE(ImportWorkbookFile(kWorkbooks + "tiny.xls", tiny, error)) << error;
    EXPECT_EQ(tiny.gradeNames, (std::vector<std::string>{"一年级", "二年级"}));
    EXPECT_EQ(tiny.classCounts, (std::vector<int>{3, 2}));
    // The imported grids count from 0, so row 3 is the fourth row and column 0 the grade column.
    EXPECT_EQ(tiny.assignmentGrid.GetAt(3, 0), "一年级");  // filled from the row above
    ASSERT_EQ(tiny.groups.size(), 1u);
    // Each course in a group's text is followed by a space, the last one included.
    EXPECT_EQ(tiny.groups[0].second, "语文 数学 ");
    ASSERT_EQ(tiny.rules.size(), 1u);
    EXPECT_EQ(tiny.rules[0].target, "李强");
    EXPECT_EQ(tiny.rules[0].lastPeriod, 7);
    EXPECT_EQ(tiny.rules[0].courses, "主科");

    WorkbookContents shifted;
    // The error string from the first import is reused; it only matters if this import fails.
    ASSERT_TRUE(ImportWorkbookFile(kWorkbooks + "shifted.xls", shifted, error)) << error;
    EXPECT_EQ(shifted.gradeNames, std::vector<std::string>{"一年级"});
    EXPECT_EQ(shifted.hoursGrid.GetAt(1, 4), "5");
    EXPECT_EQ(shifted.daysPerWeek, 5);
    EXPECT_EQ(shifted.rules.size(), 1u);
}

TEST(XlsReader, SampleSchoolImports)
{
    WorkbookContents school;
    std::string error;
    ASSERT_TRUE(ImportWorkbookFile(kSampleSchool, school, error)) << error;
    EXPECT_EQ(school.gradeNames, (std::vector<std::string>{"七年级", "八年级", "九年级"}));
    EXPECT_EQ(school.classCounts, (std::vector<int>{8, 7, 6}));
    EXPECT_EQ(school.morningLessons, 5);
    EXPECT_EQ(school.earlyStudyCount, 1);
    EXPECT_EQ(school.afternoonLessons, 4);
    EXPECT_EQ(school.eveningStudyCount, 1);
    EXPECT_EQ(school.daysPerWeek, 5);
    EXPECT_EQ(school.groups.size(), 3u);
    EXPECT_EQ(school.rules.size(), 3u);
}

// Every hours row of the sample gives its classes exactly as many regular
// lessons as the week has regular rows, and as many self-study lessons as
// early and evening rows, so a full timetable is possible.
TEST(XlsReader, SampleSchoolHoursFillTheWeek)
{
    WorkbookContents school;
    std::string error;
    ASSERT_TRUE(ImportWorkbookFile(kSampleSchool, school, error)) << error;
    const CDataTable& hours = school.hoursGrid;
    // Early and evening study rows are counted inside the morning and afternoon lessons, so they
    // are subtracted. For the sample this gives 5 + 4 - 1 - 1 = 7 regular rows, so each row must
    // hold 35 regular lessons, 5 early and 5 evening.
    const int regularRows = school.morningLessons + school.afternoonLessons -
                            school.earlyStudyCount - school.eveningStudyCount;
    // Row 0 is the subject header, so at least one data row is needed for the loop to check
    // anything.
    ASSERT_GT(hours.RowCount(), 1);
    for (int row = 1; row < hours.RowCount(); ++row) {
        int regular = 0, early = 0, evening = 0;
        // Lesson counts start at column 4; the first four columns are not summed.
        for (int column = 4; column < hours.ColumnCount(); ++column) {
            const std::string& subject = hours.GetAt(0, column);
            const int lessons = sked::ReadLeadingInt(hours.GetAt(row, column));
            // A header containing both 早 and 晚 counts as early study, because that test comes
            // first.
            if (sked::Contains(subject, "早"))
                early += lessons;
            else if (sked::Contains(subject, "晚"))
                evening += lessons;
            else
                regular += lessons;
        }
        // The trace is opened after the sums are made, so it labels only the three expectations
        // for this row.
        SCOPED_TRACE(row);
        EXPECT_EQ(regular, regularRows * school.daysPerWeek);
        EXPECT_EQ(early, school.earlyStudyCount * school.daysPerWeek);
        EXPECT_EQ(evening, school.eveningStudyCount * school.daysPerWeek);
    }
}

TEST(XlsReader, FailuresNameTheFileAndTheProblem)
{
    struct Case {
        std::string path;
        std::string problem;
    };
    // "tiny" is the fixture folder itself, and the .tsv is a text file from inside it, not a
    // workbook.
    const Case cases[] = {
        {kWorkbooks + "no-such-workbook.xls", "文件不存在"},
        {kWorkbooks + "corrupt.xls", "文件已损坏"},
        {kWorkbooks + "tiny", "不是文件"},
        {std::string(SKED_FIXTURES_DIR) + "/workbooks/tiny/2-课时表.tsv",
         "不是有效的 Excel 97-2003 工作簿"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CWorkbook book;
        std::string error;
        EXPECT_FALSE(ReadXlsWorkbook(c.path, book, error));
        // Besides returning false, each failure must mention the path and the problem and leave
        // the book with zero sheets.
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        EXPECT_EQ(book.SheetCount(), 0);
    }
}

// What the system says about a path that cannot be read is kept: a loop of
// links or an over-long name is not a missing file.
TEST(XlsReader, PathProblemsCarryTheSystemsReason)
{
    ScratchFolder scratch("sked-xls-path");
    const std::filesystem::path loop = scratch.path / "loop.xls";
    // A link pointing at itself makes the system report ELOOP when the path is resolved.
    std::filesystem::create_symlink(loop, loop);
    const std::filesystem::path locked = scratch.path / "locked.xls";
    std::filesystem::copy_file(kWorkbooks + "tiny.xls", locked);
    // With every permission removed, opening fails with EACCES for any user except root.
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    struct Case {
        std::string what, path, problem;
    };
    // A 300-character name is longer than the usual 255-byte limit on one path component, which
    // gives ENAMETOOLONG. A path running on below a regular file is reported simply as missing.
    std::vector<Case> cases = {
        {"a loop of links", loop.string(), "无法访问文件 (" + std::string(std::strerror(ELOOP)) + ")"},
        {"an over-long name", (scratch.path / std::string(300, 'x')).string(),
         "无法访问文件 (" + std::string(std::strerror(ENAMETOOLONG)) + ")"},
        {"below a file", kWorkbooks + "tiny.xls/x.xls", "文件不存在"},
    };
    if (::geteuid() != 0)  // root opens any file
        cases.push_back({"unreadable", locked.string(), "无法打开文件 (" + std::string(std::strerror(EACCES)) + ")"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWorkbook book;
        std::string error;
        EXPECT_FALSE(ReadXlsWorkbook(c.path, book, error));
        // The whole message is compared, so its fixed prefix, the path, the colon and the problem
        // text must all match exactly.
        EXPECT_EQ(error, "无法读取排课工作簿 " + c.path + ": " + c.problem);
    }
}

TEST(XlsReader, ImportFailuresNameTheFile)
{
    struct Case {
        std::string name;
        std::string problem;
    };
    const Case cases[] = {
        {"too-few-sheets.xls", "只有 3 个工作表"},
        {"too-many-grades.xls", "年级数 13 超过上限 12"},
        {"corrupt.xls", "文件已损坏"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorkbookContents contents;
        std::string error;
        EXPECT_FALSE(ImportWorkbookFile(kWorkbooks + c.name, contents, error));
        EXPECT_NE(error.find(kWorkbooks + c.name), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        // A failed import leaves the contents untouched; here that means gradeNames stays empty.
        EXPECT_TRUE(contents.gradeNames.empty());
    }
}

// Damaged copies of a good workbook and other files under an .xls name: each
// is refused with a message that names the file, never read or a crash.
TEST(XlsReader, DamagedOrForeignFilesAreRefused)
{
    const std::string bytes = FileBytes(kWorkbooks + "tiny.xls");
    // More than 4096 bytes guarantees that cutting at 512 bytes or at half the file leaves a
    // truncated but recognisable compound file.
    ASSERT_GT(bytes.size(), 4096u);
    std::string overwritten = bytes;
    for (size_t i = 8; i < 512; ++i)  // the compound-file header after its signature
        overwritten[i] = static_cast<char>(0xA5 ^ i);
    const std::string ods = FileBytes(kWorkbooks + "tiny.ods");
    std::string otherZip = ods;  // the first entry no longer names the mimetype
    // find must succeed here; with no "mimetype" in tiny.ods it would return npos and replace
    // would throw.
    otherZip.replace(otherZip.find("mimetype"), 8, "mimetypx");
    struct Case {
        std::string what, bytes, problem;
    };
    // Where only the signature is cut, or only a zip header is present, the message is "not
    // valid". Damage past an intact signature is reported as a corrupt file, and a well-formed
    // .xlsx or .ods is named by its format.
    const Case cases[] = {
        {"empty", "", "文件是空的"},
        {"cut in the signature", bytes.substr(0, 7), "不是有效的"},
        {"cut after the header", bytes.substr(0, 512), "文件已损坏"},
        {"cut in half", bytes.substr(0, bytes.size() / 2), "文件已损坏"},
        {"header overwritten", overwritten, "文件已损坏"},
        {"an .xlsx", FileBytes(kWorkbooks + "tiny.xlsx"), "是 Excel 2007 以后的格式 (.xlsx)，请另存为"},
        {"an .ods", ods, "是 OpenDocument 电子表格 (.ods)，请另存为 Excel 97-2003 工作簿 (.xls)"},
        {"another zip", otherZip, "不是有效的 Excel 97-2003 工作簿 (.xls)"},
        {"a zip header alone", std::string("PK\x03\x04", 4) + std::string(600, '\0'), "不是有效的"},
        {"an .xlsx with a password to open", EncryptedPackageFile(), "文件已加密 (设有打开密码)"},
    };
    // The process id keeps concurrent test runs from writing to the same temporary file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("sked-damaged-" + std::to_string(::getpid()) + ".xls");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream truncates, writes and closes within this statement, so the file is
        // complete before it is read.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        CWorkbook book;
        std::string error;
        EXPECT_FALSE(ReadXlsWorkbook(path.string(), book, error));
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
    // The loop holds no fatal assertions, so this removal is always reached.
    std::filesystem::remove(path);
}

TEST(XlsReader, NumbersShowAsTheSpreadsheetShowsThemInGeneralFormat)
{
    struct Case {
        double value;
        const char* text;
    };
    // Negative zero shows as "0", and 0.1 + 0.2 shows as "0.3" without its binary rounding error.
    // Twelve-digit integers are written out in full, 1e20 switches to exponent form, and NaN gives
    // an empty text.
    const Case cases[] = {
        {5.0, "5"},     {-3.0, "-3"},  {-0.0, "0"},       {2.5, "2.5"},
        {0.1 + 0.2, "0.3"}, {123456789012.0, "123456789012"}, {1e20, "1e+20"},
        {NAN, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCellNumber(c.value), c.text) << c.value;
}

}  // namespace
