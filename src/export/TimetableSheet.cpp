#include "TimetableSheet.h"

#include <algorithm>

#include "ExportPage.h"
#include "School.h"
#include "Text.h"

namespace {

constexpr double kTitleHeight = 24;
constexpr double kHeaderHeight = 18;
constexpr double kOneLineHeight = 18;
constexpr double kTwoLineHeight = 30;
constexpr double kGapHeight = 15;  // the empty row between two timetables
constexpr double kMinDayWidth = 8;
constexpr double kPadding = 2;
constexpr std::size_t kTimetablesPerPage = 2;
// What a page is taken to hold, of what it holds by the figures: spreadsheet
// programs round row heights and scales each their own way.
constexpr double kPageHeightUsed = 0.97;

}  // namespace

CTimetableSheet::CTimetableSheet(lxw_workbook* book, const std::string& name, const CExportStyle& style,
                                 const CSchool& school, const CSheetTitle& title)
    : sheet(workbook_add_worksheet(book, name.c_str())), style(style), school(school),
      columnWidths(static_cast<std::size_t>(school.daysPerWeek) + 1, 0)
{
    worksheet_set_paper(sheet, export_page::kPaperA4);
    worksheet_set_portrait(sheet);
    worksheet_fit_to_pages(sheet, 1, 0);
    worksheet_center_horizontally(sheet);
    title.SetHeaderFooter(sheet);
    for (std::size_t day = 1; day < columnWidths.size(); ++day)
        columnWidths[day] = kMinDayWidth;
    nextRow = title.Write(sheet, style, name, static_cast<lxw_col_t>(school.daysPerWeek)) + 1;
    titleBlockHeight = CSheetTitle::kTitleHeight + CSheetTitle::kDateHeight + kGapHeight;
}

void CTimetableSheet::Widen(lxw_col_t column, double width)
{
    double& current = columnWidths[column];
    current = std::max(current, width + kPadding);
}

void CTimetableSheet::WriteHeader(lxw_row_t row)
{
    worksheet_set_row(sheet, row, kHeaderHeight, nullptr);
    worksheet_write_blank(sheet, row, 0, style.header);
    for (int day = 0; day < school.daysPerWeek; ++day) {
        const std::string name(sked::kDayNames[static_cast<std::size_t>(day)]);
        worksheet_write_string(sheet, row, static_cast<lxw_col_t>(day + 1), name.c_str(), style.header);
    }
}

// The teacher's line is a second line of the same text, not a rich string
// in a smaller font: the library makes a temporary file for every rich
// string, some 30,000 of them for the largest school.
void CTimetableSheet::WriteCell(lxw_row_t row, lxw_col_t column, const ExportedCell& cell, lxw_format* format)
{
    if (cell.lesson.empty()) {
        worksheet_write_blank(sheet, row, column, format);
        return;
    }
    Widen(column, DisplayWidth(cell.lesson));
    if (cell.teacher.empty()) {
        worksheet_write_string(sheet, row, column, cell.lesson.c_str(), format);
        return;
    }
    Widen(column, DisplayWidth(cell.teacher));
    worksheet_write_string(sheet, row, column, (cell.lesson + "\n" + cell.teacher).c_str(), format);
}

lxw_row_t CTimetableSheet::Add(const ExportedTimetable& timetable)
{
    const lxw_row_t first = nextRow;
    const auto lastColumn = static_cast<lxw_col_t>(school.daysPerWeek);
    worksheet_set_row(sheet, first, kTitleHeight, nullptr);
    worksheet_write_string(sheet, first, 0, timetable.title.c_str(), style.title);
    for (lxw_col_t column = 1; column <= lastColumn; ++column)
        worksheet_write_blank(sheet, first, column, style.title);
    WriteHeader(first + 1);
    double height = kTitleHeight + kHeaderHeight;
    lxw_row_t row = first + 2;
    for (int period = 0; period < school.PeriodCount(); ++period, ++row) {
        // The noon line lies under the last morning row, when an afternoon follows.
        const bool aboveNoon = period + 1 == school.morningLessons && school.afternoonLessons > 0;
        const auto at = static_cast<std::size_t>(period);
        const std::string label = at < school.periodLabels.size() ? school.periodLabels[at] : "";
        std::vector<ExportedCell> cells;
        bool twoLines = false;
        for (int day = 0; day < school.daysPerWeek; ++day) {
            cells.push_back(timetable.cell(period, day));
            twoLines = twoLines || (!cells.back().lesson.empty() && !cells.back().teacher.empty());
        }
        // The row's height goes first: the library writes out a row once the next one begins.
        worksheet_set_row(sheet, row, twoLines ? kTwoLineHeight : kOneLineHeight, nullptr);
        height += twoLines ? kTwoLineHeight : kOneLineHeight;
        worksheet_write_string(sheet, row, 0, label.c_str(), style.Label(aboveNoon));
        Widen(0, DisplayWidth(label));
        for (int day = 0; day < school.daysPerWeek; ++day)
            WriteCell(row, static_cast<lxw_col_t>(day + 1), cells[static_cast<std::size_t>(day)],
                      style.Cell(aboveNoon));
    }
    extents.push_back({first, height});
    nextRow = row + 1;  // one empty row between two timetables
    return first;
}

// A page takes timetables while two at most fit whole at the scale that
// fits the sheet to the page's width; the next one starts a page. The
// first page holds the title block too.
std::vector<lxw_row_t> CTimetableSheet::PageBreaks() const
{
    double width = 0;
    for (const double columnWidth : columnWidths)
        width += export_page::ColumnPoints(std::max(columnWidth, 4.0));
    const export_page::PrintableArea area = export_page::Printable(export_page::kPaperA4, false);
    const double pageHeight = kPageHeightUsed * area.height / export_page::FitScale(width, area.width);
    std::vector<lxw_row_t> breaks;
    double used = titleBlockHeight;
    std::size_t onPage = 0;
    for (const Extent& extent : extents) {
        if (onPage == kTimetablesPerPage || (used > 0 && used + extent.height > pageHeight)) {
            if (extent.firstRow > 0)
                breaks.push_back(extent.firstRow);
            used = 0;
            onPage = 0;
        }
        used += extent.height + kGapHeight;
        ++onPage;
    }
    return breaks;
}

void CTimetableSheet::Finish()
{
    for (std::size_t column = 0; column < columnWidths.size(); ++column)
        worksheet_set_column(sheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column),
                             std::max(columnWidths[column], 4.0), nullptr);
    std::vector<lxw_row_t> breaks = PageBreaks();
    if (!breaks.empty()) {
        breaks.push_back(0);  // the list ends with 0
        worksheet_set_h_pagebreaks(sheet, breaks.data());
    }
}
