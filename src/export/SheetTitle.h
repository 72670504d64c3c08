#pragma once

#include <string>

#include <xlsxwriter.h>

#include "ExportStyle.h"
#include "SchoolInfo.h"

// What every exported sheet says about itself: a title block at its top
// (the school and term when the school gave them, the sheet's heading, the
// day of the export and, when given, the first day the timetable holds),
// the school and term again in the page header, and "第 N 页 共 M 页" in the
// page footer, so that any printed page says whose and which it is.
class CSheetTitle {
public:
    CSheetTitle(const SchoolInfo& info, const CivilDate& exported);

    // The block's two rows from row 0, each centred across columns 0 to
    // `lastColumn` (not merged: a merged range prints cut where a page
    // ends); returns the first row after them.
    lxw_row_t Write(lxw_worksheet* sheet, const CExportStyle& style, const std::string& heading,
                    lxw_col_t lastColumn) const;
    // The page footer of a sheet, and the page header unless the sheet
    // prints its title block on every page (Header::None).
    enum class Header { School, None };
    void SetHeaderFooter(lxw_worksheet* sheet, Header header = Header::School) const;

    // "学校 学期 heading", the parts not given left out.
    [[nodiscard]] std::string TitleLine(const std::string& heading) const;
    // "导出日期 2026-12-13", then "  自2026-09-01起执行" when the first day is given.
    [[nodiscard]] const std::string& DateLine() const { return dateLine; }

    static constexpr double kTitleHeight = 28;
    static constexpr double kDateHeight = 18;

private:
    std::string school;  // "学校 学期", either part left out when not given
    std::string dateLine;
};
