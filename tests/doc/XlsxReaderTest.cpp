/*
 * Checks the .xlsx reader against the .xls reader and on hand-built packages. Workbooks saved in
 * both formats must give identical sheets. Small packages built with XlsxParts exercise cell
 * types, cell references and the stated dimension. Bad, foreign and oversized files must be
 * refused with a message starting with a fixed prefix and the path, and no sheet read. Two further
 * tests check which workbook file WorkbookFileIn picks in a folder, and that ReadWorkbookFile
 * chooses its reader by content.
 */
#include "WorkbookFile.h"
#include "WorkbookImport.h"
#include "XlsReader.h"
#include "XlsxReader.h"
#include "XlsxSheetXml.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "ScratchFolder.h"
#include "BadXlsxFiles.h"
#include "XlsxParts.h"

namespace {

namespace fs = std::filesystem;

const std::string kWorkbooks = std::string(SKED_FIXTURES_DIR) + "/workbooks/";
const std::string kExamples = std::string(SKED_EXAMPLES_DIR) + "/";

// The ASSERTs return from this helper, so a mismatch in sheet count or size stops the whole
// comparison; cell differences are each reported with their 1-based row and column.
void ExpectSameSheets(const CWorkbook& expected, const CWorkbook& actual)
{
    ASSERT_EQ(expected.SheetCount(), actual.SheetCount());
    for (int s = 1; s <= expected.SheetCount(); ++s) {
        const CWorkbookSheet& a = expected.Sheet(s);
        const CWorkbookSheet& b = actual.Sheet(s);
        SCOPED_TRACE("sheet " + std::to_string(s));
        ASSERT_EQ(a.RowCount(), b.RowCount());
        ASSERT_EQ(a.ColumnCount(), b.ColumnCount());
        for (int row = 1; row <= a.RowCount(); ++row)
            for (int column = 1; column <= a.ColumnCount(); ++column)
                EXPECT_EQ(a.Text(row, column), b.Text(row, column)) << row << "," << column;
    }
}

// The .xlsx files were written by LibreOffice from the .xls beside them:
// both readers must give the same sheets, cell for cell.
TEST(XlsxReader, ReadsWhatTheXlsReaderReadsFromTheSameWorkbook)
{
    // Each name is given without its extension; a .xls and a .xlsx of the same workbook lie beside
    // each other.
    const std::string books[] = {kWorkbooks + "tiny",           kWorkbooks + "shifted",
                                 kWorkbooks + "too-few-sheets", kWorkbooks + "too-many-grades",
                                 kExamples + "排课工作簿"};
    for (const std::string& book : books) {
        SCOPED_TRACE(book);
        CWorkbook xls, xlsx;
        std::string error;
        ASSERT_TRUE(ReadXlsWorkbook(book + ".xls", xls, error)) << error;
        ASSERT_TRUE(ReadXlsxWorkbook(book + ".xlsx", xlsx, error)) << error;
        ExpectSameSheets(xls, xlsx);
    }
}

TEST(XlsxReader, CellsShowAsTheSpreadsheetShowsThem)
{
    // Numbers are written with and without a type; 5.0 must show as 5. There are shared strings by
    // index, an inline string whose spaces are kept, booleans shown as 1 and 0, and formulas shown
    // by their cached value (empty when there is none). F3 and G3 have no reference and take the
    // next column, and row 4 has no number and follows row 3. Phonetic rPh runs are never shown.
    const std::string cells =
        R"(<row r="2"><c r="B2"><v>5</v></c><c r="C2"><v>5.0</v></c><c r="D2" t="n"><v>2.5</v></c>)"
        R"(<c r="E2" t="s"><v>0</v></c><c r="F2" t="inlineStr"><is><t xml:space="preserve"> 内联 </t></is></c>)"
        R"(<c r="G2" t="s"><v>1</v></c><c r="H2" t="b"><v>1</v></c><c r="I2" t="b"><v>0</v></c></row>)"
        R"(<row r="3"><c r="B3"><f>1+1</f><v>2</v></c><c r="C3" t="str"><f>"甲"&amp;"乙"</f><v>甲乙</v></c>)"
        R"(<c r="D3"><f>A1</f></c><c r="E3" t="e"><f>1/0</f><v>#DIV/0!</v></c><c><v>7</v></c><c s="3"/>)"
        R"(<c r="H3" t="s"><v>2</v></c></row>)"
        R"(<row><c r="B4" t="inlineStr"><is><r><t>富</t></r><r><t>文本</t></r><rPh><t>fu</t></rPh></is></c></row>)";
    XlsxParts parts = XlsxParts::Workbook({cells}, {"语文", "数学", ""});
    // The shared strings use an x: namespace prefix and must read the same as unprefixed XML;
    // entry 1 is built from two runs plus a phonetic run, giving "数学".
    parts.parts["xl/sharedStrings.xml"] = R"(<x:sst xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                                          R"(<x:si><x:t>语文</x:t></x:si><x:si><x:r><x:t>数</x:t></x:r><x:r><x:t>学</x:t></x:r>)"
                                          R"(<x:rPh><x:t>shu</x:t></x:rPh></x:si><x:si><x:t></x:t></x:si></x:sst>)";
    ScratchFolder scratch("sked-xlsx-cells");
    const std::string path = (scratch.path / "cells.xlsx").string();
    ASSERT_TRUE(parts.Write(path));
    CWorkbook book;
    std::string error;
    ASSERT_TRUE(ReadXlsxWorkbook(path, book, error)) << error;
    ASSERT_EQ(book.SheetCount(), 1);
    const CWorkbookSheet& sheet = book.Sheet(1);  // used range B2:I4
    EXPECT_EQ(sheet.RowCount(), 3);
    EXPECT_EQ(sheet.ColumnCount(), 8);
    const std::vector<std::string> row2 = {"5", "5", "2.5", "语文", " 内联 ", "数学", "1", "0"};
    const std::vector<std::string> row3 = {"2", "甲乙", "", "#DIV/0!", "7", "", "", ""};
    // Column 1 of the sheet is spreadsheet column B, the left edge of the used range.
    for (int column = 1; column <= 8; ++column) {
        EXPECT_EQ(sheet.Text(1, column), row2[column - 1]) << column;
        EXPECT_EQ(sheet.Text(2, column), row3[column - 1]) << column;
    }
    EXPECT_EQ(sheet.Text(3, 1), "富文本");
}

TEST(XlsxReader, CellPositions)
{
    struct Case {
        const char* text;
        bool valid;
        unsigned row, column;
    };
    // References become 0-based row and column, with letters counted so that Z is 25 and AA is 26.
    // AA10 therefore gives row 9 and column 26. XFD1048576 is the largest cell accepted. Lowercase
    // letters, more than three letters, row 0, a sign, an empty text and a row number too large
    // for the grid are all refused.
    const Case cases[] = {
        {"A1", true, 0, 0},          {"B3", true, 2, 1},        {"AA10", true, 9, 26},
        {"XFD1048576", true, 1048575, 16383}, {"XFE1", false, 0, 0}, {"A1048577", false, 0, 0},
        {"A0", false, 0, 0},         {"1A", false, 0, 0},       {"a1", false, 0, 0},
        {"AAAA1", false, 0, 0},      {"A+1", false, 0, 0},      {"", false, 0, 0},
        {"A99999999999", false, 0, 0},
    };
    for (const Case& c : cases) {
        unsigned row = 0, column = 0;
        EXPECT_EQ(CXlsxSheetXml::ReadCellPosition(c.text, row, column), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(row, c.row) << c.text;
            EXPECT_EQ(column, c.column) << c.text;
        }
    }
}

// A dimension that claims the whole grid is not believed: the used range
// comes from the cells.
TEST(XlsxReader, TheStatedDimensionIsNotBelieved)
{
    XlsxParts parts = XlsxParts::Workbook({R"(<row r="4"><c r="C4"><v>1</v></c></row>)"});
    std::string& sheet = parts.parts["xl/worksheets/sheet1.xml"];
    // The dimension element is placed before sheetData, where it normally stands; find must locate
    // "<sheetData>" for this insert to work.
    sheet.insert(sheet.find("<sheetData>"), R"(<dimension ref="A1:XFD1048576"/>)");
    ScratchFolder scratch("sked-xlsx-dimension");
    const std::string path = (scratch.path / "d.xlsx").string();
    ASSERT_TRUE(parts.Write(path));
    CWorkbook book;
    std::string error;
    ASSERT_TRUE(ReadXlsxWorkbook(path, book, error)) << error;
    EXPECT_EQ(book.Sheet(1).RowCount(), 1);
    EXPECT_EQ(book.Sheet(1).ColumnCount(), 1);
    EXPECT_EQ(book.Sheet(1).Text(1, 1), "1");
}

// Every damaged or foreign file is refused with a message that names the
// file and the problem, with no sheet read.
TEST(XlsxReader, BadFilesAreRefusedWithAClearMessage)
{
    ScratchFolder scratch("sked-xlsx-bad");
    const std::vector<BadXlsx> cases = BadXlsxFiles(scratch.path);
    const fs::path path = scratch.path / "排课工作簿.xlsx";
    for (const BadXlsx& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        // Each bad file is tried twice: read from disk, and from its bytes in memory with the same
        // path passed along for the message.
        for (const bool fromFile : {true, false}) {
            CWorkbook book;
            std::string error;
            const bool read = fromFile ? ReadXlsxWorkbook(path.string(), book, error)
                                       : ReadXlsxWorkbookBytes(c.bytes, path.string(), book, error);
            EXPECT_FALSE(read);
            EXPECT_EQ(book.SheetCount(), 0);
            // A find result of 0 means the message begins with the prefix and the path.
            EXPECT_EQ(error.find("无法读取排课工作簿 " + path.string() + ": "), 0u) << error;
            EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        }
    }
}

// A file far larger than any school's workbook is not opened at all (a
// sparse file: no disk is used).
TEST(XlsxReader, AHugeFileIsRefusedUnread)
{
    ScratchFolder scratch("sked-xlsx-huge");
    const fs::path path = scratch.path / "排课工作簿.xlsx";
    fs::copy_file(kWorkbooks + "tiny.xlsx", path);
    // 65 << 20 is 65 MiB, one more than the 64 MB limit; resizing extends the file without writing
    // data.
    fs::resize_file(path, std::uintmax_t{65} << 20);
    CWorkbook book;
    std::string error;
    EXPECT_FALSE(ReadXlsxWorkbook(path.string(), book, error));
    EXPECT_EQ(error, "无法读取排课工作簿 " + path.string() + ": 文件太大 (65 MB，上限 64 MB)");
}

TEST(XlsxReader, TheFolderGivesTheXlsFirstThenTheXlsx)
{
    ScratchFolder scratch("sked-xlsx-folder");
    const std::string folder = scratch.path.string() + "/";
    // With neither file present the .xls path is returned, so the error message names it.
    EXPECT_EQ(WorkbookFileIn(folder), folder + "排课工作簿.xls");  // neither: the message names the .xls
    fs::copy_file(kWorkbooks + "tiny.xlsx", folder + "排课工作簿.xlsx");
    EXPECT_EQ(WorkbookFileIn(folder), folder + "排课工作簿.xlsx");
    // The link points at a path that does not exist, yet the .xls name counts as present and takes
    // precedence over the .xlsx.
    fs::create_symlink(folder + "nowhere", folder + "排课工作簿.xls");
    EXPECT_EQ(WorkbookFileIn(folder), folder + "排课工作簿.xls");  // the .xls is there, if broken
}

// The file's content decides the reader, so an .xlsx saved under the .xls
// name (or the other way round) is read all the same.
TEST(XlsxReader, EitherFormatIsReadWhateverItsName)
{
    ScratchFolder scratch("sked-xlsx-names");
    // The contents are swapped between the names, so each file's extension is wrong for what it
    // holds.
    fs::copy_file(kWorkbooks + "tiny.xlsx", scratch.path / "a.xls");
    fs::copy_file(kWorkbooks + "tiny.xls", scratch.path / "b.xlsx");
    CWorkbook expected;
    std::string error;
    // tiny.xls serves as the reference; the first test already holds tiny.xlsx to the same sheets.
    ASSERT_TRUE(ReadXlsWorkbook(kWorkbooks + "tiny.xls", expected, error)) << error;
    for (const char* name : {"a.xls", "b.xlsx"}) {
        SCOPED_TRACE(name);
        CWorkbook book;
        ASSERT_TRUE(ReadWorkbookFile((scratch.path / name).string(), book, error)) << error;
        ExpectSameSheets(expected, book);
    }
}

TEST(XlsxReader, ImportFailuresNameTheXlsxFile)
{
    struct Case {
        std::string name, problem;
    };
    // The .xlsx copies of these workbooks must fail import with the same problems as their .xls
    // originals.
    const Case cases[] = {{"too-few-sheets.xlsx", "只有 3 个工作表"}, {"too-many-grades.xlsx", "年级数 13 超过上限 12"}};
    for (const Case& c : cases) {
        WorkbookContents contents;
        std::string error;
        EXPECT_FALSE(ImportWorkbookFile(kWorkbooks + c.name, contents, error));
        EXPECT_NE(error.find(kWorkbooks + c.name), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

}  // namespace
