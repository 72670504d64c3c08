#include "WholeSchoolSheet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "School.h"
#include "Text.h"

namespace {

constexpr uint8_t kPaperA4 = 9;
constexpr double kPadding = 2;
constexpr double kMinPeriodWidth = 5;

// The title less "课程表": "七年级(1)班课程表" -> "七年级(1)班".
std::string RowName(const std::string& title)
{
    const std::string suffix = "课程表";
    const std::size_t at = title.find(suffix);
    return at == std::string::npos ? title : title.substr(0, at) + title.substr(at + suffix.size());
}

const char* Label(const CSchool& school, int period)
{
    const auto at = static_cast<std::size_t>(period);
    return at < school.periodLabels.size() ? school.periodLabels[at].c_str() : "";
}

void WriteHeaderRows(lxw_worksheet* sheet, const CExportStyle& style, const CSchool& school)
{
    const int periods = school.PeriodCount();
    worksheet_merge_range(sheet, 0, 0, 1, 0, "", style.header);
    for (int day = 0; day < school.daysPerWeek; ++day) {
        const auto first = static_cast<lxw_col_t>(1 + day * periods);
        const std::string name(sked::kDayNames[static_cast<std::size_t>(day)]);
        if (periods > 1)
            worksheet_merge_range(sheet, 0, first, 0, static_cast<lxw_col_t>(first + periods - 1), name.c_str(),
                                  style.headerDayStart);
        else
            worksheet_write_string(sheet, 0, first, name.c_str(), style.headerDayStart);
        for (int period = 0; period < periods; ++period)
            worksheet_write_string(sheet, 1, static_cast<lxw_col_t>(first + period), Label(school, period),
                                   period == 0 ? style.headerDayStart : style.header);
    }
}

// One class's row: its name, then every day's lessons in period order;
// `widths` grows to fit them.
void WriteClassRow(lxw_worksheet* sheet, lxw_row_t row, const CExportStyle& style, const CSchool& school,
                   const CClassTable& table, std::vector<double>& widths)
{
    const std::string name = RowName(table.title);
    worksheet_write_string(sheet, row, 0, name.c_str(), style.label);
    widths[0] = std::max(widths[0], DisplayWidth(name));
    const int periods = school.PeriodCount();
    for (int day = 0; day < school.daysPerWeek; ++day) {
        for (int period = 0; period < periods; ++period) {
            const auto column = static_cast<std::size_t>(1 + day * periods + period);
            const std::string& lesson = table.Cell(period, day).Lesson();
            lxw_format* format = period == 0 ? style.cellDayStart : style.cell;
            if (lesson.empty()) {
                worksheet_write_blank(sheet, row, static_cast<lxw_col_t>(column), format);
                continue;
            }
            worksheet_write_string(sheet, row, static_cast<lxw_col_t>(column), lesson.c_str(), format);
            widths[column] = std::max(widths[column], DisplayWidth(lesson));
        }
    }
}

}  // namespace

void WriteWholeSchoolSheet(lxw_workbook* book, const CExportStyle& style, const CSchool& school)
{
    lxw_worksheet* sheet = workbook_add_worksheet(book, "总表");
    std::vector<double> widths(static_cast<std::size_t>(1 + school.daysPerWeek * school.PeriodCount()),
                               kMinPeriodWidth);
    widths[0] = 0;
    WriteHeaderRows(sheet, style, school);
    lxw_row_t row = 2;
    for (int grade = 0; grade < school.gradeCount; ++grade)
        for (int c = 0; c < school.ClassCount(grade); ++c)
            if (const CClassTable* table = school.ClassTable(grade, c))
                WriteClassRow(sheet, row++, style, school, *table, widths);
    for (std::size_t column = 0; column < widths.size(); ++column)
        worksheet_set_column(sheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column),
                             widths[column] + kPadding, nullptr);
    worksheet_freeze_panes(sheet, 2, 1);
    worksheet_set_paper(sheet, kPaperA4);
    worksheet_set_landscape(sheet);
    worksheet_repeat_rows(sheet, 0, 1);
    worksheet_repeat_columns(sheet, 0, 0);
}
