// libFuzzer target: any bytes offered as an .xlsx must neither crash the
// reader nor give a sheet without a message, and a workbook that reads is
// imported as WorkbookFuzz imports one. A zip whose parts were changed
// mostly fails its checksums, so the same bytes also go to each XML part's
// parser directly. Seeds: fuzz/seeds/xlsx (the test and sample .xlsx files
// and their XML parts).
#include <cstdint>
#include <string>
#include <vector>

#include "WorkbookChecks.h"
#include "XlsxParts.h"
#include "XlsxReader.h"
#include "XlsxSheetXml.h"

namespace {

void ParseAsEveryPart(const std::string& bytes)
{
    std::string problem;
    std::vector<XlsxRelationship> relationships;
    (void)ParseXlsxRelationships(bytes, "xl/workbook.xml", relationships, problem);
    std::vector<XlsxSheetEntry> sheets;
    (void)ParseXlsxWorkbookSheets(bytes, sheets, problem);
    std::vector<std::string> shared;
    (void)ParseXlsxSharedStrings(bytes, shared, problem);
    CWorkbookSheet sheet;
    const std::vector<std::string> strings = {"年级", "班数", "结束"};
    if (!CXlsxSheetXml::Parse(bytes, strings, sheet, problem) && (problem.empty() || sheet.RowCount() != 0))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CWorkbook book;
    std::string error;
    if (ReadXlsxWorkbookBytes(bytes, "fuzz.xlsx", book, error)) {
        CheckWorkbookImport(book);
    } else if (error.empty() || book.SheetCount() != 0) {
        __builtin_trap();
    }
    ParseAsEveryPart(bytes);
    return 0;
}
