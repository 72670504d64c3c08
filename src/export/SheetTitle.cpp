#include "SheetTitle.h"


namespace {

std::string Joined(const std::string& first, const std::string& second)
{
    if (first.empty() || second.empty())
        return first + second;
    return first + " " + second;
}

// A header or footer gives "&" a meaning of its own: a text's own "&" is doubled.
std::string HeaderText(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        escaped += c;
        if (c == '&')
            escaped += '&';
    }
    return escaped;
}

void WriteCentredAcross(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t lastColumn, const std::string& text,
                        lxw_format* format)
{
    worksheet_write_string(sheet, row, 0, text.c_str(), format);
    for (lxw_col_t column = 1; column <= lastColumn; ++column)
        worksheet_write_blank(sheet, row, column, format);
}

}  // namespace

CSheetTitle::CSheetTitle(const SchoolInfo& info, const CivilDate& exported)
    : school(Joined(info.schoolName, info.term)), dateLine("导出日期 " + DateText(exported))
{
    if (info.firstDay)
        dateLine += "  自" + DateText(*info.firstDay) + "起执行";
}

std::string CSheetTitle::TitleLine(const std::string& heading) const
{
    return Joined(school, heading);
}

lxw_row_t CSheetTitle::Write(lxw_worksheet* sheet, const CExportStyle& style, const std::string& heading,
                             lxw_col_t lastColumn) const
{
    worksheet_set_row(sheet, 0, kTitleHeight, nullptr);
    WriteCentredAcross(sheet, 0, lastColumn, TitleLine(heading), style.sheetTitle);
    worksheet_set_row(sheet, 1, kDateHeight, nullptr);
    WriteCentredAcross(sheet, 1, lastColumn, dateLine, style.dateLine);
    return 2;
}

void CSheetTitle::SetHeaderFooter(lxw_worksheet* sheet, Header header) const
{
    // The library refuses texts over Excel's 255 characters: a school of
    // so long a name keeps it in the title block only.
    if (header == Header::School && !school.empty())
        worksheet_set_header(sheet, ("&C" + HeaderText(school)).c_str());
    worksheet_set_footer(sheet, "&C第 &P 页 共 &N 页");
}

