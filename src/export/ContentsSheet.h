#pragma once

#include <string>
#include <vector>

#include <xlsxwriter.h>

#include "ExportStyle.h"
#include "SheetTitle.h"

// One line of "目录": the group it is listed under (a grade, or the sheet
// of a teacher), its text, and the cell its link leads to.
struct ContentsEntry {
    std::string group;
    std::string text;
    std::string sheet;
    lxw_row_t row = 0;  // 0-based, as the library counts
};

// The first sheet of the export, "目录": under the title block a link to
// "总表", then every class ("班级课表") and every teacher ("教师课表"),
// column A the group, column B the name as a link to the title of its
// timetable. Made first, so that it is the first tab; written last, when
// every timetable has its place.
class CContentsSheet {
public:
    static constexpr const char* kName = "目录";

    CContentsSheet(lxw_workbook* book, const CExportStyle& style, const CSheetTitle& title);

    void Write(const std::vector<ContentsEntry>& classes, const std::vector<ContentsEntry>& teachers,
               const std::string& wholeSchoolSheet);

private:
    lxw_row_t WritePart(lxw_row_t row, const char* heading, const std::vector<ContentsEntry>& entries);
    void WriteLink(lxw_row_t row, lxw_col_t column, const std::string& text, const std::string& sheetName,
                   lxw_row_t target);

    lxw_worksheet* sheet;
    const CExportStyle& style;
    const CSheetTitle& title;
};

// The link to a cell of a sheet of the same workbook: "internal:'总表'!A1".
[[nodiscard]] std::string InternalLink(const std::string& sheet, lxw_row_t row);
