#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "XlsxParts.h"

// Damaged and foreign files offered as an .xlsx workbook, each with the
// problem its message must name. Made from the LibreOffice-written
// tests/fixtures/workbooks/tiny.xlsx and from parts written by hand.
struct BadXlsx {
    std::string what, bytes, problem;
    bool readByContent = false;  // a workbook of the other format: the program reads it all the same
};

inline std::string Cut(const std::string& bytes, double kept)
{
    return bytes.substr(0, static_cast<size_t>(static_cast<double>(bytes.size()) * kept));
}

inline std::string ZipOf(const XlsxParts& parts, const std::filesystem::path& where, const char* password = nullptr)
{
    EXPECT_TRUE(parts.Write(where.string(), password));
    return ReadBytes(where.string());
}

// A compound file whose directory holds the stream of an encrypted package,
// as an Office program writes an .xlsx with a password to open.
inline std::string EncryptedPackageFile()
{
    std::string bytes(512 + 512, '\0');
    bytes.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    const std::string name = "EncryptedPackage";
    for (size_t i = 0; i < name.size(); ++i)
        bytes[512 + 128 + 2 * i] = name[i];
    bytes[512 + 128 + 64] = 34;
    return bytes;
}

// Some kilobytes of zip whose text would fill gigabytes: one shared string
// of a megabyte shown in 2000 cells.
inline XlsxParts OneLongStringInManyCells()
{
    std::string cells;
    for (int row = 1; row <= 2000; ++row)
        cells += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\" t=\"s\"><v>0</v></c></row>";
    return XlsxParts::Workbook({cells}, {std::string(std::size_t{1} << 20, 'x')});
}

// `scratch` is a folder for the zips made on the way.
inline std::vector<BadXlsx> BadXlsxFiles(const std::filesystem::path& scratch)
{
    const std::string kWorkbooks = std::string(SKED_FIXTURES_DIR) + "/workbooks/";
    const std::string tiny = ReadBytes(kWorkbooks + "tiny.xlsx");
    const std::string directoryEnd("PK\x05\x06", 4);
    XlsxParts noWorkbook;
    noWorkbook.parts["hello.txt"] = "hello";
    XlsxParts noSheet = XlsxParts::Workbook({"", "", ""});
    noSheet.parts.erase("xl/worksheets/sheet3.xml");
    XlsxParts malformed = XlsxParts::Workbook({R"(<row r="1"><c r="A1"><v>1</v></c></row>)"});
    malformed.parts["xl/worksheets/sheet1.xml"].resize(60);
    const XlsxParts badIndex = XlsxParts::Workbook({R"(<row r="1"><c r="A1" t="s"><v>2</v></c></row>)"}, {"a", "b"});
    std::string wide;
    for (int row = 1; row <= 300; ++row)
        wide += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\"><v>1</v></c><c r=\"XFD" +
                std::to_string(row) + "\"><v>1</v></c></row>";
    const XlsxParts huge = XlsxParts::Workbook({wide});
    // Sheets each within the used-range bound (240 rows of 16384 columns),
    // together beyond what a workbook may hold.
    std::string broad;
    for (int row = 1; row <= 240; ++row)
        broad += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\"><v>1</v></c><c r=\"XFD" +
                 std::to_string(row) + "\"><v>1</v></c></row>";
    const XlsxParts broadSheets = XlsxParts::Workbook({broad, broad, broad});
    const XlsxParts badPosition = XlsxParts::Workbook({R"(<row r="1"><c r="A0"><v>1</v></c></row>)"});
    XlsxParts noStrings = XlsxParts::Workbook({R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)"});
    noStrings.parts.erase("xl/sharedStrings.xml");
    return {
        {"empty", "", "文件是空的"},
        {"cut in the first entry", tiny.substr(0, 100), "文件已损坏或不完整"},
        {"cut at a tenth", Cut(tiny, 0.1), "文件已损坏或不完整"},
        {"cut in half", Cut(tiny, 0.5), "文件已损坏或不完整"},
        {"cut before the directory's end", tiny.substr(0, tiny.rfind(directoryEnd)), "文件已损坏或不完整"},
        {"cut in the directory's end", tiny.substr(0, tiny.size() - 10), "文件已损坏或不完整"},
        {"a zip without the workbook part", ZipOf(noWorkbook, scratch / "z1"), "缺少工作簿部分 xl/workbook.xml"},
        {"a missing sheet part", ZipOf(noSheet, scratch / "z2"), "缺少工作表 3 (S3)的部分 xl/worksheets/sheet3.xml"},
        {"malformed XML", ZipOf(malformed, scratch / "z3"), "工作表 1 (S1): xl/worksheets/sheet1.xml 不是有效的 XML"},
        {"a shared-string index out of range", ZipOf(badIndex, scratch / "z4"), "共享字符串编号 \"2\" 超出范围 (共 2 个)"},
        {"a missing shared-string part", ZipOf(noStrings, scratch / "z5"), "缺少 xl/sharedStrings.xml"},
        {"a huge used range", ZipOf(huge, scratch / "z6"), "使用范围太大 (300 行，共 4915200 个单元格)"},
        {"a cell position outside the grid", ZipOf(badPosition, scratch / "z7"), "单元格位置 \"A0\" 无效"},
        {"one long shared string in many cells", ZipOf(OneLongStringInManyCells(), scratch / "z9"),
         "工作表 1 (S1): xl/worksheets/sheet1.xml 单元格中的文字太多 (读入后超过 256 MB)"},
        {"sheets together too big", ZipOf(broadSheets, scratch / "z10"),
         "工作表 3 (S3): xl/worksheets/sheet3.xml 单元格中的文字太多 (读入后超过 256 MB)"},
        {"encrypted entries", ZipOf(XlsxParts::Workbook({""}), scratch / "z8", "secret"), "文件已加密"},
        {"a password to open", EncryptedPackageFile(), "文件已加密 (设有打开密码)"},
        {"an .ods", ReadBytes(kWorkbooks + "tiny.ods"), "是 OpenDocument 电子表格 (.ods)，请另存为 Excel 工作簿 (.xlsx)"},
        {"an .xls", ReadBytes(kWorkbooks + "tiny.xls"), "是 Excel 97-2003 格式 (.xls)", true},
        {"text", "年级\t班数\n", "不是有效的 Excel 工作簿 (.xlsx)"},
    };
}
