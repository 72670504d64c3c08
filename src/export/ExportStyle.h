#pragma once

#include <string_view>

#include <xlsxwriter.h>

// The cell formats of the exported timetables, made once per workbook: a
// font that shows Chinese in the common spreadsheet programs (宋体 with the
// GB2312 character set, which Excel and WPS have and LibreOffice replaces
// by the system's CJK font), thin borders, centred text, and a medium
// border under the last morning row (the noon line). Titles are centred
// across their columns rather than merged: a merged range prints cut in two
// where a page ends.
class CExportStyle {
public:
    explicit CExportStyle(lxw_workbook* book);

    static constexpr const char* kFontName = "宋体";
    static constexpr double kFontSize = 11;

    lxw_format* sheetTitle;  // bold, larger still: the first row of a sheet, centred across its table
    lxw_format* dateLine;    // the row under it
    lxw_format* title;       // bold, larger: the title centred across a table
    lxw_format* header;     // bold on grey: weekday names
    lxw_format* label;      // the period label at the left of a row
    lxw_format* labelNoon;  // the same above the noon line
    lxw_format* cell;       // a lesson
    lxw_format* cellNoon;
    lxw_format* headerDayStart;  // the first column of a day in "总表": a medium line at its left
    lxw_format* dayName;         // a day's name in "总表", centred across the day's columns
    lxw_format* dayNameInner;    // the rest of those columns, no line between them
    lxw_format* cellDayStart;
    lxw_format* groupLabel;  // bold, unboxed: the heading of a part of "目录"

    // Picks the noon variant of a row's format.
    [[nodiscard]] lxw_format* Label(bool aboveNoon) const { return aboveNoon ? labelNoon : label; }
    [[nodiscard]] lxw_format* Cell(bool aboveNoon) const { return aboveNoon ? cellNoon : cell; }
};

// The width of a text in the units of a column width: a wide (CJK)
// character takes two, any other one.
[[nodiscard]] double DisplayWidth(std::string_view utf8);
