/*
 * Builds the contents sheet of a timetable export. The constructor adds its worksheet, and Write
 * later fills it with the title block, a link to the whole-school sheet, and the class and teacher
 * parts. Each entry is a hyperlink into another sheet of the same workbook.
 */
#include "ContentsSheet.h"

#include <algorithm>

#include "ExportPage.h"

namespace {

constexpr double kPadding = 2;

}  // namespace

std::string InternalLink(const std::string& sheet, lxw_row_t row)
{
    std::string quoted;
    // For example, sheet A'B and row 0 give internal:'A''B'!A1, with the 0-based row turned into
    // the spreadsheet's 1-based row number.
    for (const char c : sheet) {  // a quote within a quoted sheet name is doubled
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    return "internal:'" + quoted + "'!A" + std::to_string(row + 1);
}

CContentsSheet::CContentsSheet(lxw_workbook* book, const CExportStyle& style, const CSheetTitle& title)
    : sheet(workbook_add_worksheet(book, kName)), style(style), title(title)
{
}

void CContentsSheet::WriteLink(lxw_row_t row, lxw_col_t column, const std::string& text,
                               const std::string& sheetName, lxw_row_t target)
{
    worksheet_write_url_opt(sheet, row, column, InternalLink(sheetName, target).c_str(), nullptr, text.c_str(),
                            nullptr);
}

// A heading row, then a row per entry; returns the row after the empty row that follows.
lxw_row_t CContentsSheet::WritePart(lxw_row_t row, const char* heading, const std::vector<ContentsEntry>& entries)
{
    worksheet_write_string(sheet, row++, 0, heading, style.groupLabel);
    for (const ContentsEntry& entry : entries) {
        worksheet_write_string(sheet, row, 0, entry.group.c_str(), nullptr);
        WriteLink(row++, 1, entry.text, entry.sheet, entry.row);
    }
    // The extra row leaves one empty row before the next part.
    return row + 1;
}

void CContentsSheet::Write(const std::vector<ContentsEntry>& classes, const std::vector<ContentsEntry>& teachers,
                           const std::string& wholeSchoolSheet)
{
    title.SetHeaderFooter(sheet);
    worksheet_set_paper(sheet, export_page::kPaperA4);
    worksheet_fit_to_pages(sheet, 1, 0);
    lxw_row_t row = title.Write(sheet, style, kName, 1) + 1;
    WriteLink(row, 0, wholeSchoolSheet, wholeSchoolSheet, 0);
    // Classes start two rows below the link, leaving one empty row between them.
    row = WritePart(row + 2, "班级课表", classes);
    WritePart(row, "教师课表", teachers);
    // Both columns start 8 wide, so an empty list still gives usable columns, and they grow to the
    // widest group or text, plus padding.
    double groupWidth = 8, textWidth = 8;
    for (const auto* list : {&classes, &teachers})
        for (const ContentsEntry& entry : *list) {
            groupWidth = std::max(groupWidth, DisplayWidth(entry.group));
            textWidth = std::max(textWidth, DisplayWidth(entry.text));
        }
    worksheet_set_column(sheet, 0, 0, groupWidth + kPadding, nullptr);
    worksheet_set_column(sheet, 1, 1, textWidth + kPadding, nullptr);
}
