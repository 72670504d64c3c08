#include "TimetableSheet.h"

#include <algorithm>

#include "School.h"
#include "Text.h"

namespace {

constexpr double kTitleHeight = 24;
constexpr double kOneLineHeight = 18;
constexpr double kTwoLineHeight = 30;
constexpr double kMinDayWidth = 8;
constexpr double kPadding = 2;
// Excel keeps at most this many manual page breaks in a sheet.
constexpr std::size_t kMaxPageBreaks = 1023;
constexpr uint8_t kPaperA4 = 9;

}  // namespace

CTimetableSheet::CTimetableSheet(lxw_workbook* book, const char* name, const CExportStyle& style, const CSchool& school)
    : sheet(workbook_add_worksheet(book, name)), style(style), school(school),
      columnWidths(static_cast<std::size_t>(school.daysPerWeek) + 1, 0)
{
    worksheet_set_paper(sheet, kPaperA4);
    worksheet_set_portrait(sheet);
    worksheet_fit_to_pages(sheet, 1, 0);
    worksheet_center_horizontally(sheet);
    for (std::size_t day = 1; day < columnWidths.size(); ++day)
        columnWidths[day] = kMinDayWidth;
}

void CTimetableSheet::Widen(lxw_col_t column, double width)
{
    double& current = columnWidths[column];
    current = std::max(current, width + kPadding);
}

void CTimetableSheet::WriteHeader(lxw_row_t row)
{
    worksheet_write_blank(sheet, row, 0, style.header);
    for (int day = 0; day < school.daysPerWeek; ++day) {
        const std::string name(sked::kDayNames[static_cast<std::size_t>(day)]);
        worksheet_write_string(sheet, row, static_cast<lxw_col_t>(day + 1), name.c_str(), style.header);
    }
}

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
    const std::string teacherLine = "\n" + cell.teacher;
    lxw_rich_string_tuple lesson{style.lessonFont, const_cast<char*>(cell.lesson.c_str())};
    lxw_rich_string_tuple teacher{style.teacherFont, const_cast<char*>(teacherLine.c_str())};
    lxw_rich_string_tuple* parts[] = {&lesson, &teacher, nullptr};
    worksheet_write_rich_string(sheet, row, column, parts, format);
    Widen(column, DisplayWidth(cell.teacher) * CExportStyle::kTeacherFontSize / CExportStyle::kFontSize);
}

void CTimetableSheet::Add(const ExportedTimetable& timetable)
{
    if (timetables > 0 && timetables % 2 == 0 && pageBreaks.size() < kMaxPageBreaks)
        pageBreaks.push_back(nextRow);
    ++timetables;
    const auto lastColumn = static_cast<lxw_col_t>(school.daysPerWeek);
    worksheet_merge_range(sheet, nextRow, 0, nextRow, lastColumn, timetable.title.c_str(), style.title);
    worksheet_set_row(sheet, nextRow, kTitleHeight, nullptr);
    WriteHeader(nextRow + 1);
    lxw_row_t row = nextRow + 2;
    for (int period = 0; period < school.PeriodCount(); ++period, ++row) {
        // The noon line lies under the last morning row, when an afternoon follows.
        const bool aboveNoon = period + 1 == school.morningLessons && school.afternoonLessons > 0;
        const auto at = static_cast<std::size_t>(period);
        const std::string label = at < school.periodLabels.size() ? school.periodLabels[at] : "";
        worksheet_write_string(sheet, row, 0, label.c_str(), style.Label(aboveNoon));
        Widen(0, DisplayWidth(label));
        bool twoLines = false;
        for (int day = 0; day < school.daysPerWeek; ++day) {
            const ExportedCell cell = timetable.cell(period, day);
            twoLines = twoLines || (!cell.lesson.empty() && !cell.teacher.empty());
            WriteCell(row, static_cast<lxw_col_t>(day + 1), cell, style.Cell(aboveNoon));
        }
        worksheet_set_row(sheet, row, twoLines ? kTwoLineHeight : kOneLineHeight, nullptr);
    }
    nextRow = row + 1;  // one empty row between two timetables
}

void CTimetableSheet::Finish()
{
    for (std::size_t column = 0; column < columnWidths.size(); ++column)
        worksheet_set_column(sheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column),
                             std::max(columnWidths[column], 4.0), nullptr);
    if (!pageBreaks.empty()) {
        pageBreaks.push_back(0);  // the list ends with 0
        worksheet_set_h_pagebreaks(sheet, pageBreaks.data());
    }
}
