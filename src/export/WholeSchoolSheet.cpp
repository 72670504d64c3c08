#include "WholeSchoolSheet.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "School.h"
#include "Text.h"

namespace {

constexpr lxw_row_t kDayRow = 2;
constexpr lxw_row_t kPeriodRow = 3;
constexpr lxw_row_t kFirstClassRow = 4;
constexpr double kPadding = 2;
constexpr double kLineHeight = 14;
constexpr double kOneLineHeight = 16;
// A period column holds two Chinese characters a line (or four others),
// with no more room around them than the cell's margins: the narrower the
// 70 columns of a long week, the larger "fit to one page wide" prints them.
constexpr double kLessonLineWidth = 4;
constexpr double kLessonPadding = 0.6;

// The title less "课程表": "七年级(1)班课程表" -> "七年级(1)班".
std::string RowName(const std::string& title)
{
    const std::string suffix = "课程表";
    const std::size_t at = title.find(suffix);
    return at == std::string::npos ? title : title.substr(0, at) + title.substr(at + suffix.size());
}

std::string Label(const CSchool& school, int period)
{
    const auto at = static_cast<std::size_t>(period);
    return at < school.periodLabels.size() ? school.periodLabels[at] : "";
}

// "1" … "8" are written as numbers, "早" or "晚2" as text.
void WriteLabel(lxw_worksheet* sheet, lxw_col_t column, const std::string& label, lxw_format* format)
{
    const bool number = !label.empty() && label.size() <= 3 &&
                        std::all_of(label.begin(), label.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (number)
        worksheet_write_number(sheet, kPeriodRow, column, std::stod(label), format);
    else
        worksheet_write_string(sheet, kPeriodRow, column, label.c_str(), format);
}

void WriteHeaderRows(lxw_worksheet* sheet, const CExportStyle& style, const CSchool& school)
{
    const int periods = school.PeriodCount();
    worksheet_write_blank(sheet, kDayRow, 0, style.header);
    for (int day = 0; day < school.daysPerWeek; ++day) {
        const auto first = static_cast<lxw_col_t>(1 + day * periods);
        const std::string name(sked::kDayNames[static_cast<std::size_t>(day)]);
        worksheet_write_string(sheet, kDayRow, first, name.c_str(), style.dayName);
        for (int period = 1; period < periods; ++period)
            worksheet_write_blank(sheet, kDayRow, static_cast<lxw_col_t>(first + period), style.dayNameInner);
    }
    worksheet_write_blank(sheet, kPeriodRow, 0, style.header);
    for (int day = 0; day < school.daysPerWeek; ++day)
        for (int period = 0; period < periods; ++period)
            WriteLabel(sheet, static_cast<lxw_col_t>(1 + day * periods + period), Label(school, period),
                       period == 0 ? style.headerDayStart : style.header);
}

// The lines a lesson takes in a period column.
int Lines(const std::string& lesson)
{
    return std::max(1, static_cast<int>(std::ceil(DisplayWidth(lesson) / kLessonLineWidth)));
}

// One class's row: its name, then every day's lessons in period order; the
// row as high as its longest lesson needs (set before its cells: the
// library may write a row out once the next begins).
void WriteClassRow(lxw_worksheet* sheet, lxw_row_t row, const CExportStyle& style, const CSchool& school,
                   const CClassTable& table)
{
    const int periods = school.PeriodCount();
    int lines = 1;
    for (int day = 0; day < school.daysPerWeek; ++day)
        for (int period = 0; period < periods; ++period)
            lines = std::max(lines, Lines(table.Cell(period, day).Lesson()));
    worksheet_set_row(sheet, row, kOneLineHeight + (lines - 1) * kLineHeight, nullptr);
    worksheet_write_string(sheet, row, 0, RowName(table.title).c_str(), style.label);
    for (int day = 0; day < school.daysPerWeek; ++day) {
        for (int period = 0; period < periods; ++period) {
            const auto column = static_cast<lxw_col_t>(1 + day * periods + period);
            const std::string& lesson = table.Cell(period, day).Lesson();
            lxw_format* format = period == 0 ? style.cellDayStart : style.cell;
            if (lesson.empty())
                worksheet_write_blank(sheet, row, column, format);
            else
                worksheet_write_string(sheet, row, column, lesson.c_str(), format);
        }
    }
}

// Column A as wide as the longest class name; every period column alike.
void SetColumnWidths(lxw_worksheet* sheet, const CSchool& school)
{
    double nameWidth = 4;
    for (int grade = 0; grade < school.gradeCount; ++grade)
        for (int c = 0; c < school.ClassCount(grade); ++c)
            if (const CClassTable* table = school.ClassTable(grade, c))
                nameWidth = std::max(nameWidth, DisplayWidth(RowName(table->title)));
    worksheet_set_column(sheet, 0, 0, nameWidth + kPadding, nullptr);
    const int columns = school.daysPerWeek * school.PeriodCount();
    if (columns > 0)
        worksheet_set_column(sheet, 1, static_cast<lxw_col_t>(columns), kLessonLineWidth + kLessonPadding, nullptr);
}

void SetPage(lxw_worksheet* sheet, std::uint8_t paper, const std::vector<lxw_row_t>& gradeStarts)
{
    worksheet_freeze_panes(sheet, kFirstClassRow, 1);
    worksheet_set_paper(sheet, paper);
    worksheet_set_landscape(sheet);
    worksheet_fit_to_pages(sheet, 1, 0);
    worksheet_center_horizontally(sheet);
    worksheet_repeat_rows(sheet, 0, kPeriodRow);
    if (gradeStarts.empty())
        return;
    std::vector<lxw_row_t> breaks = gradeStarts;
    breaks.push_back(0);  // the list ends with 0
    worksheet_set_h_pagebreaks(sheet, breaks.data());
}

}  // namespace

void WriteWholeSchoolSheet(lxw_workbook* book, const CExportStyle& style, const CSchool& school,
                           const CSheetTitle& title, std::uint8_t paper)
{
    lxw_worksheet* sheet = workbook_add_worksheet(book, "总表");
    title.SetHeaderFooter(sheet, CSheetTitle::Header::None);  // the title block is on every page
    title.Write(sheet, style, "总表", static_cast<lxw_col_t>(school.daysPerWeek * school.PeriodCount()));
    WriteHeaderRows(sheet, style, school);
    std::vector<lxw_row_t> gradeStarts;  // a page break before every grade but the first
    lxw_row_t row = kFirstClassRow;
    for (int grade = 0; grade < school.gradeCount; ++grade) {
        if (row > kFirstClassRow && school.ClassCount(grade) > 0)
            gradeStarts.push_back(row);
        for (int c = 0; c < school.ClassCount(grade); ++c)
            if (const CClassTable* table = school.ClassTable(grade, c))
                WriteClassRow(sheet, row++, style, school, *table);
    }
    SetColumnWidths(sheet, school);
    SetPage(sheet, paper, gradeStarts);
}
