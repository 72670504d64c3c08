#pragma once

#include "Workbook.h"

#include <string>

// A mistake of the scheduling workbook that the import read past: what it
// read as plainly meant (a full-width digit, a name with stray spaces) or
// what it had to leave out. The import goes on; the front ends show the
// list once after the school is opened.
struct ImportWarning {
    std::string sheet;  // in the school's terms, as the template names it: "课时表", "课务分工", ...
    int row = 0;        // as the spreadsheet numbers it (1 = row 1); 0: the sheet as a whole
    int column = 0;     // 1 = column A; 0: the row as a whole
    std::string text;   // what is wrong and what was read, e.g. 班数 "#DIV/0!" 不是数字, 该年级未读入

    bool operator==(const ImportWarning&) const = default;
};

// The sheets the import reads, by position, in the template's names.
namespace sheet_term {
inline constexpr const char* kHours = "课时表";
inline constexpr const char* kAssignment = "课务分工";
inline constexpr const char* kRules = "不排课时间";
inline constexpr const char* kGroups = "名称组";
}  // namespace sheet_term

// "A", "Z", "AA", ... for column 1, 26, 27, ...
[[nodiscard]] std::string ColumnLetters(int column);

// "课时表 第5行 B列", "课时表 第5行" or "课时表".
[[nodiscard]] std::string WorkbookPlace(const std::string& sheet, int row, int column);

// The warning as one line: its place, ": ", its text.
[[nodiscard]] std::string ImportWarningText(const ImportWarning& warning);

// A warning about the cell at (row, column) of the sheet's used range, as
// the import addresses it (1-based; 0 for none), named where the
// spreadsheet shows it.
[[nodiscard]] ImportWarning WarningAt(const CWorkbookSheet& sheet, const char* sheetTerm, int row, int column,
                                      std::string text);
