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
constexpr double kRowHeight = 18;
constexpr double kGapHeight = 15;  // the empty row between two listings
// Spreadsheet programs round their scale and margins: a page is given a
// little less than its printable height.
constexpr double kPageHeightUsed = 0.97;
// Excel takes at most 1023 manual page breaks a sheet.
constexpr std::size_t kMaxPageBreaks = 1023;

void WriteAcross(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t last, const std::string& text, lxw_format* format)
{
    worksheet_write_string(sheet, row, 0, text.c_str(), format);
    for (lxw_col_t column = 1; column <= last; ++column)
        worksheet_write_blank(sheet, row, column, format);
}

// Each column as wide as its widest text in any of the listings, all of
// them wider alike when the sheet's title would not fit over them: a title
// centred across columns is cut at both ends where they end.
// Returns the widths set.
std::vector<double> SetColumnWidths(lxw_worksheet* sheet, const std::vector<CoverListing>& listings, double titleWidth)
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
    double total = 0;
    for (double& width : widths)
        total += (width += kPadding);
    const double wider = total > 0 && total < titleWidth ? titleWidth / total : 1.0;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        widths[c] *= wider;
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), widths[c], nullptr);
    }
    return widths;
}

// Where a listing starts, and how tall it prints.
struct Extent {
    lxw_row_t firstRow;
    double height;
};

// A listing that does not fit the rest of a page starts the next one when
// a page can hold it; a longer one goes on over pages where the
// spreadsheet program breaks it. The first page holds the title block too.
void SetPageBreaks(lxw_worksheet* sheet, const std::vector<double>& widths, const std::vector<Extent>& extents)
{
    double width = 0;
    for (const double columnWidth : widths)
        width += export_page::ColumnPoints(columnWidth);
    const export_page::PrintableArea area = export_page::Printable(export_page::kPaperA4, false);
    const double pageHeight = kPageHeightUsed * area.height / export_page::FitScale(width, area.width);
    std::vector<lxw_row_t> breaks;
    double used = CSheetTitle::kTitleHeight + CSheetTitle::kDateHeight + kGapHeight;
    bool first = true;  // the title block's page takes its first listing however long
    for (const Extent& extent : extents) {
        if (!first && used + extent.height > pageHeight && extent.height <= pageHeight &&
            breaks.size() < kMaxPageBreaks) {
            breaks.push_back(extent.firstRow);
            used = 0;
        }
        first = false;
        used += extent.height + kGapHeight;
        while (used > pageHeight)
            used -= pageHeight;
    }
    if (breaks.empty())
        return;
    breaks.push_back(0);  // the list ends with 0
    worksheet_set_h_pagebreaks(sheet, breaks.data());
}

// One sheet of listings one under another: each its heading, the days, the
// columns' names and its rows, then an empty row. The sheet's title is
// `heading` after the school's name and term.
void WriteListings(lxw_workbook* book, const CExportStyle& style, const CSheetTitle& title, const char* name,
                   const std::string& heading, const std::string& days, const std::vector<CoverListing>& listings)
{
    // The title's font is larger than the cells' by that much.
    constexpr double kTitleScale = 16.0 / CExportStyle::kFontSize;
    lxw_worksheet* sheet = workbook_add_worksheet(book, name);
    worksheet_set_paper(sheet, export_page::kPaperA4);
    worksheet_set_portrait(sheet);
    worksheet_fit_to_pages(sheet, 1, 0);
    title.SetHeaderFooter(sheet);
    const std::vector<double> widths =
        SetColumnWidths(sheet, listings, DisplayWidth(title.TitleLine(heading)) * kTitleScale + kPadding);
    std::vector<Extent> extents;
    lxw_col_t last = 0;
    for (const CoverListing& listing : listings)
        last = std::max<lxw_col_t>(last, static_cast<lxw_col_t>(std::max<std::size_t>(listing.columns.size(), 1) - 1));
    lxw_row_t row = title.Write(sheet, style, heading, last) + 1;
    for (const CoverListing& listing : listings) {
        const auto lastColumn = static_cast<lxw_col_t>(std::max<std::size_t>(listing.columns.size(), 1) - 1);
        extents.push_back({row, CSheetTitle::kTitleHeight + kRowHeight * static_cast<double>(listing.rows.size() + 2)});
        worksheet_set_row(sheet, row, CSheetTitle::kTitleHeight, nullptr);
        WriteAcross(sheet, row++, lastColumn, listing.heading, style.title);
        worksheet_set_row(sheet, row, kRowHeight, nullptr);
        WriteAcross(sheet, row++, lastColumn, days, style.dateLine);
        worksheet_set_row(sheet, row, kRowHeight, nullptr);
        for (std::size_t c = 0; c < listing.columns.size(); ++c)
            worksheet_write_string(sheet, row, static_cast<lxw_col_t>(c), listing.columns[c].c_str(), style.header);
        ++row;
        for (const auto& cells : listing.rows) {
            worksheet_set_row(sheet, row, kRowHeight, nullptr);
            for (std::size_t c = 0; c < listing.columns.size(); ++c)
                worksheet_write_string(sheet, row, static_cast<lxw_col_t>(c), c < cells.size() ? cells[c].c_str() : "",
                                       style.cell);
            ++row;
        }
        ++row;
    }
    SetPageBreaks(sheet, widths, extents);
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
