#include "CoverExport.h"

#include <algorithm>

#include "CoverNotices.h"
#include "ExportPage.h"
#include "ExportStyle.h"
#include "OutputGuard.h"
#include "SheetTitle.h"
#include "SkedDoc.h"
#include "XlsxOutput.h"

namespace {

constexpr double kPadding = 2;

void WriteAcross(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t last, const std::string& text, lxw_format* format)
{
    worksheet_write_string(sheet, row, 0, text.c_str(), format);
    for (lxw_col_t column = 1; column <= last; ++column)
        worksheet_write_blank(sheet, row, column, format);
}

// Each column as wide as its widest text in any of the listings.
void SetColumnWidths(lxw_worksheet* sheet, const std::vector<CoverListing>& listings)
{
    std::vector<double> widths;
    for (const CoverListing& listing : listings) {
        widths.resize(std::max(widths.size(), listing.columns.size()), 0.0);
        for (std::size_t c = 0; c < listing.columns.size(); ++c) {
            widths[c] = std::max(widths[c], DisplayWidth(listing.columns[c]));
            for (const auto& row : listing.rows)
                if (c < row.size())
                    widths[c] = std::max(widths[c], DisplayWidth(row[c]));
        }
    }
    for (std::size_t c = 0; c < widths.size(); ++c)
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), widths[c] + kPadding,
                             nullptr);
}

// One sheet of listings one under another: each its heading, the days, the
// columns' names and its rows, then an empty row.
void WriteListings(lxw_workbook* book, const CExportStyle& style, const CSheetTitle& title, const char* name,
                   const std::string& heading, const std::string& days, const std::vector<CoverListing>& listings)
{
    lxw_worksheet* sheet = workbook_add_worksheet(book, name);
    worksheet_set_paper(sheet, export_page::kPaperA4);
    worksheet_set_portrait(sheet);
    worksheet_fit_to_pages(sheet, 1, 0);
    title.SetHeaderFooter(sheet);
    SetColumnWidths(sheet, listings);
    lxw_col_t last = 0;
    for (const CoverListing& listing : listings)
        last = std::max<lxw_col_t>(last, static_cast<lxw_col_t>(std::max<std::size_t>(listing.columns.size(), 1) - 1));
    lxw_row_t row = title.Write(sheet, style, heading + " " + days, last) + 1;
    for (const CoverListing& listing : listings) {
        const auto lastColumn = static_cast<lxw_col_t>(std::max<std::size_t>(listing.columns.size(), 1) - 1);
        worksheet_set_row(sheet, row, CSheetTitle::kTitleHeight, nullptr);
        WriteAcross(sheet, row++, lastColumn, listing.heading, style.title);
        WriteAcross(sheet, row++, lastColumn, days, style.dateLine);
        for (std::size_t c = 0; c < listing.columns.size(); ++c)
            worksheet_write_string(sheet, row, static_cast<lxw_col_t>(c), listing.columns[c].c_str(), style.header);
        ++row;
        for (const auto& cells : listing.rows) {
            for (std::size_t c = 0; c < listing.columns.size(); ++c)
                worksheet_write_string(sheet, row, static_cast<lxw_col_t>(c),
                                       c < cells.size() ? cells[c].c_str() : "", style.cell);
            ++row;
        }
        ++row;
    }
}

}  // namespace

std::string NoCoversText(const CSkedDoc& doc, TermDay from, TermDay to)
{
    return DaysText(doc.Calendar(), from, to) + " 没有调代课";
}

bool ExportCoversXlsx(const CSkedDoc& doc, TermDay from, TermDay to, const std::string& path, std::string& error,
                      std::optional<CivilDate> date)
{
    std::string problem = sked::OutputRefusal(path, &doc);
    const CTermCalendar calendar = doc.Calendar();
    const CoverNotices notices = CoverNoticesOf(doc.School(), doc.Covers(), calendar, from, to);
    if (problem.empty() && notices.Empty())
        problem = NoCoversText(doc, from, to);
    if (problem.empty()) {
        const CSheetTitle title(doc.School().schoolInfo, date.value_or(Today()));
        const CoverListing stats = CoverStatsOf(doc.School(), doc.Covers(), from, to);
        const auto fill = [&](lxw_workbook* book, IProgressSink&, std::string&) {
            const CExportStyle style(book);
            WriteListings(book, style, title, "班级通知单", "调代课通知单", notices.days, notices.classes);
            WriteListings(book, style, title, "教师通知单", "调代课通知单", notices.days, notices.teachers);
            WriteListings(book, style, title, "代课统计", "代课统计", notices.days, {stats});
            return true;
        };
        if (xlsx_output::WriteWorkbook(path, xlsx_output::Existing::Replace, fill, problem))
            return true;
    }
    error = "无法导出 " + path + ": " + problem;
    return false;
}
