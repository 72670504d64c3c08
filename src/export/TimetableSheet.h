#pragma once

#include <functional>
#include <string>
#include <vector>

#include <xlsxwriter.h>

#include "ExportStyle.h"
#include "SheetTitle.h"

class CSchool;

// What a cell of an exported timetable shows: the lesson, and under it, on
// a second line, the teacher (when not empty).
struct ExportedCell {
    std::string lesson;
    std::string teacher;
};

// One timetable to export: its title and its cell at (period row, day).
struct ExportedTimetable {
    std::string title;
    std::function<ExportedCell(int row, int day)> cell;
};

// A sheet of timetables one under another under the sheet's title block,
// each as printed: the title centred over the table, a header row of
// weekday names, one row per period row with its label, the noon line as a
// thicker border. A4 portrait, fitted to one page wide; a page holds at
// most two timetables, and a page break keeps every timetable whole on its
// page. The sheet is written row by row, top to bottom.
class CTimetableSheet {
public:
    // Excel keeps at most 1,023 manual page breaks in a sheet; a sheet of at
    // most this many timetables needs fewer than 1,000 whatever its page holds.
    static constexpr std::size_t kMaxTimetables = 1000;

    CTimetableSheet(lxw_workbook* book, const std::string& name, const CExportStyle& style, const CSchool& school,
                    const CSheetTitle& title);

    // Writes the timetable under the last one; returns the row of its title.
    lxw_row_t Add(const ExportedTimetable& timetable);
    // Sets the column widths and the page breaks; call once, after the last Add.
    void Finish();

private:
    // Where a timetable lies: its title's row and its height in points, the empty row after it left out.
    struct Extent {
        lxw_row_t firstRow;
        double height;
    };

    void WriteHeader(lxw_row_t row);
    void WriteCell(lxw_row_t row, lxw_col_t column, const ExportedCell& cell, lxw_format* format);
    void Widen(lxw_col_t column, double width);
    [[nodiscard]] std::vector<lxw_row_t> PageBreaks() const;

    lxw_worksheet* sheet;
    const CExportStyle& style;
    const CSchool& school;
    lxw_row_t nextRow = 0;
    double titleBlockHeight = 0;
    std::vector<Extent> extents;
    std::vector<double> columnWidths;
};
